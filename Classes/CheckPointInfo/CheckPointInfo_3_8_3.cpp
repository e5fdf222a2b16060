// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_8_3.h"

// Builds a fixed plan of 49 monster entries and one boss entry. The factory runs init(), which
// installs two empty arrays and then lets initCheckPointInfo() fill two new ones and swap them in
// through the setters. The rows are plain data, and nothing here sorts or checks them. A null
// result means init() failed, so callers must test for it, and one that keeps the plan must retain
// it, since it comes back autoreleased.
CheckPointInfo_383* CheckPointInfo_383::create()
{
    auto* plan = new CheckPointInfo_383();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_383::~CheckPointInfo_383()
{
    // This also runs when create() deletes a plan whose base init failed, so both lines have to
    // work on arrays that were never set.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_383::init()
{
    // The base comes first, and its failure is the only way this method returns false, because the
    // filling step returns nothing.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_383::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33201, 0.2f, 1));
    monsters->addObject(addmonster(33205, 4.2f, 1));
    monsters->addObject(addmonster(33202, 7.9f, 1));
    monsters->addObject(addmonster(33204, 11.1f, 1));
    monsters->addObject(addmonster(33201, 14.5f, 1));
    monsters->addObject(addmonster(33206, 19.2f, 1));
    monsters->addObject(addmonster(33206, 21.9f, 1));
    monsters->addObject(addmonster(33205, 25.1f, 1));
    monsters->addObject(addmonster(33201, 30.5f, 1));
    // List order is not ascending order of the second argument: 20.7 follows 30.5 here, though it
    // falls between 19.2 and 21.9. A reader of the array cannot stop at the first larger value.
    monsters->addObject(addmonster(33202, 20.7f, 1));
    monsters->addObject(addmonster(33207, 32.2f, 1));
    monsters->addObject(addmonster(33207, 33.6f, 1));
    monsters->addObject(addmonster(33205, 40.4f, 1));
    monsters->addObject(addmonster(33201, 46.8f, 1));
    monsters->addObject(addmonster(33254, 49.7f, 1));
    monsters->addObject(addmonster(33203, 35.8f, 1));
    monsters->addObject(addmonster(33253, 51.0f, 1));
    monsters->addObject(addmonster(33207, 54.4f, 1));
    monsters->addObject(addmonster(33201, 57.5f, 1));
    monsters->addObject(addmonster(33205, 61.3f, 1));
    monsters->addObject(addmonster(33206, 62.7f, 1));
    monsters->addObject(addmonster(33204, 66.5f, 1));
    monsters->addObject(addmonster(33204, 71.6f, 1));
    monsters->addObject(addmonster(33201, 73.9f, 1));
    monsters->addObject(addmonster(33205, 79.1f, 1));
    monsters->addObject(addmonster(33253, 82.1f, 1));
    monsters->addObject(addmonster(33207, 84.1f, 1));
    monsters->addObject(addmonster(33201, 86.3f, 1));
    monsters->addObject(addmonster(33203, 87.9f, 1));
    monsters->addObject(addmonster(33254, 89.1f, 1));
    monsters->addObject(addmonster(33205, 93.3f, 1));
    // Another row placed late: 80.4 belongs numerically between 79.1 and 82.1 but follows 93.3.
    monsters->addObject(addmonster(33202, 80.4f, 1));
    monsters->addObject(addmonster(33205, 98.5f, 1));
    monsters->addObject(addmonster(33202, 100.4f, 1));
    monsters->addObject(addmonster(33201, 102.8f, 1));
    monsters->addObject(addmonster(33206, 107.5f, 1));
    monsters->addObject(addmonster(33203, 109.1f, 1));
    monsters->addObject(addmonster(33204, 110.2f, 1));
    monsters->addObject(addmonster(33207, 113.7f, 1));
    monsters->addObject(addmonster(33201, 116.8f, 1));
    monsters->addObject(addmonster(33202, 127.1f, 1));
    monsters->addObject(addmonster(33201, 129.4f, 1));
    monsters->addObject(addmonster(33205, 131.6f, 1));
    monsters->addObject(addmonster(33207, 134.4f, 1));
    monsters->addObject(addmonster(33207, 137.7f, 1));
    monsters->addObject(addmonster(33205, 125.8f, 1));
    monsters->addObject(addmonster(33202, 142.2f, 1));
    monsters->addObject(addmonster(33253, 144.0f, 1));
    monsters->addObject(addmonster(33205, 145.4f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9943, 2.0f, 1));
    // Replaces the empty boss array from init(), so this plan ends up with exactly one boss entry.
    setBossArray(bosses);
}
