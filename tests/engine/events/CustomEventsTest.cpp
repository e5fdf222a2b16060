/*
 * Sends named events through the dispatcher and checks which listeners hear them, in what order
 * and with what user data. Some events come from the director during a frame or a projection
 * change, others are dispatched by the tests. Listeners write their name to the fixture's log, and
 * dispatch is synchronous, so the log can be read as soon as the call returns. The last two tests
 * change the listener lists from inside a callback, where removals take effect at once but
 * additions are queued.
 */
#include "DispatcherFixture.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"

using namespace e2d;
using e2dtest::Log;

namespace {

class CustomEvents : public e2dtest::DispatcherFixture {
protected:
    EventListenerCustom* listen(Node* node, const std::string& name, bool fromDirector = false)
    {
        // The name and flag are captured by value because the callback runs after listen has
        // returned.
        auto* l = EventListenerCustom::create(name, [this, name, fromDirector](EventCustom* e) {
            log.push_back(name);
            if (fromDirector) {
                EXPECT_EQ(e->getUserData(), director);
            }
        });
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

TEST_F(CustomEvents, EveryDrawnFrameAnnouncesUpdateVisitAndDraw)
{
    for (const char* name : {"director_after_update", "director_after_visit", "director_after_draw"})
        listen(scene, name, true);
    frame();
    EXPECT_EQ(takeLog(), (Log{"director_after_update", "director_after_visit", "director_after_draw"}));

    director->pause();
    frame();  // the interval change restarts the loop: this tick is skipped
    frame();
    EXPECT_EQ(takeLog(), (Log{"director_after_visit", "director_after_draw"})) << "no update while paused";
    director->resume();
}

TEST_F(CustomEvents, AProjectionChangeIsAnnounced)
{
    listen(scene, "director_projection_changed", true);
    // No frame is run: the event must be sent from within setProjection itself.
    director->setProjection(Director::Projection::_2D);
    EXPECT_EQ(takeLog(), (Log{"director_projection_changed"}));
}

TEST_F(CustomEvents, DispatchCustomEventCarriesTheUserData)
{
    int payload = 7;
    void* seen = nullptr;
    auto* l = EventListenerCustom::create("game_event", [&](EventCustom* e) { seen = e->getUserData(); });
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    // The wrong name goes first, while seen is still null, so a match on it could not be missed.
    dispatcher->dispatchCustomEvent("other_event", &payload);
    EXPECT_EQ(seen, nullptr);
    dispatcher->dispatchCustomEvent("game_event", &payload);
    EXPECT_EQ(seen, &payload);
}

// Three ids survive a general removal while ordinary custom and touch listeners do not. The
// dispatch at the end shows that a survivor is still called and not merely counted.
TEST_F(CustomEvents, RemoveAllKeepsTheProtectedIds)
{
    const char* protectedIds[] = {"event_come_to_foreground", "event_come_to_background", "event_renderer_recreated"};
    for (const char* id : protectedIds) listen(scene, id);
    listen(scene, "plain_event");
    oneByOne(scene, "T");
    dispatcher->removeAllEventListeners();
    for (const char* id : protectedIds) EXPECT_EQ(dispatcher->getListenerCount(id), 1u) << id;
    EXPECT_EQ(dispatcher->getListenerCount("plain_event"), 0u);
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID), 0u);
    dispatcher->dispatchCustomEvent("event_come_to_background");
    EXPECT_EQ(takeLog(), (Log{"event_come_to_background"}));
}

TEST_F(CustomEvents, NestedDispatchesAndSelfRemovalAreSafe)
{
    int outerCalls = 0;
    // Declared before it is assigned because the callback refers to the variable in order to
    // remove its own listener.
    EventListenerCustom* outer = nullptr;
    outer = EventListenerCustom::create("ping", [&](EventCustom*) {
        ++outerCalls;
        log.push_back("outer");
        // Must precede the nested dispatch, or the listener would call itself without end.
        dispatcher->removeEventListener(outer);
        dispatcher->dispatchCustomEvent("ping");  // nested, on the same list
    });
    Node* back = child(scene);
    // Added later, so it is drawn on top and its listener is called before the one on back.
    Node* front = child(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(outer, front);
    listen(back, "ping");
    frame();

    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(outerCalls, 1);
    // outer runs first and removes itself; the nested dispatch reaches back, and then the
    // interrupted one goes on to back as well. That gives one outer and two pings.
    EXPECT_EQ(takeLog(), (Log{"outer", "ping", "ping"}));
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(takeLog(), (Log{"ping"}));
    EXPECT_EQ(dispatcher->getListenerCount("ping"), 1u);
}

// The listener for pong is added during a dispatch, so it is only queued when its node's listeners
// are removed. If the queue were not searched too, it would be registered once the dispatch ended.
TEST_F(CustomEvents, RemovingANodesListenersAlsoDropsItsQueuedOnes)
{
    Node* target = child(scene);
    EventListenerCustom* queued = nullptr;
    auto* l = EventListenerCustom::create("ping", [&](EventCustom*) {
        queued = EventListenerCustom::create("pong", [this](EventCustom*) { log.push_back("pong"); });
        // Keeps the listener alive so that its state and reference count can be checked after the
        // dispatcher has dropped it.
        queued->retain();
        dispatcher->addEventListenerWithSceneGraphPriority(queued, target);
        dispatcher->removeEventListenersForTarget(target);
    });
    // Attached to the scene and not to target, so the removal inside the callback leaves this
    // listener alone.
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    dispatcher->dispatchCustomEvent("ping");
    ASSERT_NE(queued, nullptr);
    EXPECT_FALSE(queued->isRegistered());
    EXPECT_EQ(queued->getAssociatedNode(), nullptr);
    // Drops the pool's reference; without this the count of 1 could not show that the dispatcher's
    // is gone.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(queued->getReferenceCount(), 1u) << "the dispatcher let go of it";
    dispatcher->dispatchCustomEvent("pong");
    EXPECT_TRUE(takeLog().empty());
    queued->release();
}

} // namespace
