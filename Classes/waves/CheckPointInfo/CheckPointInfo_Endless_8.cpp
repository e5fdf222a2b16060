// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_8.h"

// Makes a plan of four monster entries, two each of ids 90654 and 90107, and no bosses; init()
// sets up the arrays before initCheckPointInfo() puts the filled list in place.
CheckPointInfo_Endless_8* CheckPointInfo_Endless_8::create()
{
    auto* plan = new CheckPointInfo_Endless_8();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_8::~CheckPointInfo_Endless_8()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_8::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_8::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90654, 0.2f, 1));
    monsters->addObject(addmonster(90107, 5.2f, 1));
    monsters->addObject(addmonster(90654, 40.2f, 1));
    // This row has 35.0, less than the 40.2 before it, so the last element does not hold the
    // largest value in the plan.
    monsters->addObject(addmonster(90107, 35.0f, 1));
    setMonsterArray(monsters);
}
