/*
 * Checks how timed actions turn frame deltas into progress and how the composites share that
 * progress among their children. Single actions, sequences and spawns are either ticked through
 * the fixture's manager or fed step and update directly, which makes it possible to jump or to go
 * backwards. The order of entries in the probes' log is part of what is tested, since a child must
 * be brought to its end and stopped before the next one begins. The repeat tests cover what
 * happens when a frame crosses the end of a cycle.
 */
#include "ActionTestSupport.h"

#include <cfloat>

using namespace e2d;
using e2dtest::ProbeAction;

class IntervalActionTest : public e2dtest::ActionFixture {};

TEST_F(IntervalActionTest, ProgressTimingTable)
{
    struct Case {
        const char* name;
        float duration;
        std::vector<float> deltas;
        std::vector<float> progress;
        bool done;
    };
    // The first delta is dropped in each row, so progress starts at 0. In the steady row the next
    // two deltas give 0.5 and 1; a delta of 10 is cut off at 1. A zero duration is replaced by
    // about 1.2e-7, which the step of 1e-6 exceeds, so that row ends on its second step.
    const Case cases[] = {
        {"steady", 1.0f, {0.5f, 0.5f, 0.5f}, {0, 0.5f, 1}, true},
        {"long frame clamps", 1.0f, {0.5f, 10}, {0, 1}, true},
        {"zero duration", 0.0f, {0.5f, 1e-6f}, {0, 1}, true},
        {"not yet", 1.0f, {0.5f, 0.25f}, {0, 0.25f}, false},
    };
    for (const Case& c : cases) {
        ProbeAction* probe = ProbeAction::create(c.duration, nullptr);
        // No node is needed because the probe records its progress and leaves its target alone.
        probe->startWithTarget(nullptr);
        for (float dt : c.deltas)
            probe->step(dt);
        // Exact comparison is fine here, as 0, 0.25, 0.5 and 1 have exact float forms.
        EXPECT_EQ(probe->updates, c.progress) << c.name;
        EXPECT_EQ(probe->isDone(), c.done) << c.name;
    }
    EXPECT_EQ(DelayTime::create(0)->getDuration(), 1.1920929e-7f);
}

TEST_F(IntervalActionTest, NegativeDurationIsDoneAfterItsFirstStepWithoutReachingTheEnd)
{
    ProbeAction* probe = ProbeAction::create(-1.0f, nullptr);
    // Unlike zero, a negative duration is kept as given. The elapsed time of 0 after the first
    // step is already past it, so the action counts as done with progress 0 as its one update.
    EXPECT_EQ(probe->getDuration(), -1.0f);
    probe->startWithTarget(nullptr);
    probe->step(0.1f);
    EXPECT_TRUE(probe->isDone());
    EXPECT_EQ(probe->updates, std::vector<float>{0});
}

TEST_F(IntervalActionTest, SequenceOfInstantCallsRunsTwoThenOne)
{
    Node* node = makeNode();
    std::string calls;
    Sequence* seq = Sequence::create(CallFunc::create([&] { calls += "A"; }), CallFunc::create([&] { calls += "B"; }),
                                     CallFunc::create([&] { calls += "C"; }), nullptr);
    node->runAction(seq);
    tick(0.016f);
    // None of the calls takes time, yet one tick does not run them all: A and B share the first,
    // and C needs a second one, after which the sequence is gone.
    EXPECT_EQ(calls, "AB");
    tick(0.016f);
    EXPECT_EQ(calls, "ABC");
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);
}

TEST_F(IntervalActionTest, SequenceCallAfterDelayAndLongFrameFinishesTheFirstChild)
{
    Node* node = makeNode();
    std::vector<std::string> log;
    node->runAction(Sequence::create(ProbeAction::create(1, &log, "move"),
                                     CallFunc::create([&] { log.push_back("call"); }), nullptr));
    tick(0.1f);
    // Overshoots the 1 second probe by far. The probe must still be given its final 1.00 and be
    // stopped before the call runs.
    tick(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"move@0.00", "move@1.00", "move stop", "call"}));
}

TEST_F(IntervalActionTest, SequenceShapes)
{
    // The argument list ends at the first null, so this is an empty list, and nothing is created
    // for it.
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    EXPECT_EQ(Spawn::create(nullptr), nullptr);
    Sequence* single = Sequence::create(DelayTime::create(2), nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 2.0f);
    Sequence* four = Sequence::create(DelayTime::create(1), DelayTime::create(2), DelayTime::create(3),
                                      DelayTime::create(4), nullptr);
    EXPECT_FLOAT_EQ(four->getDuration(), 10.0f);

    Vector<FiniteTimeAction*> list;
    EXPECT_EQ(Sequence::create(list), nullptr);
    list.pushBack(DelayTime::create(1));
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 1.0f);
    list.pushBack(DelayTime::create(2));
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 3.0f);
    // A spawn lasts as long as its longest child, 2 seconds, where the sequence over the same list
    // adds up to 3.
    EXPECT_FLOAT_EQ(Spawn::create(list)->getDuration(), 2.0f);
}

