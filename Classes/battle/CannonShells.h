#pragma once
// The ordinary shells: projectiles without a memory of the monsters they hit. They fly, burst
// (the catapult shot after one bounce) and are removed by the hit pass; they differ in their
// init values, their boxes and, for three of them, their own launch.
//   BulletBig (2)       the charged shot of face mask 4
//   BulletFrozen (6)    the freezing ice shell of skill 4
//   BulletIceSlow (7)   the slowing ice shell (skill 4 with face mask 7; dying monsters)
//   BulletShrapnel (8)  a fragment of a bursting missile
//   BulletMissiles (9)  the missile of skill 2
//   BulletCatapult (11) the bouncing shot of face mask 6
//   BulletHitFly (13)   the iron ball of skill 10 that knocks monsters into the air
#include "battle/CannonBall.h"

class BulletBig : public CannonBall {
public:
    static BulletBig* create();
    bool init() override;
};

class BulletCatapult : public CannonBall {
public:
    static BulletCatapult* create();
    bool init() override;

    GAME_FIELD(float, FireAngle)
    // The shot has bounced once.
    GAME_FIELD(bool, IsCatapult)

public:
    // The shot is touching the ground; the hit pass clears it with IsBoom once in the air again.
    bool IsBounced = false;

    // Relaunch after a bounce: launch speed (350, 330), drift 20 × the sign of the angle,
    // gravity 230, speed factor 1.
    void restart(float angle);
};

class BulletFrozen : public CannonBall {
public:
    static BulletFrozen* create();
    bool init() override;
};

class BulletIceSlow : public CannonBall {
public:
    static BulletIceSlow* create();
    bool init() override;

    GAME_FIELD(float, SlowTime)
    GAME_FIELD(float, SlowScale)

public:
    // Released by a dying monster, which sets the slow values: the hit pass then slows by
    // SlowScale instead of the worn mask's property.
    bool IsFromMonster = false;
};

class BulletMissiles : public CannonBall {
public:
    static BulletMissiles* create();
    bool init() override;

    // Seconds to the next split; the hit pass counts it down.
    float MissileTimer = 0.0f;

    // The arc at launch speed (700, 700) and drift-gravity (-80, 200), at half the flight's
    // own clock (inside an engine speed action of 0.5).
    void start(float angle);
    // The straight line, speed factor 1.7, inside a speed action of 0.25.
    void furyLineStart(float angle);
};

class BulletShrapnel : public CannonBall {
public:
    static BulletShrapnel* create();
    bool init() override;
};

class BulletHitFly : public CannonBall {
public:
    static BulletHitFly* create();
    bool init() override;

    // Set by the hit pass when the ball touches the ground; from then on the range box hits.
    bool IsOnGround = false;

    // The arc at the default vectors, speed factor 1.
    void start(float angle);
};
