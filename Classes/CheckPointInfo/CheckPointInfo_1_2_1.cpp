// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_2_1.h"

CheckPointInfo_121* CheckPointInfo_121::create()
{
    auto* plan = new CheckPointInfo_121();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_121::~CheckPointInfo_121()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_121::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
