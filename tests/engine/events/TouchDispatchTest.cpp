/*
 * Sends touches through the dispatcher and checks which listeners hear them, and in what order.
 * The fixture's helpers attach listeners that write a name, a phase and slot numbers to a shared
 * log, such as "A:began0". touches() feeds finger IDs in, and takeLog() returns the entries since
 * the last call and empties the log. A test attaches its listeners, usually runs frame() so that
 * the drawing order is known, sends touches and compares the log. Fingers are mostly ended between
 * steps, which frees slot 0 for the next one.
 */
#include "DispatcherFixture.h"

using namespace e2d;
using e2dtest::Log;

namespace {

class TouchDispatch : public e2dtest::DispatcherFixture {};

TEST_F(TouchDispatch, ListenersAreAskedInDrawingOrderFrontMostFirst)
{
    // A child with a negative local z-order is drawn before its parent, so the drawing order is a,
    // scene, b, c. Touches go the opposite way: C, B, S, A.
    Node* a = child(scene, -1);
    Node* b = child(scene, 0);
    Node* c = child(b, 0);
    oneByOne(a, "A", false);
    oneByOne(scene, "S", false);
    oneByOne(b, "B", false);
    oneByOne(c, "C", false);
    frame();  // the draw sorts the children

    touches("begin", {1});
    EXPECT_EQ(takeLog(), (Log{"C:began0", "B:began0", "S:began0", "A:began0"}));
    touches("end", {1});

    // A higher global z-order is in front of everything with a lower one.
    a->setGlobalZOrder(1);
    dispatcher->setDirtyForNode(a);  // what a node reports on a z-order change
    touches("begin", {2});
    EXPECT_EQ(takeLog(), (Log{"A:began0", "C:began0", "B:began0", "S:began0"}));
    touches("end", {2});

    // Local z-order changes reorder the siblings after the next draw.
    b->setLocalZOrder(-2);
    // With a back at global 0, only local order counts: b (-2) and its child c are drawn first,
    // then a (-1), then the scene. Asked from the front, that gives S, A, C, B.
    a->setGlobalZOrder(0);
    dispatcher->setDirtyForNode(scene);
    frame();
    touches("begin", {3});
    EXPECT_EQ(takeLog(), (Log{"S:began0", "A:began0", "C:began0", "B:began0"}));
}

// Fixed priorities below 0 are asked before every node, lowest first, those above 0 after
// every node; equal priorities in the order they were added.
TEST_F(TouchDispatch, NegativeFixedPrioritiesComeBeforeTheNodesAndPositiveOnesAfter)
{
    Node* back = child(scene);
    Node* front = child(scene);
    oneByOne(back, "back", false);
    oneByOne(front, "front", false);
    // The braces are evaluated left to right, so the listeners are added exactly as written, out
    // of priority order. Sorting must move -2 to the front and still keep -1a ahead of -1b, which
    // was added later.
    std::vector<EventListener*> fixed = {fixedOneByOne(2, "+2", false), fixedOneByOne(-1, "-1a", false),
        fixedOneByOne(1, "+1", false), fixedOneByOne(-2, "-2", false), fixedOneByOne(-1, "-1b", false)};
    frame();

    touches("begin", {1});
    EXPECT_EQ(takeLog(),
        (Log{"-2:began0", "-1a:began0", "-1b:began0", "front:began0", "back:began0", "+1:began0", "+2:began0"}));
    touches("end", {1});

    // A swallowing claimant below 0 keeps the touch from every node and everything after it.
    EventListenerTouchOneByOne* keeper = fixedOneByOne(-1, "keeper", true, true);
    fixed.push_back(keeper);
    touches("begin", {2});
    touches("end", {2});
    EXPECT_EQ(takeLog(), (Log{"-2:began0", "-1a:began0", "-1b:began0", "keeper:began0", "keeper:ended0"}));
    // Fixed-priority listeners are tied to no node, so the test unregisters them itself.
    for (EventListener* l : fixed)
        dispatcher->removeEventListener(l);
}

TEST_F(TouchDispatch, SwallowingClaimantKeepsTheTouchFromListenersBehind)
{
    Node* back = child(scene);
    Node* front = child(scene);
    // The back listener would claim and swallow too. Its absence from the log shows that it was
    // never asked, not that it declined.
    oneByOne(back, "back", true, true);
    oneByOne(front, "front", true, true);
    frame();

    touches("begin", {1});
    touches("move", {1});
    touches("end", {1});
    EXPECT_EQ(takeLog(), (Log{"front:began0", "front:moved0", "front:ended0"}));
}

TEST_F(TouchDispatch, WithoutSwallowingEveryClaimantHearsMovesAndEndsFrontFirst)
{
    // Siblings with equal z-order are drawn in the order they were added, so the last one added is
    // in front and is asked first.
    Node* back = child(scene);
    Node* middle = child(scene);
    Node* front = child(scene);
    oneByOne(back, "back", true);
    oneByOne(middle, "middle", false);  // hears the begin only
    oneByOne(front, "front", true);
    frame();

    touches("begin", {1});
    touches("move", {1});
    touches("cancel", {1});
    touches("move", {1});  // the finger is gone
    EXPECT_EQ(takeLog(), (Log{"front:began0", "middle:began0", "back:began0", "front:moved0", "back:moved0",
                              "front:cancelled0", "back:cancelled0"}));
}

TEST_F(TouchDispatch, AllAtOnceListenersGetOnlyTheTouchesNobodySwallowed)
{
    Node* multi = child(scene);
    Node* single = child(scene);
    allAtOnce(multi, "M");
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    // Claims only the touch in slot 1.
    l->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("S:began" + std::to_string(t->getID()));
        return t->getID() == 1;
    };
    l->onTouchEnded = [this](Touch* t, Event*) { log.push_back("S:ended" + std::to_string(t->getID())); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, single);
    frame();

