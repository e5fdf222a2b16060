#pragma once
// Carrier rows: what a bomb or money carrier carries.
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"
#include "math/Size.h"
#include "math/Vec2.h"

class BombInMonsterDTO : public e2d::Ref {
public:
    static BombInMonsterDTO* create();
    virtual ~BombInMonsterDTO() = default;

    GAME_FIELD(int, BombID)
    GAME_FIELD(int, BombType)
    GAME_FIELD(e2d::Vec2, BombPos)
    GAME_FIELD(float, BombAttack)
    GAME_FIELD(e2d::Size, BombZone)
    GAME_FIELD(float, BombSlowTime)
    GAME_FIELD(float, BombSlowScale)
    GAME_FIELD(float, DropMoneyRan)

    virtual bool init();

protected:
    BombInMonsterDTO() = default;
};

class BombMonsterDTO : public e2d::Ref {
public:
    // A row with no carried record; init is not run.
    static BombMonsterDTO* create();
    // One carried record (autoreleased); it is handed to no row by itself.
    static BombInMonsterDTO* addBombToMonster(int bombId, e2d::Vec2 pos, int bombType, float attack,
                                              e2d::Size zone);
    static BombInMonsterDTO* addBombToMonster(int bombId, e2d::Vec2 pos, int bombType, float attack,
                                              e2d::Size zone, float slowTime, float slowScale);
    virtual ~BombMonsterDTO();

    GAME_FIELD(int, BombMonsterID)
    GAME_FIELD_RETAIN(BombInMonsterDTO*, BombDTO)

    virtual bool init();

protected:
    BombMonsterDTO() = default;
};
