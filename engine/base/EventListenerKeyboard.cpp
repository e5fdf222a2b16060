/*
 * Splits one keyboard event into separate press and release callbacks. create() returns a listener
 * with neither set, so the caller must fill in at least one before checkAvailable() accepts it.
 */
#include "base/EventListenerKeyboard.h"

namespace e2d {

const std::string EventListenerKeyboard::LISTENER_ID = "__e2d_keyboard";

bool EventListenerKeyboard::init()
{
    // Looks the callbacks up through this at delivery time, which is why they can be assigned
    // after init().
    auto listener = [this](Event* event) {
        auto* keyboardEvent = static_cast<EventKeyboard*>(event);
        if (keyboardEvent->isPressed()) {
            if (onKeyPressed) onKeyPressed(keyboardEvent->getKeyCode(), event);
        } else {
            if (onKeyReleased) onKeyReleased(keyboardEvent->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, listener);
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* ret = new EventListenerKeyboard();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool EventListenerKeyboard::checkAvailable() { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    auto* ret = new EventListenerKeyboard();
    if (!ret->init()) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    // Only the public callbacks are copied; the clone's wrapper from init() already points at the
    // clone.
    ret->onKeyPressed = onKeyPressed;
    ret->onKeyReleased = onKeyReleased;
    return ret;
}

} // namespace e2d
