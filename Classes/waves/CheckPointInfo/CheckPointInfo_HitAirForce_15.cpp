// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_15.h"

CheckPointInfo_HitAirForce_15* CheckPointInfo_HitAirForce_15::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_15();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_15::~CheckPointInfo_HitAirForce_15()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_15::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}
