/*
 * Pins down how an action manager holds, steps and drops the actions of each node. The tests drive
 * the manager by hand through tick, on nodes bound to the fixture's private manager, and read the
 * outcome from the probes' shared log, their update lists and their stop counts. An action's first
 * tick reports progress 0 and its delta is dropped, so finishing takes one tick more than the
 * duration suggests. Reference counts are compared after the autorelease pool is cleared, because
 * a created object carries a pending release until then.
 */
#include "ActionTestSupport.h"

#include "2d/Action.h"

using namespace e2d;
using e2dtest::ProbeAction;

class ActionManagerTest : public e2dtest::ActionFixture {};

TEST_F(ActionManagerTest, NodeThatIsNotRunningCapturesAtRunButWaitsUntilItEnters)
{
    Node* node = makeNode(false);
    node->setPosition(10, 0);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->setPosition(20, 0);  // moved after the start values were captured
    tick(0.5f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);

    node->onEnter();
    tick(0.5f);  // first tick: progress 0
    tick(0.5f);
    // Half of the 100 is added to 20, not to the 10 captured at the start: a result of 60 would
    // mean that the change of position in between had been lost.
    EXPECT_FLOAT_EQ(node->getPositionX(), 70.0f);
}

TEST_F(ActionManagerTest, ExistingElementKeepsItsPausedFlagAndPausingWithoutActionsIsForgotten)
{
    Node* paused = makeNode();
    std::vector<std::string> log;
    paused->runAction(ProbeAction::create(1, &log, "a"));
    // The node already has an element, made for "a", so the pause is kept there. "b" joins that
    // same element and waits with it, even though its node is running.
    manager->pauseTarget(paused);
    paused->runAction(ProbeAction::create(1, &log, "b"));  // running node, paused flag false
    tick(0.1f);
    EXPECT_TRUE(log.empty());

    Node* fresh = makeNode();
    manager->pauseTarget(fresh);  // no element: nothing recorded
    fresh->runAction(ProbeAction::create(1, &log, "c"));
    tick(0.1f);
    // "c" runs because the earlier pause left no trace, while "a" and "b" stay silent through this
    // second tick as well.
    EXPECT_EQ(log, (std::vector<std::string>{"c@0.00"}));
}

TEST_F(ActionManagerTest, FinishedActionsAreStoppedAndRemovedButRemovalNeverStops)
{
    Node* node = makeNode();
    ProbeAction* finishing = ProbeAction::create(0.5f, nullptr);
    ProbeAction* removed = ProbeAction::create(5.0f, nullptr);
    finishing->retain();
    removed->retain();
    node->runAction(finishing);
    node->runAction(removed);
    // Pays off the releases pending from create. Each probe is then held twice, by the test and by
    // the manager, so the counts below show when the manager lets go.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    tick(0.1f);
    // The 0.1 was dropped, so this 0.5 covers the short probe's whole duration and ends it in this
    // tick. The 5 second probe is still under way when it is stopped below.
    tick(0.5f);
    EXPECT_EQ(finishing->stops, 1);
    EXPECT_EQ(finishing->updates.back(), 1.0f);
    EXPECT_EQ(finishing->getReferenceCount(), 1u);

    node->stopAction(removed);
    // Taking an action off its node is not the same as finishing it: the manager drops its
    // reference and stop is not called, so cleanup written in stop must not count on it.
    EXPECT_EQ(removed->stops, 0);
    EXPECT_EQ(removed->getReferenceCount(), 1u);
    finishing->release();
    removed->release();
}

TEST_F(ActionManagerTest, TagsFindAndRemoveTheFirstMatchOnly)
{
    Node* node = makeNode();
    Action* first = ProbeAction::create(1, nullptr);
    Action* second = ProbeAction::create(1, nullptr);
    first->setTag(7);
    second->setTag(7);
    node->runAction(first);
    node->runAction(second);
    EXPECT_EQ(node->getActionByTag(7), first);
    node->stopActionByTag(7);
    // Tags need not be unique. Matches are found in the order they were added, so removing the
    // first one uncovers the second.
    EXPECT_EQ(node->getActionByTag(7), second);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(8);  // ignored
    EXPECT_EQ(node->getActionByTag(7), second);
}

