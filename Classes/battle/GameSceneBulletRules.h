#pragma once
// What one projectile does in a frame besides striking: its trail, its landing, the water of the
// shore map, its rolling, bouncing, splitting and ticking, and its end. The hit pass runs it
// after the projectile's walks (GameScene::runBulletFieldRules); one object serves one call.
#include <functional>

#include "math/Vec2.h"

namespace e2d {
class __Array;
class Node;
}
class BulletArrow;
class BulletCatapult;
class BulletChick;
class BulletFire;
class BulletLaser;
class BulletLurker;
class BulletMCatapult;
class BulletMine;
class BulletMineBall;
class BulletMissiles;
class BulletMonsterBomb;
class BulletOnWater;
class BulletShrapnel;
class BulletSting;
class BulletStone;
class BulletTree;
class BulletTreeForm;
class CannonBall;
class GameScene;
class MonsterBase;

class BulletFieldRules {
public:
    BulletFieldRules(GameScene* battle, float dt, e2d::__Array* newBullets)
        : _battle(battle)
        , _dt(dt)
        , _newBullets(newBullets)
    {
    }

    void run(CannonBall* ball);

private:
    // The shore map's water: true when the projectile is over it (nothing more this frame).
    bool overWater(CannonBall* ball);
    // Over the water: the plunge once the point has sunk below the shore's height.
    void plunge(CannonBall* ball, e2d::Vec2 at, e2d::Vec2 shore);

    // GameSceneBulletRules.cpp: the boulder, the tree, the missile and the ordinary shells.
    void stone(BulletStone* stone);
    void raiseDust(BulletStone* stone);
    void tree(BulletTree* tree);
    void growTreeForm(BulletTree* tree);
    void treeForm(BulletTreeForm* form);
    void missile(BulletMissiles* missile);
    void splitMissile(BulletMissiles* missile);
    void shrapnel(BulletShrapnel* fragment);
    void shell(CannonBall* ball);
    void fieldBounds(CannonBall* ball);

    // GameSceneBulletRulesSkills.cpp: the other skill projectiles and the bought mine.
    void bigCatapult(BulletMCatapult* bomb);
    void catapultShot(BulletCatapult* shot);
    void arrow(BulletArrow* arrow);
    void sting(BulletSting* sting);
    void layLurker(BulletSting* sting);
    void lurker(BulletLurker* mark);
    void laser(BulletLaser* beam);
    void chick(BulletChick* chick);
    void mineBall(BulletMineBall* ball);
    void mine(BulletMine* mine);

    // GameSceneBulletRulesHazards.cpp: what monsters and maps leave on the field.
    void monsterBomb(BulletMonsterBomb* bomb);
    void floatingBomb(BulletOnWater* bomb);
    void tickFlame(BulletFire* flame);

    // Shared steps.
    bool grounded(CannonBall* ball) const;
    // The height of the play field's monster point: where monsters walk and shots land.
    float groundLine() const;
    bool mirrored() const;
    void spent(CannonBall* ball) const;
    void addNew(CannonBall* ball) const;
    // Every monster of the list up to its first empty entry that is neither finished (4) nor
    // dying (11).
    void forEachLiveMonster(const std::function<void(MonsterBase*)>& visit) const;
    // The monster's hit test with the projectile's range box (none: no touch).
    static bool areaTouches(MonsterBase* monster, CannonBall* ball);
    // A damage tick of a mark or a beam on one monster: the blow, chips and the spark.
    void tickHurt(MonsterBase* monster, CannonBall* ball);

    GameScene* _battle;
    float _dt;
    e2d::__Array* _newBullets;
};
