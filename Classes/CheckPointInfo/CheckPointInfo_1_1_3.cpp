// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_1_3.h"

CheckPointInfo_113* CheckPointInfo_113::create()
{
    auto* plan = new CheckPointInfo_113();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_113::~CheckPointInfo_113()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_113::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