    touches("begin", {10, 11, 12});
    EXPECT_EQ(takeLog(), (Log{"S:began0", "S:began1", "S:began2", "M:began02"}));
    touches("end", {11});
    EXPECT_EQ(takeLog(), (Log{"S:ended1"})) << "every touch swallowed: the multi-touch listener is not called";
    touches("end", {10, 12});
    EXPECT_EQ(takeLog(), (Log{"M:ended02"}));
}

TEST_F(TouchDispatch, StoppingTheEventEndsTheRemainingTouchesAndTheMultiPhase)
{
    Node* multi = child(scene);
    Node* back = child(scene);
    Node* front = child(scene);
    allAtOnce(multi, "M");
    oneByOne(back, "back", false);
    auto* l = EventListenerTouchOneByOne::create();
    // Returning false claims nothing, so it is the stop alone that cuts the dispatch short: back
    // is not asked, the second finger is not offered to anyone, and the multi-touch listener is
    // not called.
    l->onTouchBegan = [this](Touch* t, Event* e) {
        log.push_back("front:began" + std::to_string(t->getID()));
        e->stopPropagation();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    frame();

    touches("begin", {1, 2});
    EXPECT_EQ(takeLog(), (Log{"front:began0"}));
}

TEST_F(TouchDispatch, ListenersAddedOrRemovedDuringADispatchWaitForTheNext)
{
    Node* back = child(scene);
    Node* front = child(scene);
    EventListenerTouchOneByOne* backListener = oneByOne(back, "back", false);
    // The dispatcher drops its reference when the listener is removed, so this one keeps the
    // object alive for the count and registration checks below.
    backListener->retain();
    EventListenerTouchOneByOne* added = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, this](Touch*, Event*) {
        log.push_back("front:began");
        // The guard limits the change to the first begin. Without it, each later begin would add
        // one more listener and remove backListener again.
        if (!added) {
            added = oneByOne(front, "added", false);
            dispatcher->removeEventListener(backListener);
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    frame();

    touches("begin", {1});
    EXPECT_EQ(takeLog(), (Log{"front:began"}));
    EXPECT_EQ(backListener->getReferenceCount(), 1u) << "released after the dispatch";
    EXPECT_FALSE(backListener->isRegistered());
    backListener->release();

    // Finger 1 is still down and holds slot 0, so finger 2 gets slot 1 and the new listener logs
    // "added:began1".
    touches("begin", {2});
    Log second = takeLog();
    ASSERT_EQ(second.size(), 2u);
    // Both listeners sit on the same node. The test looks for the entry anywhere in the log and so
    // does not fix their order.
    EXPECT_NE(std::find(second.begin(), second.end(), "added:began1"), second.end());
}

TEST_F(TouchDispatch, AClaimantThatUnregistersInBeginNeitherKeepsTheClaimNorSwallows)
{
    Node* back = child(scene);
    Node* front = child(scene);
    oneByOne(back, "back", true);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("front:began");
        return true;
    };
    // The listener unregisters itself and then returns true. The claim of a listener that is no
    // longer registered is dropped, so the touch goes on to back, which claims it and hears the
    // end.
    l->onTouchBegan = [this, l](Touch*, Event*) {
        log.push_back("front:began");
        dispatcher->removeEventListener(l);
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { log.push_back("front:ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, front);
    frame();

    touches("begin", {1});
    touches("end", {1});
    EXPECT_EQ(takeLog(), (Log{"front:began", "back:began0", "back:ended0"}));
}

TEST_F(TouchDispatch, PausedAndDisabledListenersHearNothing)
{
    Node* a = child(scene);
    Node* b = child(scene);
    EventListenerTouchOneByOne* la = oneByOne(a, "A", false);
    oneByOne(b, "B", false);
    frame();

    // Two separate switches are tested at once: one listener is disabled by its own flag, the
    // other is paused through its node.
    la->setEnabled(false);
    dispatcher->pauseEventListenersForTarget(b);
    touches("begin", {1});
    EXPECT_TRUE(takeLog().empty());
    touches("end", {1});

    la->setEnabled(true);
    dispatcher->resumeEventListenersForTarget(b);
    touches("begin", {2});
    EXPECT_EQ(takeLog(), (Log{"B:began0", "A:began0"}));
    touches("end", {2});

    // Both listeners are active again here, so the silence comes from the dispatcher's own switch.
    dispatcher->setEnabled(false);
    touches("begin", {3});
    EXPECT_TRUE(takeLog().empty());
    dispatcher->setEnabled(true);
}

TEST_F(TouchDispatch, ListenersOfANodeOutsideTheRunningSceneStartPaused)
{
    Node* detached = Node::create();
    // The node has no parent to own it, so the test holds a reference until the listener has been
    // removed and checked.
    detached->retain();
    EventListenerTouchOneByOne* l = oneByOne(detached, "D", false);
    EXPECT_TRUE(l->isPaused());
    touches("begin", {1});
    EXPECT_TRUE(takeLog().empty());
    touches("end", {1});

    dispatcher->removeEventListenersForTarget(detached);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID), 0u);
    detached->release();
}

TEST_F(TouchDispatch, AListenerOfANodeBecomesActiveWhenTheNodeEntersTheScene)
{
    Node* later = Node::create();
    later->retain();
    EventListenerTouchOneByOne* l = oneByOne(later, "L", false);
    touches("begin", {1});
    touches("end", {1});
    EXPECT_TRUE(takeLog().empty());

    // Entering the running scene resumes the listener at once: the next begin reaches it with no
    // frame() in between.
    scene->addChild(later);
    EXPECT_FALSE(l->isPaused());
    touches("begin", {2});
    EXPECT_EQ(takeLog(), (Log{"L:began0"}));
    touches("end", {2});

    later->removeFromParentAndCleanup(false);
    EXPECT_TRUE(l->isPaused()) << "paused again once off stage";
    touches("begin", {3});
    EXPECT_TRUE(takeLog().empty());
    touches("end", {3});
    later->release();
}

TEST_F(TouchDispatch, RegisteringTwiceIsDetected)
{
    Node* a = child(scene);
    EventListenerTouchOneByOne* l = oneByOne(a, "A", false);
    // A debug build must die here with "registered" in its message. With NDEBUG the statement
    // simply runs, and the count below shows that the second call added nothing.
    EXPECT_DEBUG_DEATH(dispatcher->addEventListenerWithSceneGraphPriority(l, a), "registered");
#ifdef NDEBUG
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID), 1u);
#endif
}

TEST_F(TouchDispatch, AListenerWithoutItsDecidingCallbackIsNotRegistered)
{
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchEnded = [](Touch*, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    EXPECT_FALSE(l->isRegistered());
    // The remaining reference is the one from create(), so the dispatcher took none for a listener
    // it refused.
    EXPECT_EQ(l->getReferenceCount(), 1u);
}

} // namespace
