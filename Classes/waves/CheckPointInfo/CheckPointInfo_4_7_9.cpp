// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_7_9.h"

// Builds a short plan of 25 monster entries drawn from four ids, with an empty boss list. create()
// returns the object only after init() has prepared the base class and both arrays and
// initCheckPointInfo() has replaced the monster array; otherwise it returns nullptr. The caller
// must retain the autoreleased object to keep it.
CheckPointInfo_479* CheckPointInfo_479::create()
{
    auto* plan = new CheckPointInfo_479();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_479::~CheckPointInfo_479()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_479::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_479::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1304, 2.2f, 1));
    monsters->addObject(addmonster(1304, 3.0f, 1));
    monsters->addObject(addmonster(1304, 10.0f, 1));
    monsters->addObject(addmonster(1304, 11.0f, 1));
    monsters->addObject(addmonster(1304, 12.0f, 1));
    // The smallest second argument, 0.2, is in sixth place, so the first element of the list is
    // not the earliest by value.
    monsters->addObject(addmonster(43304, 0.2f, 1));
    monsters->addObject(addmonster(3353, 6.2f, 1));
    monsters->addObject(addmonster(43304, 20.5f, 1));
    monsters->addObject(addmonster(3353, 29.8f, 1));
    monsters->addObject(addmonster(43304, 38.0f, 1));
    monsters->addObject(addmonster(1304, 42.0f, 1));
    monsters->addObject(addmonster(1304, 43.0f, 1));
    monsters->addObject(addmonster(1304, 44.0f, 1));
    monsters->addObject(addmonster(3353, 52.8f, 1));
    monsters->addObject(addmonster(43304, 58.0f, 1));
    monsters->addObject(addmonster(3354, 72.9f, 1));
    monsters->addObject(addmonster(43304, 78.9f, 1));
    monsters->addObject(addmonster(43304, 88.3f, 1));
    // Steps back from 88.3 to 78.0. These four entries, 78.0 to 81.5, surround the 78.9 added two
    // lines above.
    monsters->addObject(addmonster(1304, 78.0f, 1));
    monsters->addObject(addmonster(1304, 80.0f, 1));
    monsters->addObject(addmonster(1304, 80.8f, 1));
    monsters->addObject(addmonster(1304, 81.5f, 1));
    monsters->addObject(addmonster(3354, 108.2f, 1));
    monsters->addObject(addmonster(1304, 110.0f, 1));
    monsters->addObject(addmonster(1304, 111.0f, 1));
    setMonsterArray(monsters);
}
