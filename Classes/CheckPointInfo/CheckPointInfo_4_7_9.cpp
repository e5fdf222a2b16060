// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_7_9.h"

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
    setMonsterArray(e2d::__Array::create());
    return true;
}
