/*
 * Interpolates linearly between the percentage found on the target at the start and the requested
 * one.
 */
#include "2d/ProgressActions.h"

#include "2d/ProgressTimer.h"

namespace e2d {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    ProgressTo* action = new ProgressTo();
    action->initWithDuration(duration, percent);
    action->autorelease();
    return action;
}

bool ProgressTo::initWithDuration(float duration, float percent)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _to = percent;
    return true;
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

ProgressTo* ProgressTo::reverse() const { return nullptr; }

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The starting point is read here and not in create, so a clone or a repeated run begins from
    // whatever the timer shows then.
    _from = static_cast<ProgressTimer*>(target)->getPercentage();
}

// From 20 to 80, a time of 0.25 gives 35.
void ProgressTo::update(float time) { static_cast<ProgressTimer*>(_target)->setPercentage(_from + (_to - _from) * time); }

}  // namespace e2d
