/*
 * Starts in the BEGIN phase with room reserved for MAX_TOUCHES.
 */
#include "base/EventTouch.h"

namespace e2d {

EventTouch::EventTouch() : Event(Type::TOUCH), _eventCode(EventCode::BEGIN)
{
    _touches.reserve(MAX_TOUCHES);
}

} // namespace e2d
