/*
 * Builds spawn records and the wave plans that list them, both handed out autoreleased, so a
 * caller keeping one must retain it.
 */
#include "waves/GameWaveInfo.h"

CheckPointInfo* CheckPointInfo::create()
{
    auto* record = new CheckPointInfo();
    record->autorelease();
    return record;
}

GameWaveInfo* GameWaveInfo::create()
{
    auto* plan = new GameWaveInfo();
    if (!plan->init()) {
        // Not yet autoreleased, so deleting directly leaves no pending release behind.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

GameWaveInfo::~GameWaveInfo()
{
    // A plan class has already dropped both lists; this finds nothing then.
    m_MonsterArray.reset();
    // Inside the destructor this virtual call runs GameWaveInfo's own setter, never a subclass
    // override.
    setBossArray(nullptr);
}

bool GameWaveInfo::init()
{
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    return true;
}

CheckPointInfo* GameWaveInfo::addmonster(int monsterId, float time, int type)
{
    auto* record = CheckPointInfo::create();
    record->setRefreshTimer(time);
    record->setMonsterID(monsterId);
    record->setMonsterType(type);
    return record;
}
