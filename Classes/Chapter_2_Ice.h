#pragma once
// Chapter_2_Ice: a falling ice block of the ice battlefield; it never gets a skeleton.
#include "MonsterBase.h"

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
};
