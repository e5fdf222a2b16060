#include "ActionTestSupport.h"

#include "2d/ActionEase.h"

using namespace e2d;
using e2dtest::ProbeAction;

class InstantActionTest : public e2dtest::ActionFixture {};

namespace {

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
    EXPECT_TRUE(node->isVisible());
    tick(0.016f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);

    node->setVisible(true);
    ActionInstant* hide = Show::create()->reverse();
    hide->startWithTarget(node);
    hide->step(0);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(InstantActionTest, CallFuncNInASequenceReceivesItsNode)
{
    Node* node = makeNode();
    Node* seen = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; }), nullptr));
    tick(0.016f);
    tick(0.2f);
    EXPECT_EQ(seen, node);
}

TEST_F(InstantActionTest, SelectorFormsHoldTheirTargetAndCloneCallsTheSameObject)
{
    CallTarget* target = new CallTarget();
    CallFunc* call = CallFunc::create(target, static_cast<SEL_CallFunc>(&CallTarget::plain));
    EXPECT_EQ(target->getReferenceCount(), 2u);

    CallFunc* copy = call->clone();
    CallFunc* again = call->reverse();
    EXPECT_EQ(target->getReferenceCount(), 4u);
    call->execute();
    copy->execute();
    again->execute();
    EXPECT_EQ(target->plainCalls, 3);

    Node* node = makeNode();
    CallFuncN* withNode = CallFuncN::create(target, static_cast<SEL_CallFuncN>(&CallTarget::withNode));
    CallFunc* reversedN = withNode->reverse();
    EXPECT_NE(dynamic_cast<CallFuncN*>(reversedN), nullptr);
    reversedN->startWithTarget(node);
    reversedN->execute();
    EXPECT_EQ(target->seen, node);

    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST_F(InstantActionTest, CallWithNothingSetDoesNothing)
{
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
    EXPECT_FLOAT_EQ(inner->updates[1], 0.70710677f);
    EXPECT_EQ(inner->updates[2], 1.0f);
    EXPECT_EQ(inner->stops, 1);
}

TEST_F(EaseActionTest, ReversesFollowTheTable)
{
    ProbeAction* inner = ProbeAction::create(1, nullptr);
    struct Case {
        const char* name;
        ActionEase* ease;
        bool (*isExpected)(ActionEase*);
    };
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
        EXPECT_NE(reversed->getInnerAction(), inner) << c.name;
        ActionEase* copy = c.ease->clone();
        EXPECT_EQ(typeid(*copy), typeid(*c.ease)) << c.name;
    }
}

TEST_F(EaseActionTest, EaseOfAZeroDurationActionUsesTheEpsilon)
{
    ActionEase* ease = EaseBounceInOut::create(DelayTime::create(0));
    EXPECT_EQ(ease->getDuration(), 1.1920929e-7f);
}
