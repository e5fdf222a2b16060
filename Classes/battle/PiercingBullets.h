#pragma once
// The piercing skill projectiles: they pass through monsters instead of bursting on the first,
// each keeping in HitArray the monsters it has already hurt.
//   BulletTree (4)      the tree seed of skill 1
//   BulletTreeForm (5)  the tree that grows where a seed lands, holding monsters in its branches
//   BulletMCatapult (10) the big bouncing bomb of skill 7
//   BulletArrow (14)    the arrow of skill 11
//   BulletSting (15)    the sting of skill 12
//   BulletLurker (16)   the mark a sliding sting leaves in the ground
//   BulletLaser (17)    the beam of skill 14
#include "battle/CannonBall.h"
#include "math/Vec2.h"

namespace e2d {
class ProgressTimer;
class Sprite;
}

class BulletTree : public CannonBall {
public:
    static BulletTree* create();
    ~BulletTree() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)
    // Set by the hit pass when the seed lands and grows its tree.
    GAME_FIELD(bool, IsTree)

public:
    // The arc at the default vectors, speed factor 1.
    void start(float angle);
};

class BulletTreeForm : public CannonBall {
public:
    static BulletTreeForm* create();
    ~BulletTreeForm() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Seconds of life left; the hit pass counts it down and fades the tree out near its end.
    float LiveTime = 0.0f;
};

class BulletMCatapult : public CannonBall {
public:
    static BulletMCatapult* create();
    ~BulletMCatapult() override;
    bool init() override;

    GAME_FIELD(float, FireAngle)
    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    bool IsOnGround = false;
    // The steps of the bounce.
    enum BounceStep : int {
        kBounceFlying = 0, // in flight until it lands
        kBounceSquashed = 1,
        kBounceStretched = 2, // in the air again
        kBounceEasing = 3,    // the stretch eases back before the next landing
    };
    // Seconds left in the current squash or stretch, and the step of the bounce.
    float BounceTimer = 0.0f;
    int BounceState = kBounceFlying;
    // The turning picture; the bomb sprite itself is not drawn.
    e2d::Sprite* SpinSprite = nullptr;

    // The arc at the default vectors, speed factor 1.
    void start(float angle);
    bool isHurted(e2d::Node* monster);
};

class BulletArrow : public CannonBall {
public:
    static BulletArrow* create();
    ~BulletArrow() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // The arrow's previous position; the hit pass turns the arrow along its motion from it.
    e2d::Vec2 StartPos;

    bool isHurted(e2d::Node* monster);
    // The arrow is moved by the path action of its skill: nothing to do per frame.
    void update(float dt) override;
};

class BulletSting : public CannonBall {
public:
    static BulletSting* create();
    ~BulletSting() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)
    // The lurker mark the sting left last; not retained.
    GAME_FIELD(e2d::Node*, TheLurker)

public:
    // Points per second of the landed sting's slide; the hit pass slows it.
    float SlideSpeed = 100.0f;
    bool IsLanded = false;
    // Where the sliding sting last left a lurker.
    e2d::Vec2 MarkPos;

    // The arc at launch speed (400, 400), drift -20, gravity 250, speed factor 1.
    void start(float angle);
};

class BulletLurker : public CannonBall {
public:
    static BulletLurker* create();
    ~BulletLurker() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    float LiveTime = 0.0f;
    // Seconds to the next damage tick.
    float HurtTimer = 0.0f;
};

class BulletLaser : public CannonBall {
public:
    static BulletLaser* create();
    ~BulletLaser() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Seconds to the next damage tick.
    float HurtTimer = 0.0f;
    // The visible bar of the beam (a child); the beam sprite itself is transparent.
    e2d::ProgressTimer* LaserBar = nullptr;

    // The visible length of the beam, cut where it meets the ground; the scene is the battle layer.
    float hitLength(e2d::Node* scene);
};
