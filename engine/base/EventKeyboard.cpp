/*
 * Fixes the key and its direction when the event is built.
 */
#include "base/EventKeyboard.h"

namespace e2d {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool isPressed)
    : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed)
{
}

} // namespace e2d
