/*
 * Sets up the state shared by listener kinds: the constructor gives an unset listener, then init()
 * supplies type, id and callback.
 */
#include "base/EventListener.h"

namespace e2d {

const char* const kListenerIdMouse = "__e2d_mouse";
const char* const kListenerIdFocus = "__e2d_focus_event";
const char* const kListenerIdController = "__e2d_controller";

EventListener::EventListener()
    : _type(Type::UNSET), _isRegistered(false), _fixedPriority(0), _node(nullptr), _paused(true),
      _isEnabled(true)
{
}

EventListener::~EventListener() {}

bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback)
{
    _onEvent = callback;
    _type = type;
    _listenerID = listenerID;
    _isRegistered = false;
    // A new listener starts paused and unregistered; its priority and node keep the constructor's
    // values.
    _paused = true;
    _isEnabled = true;
    return true;
}

} // namespace e2d
