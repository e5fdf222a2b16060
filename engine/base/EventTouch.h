#pragma once
// A touch event: one phase (begin, move, end, cancel) of up to five touches.
#include <vector>

#include "base/Event.h"

namespace e2d {

class Touch;

class EventTouch : public Event {
public:
    // The most touches one event carries: the number of touch slots.
    static const int MAX_TOUCHES = 5;

    enum class EventCode {
        BEGIN = 0,
        MOVE = 1,
        END = 2,
        CANCEL = 3,
    };

    EventTouch();

    EventCode getEventCode() const { return _eventCode; }
    // The touches are not retained: they live in the GL view's touch slots.
    const std::vector<Touch*>& getTouches() const { return _touches; }

    void setEventCode(EventCode code) { _eventCode = code; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }
    void addTouch(Touch* touch) { _touches.push_back(touch); }

private:
    EventCode _eventCode;
    std::vector<Touch*> _touches;
};

} // namespace e2d
