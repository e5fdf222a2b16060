#pragma once
// The base of every listener the event dispatcher holds.
#include <functional>
#include <string>

#include "base/Ref.h"

namespace e2d {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type {
        UNSET = 0,
        TOUCH_ONE_BY_ONE = 1,
        TOUCH_ALL_AT_ONCE = 2,
        KEYBOARD = 3,
        MOUSE = 4,
        ACCELERATION = 5,
        FOCUS = 6,
        GAME_CONTROLLER = 7,
        CUSTOM = 8,
    };

    typedef std::string ListenerID;

    virtual ~EventListener();

    // Whether the listener has what it needs to be registered.
    virtual bool checkAvailable() = 0;
    // A new autoreleased listener of the same kind with the same callbacks.
    virtual EventListener* clone() = 0;

    // The owner's switch: a disabled listener is skipped.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    // Kept by the dispatcher.
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    bool isRegistered() const { return _isRegistered; }
    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }
    int getFixedPriority() const { return _fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }
    Node* getAssociatedNode() const { return _node; }
    const std::function<void(Event*)>& getOnEvent() const { return _onEvent; }

protected:
    EventListener();

    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);
    // The body the custom listener's check reuses: the event callback is set.
    bool checkOnEventAvailable() const { return static_cast<bool>(_onEvent); }

    std::function<void(Event*)> _onEvent;
    Type _type;
    ListenerID _listenerID;
    bool _isRegistered;
    int _fixedPriority;
    Node* _node;
    bool _paused;
    bool _isEnabled;
};

// Listener ids of event kinds that have no listener class here.
extern const char* const kListenerIdMouse;
extern const char* const kListenerIdFocus;
extern const char* const kListenerIdController;

} // namespace e2d
