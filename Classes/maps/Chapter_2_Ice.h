#pragma once
// Chapter_2_Ice: a falling ice block of the ice battlefield; it never gets a skeleton. It
// stops ordinary shots until it has taken its hits and melts away at the end of its life.
#include "monsters/MonsterBase.h"

class Chapter_2_Ice : public MonsterBase {
public:
    static Chapter_2_Ice* create();

    Chapter_2_Ice();
    ~Chapter_2_Ice() override = default;
    bool init() override;

    GAME_FIELD(int, BombState)
    GAME_FIELD(int, HitCount)
    GAME_FIELD(int, MaxHitCount)
    GAME_FIELD(float, LiveTimer)
    GAME_FIELD(bool, IsCanBomb)

public:
    e2d::Sprite* iceSpr = nullptr; // the block's picture, a child

    // A block stands where it landed.
    void move(float dt, e2d::Node* scene);
    // Action callbacks acting on their node, the block.
    void dropEnd(e2d::Node* node);
    void dieAnimation(e2d::Node* node);

    // The picture of MaxHitCount and HitCount; a frame missing from the sheets keeps the
    // picture shown (one log line naming it).
    void showHitCountFrame();
    // One projectile breaks on the block: a hit fewer to take, the next picture, and at the
    // last hit the block turns invincible, fades and is marked broken 0.4 s later.
    void takeHit();
    // The battle's step of the block's life: true when it was already over at the start of
    // the step (the block is then taken out). Below 0.5 s left the picture starts a 0.7 s fade.
    bool countDownLife(float dt);
};
