// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_2_1.h"

// Gives back a filled, autoreleased plan, or null after deleting the object when init fails.
CheckPointInfo_121* CheckPointInfo_121::create()
{
    auto* plan = new CheckPointInfo_121();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_121::~CheckPointInfo_121()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Stops before making any list if the base class fails. The boss list is created but left empty.
bool CheckPointInfo_121::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Puts eleven entries into a new array, four with id 1107 and seven with 11006, then replaces the
// empty list from init.
void CheckPointInfo_121::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1107, 0.2f, 1));
    monsters->addObject(addmonster(11006, 2.7f, 1));
    monsters->addObject(addmonster(11006, 5.3f, 1));
    monsters->addObject(addmonster(11006, 15.1f, 1));
    monsters->addObject(addmonster(1107, 15.8f, 1));
    monsters->addObject(addmonster(11006, 19.3f, 1));
    monsters->addObject(addmonster(1107, 19.5f, 1));
    monsters->addObject(addmonster(11006, 23.3f, 1));
    // Listed with 28.2 ahead of the next entry's 27.7, so list order and ascending second argument
    // differ here.
    monsters->addObject(addmonster(1107, 28.2f, 1));
    monsters->addObject(addmonster(11006, 27.7f, 1));
    monsters->addObject(addmonster(11006, 33.3f, 1));
    setMonsterArray(monsters);
}
