// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_6_2.h"

CheckPointInfo_662* CheckPointInfo_662::create()
{
    auto* plan = new CheckPointInfo_662();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_662::~CheckPointInfo_662()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_662::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Gives the boss side an empty array rather than leaving it unset; initCheckPointInfo()
    // replaces only the monster array.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_662::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 4.4f, 1));
    monsters->addObject(addmonster(28, 12.0f, 1));
    monsters->addObject(addmonster(22, 13.5f, 1));
    monsters->addObject(addmonster(27, 16.7f, 1));
    monsters->addObject(addmonster(26, 22.0f, 1));
    monsters->addObject(addmonster(27, 23.9f, 1));
    monsters->addObject(addmonster(26, 28.0f, 1));
    monsters->addObject(addmonster(25, 32.0f, 1));
    monsters->addObject(addmonster(24, 40.7f, 1));
    monsters->addObject(addmonster(27, 44.7f, 1));
    // Here the ratio to CheckPointInfo_661 is exact: 33.6 times 1.5 is 50.4.
    monsters->addObject(addmonster(28, 50.4f, 1));
    monsters->addObject(addmonster(22, 51.5f, 1));
    monsters->addObject(addmonster(28, 55.8f, 1));
    monsters->addObject(addmonster(25, 63.2f, 1));
    monsters->addObject(addmonster(26, 72.6f, 1));
    monsters->addObject(addmonster(27, 76.0f, 1));
    monsters->addObject(addmonster(28, 83.1f, 1));
    monsters->addObject(addmonster(22, 87.0f, 1));
    monsters->addObject(addmonster(28, 90.0f, 1));
    setMonsterArray(monsters);
}
