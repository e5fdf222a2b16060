// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_1.h"

// Creates a plan of seven monster entries and an empty boss array. The rows are built in a local
// array first and handed to the plan in one step at the end of initCheckPointInfo(), which init()
// calls last.
CheckPointInfo_HitAirForce_1* CheckPointInfo_HitAirForce_1::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_1();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_1::~CheckPointInfo_HitAirForce_1()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_1::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_HitAirForce_1::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(99999, 0.2f, 1));
    monsters->addObject(addmonster(99999, 1.8f, 1));
    monsters->addObject(addmonster(99999, 4.2f, 1));
    monsters->addObject(addmonster(99999, 5.8f, 1));
    monsters->addObject(addmonster(99999, 7.0f, 1));
    // The id changes here: five rows of 99999 are followed by two of 99998, and the second
    // argument keeps rising to 10.8.
    monsters->addObject(addmonster(99998, 9.2f, 1));
    monsters->addObject(addmonster(99998, 10.8f, 1));
    setMonsterArray(monsters);
}
