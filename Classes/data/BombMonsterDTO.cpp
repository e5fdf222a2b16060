/*
 * Creates carrier rows and the records they carry, all autoreleased, so each must be retained by
 * whoever wants to keep it.
 */
#include "data/BombMonsterDTO.h"

BombInMonsterDTO* BombInMonsterDTO::create()
{
    auto* bomb = new BombInMonsterDTO();
    if (!bomb->init()) {
        delete bomb;
        return nullptr;
    }
    bomb->autorelease();
    return bomb;
}

bool BombInMonsterDTO::init()
{
    setBombID(0);
    setBombPos(e2d::Vec2(0, 0));
    setBombType(1);
    setBombAttack(0);
    setBombZone(e2d::Size(0, 0));
    setBombSlowScale(0);
    setBombSlowTime(0);
    return true;
}

BombMonsterDTO* BombMonsterDTO::create()
{
    auto* row = new BombMonsterDTO();
    row->autorelease();
    return row;
}

BombMonsterDTO::~BombMonsterDTO() = default;

bool BombMonsterDTO::init()
{
    setBombDTO(nullptr);
    return true;
}

BombInMonsterDTO* BombMonsterDTO::addBombToMonster(int bombId, e2d::Vec2 pos, int bombType, float attack,
                                                   e2d::Size zone)
{
    // The result needs no null test: create fails only when init does, and this init returns true
    // in all cases. Fields not set below keep the defaults of init, such as 0 for both slow
    // values.
    BombInMonsterDTO* bomb = BombInMonsterDTO::create();
    bomb->setBombType(bombType);
    bomb->setBombID(bombId);
    bomb->setBombPos(pos);
    bomb->setBombZone(zone);
    bomb->setBombAttack(attack);
    return bomb;
}

BombInMonsterDTO* BombMonsterDTO::addBombToMonster(int bombId, e2d::Vec2 pos, int bombType, float attack,
                                                   e2d::Size zone, float slowTime, float slowScale)
{
    // Mind the order of the last two arguments: time comes before scale, and as both are floats a
    // swap would compile.
    BombInMonsterDTO* bomb = addBombToMonster(bombId, pos, bombType, attack, zone);
    bomb->setBombSlowTime(slowTime);
    bomb->setBombSlowScale(slowScale);
    return bomb;
}
