// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_10.h"

// Supplies a fixed plan of 14 monster entries with five-digit ids from 90601 to 90654. create()
// allocates, init() sets up the base class and two empty arrays, and initCheckPointInfo() replaces
// the monster one with the filled list. The boss array gets no entries here.
CheckPointInfo_Endless_10* CheckPointInfo_Endless_10::create()
{
    auto* plan = new CheckPointInfo_Endless_10();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Without a retain by the caller, the plan is released when the current autorelease pool
    // drains.
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_10::~CheckPointInfo_Endless_10()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_10::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_10::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90602, 2.0f, 1));
    monsters->addObject(addmonster(90604, 5.5f, 1));
    monsters->addObject(addmonster(90601, 15.0f, 1));
    monsters->addObject(addmonster(90602, 17.0f, 1));
    monsters->addObject(addmonster(90606, 21.0f, 1));
    monsters->addObject(addmonster(90607, 32.0f, 1));
    monsters->addObject(addmonster(90603, 33.0f, 1));
    monsters->addObject(addmonster(90606, 41.0f, 1));
    // The one step back in the list: 37.0 is added after 41.0, so a value inserted by size would
    // not land where one inserted by position does.
    monsters->addObject(addmonster(90604, 37.0f, 1));
    monsters->addObject(addmonster(90602, 45.0f, 1));
    monsters->addObject(addmonster(90608, 50.0f, 1));
    monsters->addObject(addmonster(90606, 59.0f, 1));
    monsters->addObject(addmonster(90654, 64.0f, 1));
    monsters->addObject(addmonster(90607, 70.0f, 1));
    setMonsterArray(monsters);
}
