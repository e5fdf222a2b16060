/*
 * Copies the sample into the event, so the caller's may go away.
 */
#include "base/EventAcceleration.h"

namespace e2d {

EventAcceleration::EventAcceleration(const Acceleration& acc) : Event(Type::ACCELERATION), _acc(acc) {}

} // namespace e2d
