/*
 * Checks the actions that take effect at once and the eases that bend another action's progress.
 * The instant tests run actions through the manager, or start and execute them by hand, and look
 * at the node or at a target object that counts its calls. The ease tests wrap a ProbeAction,
 * whose update list shows exactly which progress values the ease handed on. Reference counts
 * matter for the selector forms, since a call action keeps its target alive.
 */
#include "ActionTestSupport.h"

#include "2d/ActionEase.h"

#include <iterator>

using namespace e2d;
using e2dtest::ProbeAction;

class InstantActionTest : public e2dtest::ActionFixture {};

namespace {

// Receiver for the selector forms of the call actions. It derives from Ref so that the actions can
// retain it and the test can read how many of them do.
class CallTarget : public Ref {
public:
    CallTarget() {}
    void plain() { ++plainCalls; }
    void withNode(Node* node) { seen = node; }
    int plainCalls = 0;
    Node* seen = nullptr;
};

} // namespace

TEST_F(InstantActionTest, HideActsOnTheNextUpdateAndIsThenGone)
{
    Node* node = makeNode();
    node->runAction(Hide::create());
    // Running the action has not touched the node yet; the effect waits for the manager's next
    // tick.
    EXPECT_TRUE(node->isVisible());
    tick(0.016f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);

    node->setVisible(true);
    ActionInstant* hide = Show::create()->reverse();
    hide->startWithTarget(node);
    // Started and stepped without a manager: one step is enough for an instant action, even with a
    // delta of 0.
    hide->step(0);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(InstantActionTest, CallFuncNInASequenceReceivesItsNode)
{
    Node* node = makeNode();
    Node* seen = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; }), nullptr));
    tick(0.016f);
    // The first tick only starts the sequence. This one goes past the 0.1 second delay and so
    // reaches the call, which gets the node the sequence runs on.
    tick(0.2f);
    EXPECT_EQ(seen, node);
}

