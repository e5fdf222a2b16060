// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_13.h"

// Supplies a fixed plan of 17 monster entries, seven of them with id 90603. The chain from
// create() through init() to initCheckPointInfo() leaves a filled monster list and a boss array
// that gets no entries here. Callers receive an autoreleased object and must retain it to keep it.
CheckPointInfo_Endless_13* CheckPointInfo_Endless_13::create()
{
    auto* plan = new CheckPointInfo_Endless_13();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_13::~CheckPointInfo_Endless_13()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_13::init()
{
    if (!GameWaveInfo::init()) return false;
    // This empty array is soon replaced, but it means the member is already set while
    // initCheckPointInfo() runs.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_13::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90603, 2.0f, 1));
    monsters->addObject(addmonster(90603, 5.5f, 1));
    monsters->addObject(addmonster(90608, 15.0f, 1));
    monsters->addObject(addmonster(90603, 17.0f, 1));
    monsters->addObject(addmonster(90654, 21.0f, 1));
    monsters->addObject(addmonster(90603, 26.0f, 1));
    monsters->addObject(addmonster(90608, 32.0f, 1));
    monsters->addObject(addmonster(90653, 33.0f, 1));
    monsters->addObject(addmonster(90603, 41.0f, 1));
    // 37.0 follows 41.0 here and 59.0 follows 62.0 below, so neighbours in the list are not always
    // neighbours by second argument.
    monsters->addObject(addmonster(90654, 37.0f, 1));
    monsters->addObject(addmonster(90608, 45.0f, 1));
    monsters->addObject(addmonster(90603, 50.0f, 1));
    monsters->addObject(addmonster(90605, 54.0f, 1));
    monsters->addObject(addmonster(90608, 62.0f, 1));
    monsters->addObject(addmonster(90654, 59.0f, 1));
    monsters->addObject(addmonster(90603, 66.0f, 1));
    monsters->addObject(addmonster(90653, 70.0f, 1));
    setMonsterArray(monsters);
}
