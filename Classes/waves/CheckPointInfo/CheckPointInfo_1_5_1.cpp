// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_5_1.h"

// Builds an autoreleased plan that holds 32 monster entries and a boss list that stays empty in
// this code. create() allocates the object, init() sets up the base and both arrays, and
// initCheckPointInfo() then supplies the real entries. A failed init() ends in delete and nullptr,
// so callers must check the result. create() keeps no reference of its own, so a caller that needs
// the plan beyond the current autorelease pool must retain it.
CheckPointInfo_151* CheckPointInfo_151::create()
{
    auto* plan = new CheckPointInfo_151();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_151::~CheckPointInfo_151()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The base must succeed before either array is made. The empty monster array set here is then
// superseded by the list that initCheckPointInfo() hands over.
bool CheckPointInfo_151::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_151::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1106, 0.2f, 1));
    monsters->addObject(addmonster(1104, 4.4f, 1));
    monsters->addObject(addmonster(1106, 7.9f, 1));
    monsters->addObject(addmonster(1107, 11.7f, 1));
    monsters->addObject(addmonster(1104, 13.3f, 1));
    monsters->addObject(addmonster(1106, 15.2f, 1));
    monsters->addObject(addmonster(1103, 23.1f, 1));
    monsters->addObject(addmonster(1107, 23.7f, 1));
    monsters->addObject(addmonster(1106, 24.6f, 1));
    monsters->addObject(addmonster(1104, 29.6f, 1));
    monsters->addObject(addmonster(1106, 34.5f, 1));
    monsters->addObject(addmonster(1107, 31.2f, 1));
    monsters->addObject(addmonster(1106, 42.1f, 1));
    // The list is not sorted by its float argument: 2.8 follows 42.1 here, though by value it
    // falls between the 0.2 and 4.4 of the first two entries.
    monsters->addObject(addmonster(1107, 2.8f, 1));
    monsters->addObject(addmonster(1107, 43.3f, 1));
    monsters->addObject(addmonster(1104, 41.4f, 1));
    monsters->addObject(addmonster(1104, 50.2f, 1));
    monsters->addObject(addmonster(1103, 53.5f, 1));
    monsters->addObject(addmonster(1106, 55.5f, 1));
    monsters->addObject(addmonster(1107, 58.1f, 1));
    monsters->addObject(addmonster(1104, 61.5f, 1));
    monsters->addObject(addmonster(1106, 63.6f, 1));
    monsters->addObject(addmonster(1107, 69.9f, 1));
    monsters->addObject(addmonster(1106, 73.5f, 1));
    monsters->addObject(addmonster(1104, 75.6f, 1));
    monsters->addObject(addmonster(1107, 80.9f, 1));
    monsters->addObject(addmonster(1103, 82.4f, 1));
    monsters->addObject(addmonster(1106, 82.9f, 1));
    monsters->addObject(addmonster(1104, 83.8f, 1));
    monsters->addObject(addmonster(1106, 86.7f, 1));
    monsters->addObject(addmonster(1107, 87.3f, 1));
    monsters->addObject(addmonster(1104, 88.4f, 1));
    setMonsterArray(monsters);
}
