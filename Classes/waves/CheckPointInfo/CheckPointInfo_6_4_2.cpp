// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_4_2.h"

// Supplies a fixed plan of 13 monster entries, filled in during create(). The ids follow the same
// sequence as in CheckPointInfo_641, while each second argument is about 1.5 times its counterpart
// there. The result is autoreleased, or nullptr when the base init() fails.
CheckPointInfo_642* CheckPointInfo_642::create()
{
    auto* plan = new CheckPointInfo_642();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_642::~CheckPointInfo_642()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_642::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_642::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 4.4f, 1));
    // Shows the ratio to CheckPointInfo_641 exactly: 8.0 there times 1.5 gives 12.0 here, and the
    // last entry goes from 54.0 to 81.0.
    monsters->addObject(addmonster(28, 12.0f, 1));
    monsters->addObject(addmonster(22, 13.6f, 1));
    monsters->addObject(addmonster(27, 23.9f, 1));
    monsters->addObject(addmonster(26, 28.0f, 1));
    monsters->addObject(addmonster(25, 32.0f, 1));
    monsters->addObject(addmonster(27, 44.5f, 1));
    monsters->addObject(addmonster(22, 51.3f, 1));
    monsters->addObject(addmonster(28, 55.8f, 1));
    monsters->addObject(addmonster(25, 63.1f, 1));
    monsters->addObject(addmonster(26, 74.7f, 1));
    monsters->addObject(addmonster(27, 76.2f, 1));
    monsters->addObject(addmonster(28, 81.0f, 1));
    setMonsterArray(monsters);
}
