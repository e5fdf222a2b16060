// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_1_1.h"

// Deletes the plan itself when init fails, because autorelease has not yet taken it over; the
// caller then gets null.
CheckPointInfo_111* CheckPointInfo_111::create()
{
    auto* plan = new CheckPointInfo_111();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_111::~CheckPointInfo_111()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The base class must succeed first. Both lists exist before the plan is filled, and the boss list
// stays empty here.
bool CheckPointInfo_111::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds six entries alternating ids 1107 and 1106, then replaces the list rather than appending,
// so a repeated call doubles nothing.
void CheckPointInfo_111::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1107, 0.2f, 1));
    monsters->addObject(addmonster(1106, 3.2f, 1));
    monsters->addObject(addmonster(1107, 14.8f, 1));
    monsters->addObject(addmonster(1106, 18.3f, 1));
    monsters->addObject(addmonster(1107, 19.2f, 1));
    monsters->addObject(addmonster(1106, 22.2f, 1));
    setMonsterArray(monsters);
}
