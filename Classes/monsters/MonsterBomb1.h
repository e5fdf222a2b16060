#pragma once
// MonsterBomb1: a monster that carries a bomb (falling, ice-slow or floating on the water).
#include "monsters/MonsterBase.h"

class MonsterBomb1 : public MonsterBase {
public:
    static MonsterBomb1* create();

    MonsterBomb1() = default;
    ~MonsterBomb1() override = default;
    bool init() override;

    GAME_FIELD(int, BombType)

public:
    e2d::Sprite* bombSpr = nullptr; // the bomb, a child with tag 4
    float liveTimer = 10.0f;        // seconds left of a water bomb

    // Runs after setMonsterProperty and before setSpriterAnimate.
    void addBomb();
    void move(float dt, e2d::Node* scene);
};
