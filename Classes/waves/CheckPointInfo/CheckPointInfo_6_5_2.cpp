// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_5_2.h"

// Supplies a fixed plan of 17 monster entries through the create(), init(), initCheckPointInfo()
// chain. Its ids repeat the first 17 of CheckPointInfo_651 in the same order, with second
// arguments roughly 1.5 times as large. The six entries that end the other plan have no
// counterpart here.
CheckPointInfo_652* CheckPointInfo_652::create()
{
    auto* plan = new CheckPointInfo_652();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Reached only after init() succeeded. It hands the reference from new to the pool, so the
    // caller owns none unless it retains the plan.
    plan->autorelease();
    return plan;
}

CheckPointInfo_652::~CheckPointInfo_652()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_652::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_652::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // For the ratio, compare 3.8 in CheckPointInfo_651: 3.8 times 1.5 is 5.7.
    monsters->addObject(addmonster(21, 5.7f, 1));
    monsters->addObject(addmonster(28, 8.1f, 1));
    monsters->addObject(addmonster(26, 17.7f, 1));
    monsters->addObject(addmonster(27, 19.5f, 1));
    monsters->addObject(addmonster(26, 25.0f, 1));
    monsters->addObject(addmonster(25, 27.6f, 1));
    monsters->addObject(addmonster(24, 36.1f, 1));
    monsters->addObject(addmonster(27, 40.5f, 1));
    monsters->addObject(addmonster(28, 45.9f, 1));
    monsters->addObject(addmonster(21, 47.4f, 1));
    monsters->addObject(addmonster(28, 51.3f, 1));
    monsters->addObject(addmonster(27, 63.1f, 1));
    monsters->addObject(addmonster(26, 64.0f, 1));
    monsters->addObject(addmonster(28, 69.3f, 1));
    monsters->addObject(addmonster(25, 71.9f, 1));
    monsters->addObject(addmonster(28, 76.5f, 1));
    monsters->addObject(addmonster(22, 83.1f, 1));
    setMonsterArray(monsters);
}
