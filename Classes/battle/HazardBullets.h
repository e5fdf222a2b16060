#pragma once
// The projectiles no cannon fires: the monsters and the battlefield maps make them, and the
// battle's hit pass turns them against the monsters all the same.
//   BulletMagma (19)         a lava eruption that throws walking monsters into the air
//   BulletVolcannoFire (20)  a burning rock of the volcano map's volleys
//   BulletFire (21)          the flame a rock leaves burning on a monster
//   BulletMonsterBomb (22)   the bomb a dying bomb carrier drops
//   BulletOnWater (23)       the bomb a dying carrier on the water leaves floating
// Each create() gives null (with nothing left in the autorelease pool) when its image, or the
// magma's sheet frame, cannot be loaded.
#include "battle/CannonBall.h"

class BulletMagma : public CannonBall {
public:
    static BulletMagma* create();
    ~BulletMagma() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Seconds left; the hit pass counts it down, throws monsters while it is above 0.5 and
    // removes the eruption at 0.
    float LiveTime = 2.0f;

    // The eruption, played once where the magma stands (37 frames, 1.85 s).
    void start();
    // Whether this eruption has already thrown this very monster.
    bool isHurted(e2d::Node* monster);
};

class BulletVolcannoFire : public CannonBall {
public:
    static BulletVolcannoFire* create();
    bool init() override;
};

class BulletFire : public CannonBall {
public:
    static BulletFire* create();
    ~BulletFire() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Seconds to the next burn of the monster that carries the flame.
    float BurnInterval = 0.5f;
};

class BulletMonsterBomb : public CannonBall {
public:
    static BulletMonsterBomb* create();
    bool init() override;

    // The hit pass sets the bomb off on the monsters only while it is armed.
    enum BombStateValue : int {
        kBombInert = 0,
        kBombArmed = 1,
    };
    int BombState = kBombArmed;
};

class BulletOnWater : public CannonBall {
public:
    static BulletOnWater* create();
    bool init() override;

    // The floating bomb's explosion on the play field beside it; the scene is the battle
    // layer. The bomb itself stays for the hit pass to remove.
    void bombAnimation(e2d::Node* scene);
};
