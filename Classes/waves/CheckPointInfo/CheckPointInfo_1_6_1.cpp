// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_6_1.h"

// Makes a short plan of 28 monster entries, using ids 1101 to 1105, with an empty boss array
// beside it. create() runs init(), which needs the base to succeed before it sets the arrays and
// calls initCheckPointInfo() for the entries. The caller receives nullptr on failure, or an
// autoreleased plan that it must retain to keep.
CheckPointInfo_161* CheckPointInfo_161::create()
{
    auto* plan = new CheckPointInfo_161();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops the monster array through the member itself and the boss array through its setter. Both
// steps also run when create() deletes a plan that failed to initialise.
CheckPointInfo_161::~CheckPointInfo_161()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_161::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_161::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1101, 0.2f, 1));
    monsters->addObject(addmonster(1105, 1.3f, 1));
    monsters->addObject(addmonster(1103, 3.4f, 1));
    monsters->addObject(addmonster(1102, 7.6f, 1));
    monsters->addObject(addmonster(1101, 4.2f, 1));
    monsters->addObject(addmonster(1104, 8.4f, 1));
    monsters->addObject(addmonster(1101, 9.1f, 1));
    monsters->addObject(addmonster(1105, 16.8f, 1));
    monsters->addObject(addmonster(1102, 18.7f, 1));
    monsters->addObject(addmonster(1101, 19.1f, 1));
    monsters->addObject(addmonster(1103, 21.7f, 1));
    monsters->addObject(addmonster(1102, 26.2f, 1));
    monsters->addObject(addmonster(1101, 29.4f, 1));
    // 21.5 is listed three places later than its value suggests, as it is below the 21.7 already
    // added. The entries 4.2, 35.3 and 48.2 also follow a larger value.
    monsters->addObject(addmonster(1104, 21.5f, 1));
    monsters->addObject(addmonster(1105, 32.1f, 1));
    monsters->addObject(addmonster(1104, 33.4f, 1));
    monsters->addObject(addmonster(1102, 36.1f, 1));
    monsters->addObject(addmonster(1101, 35.3f, 1));
    monsters->addObject(addmonster(1105, 39.1f, 1));
    monsters->addObject(addmonster(1101, 41.9f, 1));
    monsters->addObject(addmonster(1104, 42.6f, 1));
    monsters->addObject(addmonster(1103, 42.9f, 1));
    monsters->addObject(addmonster(1102, 49.3f, 1));
    monsters->addObject(addmonster(1101, 48.2f, 1));
    monsters->addObject(addmonster(1105, 55.7f, 1));
    monsters->addObject(addmonster(1101, 58.7f, 1));
    monsters->addObject(addmonster(1104, 61.9f, 1));
    monsters->addObject(addmonster(1102, 62.8f, 1));
    setMonsterArray(monsters);
}
