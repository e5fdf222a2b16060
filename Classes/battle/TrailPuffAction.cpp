/*
 * Runs a puff's spin, shrink, fade and departure on two clocks. startWithTarget records the node's
 * scale and opacity and restarts both clocks; each step then turns the node, works out scale and
 * opacity from the recorded values and calls the leave callback last. The spin clock restarts with
 * every period, while the life clock runs on and three flags stop the parts that are finished.
 */
#include "battle/TrailPuffAction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "2d/Node.h"

namespace {

// A timed action's duration: exactly 0 is kept as the single-precision epsilon.
float storedDuration(float seconds) { return seconds == 0 ? FLT_EPSILON : seconds; }

} // namespace

TrailPuffAction* TrailPuffAction::create(
    float spinSeconds, float spinAngle, float lifeSeconds, float endScale, std::function<void()> leave)
{
    auto* action = new TrailPuffAction();
    action->_spinSeconds = storedDuration(spinSeconds);
    action->_spinAngle = spinAngle;
    action->_lifeSeconds = storedDuration(lifeSeconds);
    action->_endScale = endScale;
    action->_leave = std::move(leave);
    action->autorelease();
    return action;
}

TrailPuffAction* TrailPuffAction::clone() const
{
    // Copies the settings only, so the clone starts with fresh clocks.
    return create(_spinSeconds, _spinAngle, _lifeSeconds, _endScale, _leave);
}

// There is no reversed form; a caller gets null.
TrailPuffAction* TrailPuffAction::reverse() const { return nullptr; }

bool TrailPuffAction::isDone() const { return false; }

float TrailPuffAction::Clock::advance(float dt, float duration)
{
    if (firstTick) {
        firstTick = false;
        elapsed = 0;
    } else {
        elapsed += dt;
    }
    const float ratio = elapsed / std::max(duration, FLT_EPSILON);
    return std::isnan(ratio) ? 1.0f : std::max(0.0f, std::min(1.0f, ratio));
}

void TrailPuffAction::startWithTarget(e2d::Node* target)
{
    e2d::Action::startWithTarget(target);
    startSpin();
    _lifeClock.restart();
    _startScale[0] = target->getScaleX();
    _startScale[1] = target->getScaleY();
    _startScale[2] = target->getScaleZ();
    _startOpacity = target->getOpacity();
    _scaled = _faded = _left = false;
}

void TrailPuffAction::startSpin()
{
    _spinClock.restart();
    _spinStartX = _target->getRotationSkewX();
    _spinStartY = _target->getRotationSkewY();
}

void TrailPuffAction::spin(float progress)
{
    // Unequal skews are turned one by one, so that the difference between them survives the spin.
    if (_spinStartX == _spinStartY) {
        _target->setRotation(_spinStartX + _spinAngle * progress);
    } else {
        _target->setRotationSkewX(_spinStartX + _spinAngle * progress);
        _target->setRotationSkewY(_spinStartY + _spinAngle * progress);
    }
}

void TrailPuffAction::stepSpin(float dt)
{
    spin(_spinClock.advance(dt, _spinSeconds));
    if (_spinClock.elapsed < _spinSeconds)
        return;
    // A period is over: the next one starts from where this one ended and carries the
    // overshoot, at most one period of it.
    float overshoot = _spinClock.elapsed - _spinSeconds;
    // Whole periods are dropped: with a period of 0.5, an overshoot of 1.2 becomes 0.2.
    if (overshoot > _spinSeconds)
        overshoot = fmodf(overshoot, _spinSeconds);
    // startSpin takes the angle just set as the new start. The advance by 0 uses up the clock's
    // first tick, which would otherwise swallow the overshoot.
    startSpin();
    spin(_spinClock.advance(0.0f, _spinSeconds));
    spin(_spinClock.advance(overshoot, _spinSeconds));
}

void TrailPuffAction::step(float dt)
{
    if (_target == nullptr)
        return;
    stepSpin(dt);
    const float progress = _lifeClock.advance(dt, _lifeSeconds);
    const bool lived = _lifeClock.elapsed >= _lifeSeconds;
    if (!_scaled) {
        _target->setScaleX(_startScale[0] + (_endScale - _startScale[0]) * progress);
        _target->setScaleY(_startScale[1] + (_endScale - _startScale[1]) * progress);
        _target->setScaleZ(_startScale[2] + (_endScale - _startScale[2]) * progress);
        _scaled = lived;
    }
    if (!_faded) {
        // Towards 0 from the start, truncated into a byte.
        const int towards = -static_cast<int>(_startOpacity);
        // Half-way from 255 this gives 127.5, which is stored as 127.
        const float opacity = static_cast<float>(_startOpacity) + static_cast<float>(towards) * progress;
        _target->setOpacity(static_cast<unsigned char>(std::min(255, std::max(0, static_cast<int>(opacity)))));
        _faded = lived;
    }
    if (!_left && progress >= 1.0f) {
        // The flag is set before the call and the call comes last, because the callback may take
        // the puff away and nothing of this action should be needed after it.
        _left = true;
        if (_leave)
            _leave();
    }
}
