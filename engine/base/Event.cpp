/*
 * Starts an event unstopped and with no current target set.
 */
#include "base/Event.h"

namespace e2d {

Event::Event(Type type) : _type(type), _isStopped(false), _currentTarget(nullptr) {}

Event::~Event() {}

} // namespace e2d
