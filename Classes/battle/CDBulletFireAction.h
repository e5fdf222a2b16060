#pragma once
// The two flights of projectiles and thrown monsters: CDBulletFireAction on a ballistic arc
// with a sideways drift, CDBulletFireFuryAction on a straight line. Both place the target from
// its launch point and an accumulated flight clock, and cap how far that clock may move in one
// frame by the device frame-rate setting, so a slow frame slows the flight instead of letting
// it jump through monsters.
//
// The fields are plain members (the creator sets SpeedScale before running the action). The
// actions are never copied, reversed or sequenced: clone, reverse and copyWithZone give null.
#include "2d/ActionInterval.h"
#include "math/Vec2.h"

namespace e2d {
class Node;
class Ref;
}

// What the two flights share: the launch, its clock and the launch point. Not a flight itself.
class BulletFlight : public e2d::ActionInterval {
public:
    ~BulletFlight() override;
    BulletFlight* clone() const override;
    BulletFlight* reverse() const override;
    void startWithTarget(e2d::Node* target) override;
    virtual e2d::Ref* copyWithZone(void** zone);

    bool initWithDuration(float duration, float angle);

    float SpeedScale = 1.0f;
    e2d::Vec2 Velocity;
    e2d::Vec2 DriftGravity;
    e2d::Vec2 LaunchSpeed;
    float FlightDuration = 0.0f;
    float Progress = 0.0f;
    e2d::Vec2 Origin;
    float Angle = 0.0f;

protected:
    BulletFlight() = default;
    // Moves the capped flight clock to the engine's time t and gives the flight time flown.
    float advance(float t);
    template <class Flight> static Flight* createFlight(float duration, float angle)
    {
        auto* action = new Flight();
        if (!action->initWithDuration(duration, angle)) {
            delete action;
            return nullptr;
        }
        action->autorelease();
        return action;
    }
};

class CDBulletFireAction : public BulletFlight {
public:
    // The flight of every launch: duration 10 s, angle in degrees from straight up (90 is
    // horizontal towards the monsters).
    static CDBulletFireAction* create(float duration, float angle);
    // The unit vector of a direction in the same convention: (sin, cos) of the angle.
    static e2d::Vec2 getDefVector(float angle);
    // How far the normalised flight clock may move in one frame at the frame-rate setting
    // `fps` (both flights): at most 0.0025 at 60 and 0.005 at 30; other settings do not cap.
    static float capStep(float step, float fps);

    CDBulletFireAction* clone() const override;
    CDBulletFireAction* reverse() const override;
    void update(float t) override;

    // Re-arms the launch before the action runs: the angle, the launch speed, then the drift
    // (x) and gravity (y).
    void resetAction(float angle, e2d::Vec2 launchSpeed, e2d::Vec2 driftGravity);

private:
    friend class BulletFlight;
    CDBulletFireAction() = default;
};

// The straight flight: the drift and gravity are kept but not used.
class CDBulletFireFuryAction : public BulletFlight {
public:
    static CDBulletFireFuryAction* create(float duration, float angle);

    CDBulletFireFuryAction* clone() const override;
    CDBulletFireFuryAction* reverse() const override;
    void update(float t) override;

private:
    friend class BulletFlight;
    CDBulletFireFuryAction() = default;
};
