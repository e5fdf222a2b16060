// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_6.h"

// Creates a plan of ten monster entries in ascending order of their second argument, with an empty
// boss array. init() stops before touching either array if the base class fails, and create() then
// deletes the plan.
CheckPointInfo_HitAirForce_6* CheckPointInfo_HitAirForce_6::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_6();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_6::~CheckPointInfo_HitAirForce_6()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_6::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_HitAirForce_6::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(99995, 0.2f, 1));
    // Id 99993 takes each second row from here on. The rows between them use 99995, except the
    // fifth, which is the single 99994 at 7.4.
    monsters->addObject(addmonster(99993, 1.8f, 1));
    monsters->addObject(addmonster(99995, 3.4f, 1));
    monsters->addObject(addmonster(99993, 5.6f, 1));
    monsters->addObject(addmonster(99994, 7.4f, 1));
    monsters->addObject(addmonster(99993, 9.2f, 1));
    monsters->addObject(addmonster(99995, 10.8f, 1));
    monsters->addObject(addmonster(99993, 13.0f, 1));
    monsters->addObject(addmonster(99995, 14.7f, 1));
    monsters->addObject(addmonster(99993, 15.8f, 1));
    setMonsterArray(monsters);
}
