// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_1_1.h"

// Builds a fixed plan of 19 monster entries and hands it out as an autoreleased object. init()
// sets two empty arrays, then initCheckPointInfo() puts the filled monster list in place of the
// first; nothing here adds to the boss array. A caller that wants the plan beyond the current
// autorelease pool must retain it.
CheckPointInfo_611* CheckPointInfo_611::create()
{
    auto* plan = new CheckPointInfo_611();
    // The base init() is the one step that can fail, and a constructor could not report that, so
    // it is checked before autorelease().
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_611::~CheckPointInfo_611()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_611::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_611::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22, 2.9f, 1));
    monsters->addObject(addmonster(28, 8.0f, 1));
    monsters->addObject(addmonster(21, 9.0f, 1));
    monsters->addObject(addmonster(27, 11.1f, 1));
    monsters->addObject(addmonster(26, 14.7f, 1));
    monsters->addObject(addmonster(27, 15.8f, 1));
    monsters->addObject(addmonster(26, 18.7f, 1));
    monsters->addObject(addmonster(25, 21.4f, 1));
    monsters->addObject(addmonster(24, 27.1f, 1));
    monsters->addObject(addmonster(27, 29.7f, 1));
    monsters->addObject(addmonster(28, 33.6f, 1));
    monsters->addObject(addmonster(22, 34.3f, 1));
    monsters->addObject(addmonster(28, 37.2f, 1));
    monsters->addObject(addmonster(21, 42.2f, 1));
    monsters->addObject(addmonster(27, 45.1f, 1));
    monsters->addObject(addmonster(26, 46.6f, 1));
    monsters->addObject(addmonster(28, 50.1f, 1));
    monsters->addObject(addmonster(25, 50.8f, 1));
    monsters->addObject(addmonster(28, 54.9f, 1));
    // Set last, so the member goes from the empty array straight to the full list, never a
    // half-filled one.
    setMonsterArray(monsters);
}
