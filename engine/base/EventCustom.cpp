/*
 * Copies the name and starts with a null payload.
 */
#include "base/EventCustom.h"

namespace e2d {

EventCustom::EventCustom(const std::string& eventName)
    : Event(Type::CUSTOM), _userData(nullptr), _eventName(eventName)
{
}

} // namespace e2d
