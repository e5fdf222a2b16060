/*
 * Adapts the generic event callback to one that takes the acceleration sample. init() hands the
 * base a wrapper that unpacks the event and calls onAcceleration; create() and clone() both go
 * through it.
 */
#include "base/EventListenerAcceleration.h"

namespace e2d {

const std::string EventListenerAcceleration::LISTENER_ID = "__e2d_acceleration";

EventListenerAcceleration::~EventListenerAcceleration() {}

bool EventListenerAcceleration::init(const std::function<void(Acceleration*, Event*)>& callback)
{
    // The wrapper captures this, so a clone needs its own from init(); a copied one would call the
    // original listener.
    auto listener = [this](Event* event) {
        auto* accEvent = static_cast<EventAcceleration*>(event);
        if (onAcceleration) {
            // The callback may keep the sample only for the call: it lives in the event.
            onAcceleration(const_cast<Acceleration*>(&accEvent->getAcceleration()), event);
        }
    };
    if (!EventListener::init(Type::ACCELERATION, LISTENER_ID, listener)) return false;
    onAcceleration = callback;
    return true;
}

EventListenerAcceleration* EventListenerAcceleration::create(
    const std::function<void(Acceleration*, Event*)>& callback)
{
    auto* ret = new EventListenerAcceleration();
    if (ret->init(callback)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

// True even without a callback, because the wrapper tests for one on each event.
bool EventListenerAcceleration::checkAvailable() { return true; }

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    auto* ret = new EventListenerAcceleration();
    if (!ret->init(onAcceleration)) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    return ret;
}

} // namespace e2d
