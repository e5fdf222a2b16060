#pragma once
// An event identified by its name, with an untyped payload.
#include <string>

#include "base/Event.h"

namespace e2d {

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName);

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

protected:
    void* _userData;
    std::string _eventName;
};

} // namespace e2d
