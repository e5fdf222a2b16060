// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_4_1.h"

// Supplies a fixed plan of 13 monster entries whose second arguments rise from 2.9 to 54.0.
// Control runs from create() through init() to initCheckPointInfo(), so the plan is complete
// before a caller sees it. The boss array is set but gets no entries here.
CheckPointInfo_641* CheckPointInfo_641::create()
{
    auto* plan = new CheckPointInfo_641();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_641::~CheckPointInfo_641()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_641::init()
{
    // Must come first: the setters below work on base-class state, and returning false here makes
    // create() delete the object and return nullptr.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_641::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 2.9f, 1));
    monsters->addObject(addmonster(28, 8.0f, 1));
    monsters->addObject(addmonster(22, 9.1f, 1));
    monsters->addObject(addmonster(27, 15.9f, 1));
    monsters->addObject(addmonster(26, 18.7f, 1));
    monsters->addObject(addmonster(25, 21.3f, 1));
    monsters->addObject(addmonster(27, 29.7f, 1));
    monsters->addObject(addmonster(22, 34.2f, 1));
    monsters->addObject(addmonster(28, 37.2f, 1));
    monsters->addObject(addmonster(25, 42.1f, 1));
    monsters->addObject(addmonster(26, 49.8f, 1));
    monsters->addObject(addmonster(27, 50.8f, 1));
    monsters->addObject(addmonster(28, 54.0f, 1));
    setMonsterArray(monsters);
}
