/*
 * Creates the autoreleased record with its three numbers at 0; a caller that keeps it must retain
 * it.
 */
#include "versus/RefreshMonsterObj.h"

RefreshMonsterObj* RefreshMonsterObj::create()
{
    auto* record = new RefreshMonsterObj();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

bool RefreshMonsterObj::init()
{
    m_MonsterUDID = 0;
    m_MonsterID = 0;
    m_VsType = 0;
    return true;
}
