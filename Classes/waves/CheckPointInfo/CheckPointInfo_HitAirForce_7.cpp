// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_7.h"

// Creates a plan of six monster entries and no bosses. One row of 99999 is followed by two of
// 99998, and that group of three then repeats; create() returns it autoreleased.
CheckPointInfo_HitAirForce_7* CheckPointInfo_HitAirForce_7::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_7();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_7::~CheckPointInfo_HitAirForce_7()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_7::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_HitAirForce_7::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(99999, 0.2f, 1));
    // This value, 3.3999999 and 5.6000004 are each one float step away from 1.8f, 3.4f and 5.6f,
    // so rounding the literals would alter the stored numbers.
    monsters->addObject(addmonster(99998, 1.8000001f, 1));
    monsters->addObject(addmonster(99998, 3.3999999f, 1));
    monsters->addObject(addmonster(99999, 5.6000004f, 1));
    monsters->addObject(addmonster(99998, 7.6f, 1));
    monsters->addObject(addmonster(99998, 9.2f, 1));
    setMonsterArray(monsters);
}
