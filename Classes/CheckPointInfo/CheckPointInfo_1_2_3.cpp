// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_2_3.h"

CheckPointInfo_123* CheckPointInfo_123::create()
{
    auto* plan = new CheckPointInfo_123();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_123::~CheckPointInfo_123()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_123::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