TEST_F(ActionManagerTest, InstantActionStoppingEverythingOnItsNodeEndsTheFrameForThatNode)
{
    Node* node = makeNode();
    ProbeAction* later = ProbeAction::create(1, nullptr);
    later->retain();
    // The callback empties the node's list while the manager is in the middle of stepping it. The
    // probe added after it would have been next, and must not get even its update at progress 0.
    node->runAction(CallFunc::create([node] { node->stopAllActions(); }));
    node->runAction(later);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    tick(0.1f);
    EXPECT_TRUE(later->updates.empty());
    EXPECT_EQ(later->getReferenceCount(), 1u);
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);
    later->release();
}

TEST_F(ActionManagerTest, RemovalDuringAStepKeepsTheStepIndexRight)
{
    Node* node = makeNode();
    std::vector<std::string> log;
    ProbeAction* a = ProbeAction::create(1, &log, "a");
    ProbeAction* c = ProbeAction::create(1, &log, "c");
    ProbeAction* d = ProbeAction::create(1, &log, "d");
    node->runAction(a);
    // Removes the earlier action a and the later action d during its own step.
    Action* remover = CallFunc::create([node, a, d] {
        // The list is a, remover, c, d, with the remover at index 1. Taking a away moves the
        // remover to 0 and c to 1, so a step index left alone would go on to 2 and pass c by. a
        // has already logged its update for this tick; d is gone before its turn.
        node->stopAction(a);
        node->stopAction(d);
    });
    node->runAction(remover);
    node->runAction(c);
    node->runAction(d);
    tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.00", "c@0.00"}));
}

TEST_F(ActionManagerTest, ActionThatStopsItselfIsReleasedWithoutStop)
{
    Node* node = makeNode();
    struct SelfStopper : public ProbeAction {
        void update(float t) override
        {
            ProbeAction::update(t);
            // The removal happens while this update is still being run by the manager's step, so
            // the action must stay alive until the call returns.
            getTarget()->stopAction(this);
        }
    };
    SelfStopper* self = new SelfStopper();
    // Set up by hand because ProbeAction::create would build a plain probe. There is no
    // autorelease either, so the reference from new belongs to the test and is the one left at the
    // end.
    self->initWithDuration(1);
    node->runAction(self);
    tick(0.1f);
    EXPECT_EQ(self->stops, 0);
    EXPECT_EQ(self->getReferenceCount(), 1u);
    self->release();
}

TEST_F(ActionManagerTest, ActionsAddedDuringUpdateFollowTheTableOrder)
{
    Node* first = makeNode();
    Node* second = makeNode();
    std::vector<std::string> log;
    // The callback runs inside the tick below, while the locals it captures by reference are still
    // alive.
    first->runAction(CallFunc::create([&] {
        first->runAction(ProbeAction::create(1, &log, "f2"));   // same target: later this pass
        second->runAction(ProbeAction::create(1, &log, "s2"));  // target further on: this frame
        Node* third = makeNode();
        third->runAction(ProbeAction::create(1, &log, "t"));    // new element at the end
    }));
    second->runAction(ProbeAction::create(5, &log, "s"));
    tick(0.1f);
    // Targets are stepped in the order they joined the manager, and the actions of one target in
    // the order they were added. So f2 comes before s, s2 follows s on the same node, and the
    // third node's new element comes last in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"f2@0.00", "s@0.00", "s2@0.00", "t@0.00"}));

    log.clear();
    Node* passed = first;
    // The first node still runs f2 and so keeps its place ahead of the second. By the time this
    // callback runs, that place has been passed, so "late" has to wait for the next tick.
    second->runAction(CallFunc::create([&] { passed->runAction(ProbeAction::create(1, &log, "late")); }));
    tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("late@0.00")), 0);
    tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("late@0.00")), 1);
}

