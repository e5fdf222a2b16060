/*
 * Moves a node along a curved or a straight path computed from its launch point. Initialisation
 * gives default launch values, which resetAction may replace before the run. startWithTarget then
 * fixes the origin and velocity, so later changes to Angle or LaunchSpeed have no effect on that
 * flight. Each update asks advance for the flight time and sets the position from scratch.
 */
#include "battle/CDBulletFireAction.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "data/GameConfig.h"
#include "toolkit/NodeSupport.h"

namespace {

constexpr double kFlightDegreesPerRadian = 57.29578;

// (speed x × sin, speed y × cos) of the angle, worked out in double.
e2d::Vec2 launchVelocity(const e2d::Vec2& speed, float angle)
{
    // Each axis has its own speed: (270, 400) at 90 degrees gives (270, 0), at 0 degrees (0, 400).
    const double radians = static_cast<double>(angle) / kFlightDegreesPerRadian;
    return e2d::Vec2(static_cast<float>(static_cast<double>(speed.x) * std::sin(radians)),
        static_cast<float>(static_cast<double>(speed.y) * std::cos(radians)));
}

} // namespace

// ---- BulletFlight ----

BulletFlight::~BulletFlight() = default;

BulletFlight* BulletFlight::clone() const { return nullptr; }

BulletFlight* BulletFlight::reverse() const { return nullptr; }

e2d::Ref* BulletFlight::copyWithZone(void** /*zone*/) { return nullptr; }

// The default launch speed and drift, in points of the content scale.
bool BulletFlight::initWithDuration(float duration, float angle)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    const float scale = nodes::contentScale();
    Angle = angle;
    DriftGravity = e2d::Vec2(-37.0f / scale, 172.0f / scale);
    LaunchSpeed = e2d::Vec2(550.0f / scale, 570.0f / scale);
    FlightDuration = duration;
    return true;
}

void BulletFlight::startWithTarget(e2d::Node* target)
{
    ActionInterval::startWithTarget(target);
    Origin = target->getPosition();
    Velocity = launchVelocity(LaunchSpeed, Angle);
}

float BulletFlight::advance(float t)
{
    // A capped clock falls behind t and catches up in later frames, at most one cap at a time. For
    // a 10 s flight the cap of 0.0025 is 0.025 s of flight, above the 0.0167 s of a regular frame
    // at 60.
    Progress += CDBulletFireAction::capStep(t - Progress, GameConfig::getInstance()->getGameSetFPS());
    return Progress * FlightDuration * SpeedScale;
}

// ---- CDBulletFireAction ----

float CDBulletFireAction::capStep(float step, float fps)
{
    if (fps == 60.0f)
        return std::min(step, 0.0025f);
    if (fps == 30.0f)
        return std::min(step, 0.005f);
    return step;
}

CDBulletFireAction* CDBulletFireAction::create(float duration, float angle)
{
    return createFlight<CDBulletFireAction>(duration, angle);
}

e2d::Vec2 CDBulletFireAction::getDefVector(float angle) { return launchVelocity(e2d::Vec2(1.0f, 1.0f), angle); }

CDBulletFireAction* CDBulletFireAction::clone() const { return nullptr; }

CDBulletFireAction* CDBulletFireAction::reverse() const { return nullptr; }

void CDBulletFireAction::resetAction(float angle, e2d::Vec2 launchSpeed, e2d::Vec2 driftGravity)
{
    Angle = angle;
    LaunchSpeed = launchSpeed;
    DriftGravity = driftGravity;
}

void CDBulletFireAction::update(float t)
{
    const float f = advance(t);
    if (!_target)
        return;
    // The gravity term has no factor of one half. With speed (270, 400), drift -20, gravity 550
    // and angle 0, f = 0.5 puts the target 10 left of and 62.5 above its origin.
    _target->setPosition(
        Origin.x + f * Velocity.x + f * DriftGravity.x, Origin.y + f * Velocity.y - f * f * DriftGravity.y);
}

// ---- CDBulletFireFuryAction ----

CDBulletFireFuryAction* CDBulletFireFuryAction::create(float duration, float angle)
{
    return createFlight<CDBulletFireFuryAction>(duration, angle);
}

CDBulletFireFuryAction* CDBulletFireFuryAction::clone() const { return nullptr; }

CDBulletFireFuryAction* CDBulletFireFuryAction::reverse() const { return nullptr; }

void CDBulletFireFuryAction::update(float t)
{
    const float f = advance(t);
    if (!_target)
        return;
    _target->setPosition(Origin.x + f * Velocity.x, Origin.y + f * Velocity.y);
}
