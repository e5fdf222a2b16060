/*
 * Zeroes each new record before handing it out autoreleased, so a caller that keeps one beyond the
 * current frame must retain it.
 */
#include "versus/HitMonsterObj.h"

HitMonsterObj* HitMonsterObj::create()
{
    auto* record = new HitMonsterObj();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

bool HitMonsterObj::init()
{
    m_MonsterUDID = 0;
    m_HitBlood = 0.0f;
    m_BulletID = 0;
    m_MonsterPosX = 0.0f;
    m_MonsterPosY = 0.0f;
    m_SlowTimer = 0.0f;
    m_SlowScale = 0.0f;
    return true;
}
