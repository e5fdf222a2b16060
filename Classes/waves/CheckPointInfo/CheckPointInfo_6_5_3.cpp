// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_5_3.h"

CheckPointInfo_653* CheckPointInfo_653::create()
{
    auto* plan = new CheckPointInfo_653();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_653::~CheckPointInfo_653()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_653::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
