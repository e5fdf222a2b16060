#pragma once
// The base of everything the event dispatcher delivers.
#include "base/Ref.h"

namespace e2d {

class Node;

class Event : public Ref {
public:
    enum class Type {
        TOUCH = 0,
        KEYBOARD = 1,
        ACCELERATION = 2,
        MOUSE = 3,
        FOCUS = 4,
        GAME_CONTROLLER = 5,
        CUSTOM = 6,
    };

    explicit Event(Type type);
    virtual ~Event();

    Type getType() const { return _type; }
    // Ends the delivery of this event: no further listener is called.
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }
    // The node of the listener being called, set by the dispatcher.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    Type _type;
    bool _isStopped;
    Node* _currentTarget;
};

} // namespace e2d