TEST_F(InstantActionTest, SelectorFormsHoldTheirTargetAndCloneCallsTheSameObject)
{
    CallTarget* target = new CallTarget();
    // The cast turns a member pointer of CallTarget into the callback type the action stores. It
    // holds as long as the object passed along really is a CallTarget.
    CallFunc* call = CallFunc::create(target, static_cast<SEL_CallFunc>(&CallTarget::plain));
    EXPECT_EQ(target->getReferenceCount(), 2u);

    CallFunc* copy = call->clone();
    CallFunc* again = call->reverse();
    // The test's own reference plus one each for the original, the clone and the reverse.
    EXPECT_EQ(target->getReferenceCount(), 4u);
    call->execute();
    copy->execute();
    again->execute();
    // A call has no opposite, so its reverse makes the same call again and counts like the others.
    EXPECT_EQ(target->plainCalls, 3);

    Node* node = makeNode();
    CallFuncN* withNode = CallFuncN::create(target, static_cast<SEL_CallFuncN>(&CallTarget::withNode));
    CallFunc* reversedN = withNode->reverse();
    // reverse hands back a CallFunc pointer, so the cast checks the real class: a plain CallFunc
    // would have lost the node argument.
    EXPECT_NE(dynamic_cast<CallFuncN*>(reversedN), nullptr);
    // execute passes on the node the action was started with, so the start has to come first.
    reversedN->startWithTarget(node);
    reversedN->execute();
    EXPECT_EQ(target->seen, node);

    PoolManager::getInstance()->getCurrentPool()->clear();
    // The call actions were held by the pool alone. Clearing it frees them, and with them go their
    // references to the target.
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST_F(InstantActionTest, CallWithNothingSetDoesNothing)
{
    // Calling an empty std::function throws, so execute has to check for one, in the clone too.
    CallFunc* empty = CallFunc::create(std::function<void()>());
    empty->execute();
    empty->clone()->execute();
}

class EaseActionTest : public e2dtest::ActionFixture {};

TEST_F(EaseActionTest, EaseBendsTheInnerProgressAndKeepsItsEnds)
{
    Node* node = makeNode();
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    node->runAction(EaseSineOut::create(inner));
    tick(0.016f);
    tick(0.5f);
    tick(0.5f);
    ASSERT_EQ(inner->updates.size(), 3u);
    EXPECT_EQ(inner->updates[0], 0.0f);
    // The sine of half a right angle: halfway through the time, the inner action is already about
    // 71 percent along.
    EXPECT_FLOAT_EQ(inner->updates[1], 0.70710677f);
    EXPECT_EQ(inner->updates[2], 1.0f);
    // The inner action is stopped through the ease, since the manager knows the ease alone.
    EXPECT_EQ(inner->stops, 1);
}

// Every ease class hands its inner action its own curve's value between the ends, both halves of
// the in-out curves and each arc of the bounce. The references are the curves' formulas worked
// in double precision; the tolerance is the single-precision working's.
TEST_F(EaseActionTest, EveryEasePassesItsCurveAtInteriorPoints)
{
    // Three points on either side of 0.5, where the in-out curves change from one half to the
    // other.
    static constexpr float points[] = {0.1f, 0.3f, 0.45f, 0.6f, 0.8f, 0.95f};
    struct Case {
        const char* name;
        ActionEase* (*make)(ActionInterval* inner);
        // Sized from the points so that the two stay in step. A row with too few values would be
        // filled up with zeros and fail rather than go unnoticed.
        float expected[std::size(points)];
    };
    // The rate rows are easy to check by hand. At 0.3 with rate 3, EaseIn gives 0.3 cubed, 0.027,
    // and EaseInOut gives half of 0.6 cubed, 0.108; at 0.6 the latter gives 1 minus half of 0.8
    // cubed, 0.744. The elastic and back curves leave the range from 0 to 1 on purpose, as with
    // 1.25 or -0.08, so an inner action must cope with progress outside it.
    const Case cases[] = {
        {"EaseIn rate 3", [](ActionInterval* inner) -> ActionEase* { return EaseIn::create(inner, 3); },
            {0.001f, 0.027f, 0.091125f, 0.216f, 0.512f, 0.857375f}},
        {"EaseOut rate 3", [](ActionInterval* inner) -> ActionEase* { return EaseOut::create(inner, 3); },
            {0.4641589f, 0.669433f, 0.7663094f, 0.8434327f, 0.9283178f, 0.9830476f}},
        {"EaseInOut rate 3", [](ActionInterval* inner) -> ActionEase* { return EaseInOut::create(inner, 3); },
            {0.004f, 0.108f, 0.3645f, 0.744f, 0.968f, 0.9995f}},
        {"EaseSineIn", [](ActionInterval* inner) -> ActionEase* { return EaseSineIn::create(inner); },
            {0.01231166f, 0.1089935f, 0.239594f, 0.4122147f, 0.690983f, 0.9215409f}},
        {"EaseSineOut", [](ActionInterval* inner) -> ActionEase* { return EaseSineOut::create(inner); },
            {0.1564345f, 0.4539905f, 0.649448f, 0.809017f, 0.9510565f, 0.9969173f}},
        {"EaseSineInOut", [](ActionInterval* inner) -> ActionEase* { return EaseSineInOut::create(inner); },
            {0.02447174f, 0.2061074f, 0.4217828f, 0.6545085f, 0.9045085f, 0.9938442f}},
        {"EaseElasticIn period 0.3",
            [](ActionInterval* inner) -> ActionEase* { return EaseElasticIn::create(inner, 0.3f); },
            {0.001953125f, -0.00390625f, 0.01104854f, -0.03125f, -0.125f, 0.3535534f}},
        {"EaseElasticOut period 0.3",
            [](ActionInterval* inner) -> ActionEase* { return EaseElasticOut::create(inner, 0.3f); },
            {1.25f, 0.875f, 1.044194f, 0.984375f, 1.001953f, 0.9993095f}},
        {"EaseElasticInOut period 0.35",
            [](ActionInterval* inner) -> ActionEase* { return EaseElasticInOut::create(inner, 0.35f); },
            {-0.0004346112f, 0.01948406f, -0.05563023f, 1.112621f, 1.001738f, 1.00088f}},
        {"EaseBounceIn", [](ActionInterval* inner) -> ActionEase* { return EaseBounceIn::create(inner); },
            {0.011875f, 0.069375f, 0.2498438f, 0.09f, 0.6975f, 0.9810937f}},
        {"EaseBounceOut", [](ActionInterval* inner) -> ActionEase* { return EaseBounceOut::create(inner); },
            {0.075625f, 0.680625f, 0.8189062f, 0.7725f, 0.94f, 0.9845312f}},
        {"EaseBounceInOut", [](ActionInterval* inner) -> ActionEase* { return EaseBounceInOut::create(inner); },
            {0.03f, 0.045f, 0.4621875f, 0.65125f, 0.88625f, 0.9940625f}},
        {"EaseBackIn", [](ActionInterval* inner) -> ActionEase* { return EaseBackIn::create(inner); },
            {-0.01431422f, -0.08019954f, -0.09838847f, -0.02902752f, 0.2941978f, 0.7805912f}},
        {"EaseBackOut", [](ActionInterval* inner) -> ActionEase* { return EaseBackOut::create(inner); },
            {0.408828f, 0.9071323f, 1.065253f, 1.099352f, 1.046451f, 1.003916f}},
        {"EaseBackInOut", [](ActionInterval* inner) -> ActionEase* { return EaseBackInOut::create(inner); },
            {-0.03751855f, -0.07883348f, 0.2594062f, 0.9100742f, 1.092556f, 1.011177f}},
    };
    for (const Case& c : cases) {
        ProbeAction* inner = ProbeAction::create(1, nullptr);
        ActionEase* ease = c.make(inner);
        ease->startWithTarget(makeNode());
        for (size_t i = 0; i < std::size(points); ++i) {
            // Called directly rather than through step, so the points reach the curve without
            // timing or a dropped first delta getting in the way.
            ease->update(points[i]);
            // One inner update for each outer one. The assertion also keeps back() below from
            // reading an empty list.
            ASSERT_EQ(inner->updates.size(), i + 1) << c.name;
            EXPECT_NEAR(inner->updates.back(), c.expected[i], 1e-5f) << c.name << " at " << points[i];
        }
    }
}

TEST_F(EaseActionTest, ReversesFollowTheTable)
{
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    struct Case {
        const char* name;
        ActionEase* ease;
        // A check for each row, because the class alone is not enough for the eases that carry a
        // period or a rate.
        bool (*isExpected)(ActionEase*);
    };
    // Sine, back, bounce and elastic swap their in and out forms, and sine in-out stays itself.
    // EaseIn and EaseOut keep their class and invert the rate instead, 2 becoming 0.5 and 4
    // becoming 0.25, while EaseInOut keeps its rate of 3. These values can be compared exactly
    // because both inverted rates have exact float forms and the others are handed over unchanged.
    const Case cases[] = {
        {"sine in", EaseSineIn::create(inner), [](ActionEase* r) { return dynamic_cast<EaseSineOut*>(r) != nullptr; }},
        {"sine out", EaseSineOut::create(inner), [](ActionEase* r) { return dynamic_cast<EaseSineIn*>(r) != nullptr; }},
        {"sine in-out", EaseSineInOut::create(inner), [](ActionEase* r) { return dynamic_cast<EaseSineInOut*>(r) != nullptr; }},
        {"back in", EaseBackIn::create(inner), [](ActionEase* r) { return dynamic_cast<EaseBackOut*>(r) != nullptr; }},
        {"bounce out", EaseBounceOut::create(inner), [](ActionEase* r) { return dynamic_cast<EaseBounceIn*>(r) != nullptr; }},
        {"elastic in", EaseElasticIn::create(inner, 0.3f),
         [](ActionEase* r) { auto* e = dynamic_cast<EaseElasticOut*>(r); return e && e->getPeriod() == 0.3f; }},
        {"ease in", EaseIn::create(inner, 2),
         [](ActionEase* r) { auto* e = dynamic_cast<EaseIn*>(r); return e && e->getRate() == 0.5f; }},
        {"ease out", EaseOut::create(inner, 4),
         [](ActionEase* r) { auto* e = dynamic_cast<EaseOut*>(r); return e && e->getRate() == 0.25f; }},
        {"ease in-out", EaseInOut::create(inner, 3),
         [](ActionEase* r) { auto* e = dynamic_cast<EaseInOut*>(r); return e && e->getRate() == 3.0f; }},
    };
    for (const Case& c : cases) {
        ActionEase* reversed = c.ease->reverse();
        EXPECT_TRUE(c.isExpected(reversed)) << c.name;
        // The rows share one inner action, so a reverse has to build its own and not take this one
        // over.
        EXPECT_NE(reversed->getInnerAction(), inner) << c.name;
        ActionEase* copy = c.ease->clone();
        // typeid on the objects themselves compares their real classes, so a clone that fell back
        // to a base ease would fail.
        EXPECT_EQ(typeid(*copy), typeid(*c.ease)) << c.name;
    }
}

TEST_F(EaseActionTest, EaseOfAZeroDurationActionUsesTheEpsilon)
{
    // The ease takes over the duration of its inner action, and a delay of 0 is already stored as
    // the smallest float step above 1, so that a duration of exactly zero does not occur.
    ActionEase* ease = EaseBounceInOut::create(DelayTime::create(0));
    EXPECT_EQ(ease->getDuration(), 1.1920929e-7f);
}
