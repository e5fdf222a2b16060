// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_8.h"

// Creates a plan of five monster entries that share the id 99997, with an empty boss array. A
// failed init() makes create() delete the object and return null.
CheckPointInfo_HitAirForce_8* CheckPointInfo_HitAirForce_8::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_8();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_8::~CheckPointInfo_HitAirForce_8()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_8::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_HitAirForce_8::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(99997, 0.2f, 1));
    // With one id throughout, the rows differ just in their second argument, whose steps are 2.8,
    // 3.8, 3.4 and 2.5.
    monsters->addObject(addmonster(99997, 3.0f, 1));
    monsters->addObject(addmonster(99997, 6.8f, 1));
    monsters->addObject(addmonster(99997, 10.2f, 1));
    monsters->addObject(addmonster(99997, 12.7f, 1));
    setMonsterArray(monsters);
}
