// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_2_2.h"

CheckPointInfo_222* CheckPointInfo_222::create()
{
    auto* plan = new CheckPointInfo_222();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_222::~CheckPointInfo_222()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_222::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
