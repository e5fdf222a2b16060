/*
 * Declares a listener configured through its public members after creation, not through arguments
 * to create().
 */
#pragma once
// Receives key presses and releases.
#include <functional>

#include "base/EventKeyboard.h"
#include "base/EventListener.h"

namespace e2d {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();

    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    // Either callback may stay empty; events of that direction are then dropped silently.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() {}
    bool init();
};

} // namespace e2d