TEST_F(IntervalActionTest, SequenceBackBelowTheSplitRewindsTheSecondChild)
{
    std::vector<std::string> log;
    Sequence* seq = Sequence::createWithTwoActions(ProbeAction::create(1, &log, "a"), ProbeAction::create(1, &log, "b"));
    Node* node = makeNode();
    seq->startWithTarget(node);
    // The children split the time at 0.5. Jumping to 0.75 first finishes and stops "a", then puts
    // "b" at (0.75 - 0.5) / 0.5, which is 0.5.
    seq->update(0.75f);
    // Going back below the split takes "b" to 0 and stops it, so that no trace of it stays on the
    // node, before "a" is placed at 0.25 / 0.5.
    seq->update(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.00", "a stop", "b@0.50", "b@0.00", "b stop", "a@0.50"}));
}

TEST_F(IntervalActionTest, SpawnLengthensTheShorterChildAndRunsACallAtOnce)
{
    Node* node = makeNode();
    int calls = 0;
    Spawn* spawn = Spawn::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    tick(0.5f);
    tick(0.5f);
    // The call's side of the spawn is filled up to 1 second, but the call itself comes first and
    // is not repeated when the spawn ends.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(IntervalActionTest, SpawnReverseDelaysTheShorterChild)
{
    std::vector<std::string> log;
    Spawn* spawn = Spawn::createWithTwoActions(ProbeAction::create(2, &log, "long"), ProbeAction::create(1, &log, "short"));
    Spawn* reversed = spawn->reverse();
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    Node* node = makeNode();
    reversed->startWithTarget(node);
    reversed->update(0.25f);  // the short child's reverse waits out its 1 s delay first
    EXPECT_EQ(log, (std::vector<std::string>{"long'@0.25"}));
    // 1.5 seconds into the 2: the delay has used up the first, so the short child stands halfway.
    // The quote mark in the name is added by the probe's reverse.
    reversed->update(0.75f);
    EXPECT_EQ(log.back(), "short'@0.50");
}

TEST_F(IntervalActionTest, RepeatCyclesOfAnIntervalAction)
{
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    Repeat* repeat = Repeat::create(inner, 2);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 2.0f);
    Node* node = makeNode();
    repeat->startWithTarget(node);
    for (float t : {0.3f, 0.6f, 0.7f, 1.0f})
        repeat->update(t);
    // Four updates lead to five inner ones, because the update at 0.6 crosses the end of the first
    // cycle at 0.5: it closes that cycle with 1.0 and then begins the second.
    const std::vector<float> expected = {0.6f, 1.0f, 0.1f, 0.4f, 1.0f};
    ASSERT_EQ(inner->updates.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(inner->updates[i], expected[i], 1e-6f) << i;
    EXPECT_TRUE(repeat->isDone());
    // One stop for each finished cycle.
    EXPECT_EQ(inner->stops, 2);
}

TEST_F(IntervalActionTest, RepeatOfAnInstantRunsOneTimeFewer)
{
    struct Case {
        unsigned int count;
        int calls;
    };
    for (const Case& c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        int calls = 0;
        Repeat* original = Repeat::create(CallFunc::create([&] { ++calls; }), c.count);
        // The casts give the list a single element type. The clone and the reverse have to keep
        // the same count as the original.
        for (FiniteTimeAction* action : {static_cast<FiniteTimeAction*>(original),
                                         static_cast<FiniteTimeAction*>(original->clone()),
                                         static_cast<FiniteTimeAction*>(original->reverse())}) {
            // The three actions share one counter through the captured reference, so it starts
            // again for each.
            calls = 0;
            Node* node = makeNode();
            node->runAction(action);
            for (int i = 0; i < 4; ++i)
                tick(0.016f);
            EXPECT_EQ(calls, c.calls) << "count " << c.count;
        }
    }
}

TEST_F(IntervalActionTest, RepeatForeverCarriesTheOvershootAndDropsWholeCycles)
{
    Node* node = makeNode();
    std::vector<std::string> log;
    ProbeAction* delay = ProbeAction::create(1, &log, "d");
    int calls = 0;
    Sequence* cycle = Sequence::create(delay, CallFunc::create([&] { ++calls; }), nullptr);
    node->runAction(RepeatForever::create(cycle));
    tick(0.016f);  // the cycle begins
    // The cycle lasts 1 second, so this tick ends it 2.5 seconds late. The call runs once for the
    // cycle that ended; the two whole cycles in the rest are dropped without calls, and the
    // remaining 0.5 goes into the new cycle.
    tick(3.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.back(), "d@0.50");
}

TEST_F(IntervalActionTest, RepeatForeverInsideASequenceNeverAdvances)
{
    Node* node = makeNode();
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    // A sequence moves its children through update, while RepeatForever advances its inner action
    // in step, so inside a sequence the inner action gets no progress at all.
    node->runAction(Sequence::create(RepeatForever::create(inner), nullptr));
    for (int i = 0; i < 5; ++i)
        tick(1);
    EXPECT_TRUE(inner->updates.empty());
}
