#pragma once
// MonsterBomb_Money: the air-force mode's flier that carries gold or diamonds and flies a loop.
#include "monsters/MonsterBase.h"

class MonsterBomb_Money : public MonsterBase {
public:
    static MonsterBomb_Money* create();

    MonsterBomb_Money();
    ~MonsterBomb_Money() override = default;
    bool init() override;

    GAME_FIELD(int, BombType)
    GAME_FIELD(float, ChargeTimer)
    GAME_FIELD(int, Stage)
    GAME_FIELD(float, FlyRadius)
    GAME_FIELD(e2d::Vec2, CircleCenter)
    GAME_FIELD(float, FlyAngle)
    GAME_FIELD(float, FlyAngleSpeed)
    GAME_FIELD(int, FlyCircleDir)
    GAME_FIELD(float, FlyBaseAngle)
    GAME_FIELD(int, FlyMoveDir)

public:
    e2d::Sprite* BombSprite = nullptr; // the cargo's hidden marker, a child; the drop point

    void addBomb();
    void move(float dt, e2d::Node* scene);

private:
    // Turns the body and its blood bar to face the other way.
    void mirror();
};
