// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_5_2.h"

CheckPointInfo_152* CheckPointInfo_152::create()
{
    auto* plan = new CheckPointInfo_152();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_152::~CheckPointInfo_152()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_152::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
