// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_4_1.h"

CheckPointInfo_341* CheckPointInfo_341::create()
{
    auto* plan = new CheckPointInfo_341();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_341::~CheckPointInfo_341()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_341::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
