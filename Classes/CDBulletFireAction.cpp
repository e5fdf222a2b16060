/*
 * Moves a bullet by computing its position from a formula in each update. Creation stores a
 * default launch, which resetAction can replace on the plain flight; startWithTarget then fixes
 * the origin and the velocity. Each update passes the engine's time through a capped clock, so
 * after a long frame the bullet lags behind instead of jumping. The plain flight adds drift and a
 * fall, while the fury flight goes straight.
 */
#include "CDBulletFireAction.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "GameConfig.h"
#include "base/Director.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;

float contentScale() { return e2d::Director::getInstance()->getContentScaleFactor(); }

// (speed x × sin, speed y × cos) of the angle, worked out in double.
e2d::Vec2 launchVelocity(const e2d::Vec2& speed, float angle)
{
    // The angle is in degrees from the y axis: 0 gives (0, speed y), 90 gives (speed x, nearly 0).
    const double radians = static_cast<double>(angle) / kDegreesPerRadian;
    return e2d::Vec2(static_cast<float>(static_cast<double>(speed.x) * std::sin(radians)),
        static_cast<float>(static_cast<double>(speed.y) * std::cos(radians)));
}

// Moves the capped flight clock to the engine's time t and gives the flight time f flown.
float advance(float t, float& progress, float duration, float speedScale)
{
    // The step is all that the clock still lacks to reach t, so time held back by the cap is
    // caught up in later updates. With a cap of 0.0025, progress 0 and t 0.01, the clock moves to
    // 0.0025 only.
    progress += CDBulletFireAction::capStep(t - progress, GameConfig::getInstance()->getGameSetFPS());
    return progress * duration * speedScale;
}

// The launch the two flights share: the default speed and drift, in points of the content scale.
template <class Flight> void armDefaultLaunch(Flight& flight, float duration, float angle)
{
    const float scale = contentScale();
    flight.Angle = angle;
    flight.DriftGravity = e2d::Vec2(-37.0f / scale, 172.0f / scale);
    // At a content scale of 2 the default speed becomes (275, 285).
    flight.LaunchSpeed = e2d::Vec2(550.0f / scale, 570.0f / scale);
    flight.FlightDuration = duration;
}

} // namespace

float CDBulletFireAction::capStep(float step, float fps)
{
    // Steps are fractions of the whole flight, not seconds. At the 60 setting a 10 second flight
    // normally advances about 0.0017 per frame and passes unchanged; a longer frame is cut to
    // 0.0025. At 30 the cap doubles with the frame time, and other settings have no cap.
    if (fps == 60.0f)
        return std::min(step, 0.0025f);
    if (fps == 30.0f)
        return std::min(step, 0.005f);
    return step;
}

// ---- CDBulletFireAction ----

CDBulletFireAction* CDBulletFireAction::create(float duration, float angle)
{
    auto* action = new CDBulletFireAction();
    if (!action->initWithDuration(duration, angle)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

e2d::Vec2 CDBulletFireAction::getDefVector(float angle) { return launchVelocity(e2d::Vec2(1.0f, 1.0f), angle); }

CDBulletFireAction::~CDBulletFireAction() = default;

CDBulletFireAction* CDBulletFireAction::clone() const { return nullptr; }

CDBulletFireAction* CDBulletFireAction::reverse() const { return nullptr; }

e2d::Ref* CDBulletFireAction::copyWithZone(void** /*zone*/) { return nullptr; }

bool CDBulletFireAction::initWithDuration(float duration, float angle)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    armDefaultLaunch(*this, duration, angle);
    return true;
}

void CDBulletFireAction::resetAction(float angle, e2d::Vec2 launchSpeed, e2d::Vec2 driftGravity)
{
    // The values are taken as given, without division by the content scale. A new angle or speed
    // counts only from the next startWithTarget, while the drift is read in every update.
    Angle = angle;
    LaunchSpeed = launchSpeed;
    DriftGravity = driftGravity;
}

void CDBulletFireAction::startWithTarget(e2d::Node* target)
{
    ActionInterval::startWithTarget(target);
    Origin = target->getPosition();
    Velocity = launchVelocity(LaunchSpeed, Angle);
}

void CDBulletFireAction::update(float t)
{
    const float f = advance(t, Progress, FlightDuration, SpeedScale);
    if (!_target)
        return;
    // Drift x grows with f, drift y with its square, and y is subtracted, so a positive value
    // pulls the bullet down. From (0, 0) with velocity (0, 400), drift (-20, 550) and f 0.5: x =
    // -10, y = 200 - 137.5 = 62.5.
    _target->setPosition(
        Origin.x + f * Velocity.x + f * DriftGravity.x, Origin.y + f * Velocity.y - f * f * DriftGravity.y);
}

// ---- CDBulletFireFuryAction ----

CDBulletFireFuryAction* CDBulletFireFuryAction::create(float duration, float angle)
{
    auto* action = new CDBulletFireFuryAction();
    if (!action->initWithDuration(duration, angle)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

CDBulletFireFuryAction::~CDBulletFireFuryAction() = default;

CDBulletFireFuryAction* CDBulletFireFuryAction::clone() const { return nullptr; }

CDBulletFireFuryAction* CDBulletFireFuryAction::reverse() const { return nullptr; }

e2d::Ref* CDBulletFireFuryAction::copyWithZone(void** /*zone*/) { return nullptr; }

bool CDBulletFireFuryAction::initWithDuration(float duration, float angle)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    armDefaultLaunch(*this, duration, angle);
    return true;
}

void CDBulletFireFuryAction::startWithTarget(e2d::Node* target)
{
    ActionInterval::startWithTarget(target);
    Origin = target->getPosition();
    Velocity = launchVelocity(LaunchSpeed, Angle);
}

void CDBulletFireFuryAction::update(float t)
{
    const float f = advance(t, Progress, FlightDuration, SpeedScale);
    if (!_target)
        return;
    // DriftGravity is not used here, so the path is a straight line.
    _target->setPosition(Origin.x + f * Velocity.x, Origin.y + f * Velocity.y);
}
