// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_14.h"

// Builds a fixed plan of 23 monster entries and an empty boss array. create() runs init(), which
// makes both arrays and then has initCheckPointInfo() swap in the filled monster list; a plan
// whose init() fails is deleted and null comes back.
CheckPointInfo_Endless_14* CheckPointInfo_Endless_14::create()
{
    auto* plan = new CheckPointInfo_Endless_14();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Comes after init() has succeeded, because an object already in the autorelease pool must not
    // be deleted directly, as the failure path does. A caller that keeps the plan has to retain
    // it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_14::~CheckPointInfo_Endless_14()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_14::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_14::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90602, 2.0f, 1));
    monsters->addObject(addmonster(90601, 5.5f, 1));
    monsters->addObject(addmonster(90654, 12.0f, 1));
    monsters->addObject(addmonster(90608, 15.0f, 1));
    monsters->addObject(addmonster(90604, 17.0f, 1));
    monsters->addObject(addmonster(90603, 21.0f, 1));
    monsters->addObject(addmonster(90602, 32.0f, 1));
    monsters->addObject(addmonster(90605, 33.0f, 1));
    monsters->addObject(addmonster(90607, 40.0f, 1));
    // The second argument drops from 40.0 to 37.0 here, and again from 64.0 to 59.0 and from 94.0
    // to 89.0 below, so list order is not ascending order.
    monsters->addObject(addmonster(90602, 37.0f, 1));
    monsters->addObject(addmonster(90653, 47.0f, 1));
    monsters->addObject(addmonster(90608, 50.0f, 1));
    monsters->addObject(addmonster(90606, 50.0f, 1));
    monsters->addObject(addmonster(90601, 64.0f, 1));
    monsters->addObject(addmonster(90602, 59.0f, 1));
    monsters->addObject(addmonster(90605, 67.0f, 1));
    monsters->addObject(addmonster(90653, 77.0f, 1));
    monsters->addObject(addmonster(90604, 80.0f, 1));
    monsters->addObject(addmonster(90607, 83.0f, 1));
    monsters->addObject(addmonster(90602, 85.0f, 1));
    monsters->addObject(addmonster(90654, 94.0f, 1));
    monsters->addObject(addmonster(90604, 89.0f, 1));
    monsters->addObject(addmonster(90605, 100.0f, 1));
    setMonsterArray(monsters);
}
