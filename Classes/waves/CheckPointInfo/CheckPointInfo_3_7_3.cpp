// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_7_3.h"

// Delivers a wave plan made of 52 monster records and an empty boss list. create() drives the
// whole sequence: construct, init(), then autorelease, with deletion in place of autorelease if
// init() fails. The records come from a fixed table in initCheckPointInfo(), so every successful
// call gives a new plan with the same contents. Their list order differs in places from the order
// of their second argument.
CheckPointInfo_373* CheckPointInfo_373::create()
{
    auto* plan = new CheckPointInfo_373();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Hands over the creating reference, so the caller must not delete the plan and must retain it
    // to hold it beyond the pool's next drain.
    plan->autorelease();
    return plan;
}

CheckPointInfo_373::~CheckPointInfo_373()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_373::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must follow the two setters above: if it ran earlier, the empty monster array would
    // overwrite the filled one.
    initCheckPointInfo();
    return true;
}

// Six records have a lower second argument than the record before them, so the list cannot be read
// as a sorted sequence.
void CheckPointInfo_373::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33207, 0.2f, 1));
    monsters->addObject(addmonster(33202, 14.5f, 1));
    monsters->addObject(addmonster(33204, 16.1f, 1));
    monsters->addObject(addmonster(33207, 19.3f, 1));
    monsters->addObject(addmonster(33205, 26.3f, 1));
    monsters->addObject(addmonster(33203, 33.4f, 1));
    monsters->addObject(addmonster(33202, 35.8f, 1));
    monsters->addObject(addmonster(33205, 37.4f, 1));
    monsters->addObject(addmonster(33207, 38.2f, 1));
    monsters->addObject(addmonster(33206, 38.6f, 1));
    monsters->addObject(addmonster(33201, 41.5f, 1));
    monsters->addObject(addmonster(33204, 47.8f, 1));
    monsters->addObject(addmonster(33253, 54.1f, 1));
    monsters->addObject(addmonster(33207, 60.0f, 1));
    monsters->addObject(addmonster(33205, 64.0f, 1));
    monsters->addObject(addmonster(33254, 65.1f, 1));
    monsters->addObject(addmonster(33203, 68.0f, 1));
    // Steps back from 68.0 to 55.3; by value this record would follow 54.1, four places earlier.
    monsters->addObject(addmonster(33202, 55.3f, 1));
    monsters->addObject(addmonster(33201, 79.3f, 1));
    monsters->addObject(addmonster(33206, 76.9f, 1));
    monsters->addObject(addmonster(33202, 79.7f, 1));
    monsters->addObject(addmonster(33205, 90.0f, 1));
    monsters->addObject(addmonster(33207, 90.4f, 1));
    monsters->addObject(addmonster(33207, 94.5f, 1));
    monsters->addObject(addmonster(33204, 100.4f, 1));
    monsters->addObject(addmonster(33253, 103.3f, 1));
    monsters->addObject(addmonster(33206, 106.1f, 1));
    monsters->addObject(addmonster(33205, 117.4f, 1));
    monsters->addObject(addmonster(33202, 110.3f, 1));
    monsters->addObject(addmonster(33207, 120.6f, 1));
    monsters->addObject(addmonster(33203, 122.8f, 1));
    monsters->addObject(addmonster(33254, 125.8f, 1));
    monsters->addObject(addmonster(33201, 124.5f, 1));
    monsters->addObject(addmonster(33204, 127.9f, 1));
    monsters->addObject(addmonster(33202, 130.5f, 1));
    monsters->addObject(addmonster(33205, 132.1f, 1));
    // Same id as the record before it and only 0.4 later in value, 132.1 against 132.5, yet both
    // are kept as separate records.
    monsters->addObject(addmonster(33205, 132.5f, 1));
    monsters->addObject(addmonster(33207, 135.4f, 1));
    monsters->addObject(addmonster(33253, 149.5f, 1));
    monsters->addObject(addmonster(33206, 151.4f, 1));
    monsters->addObject(addmonster(33202, 158.8f, 1));
    monsters->addObject(addmonster(33201, 164.4f, 1));
    monsters->addObject(addmonster(33205, 177.4f, 1));
    monsters->addObject(addmonster(33203, 181.3f, 1));
    monsters->addObject(addmonster(33204, 179.3f, 1));
    monsters->addObject(addmonster(33207, 181.7f, 1));
    monsters->addObject(addmonster(33202, 182.0f, 1));
    monsters->addObject(addmonster(33205, 185.0f, 1));
    monsters->addObject(addmonster(33206, 197.0f, 1));
    monsters->addObject(addmonster(33253, 207.5f, 1));
    monsters->addObject(addmonster(33254, 208.0f, 1));
    // The final record has 201.7, below the 207.5 and 208.0 just before it, so the end of the
    // value range must be found as a maximum and not read from the last entry.
    monsters->addObject(addmonster(33201, 201.7f, 1));
    setMonsterArray(monsters);
}
