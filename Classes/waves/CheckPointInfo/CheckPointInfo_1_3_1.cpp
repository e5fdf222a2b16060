// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_3_1.h"

// Provides a short plan of 19 monster rows with ids 1104 to 1107. create() drives init(), which
// prepares the base and two empty arrays before initCheckPointInfo() installs the real monster
// list; the boss array stays empty. A failed base init ends in nullptr, and a finished plan is
// returned autoreleased.
CheckPointInfo_131* CheckPointInfo_131::create()
{
    auto* plan = new CheckPointInfo_131();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_131::~CheckPointInfo_131()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_131::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_131::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1106, 0.2f, 1));
    monsters->addObject(addmonster(1107, 1.5f, 1));
    monsters->addObject(addmonster(1106, 4.0f, 1));
    monsters->addObject(addmonster(1105, 6.0f, 1));
    monsters->addObject(addmonster(1107, 9.1f, 1));
    monsters->addObject(addmonster(1106, 9.6f, 1));
    monsters->addObject(addmonster(1104, 10.6f, 1));
    monsters->addObject(addmonster(1105, 12.6f, 1));
    monsters->addObject(addmonster(1106, 13.3f, 1));
    monsters->addObject(addmonster(1107, 16.7f, 1));
    monsters->addObject(addmonster(1106, 19.2f, 1));
    monsters->addObject(addmonster(1106, 22.0f, 1));
    // From here the values run 39.6, 38.0, 42.0, 30.3, 31.0, 38.0, 39.3. The highest, 42.0, is
    // therefore not in the last row, and the end of the plan cannot be read from the final entry.
    monsters->addObject(addmonster(1104, 39.6f, 1));
    monsters->addObject(addmonster(1105, 38.0f, 1));
    monsters->addObject(addmonster(1105, 42.0f, 1));
    monsters->addObject(addmonster(1106, 30.3f, 1));
    monsters->addObject(addmonster(1107, 31.0f, 1));
    monsters->addObject(addmonster(1106, 38.0f, 1));
    monsters->addObject(addmonster(1107, 39.3f, 1));
    setMonsterArray(monsters);
}
