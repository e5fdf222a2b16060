/*
 * Declares a listener whose id is chosen per instance, unlike the kinds that share one fixed
 * LISTENER_ID.
 */
#pragma once
// Receives the custom events of one name.
#include <functional>

#include "base/EventListener.h"

namespace e2d {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() override;
    EventListenerCustom* clone() override;

protected:
    EventListenerCustom() {}
    bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

    // Called by the wrapper stored in the base's _onEvent; checkAvailable() requires both to be
    // set.
    std::function<void(EventCustom*)> _onCustomEvent;
};

} // namespace e2d
