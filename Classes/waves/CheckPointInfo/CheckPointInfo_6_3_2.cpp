// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_3_2.h"

// Supplies a fixed plan of 13 monster entries using ids 21, 25, 26, 27 and 28. create() returns
// either a plan whose lists are set or nullptr, because a failed init() deletes the object first.
// The monster list is built locally in initCheckPointInfo() and then replaces the empty array that
// init() set.
CheckPointInfo_632* CheckPointInfo_632::create()
{
    auto* plan = new CheckPointInfo_632();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_632::~CheckPointInfo_632()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_632::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Starts from a new array on each call, so calling it again replaces the 13 entries instead of
// doubling them to 26.
void CheckPointInfo_632::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 4.4f, 1));
    monsters->addObject(addmonster(28, 12.0f, 1));
    monsters->addObject(addmonster(27, 16.5f, 1));
    monsters->addObject(addmonster(27, 23.9f, 1));
    monsters->addObject(addmonster(26, 28.0f, 1));
    monsters->addObject(addmonster(25, 32.0f, 1));
    monsters->addObject(addmonster(27, 44.6f, 1));
    monsters->addObject(addmonster(21, 50.1f, 1));
    monsters->addObject(addmonster(28, 50.6f, 1));
    monsters->addObject(addmonster(25, 63.0f, 1));
    monsters->addObject(addmonster(26, 74.9f, 1));
    monsters->addObject(addmonster(27, 76.2f, 1));
    monsters->addObject(addmonster(28, 86.1f, 1));
    setMonsterArray(monsters);
}
