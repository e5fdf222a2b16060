/*
 * Holds the defaults that actions start from, and Speed, which runs another action at a scaled
 * rate. Speed passes start, step, stop and the question of being done to its inner action, and
 * changes only the time step on the way.
 */
#include "2d/Action.h"

#include "2d/ActionInterval.h"
#include "2d/ActionPool.h"
#include "base/Macros.h"

#include <cstdio>

namespace e2d {

Action::Action()
    : _originalTarget(nullptr)
    , _target(nullptr)
    , _tag(INVALID_TAG)
{
}

Action::~Action() {}

void* Action::operator new(std::size_t size) { return actionpool::allocate(size); }

void Action::operator delete(void* pointer, std::size_t size) noexcept { actionpool::release(pointer, size); }

std::string Action::description() const
{
    // The text needs at most 28 bytes: 16 fixed, 11 for the longest int and the terminator.
    char buf[48];
    snprintf(buf, sizeof(buf), "<Action | Tag = %d", _tag);
    return buf;
}

// Done from the outset, so an action that lasts over several steps has to override this.
bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

Speed::Speed()
    : _speed(0)
    , _innerAction(nullptr)
{
}

Speed::~Speed() = default;

Speed* Speed::create(ActionInterval* action, float speed)
{
    Speed* ret = new Speed();
    ret->initWithAction(action, speed);
    ret->autorelease();
    return ret;
}

bool Speed::initWithAction(ActionInterval* action, float speed)
{
    E2D_ASSERT(action != nullptr, "Speed needs an inner action");
    _innerAction = action;
    _speed = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action)
{
    if (_innerAction != action) {
        _innerAction = action;
    }
}

// The inner action is cloned too, so both Speeds do not drive the same one.
Speed* Speed::clone() const { return Speed::create(_innerAction->clone(), _speed); }

Speed* Speed::reverse() const { return Speed::create(_innerAction->reverse(), _speed); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void Speed::stop()
{
    _innerAction->stop();
    Action::stop();
}

// At speed 2 a frame of 0.25 s steps the inner action by 0.5 s; at speed 0 its steps are 0.
void Speed::step(float dt) { _innerAction->step(dt * _speed); }

bool Speed::isDone() const { return _innerAction->isDone(); }

} // namespace e2d
