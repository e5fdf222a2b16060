// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_7.h"

// Offers a small plan in which ids 90654 and 90653 alternate over four entries. create() returns
// null if init() fails; otherwise the plan has that monster list and an empty boss array.
CheckPointInfo_Endless_7* CheckPointInfo_Endless_7::create()
{
    auto* plan = new CheckPointInfo_Endless_7();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_7::~CheckPointInfo_Endless_7()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_7::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_7::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90654, 0.2f, 1));
    monsters->addObject(addmonster(90653, 15.2f, 1));
    // The spacing is uneven: 15.0, then 20.0 up to this row, then 4.8 before the last one at 40.0.
    monsters->addObject(addmonster(90654, 35.2f, 1));
    monsters->addObject(addmonster(90653, 40.0f, 1));
    setMonsterArray(monsters);
}
