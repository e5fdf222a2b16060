/*
 * Declares the listener whose public callback gets the sample along with its event; instances come
 * autoreleased from create() or clone().
 */
#pragma once
// Receives accelerometer samples.
#include <functional>

#include "base/EventAcceleration.h"
#include "base/EventListener.h"

namespace e2d {

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerAcceleration* create(const std::function<void(Acceleration*, Event*)>& callback);
    virtual ~EventListenerAcceleration();

    bool checkAvailable() override;
    EventListenerAcceleration* clone() override;

    // Read at each delivery, so replacing it takes effect from the next event without registering
    // again.
    std::function<void(Acceleration*, Event*)> onAcceleration;

protected:
    EventListenerAcceleration() {}
    bool init(const std::function<void(Acceleration*, Event*)>& callback);
};

} // namespace e2d
