/*
 * Delivers named events to a typed callback. The event name itself serves as the listener id, and
 * the wrapper made in init() casts the event and forwards it.
 */
#include "base/EventListenerCustom.h"

#include "base/EventCustom.h"

namespace e2d {

bool EventListenerCustom::init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback)
{
    _onCustomEvent = callback;
    auto listener = [this](Event* event) {
        // The unchecked cast relies on only EventCustom objects being delivered under this id.
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    };
    return EventListener::init(Type::CUSTOM, listenerId, listener);
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    auto* ret = new EventListenerCustom();
    if (ret->init(eventName, callback)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool EventListenerCustom::checkAvailable() { return checkOnEventAvailable() && static_cast<bool>(_onCustomEvent); }

EventListenerCustom* EventListenerCustom::clone()
{
    auto* ret = new EventListenerCustom();
    // Running init() again binds the wrapper to the clone instead of this listener.
    if (!ret->init(_listenerID, _onCustomEvent)) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    return ret;
}

} // namespace e2d
