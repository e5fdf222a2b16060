#pragma once
// BulletStone (BulletID 3): the boulder of skill 3. Thrown on a high short arc, it lands,
// rolls through the monsters and crushes each of them once; every monster it crushes
// shortens its life.
#include "battle/CannonBall.h"

class GameScene;

class BulletStone : public CannonBall {
public:
    static BulletStone* create();
    ~BulletStone() override;
    bool init() override;

    GAME_FIELD_RETAIN(e2d::__Array*, HitArray)

public:
    // Points per second of the roll once on the ground; the hit pass moves, turns and slows it.
    float RollSpeed = 420.0f;
    // Seconds of life left; 0.25 s shorter for every monster crushed, never below 0.
    float LiveTime = 0.0f;
    // Set by the hit pass when the stone first touches the ground.
    bool IsRolling = false;

    // The stone's arc: launch speed (270, 400), drift -20, gravity 550, speed factor 1.
    void start(float angle);
    // Whether the stone has already crushed this monster.
    bool isHurted(e2d::Node* monster);
    // The stone's effect on one monster; the scene is the battle layer.
    void hitOnMonster(e2d::Node* monster, e2d::Node* scene);
    // A quarter second less life, never below 0.
    void shortenLife();
    // The 15 chips of a crush, on the field whose monsters stand on the ground line, each
    // shown after its own short wait.
    void sprayChips(e2d::Node* field, float groundY);

private:
    void sprayChips(GameScene* battle);
};
