#pragma once
// HitPass: one projectile's encounter with the monsters in the battle's hit pass. It decides
// which monsters the projectile strikes (the target table), runs the kind's strike rule on
// each, stuns, and spreads the last strike to the monsters in the projectile's area box
// (the splash walk). The target table and the walks are in GameSceneHits.cpp, the kinds'
// strike and splash rules in GameSceneStrikes.cpp. The frame's HitField hands it the monsters
// its boxes may reach, with their kinds and boxes.
#include "battle/HitField.h"

namespace e2d {
class __Array;
}
class BulletSnowBall;
class CannonBall;
class GameScene;
class MonsterBase;

class HitPass {
public:
    // Projectiles the rules make go into newBullets, which the pass appends after its walk.
    HitPass(GameScene* battle, CannonBall* ball, e2d::__Array* newBullets, HitField& field);

    // The monster walk, then the splash walk when the last strike asked for it, then the
    // frozen shell's count tasks.
    void run();

    // The target table: whether the projectile strikes the monster (the field's monster at
    // index, or with -1 one the field does not know). The ice and snowball-boss rows act in
    // place and report no strike.
    bool strikes(MonsterBase* monster, int index);

    // The snowball boss's gold per drop at the snowball mode's wave level, and whether the
    // draw r gives it a diamond too.
    static int snowBallGold(int waveLevel);
    static bool snowBallDiamond(float r, int waveLevel);

private:
    void meetSnowBallBoss(BulletSnowBall* snowBall, MonsterBase* boss);
    // The short stun of a monster the projectile hit, with the stun flag of that hit.
    void stun(MonsterBase* monster);
    void splashWalk(MonsterBase* lastStruck);

    // The kind's rules on one monster (GameSceneStrikes.cpp): each sets the stun flag, the
    // strike rule also the splash flag.
    void strike(MonsterBase* monster);
    void splash(MonsterBase* monster);
    // The parts the two share.
    void freeze(MonsterBase* monster, bool countCharge);
    void slow(MonsterBase* monster);
    void poison(MonsterBase* monster, bool scrap);
    void arrowPass(MonsterBase* monster);
    void setOnFire(MonsterBase* monster);
    // Whether the snow shot raised the monster's snow level.
    bool snowHit(MonsterBase* monster);
    // The plain shells' hurt on one monster: the generic boss capped, any other hurt, with the
    // stun of a walking monster that is not afraid.
    void shellHurt(MonsterBase* monster);
    void shellBurst();
    void hullBurst();
    void iceBurst();
    void slowBurst();
    // Once per projectile: the factory's effect just below it on the play field.
    void fieldBurst(int effect, float scale);
    void markSpent();

    // Whether the projectile's area box touches the monster.
    bool inArea(MonsterBase* monster, int index);

    GameScene* m_battle;
    CannonBall* m_ball;
    e2d::__Array* m_newBullets;
    HitField& m_field;
    ShotKind m_kind;
    bool m_stun = false;
    bool m_splash = false;
    int m_frozenCount = 0;
};
