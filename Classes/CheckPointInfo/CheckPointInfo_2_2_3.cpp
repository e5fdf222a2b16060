// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_2_3.h"

CheckPointInfo_223* CheckPointInfo_223::create()
{
    auto* plan = new CheckPointInfo_223();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_223::~CheckPointInfo_223()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_223::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
