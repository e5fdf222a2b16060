#pragma once
// The projectiles of the special weapons and of the snowball mode:
//   BulletChick (18)    the chick shot of skill 8, launched like a cannon ball
//   BulletSnow (24)     the cannon's shot in the snowball mode; it raises a monster's snow level
//   BulletSnowBall (25) the snowball a snow-frozen monster becomes; it rolls right, throwing
//                       each walking monster it meets into the air once
//   BulletMineBall (26) the mine ball of skill 15: lobbed, armed after a while on the ground
#include "battle/CannonBall.h"

class BulletChick : public CannonBall {
public:
    static BulletChick* create();
    bool init() override;
};

class BulletSnow : public CannonBall {
public:
    static BulletSnow* create();
    bool init() override;

    // The snowball mode's arc: launch speed (450, 470), the default drift and gravity,
    // speed factor 1.
    void start(float angle);
};

class BulletSnowBall : public CannonBall {
public:
    static BulletSnowBall* create();
    ~BulletSnowBall() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Points per second of the roll; its maker sets the starting value, the hit pass adds to it.
    float RollSpeed = 0.0f;

    bool isHurted(e2d::Node* monster);
    // Strikes a monster once; the scene is the battle layer.
    void hitOnMonster(e2d::Node* monster, e2d::Node* scene);
};

class BulletMineBall : public CannonBall {
public:
    static BulletMineBall* create();
    bool init() override;

    // Landed (the hit pass stops its actions and shows the grounded image).
    bool IsOnGround = false;
    // Seconds on the ground.
    float GroundTimer = 0.0f;
    // Armed after three seconds on the ground: only then does it strike.
    bool IsArmed = false;

    // The plain ball's arc (speed factor 1.7) played at 70 % inside an engine speed action.
    void start(float angle);
};