TEST_F(ActionManagerTest, DescriptionHasNoClosingBracket)
{
    Action* action = ProbeAction::create(1, nullptr);
    action->setTag(5);
    EXPECT_EQ(action->description(), "<Action | Tag = 5");
}

TEST_F(ActionManagerTest, SpeedScalesTheInnerDeltas)
{
    Node* node = makeNode();
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    Speed* half = Speed::create(inner, 0.5f);
    half->retain();
    node->runAction(half);
    // At half speed each later tick of 0.5 moves the inner action by 0.25: three of them reach
    // 0.75 of its 1 second, and the fourth completes it.
    tick(0.5f);  // dropped first delta
    for (int i = 0; i < 3; ++i)
        tick(0.5f);
    EXPECT_FALSE(half->isDone());
    tick(0.5f);
    EXPECT_TRUE(half->isDone());
    EXPECT_EQ(inner->stops, 1);

    // A factor of 0 turns every delta into 0, so ten seconds of ticks bring the inner action no
    // nearer to its end.
    Speed* still = Speed::create(ProbeAction::create(1, nullptr), 0);
    node->runAction(still);
    for (int i = 0; i < 10; ++i)
        tick(1);
    EXPECT_FALSE(still->isDone());
    EXPECT_FLOAT_EQ(half->reverse()->getSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(half->clone()->getInnerAction()->getDuration(), 1.0f);
    half->release();
}

// A node with running actions is held by its action element: detaching it without cleanup
// keeps it alive (actions paused); cleanup or stopAllActions lets it go.
TEST_F(ActionManagerTest, RunningActionsHoldTheNodeUntilCleanupOrStop)
{
    struct Case {
        const char* name;
        void (*release)(Node* child);
    };
    const Case cases[] = {
        {"cleanup", [](Node* child) { child->cleanup(); }},
        {"stopAllActions", [](Node* child) { child->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        Node* parent = makeNode();
        Node* child = Node::create();
        // Not made by makeNode, which would retain the child a second time and upset the counts;
        // the manager therefore has to be set by hand.
        child->setActionManager(manager);
        parent->addChild(child);
        std::vector<std::string> log;
        child->runAction(ProbeAction::create(10, &log, "c"));
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(child->getReferenceCount(), 2u) << c.name;  // parent + action element

        child->retain();
        // The parent's reference goes and the test's own has just been added, so the count is 2
        // again, though with different holders.
        parent->removeChild(child, false);
        EXPECT_EQ(child->getReferenceCount(), 2u) << c.name;  // ours + action element
        tick(0.1f);
        EXPECT_TRUE(log.empty()) << c.name << ": detached child's actions are paused";

        c.release(child);
        EXPECT_EQ(child->getReferenceCount(), 1u) << c.name;
        child->release();
    }
}

TEST_F(ActionManagerTest, RemoveChildWithCleanupReleasesTheNode)
{
    Node* parent = makeNode();
    Node* child = Node::create();
    child->setActionManager(manager);
    parent->addChild(child);
    child->runAction(ProbeAction::create(10, nullptr));
    // Taken before the pool is cleared and the child removed, so that the count can still be read
    // once the parent and the action element have let go.
    child->retain();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    parent->removeChild(child, true);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

TEST_F(ActionManagerTest, DestroyingTheManagerReleasesEveryTarget)
{
    ActionManager* own = new ActionManager();
    Node* node = Node::create();
    node->retain();
    // From the first runAction on, the two hold each other: the node keeps its manager, and the
    // manager's element keeps the node.
    node->setActionManager(own);
    node->runAction(ProbeAction::create(1, nullptr));
    node->runAction(ProbeAction::create(1, nullptr));
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // Two actions but one extra reference: the element holds its node once, however many actions
    // it carries.
    EXPECT_EQ(node->getReferenceCount(), 2u);
    own->release();  // the node still holds the manager
    // Breaks the circle. Giving up the manager also ends the element's hold on the node, which
    // leaves the test's reference.
    node->setActionManager(nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}
