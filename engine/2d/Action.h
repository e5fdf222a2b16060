#pragma once
// The action protocol: an action is bound to a node when it starts, stepped once per frame
// with the frame's delta time, and stopped when it reports that it is done.
#include "base/Ref.h"
#include "base/RefPtr.h"

#include <cstddef>
#include <string>

namespace e2d {

class Node;
class ActionInterval;

// Base of every action. The start target and the target are plain pointers: the action
// manager's element for the node is what keeps the node alive while the action runs.
class Action : public Ref, public Clonable {
public:
    enum { INVALID_TAG = -1 };

    virtual ~Action();
    // From the actions' own pool (see ActionPool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    virtual std::string description() const;
    Action* clone() const override = 0;
    virtual Action* reverse() const = 0;
    virtual bool isDone() const;
    // Binds the action and captures the start values it needs; called when it is added.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes on its own; removal never calls it.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }
    Node* getStartTarget() const { return _originalTarget; }
    void setStartTarget(Node* target) { _originalTarget = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action();

    Node* _originalTarget;
    Node* _target;
    int _tag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() : _duration(0) {}

    float _duration;
};

// Runs an interval action with its frame deltas multiplied by a factor.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction.get(); }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    ~Speed() override;

protected:
    Speed();
    bool initWithAction(ActionInterval* action, float speed);

    float _speed;
    RefPtr<ActionInterval> _innerAction;
};

} // namespace e2d
