// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_5.h"

// Creates a plan of seven monster entries, six with id 99997 and a closing one with 99996, and
// leaves the boss array empty. create() passes on null if init() reports failure.
CheckPointInfo_HitAirForce_5* CheckPointInfo_HitAirForce_5::create()
{
    auto* plan = new CheckPointInfo_HitAirForce_5();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_HitAirForce_5::~CheckPointInfo_HitAirForce_5()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_HitAirForce_5::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_HitAirForce_5::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(99997, 0.2f, 1));
    // This literal is a different float from 2.6f, one representable step above it, so shortening
    // it would change the stored value slightly and an equality test against 2.6f fails.
    monsters->addObject(addmonster(99997, 2.6000001f, 1));
    monsters->addObject(addmonster(99997, 4.2f, 1));
    monsters->addObject(addmonster(99997, 5.8f, 1));
    monsters->addObject(addmonster(99997, 8.0f, 1));
    monsters->addObject(addmonster(99997, 9.3f, 1));
    monsters->addObject(addmonster(99996, 10.9f, 1));
    setMonsterArray(monsters);
}
