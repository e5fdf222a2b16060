/*
 * Checks each kind of event listener on its own, with no dispatcher involved. Listeners come from
 * create(), get callbacks that write into local variables, and are run by calling getOnEvent()
 * with an event built on the stack; the expectations then read those locals. The last test reads
 * types and payloads straight from event objects. The fixture empties the autorelease pool after
 * each of its tests, so no test deletes a listener by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/EventAcceleration.h"
#include "base/EventCustom.h"
#include "base/EventFocus.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"

using namespace e2d;

namespace {

class ListenerKinds : public ::testing::Test {
protected:
    // The tests never release what create() returns, so emptying the pool here keeps the listeners
    // of one test from piling up into the next. A pointer from create() must not be used after
    // this.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(ListenerKinds, NewListenersArePausedEnabledAndUnregisteredWithTheirIds)
{
    struct Case {
        EventListener* listener;
        EventListener::Type type;
        std::string id;
    };
    // A custom listener uses its event name as its ID, so "my_event" comes back unchanged, while
    // the other kinds have one fixed ID each. The acceleration and custom factories take the
    // callback as an argument, here one that does nothing.
    const Case cases[] = {
        {EventListenerTouchOneByOne::create(), EventListener::Type::TOUCH_ONE_BY_ONE, "__e2d_touch_one_by_one"},
        {EventListenerTouchAllAtOnce::create(), EventListener::Type::TOUCH_ALL_AT_ONCE, "__e2d_touch_all_at_once"},
        {EventListenerKeyboard::create(), EventListener::Type::KEYBOARD, "__e2d_keyboard"},
        {EventListenerAcceleration::create([](Acceleration*, Event*) {}), EventListener::Type::ACCELERATION,
         "__e2d_acceleration"},
        {EventListenerCustom::create("my_event", [](EventCustom*) {}), EventListener::Type::CUSTOM, "my_event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.listener, nullptr);
        EXPECT_TRUE(c.listener->isPaused());
        EXPECT_TRUE(c.listener->isEnabled());
        EXPECT_FALSE(c.listener->isRegistered());
        EXPECT_EQ(c.listener->getType(), c.type);
        EXPECT_EQ(c.listener->getListenerID(), c.id);
        EXPECT_EQ(c.listener->getAssociatedNode(), nullptr);
    }
}

TEST_F(ListenerKinds, CheckAvailableNeedsTheDeciderCallbacks)
{
    auto* oneByOne = EventListenerTouchOneByOne::create();
    // Moved and ended callbacks do not make a one-by-one listener usable: without onTouchBegan
    // nothing can decide whether to claim a touch.
    oneByOne->onTouchMoved = [](Touch*, Event*) {};
    oneByOne->onTouchEnded = [](Touch*, Event*) {};
    EXPECT_FALSE(oneByOne->checkAvailable()) << "no begin callback";
    oneByOne->onTouchBegan = [](Touch*, Event*) { return true; };
    EXPECT_TRUE(oneByOne->checkAvailable());

    auto* allAtOnce = EventListenerTouchAllAtOnce::create();
    EXPECT_FALSE(allAtOnce->checkAvailable());
    // This kind makes no claims, so a single callback is enough: ended alone does it here,
    // cancelled alone in the clone test.
    allAtOnce->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
    EXPECT_TRUE(allAtOnce->checkAvailable());

    auto* keyboard = EventListenerKeyboard::create();
    EXPECT_FALSE(keyboard->checkAvailable());
    keyboard->onKeyReleased = [](EventKeyboard::KeyCode, Event*) {};
    EXPECT_TRUE(keyboard->checkAvailable());

    // A null callback makes a custom listener unavailable, but an acceleration listener still
    // reports itself available, so that answer is no proof of a callback.
    EXPECT_FALSE(EventListenerCustom::create("e", nullptr)->checkAvailable());
    EXPECT_TRUE(EventListenerAcceleration::create(nullptr)->checkAvailable());
}

TEST_F(ListenerKinds, EventCallbacksReachTheKindsCallbacks)
{
    std::string heard;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { heard += "down" + std::to_string(int(code)); };
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { heard += "up" + std::to_string(int(code)); };
    // The second argument picks the callback: true runs onKeyPressed, false runs onKeyReleased.
    // The codes are logged as enum integers, so KEY_BACK gives "down1" and KEY_MENU gives "up2".
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_MENU, false);
    keyboard->getOnEvent()(&down);
    keyboard->getOnEvent()(&up);
    EXPECT_EQ(heard, "down1up2");

    Acceleration acc;
    acc.x = 0.5;
    acc.timestamp = 12.5;
    double seenX = 0, seenTime = 0;
    auto* accel = EventListenerAcceleration::create([&](Acceleration* a, Event*) {
        seenX = a->x;
        seenTime = a->timestamp;
    });
    EventAcceleration accEvent(acc);
    accel->getOnEvent()(&accEvent);
    EXPECT_DOUBLE_EQ(seenX, 0.5);
    EXPECT_DOUBLE_EQ(seenTime, 12.5);

    void* seenData = nullptr;
    auto* custom = EventListenerCustom::create("named", [&](EventCustom* e) { seenData = e->getUserData(); });
    EventCustom customEvent("named");
    customEvent.setUserData(&heard);
    custom->getOnEvent()(&customEvent);
    EXPECT_EQ(seenData, &heard);
}

TEST_F(ListenerKinds, ClonesCarryCallbacksClaimsAndSwallowing)
{
    int began = 0;
    auto* original = EventListenerTouchOneByOne::create();
    original->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    original->setSwallowTouches(true);
    // This address is invented. It may be stored and compared, but nothing on this path may
    // dereference it, and that includes clone() when it copies the claimed touches.
    Touch* fakeTouch = reinterpret_cast<Touch*>(0x10);
    original->_claimedTouches.push_back(fakeTouch);
    original->setEnabled(false);

    EventListenerTouchOneByOne* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isSwallowTouches());
    ASSERT_EQ(copy->_claimedTouches.size(), 1u);
    EXPECT_EQ(copy->_claimedTouches[0], fakeTouch);
    EXPECT_TRUE(copy->isPaused());
    EXPECT_FALSE(copy->isRegistered());
    // The callback ignores its arguments, so nulls will do. It captured began by reference, so
    // running the copy raises the original's counter from 0 to 1.
    copy->onTouchBegan(nullptr, nullptr);
    EXPECT_EQ(began, 1);

    std::string heard;
    auto* custom = EventListenerCustom::create("kept_name", [&](EventCustom*) { heard = "heard"; });
    EventListenerCustom* customCopy = custom->clone();
    EXPECT_EQ(customCopy->getListenerID(), "kept_name");
    EXPECT_TRUE(customCopy->checkAvailable());
    EventCustom e("kept_name");
    customCopy->getOnEvent()(&e);
    EXPECT_EQ(heard, "heard");

    auto* all = EventListenerTouchAllAtOnce::create();
    // With just this one callback set, checkAvailable() on the clone can be true only if the
    // callback was copied.
    all->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
    EXPECT_TRUE(all->clone()->checkAvailable());
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](EventKeyboard::KeyCode, Event*) {};
    EXPECT_TRUE(keys->clone()->checkAvailable());
    EXPECT_EQ(EventListenerAcceleration::create(nullptr)->clone()->getType(), EventListener::Type::ACCELERATION);
}

TEST(Events, KindsCarryTheirTypesAndPayloads)
{
    EventTouch touch;
    EXPECT_EQ(touch.getType(), Event::Type::TOUCH);
    EXPECT_EQ(touch.getEventCode(), EventTouch::EventCode::BEGIN);
    EXPECT_TRUE(touch.getTouches().empty());
    EXPECT_FALSE(touch.isStopped());
    EXPECT_EQ(touch.getCurrentTarget(), nullptr);
    touch.stopPropagation();
    EXPECT_TRUE(touch.isStopped());

    auto* a = reinterpret_cast<ui::Widget*>(0xA);
    auto* b = reinterpret_cast<ui::Widget*>(0xB);
    // The widget that loses focus is passed first, the one that gains it second. Both are invented
    // addresses that are only compared.
    EventFocus focus(a, b);
    EXPECT_EQ(focus.getType(), Event::Type::FOCUS);
    EXPECT_EQ(focus.getWidgetGetFocus(), b);
    EXPECT_EQ(focus.getWidgetLoseFocus(), a);

    EventCustom custom("name");
    EXPECT_EQ(custom.getType(), Event::Type::CUSTOM);
    EXPECT_EQ(custom.getUserData(), nullptr);
    EXPECT_EQ(custom.getEventName(), "name");
}

} // namespace
