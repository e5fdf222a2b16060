// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_2_3.h"

// Produces a stage plan of 58 monster entries and an empty boss list, ready to use when create()
// returns. Control runs from create() to init() to initCheckPointInfo(), and a failure in the base
// class init() turns into a null result for the caller. The entries are collected in a local array
// and handed over in one step at the end. Two of the first-argument values, 2320 and 2319, are
// grouped near the top of the list, while the rest mostly follow the second argument upwards.
CheckPointInfo_223* CheckPointInfo_223::create()
{
    auto* plan = new CheckPointInfo_223();
    // Callers have to test the result for null, since a failed init() discards the object and not
    // just its contents.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_223::~CheckPointInfo_223()
{
    // Both arrays are dropped before the base class destructor runs, the monster one through its
    // holder and the boss one through the setter.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_223::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No later step in this class fills the boss array, so it remains an empty array, not a null
    // one.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_223::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2311, 0.2f, 1));
    monsters->addObject(addmonster(2312, 4.9f, 1));
    monsters->addObject(addmonster(2314, 9.8f, 1));
    monsters->addObject(addmonster(2312, 15.4f, 1));
    monsters->addObject(addmonster(2314, 28.3f, 1));
    // The 2320 rows are kept together, out of sequence with their neighbours. Their second
    // arguments step by 40 from 25.6 to 145.6, then by 60 to 205.6 and 265.6.
    monsters->addObject(addmonster(2320, 25.6f, 1));
    monsters->addObject(addmonster(2320, 65.6f, 1));
    monsters->addObject(addmonster(2320, 105.6f, 1));
    monsters->addObject(addmonster(2320, 145.6f, 1));
    monsters->addObject(addmonster(2320, 205.6f, 1));
    monsters->addObject(addmonster(2320, 265.6f, 1));
    // Each 2319 row sits 20 below one of the 2320 rows: 45.6 against 65.6, 125.6 against 145.6,
    // and 185.6 against 205.6. Moving one series alone changes that spacing.
    monsters->addObject(addmonster(2319, 45.6f, 1));
    monsters->addObject(addmonster(2319, 125.6f, 1));
    monsters->addObject(addmonster(2319, 185.6f, 1));
    // From this row the second argument climbs without a break from 39.4 to 305.6.
    monsters->addObject(addmonster(2311, 39.4f, 1));
    monsters->addObject(addmonster(2311, 41.9f, 1));
    monsters->addObject(addmonster(2312, 47.4f, 1));
    monsters->addObject(addmonster(2313, 59.5f, 1));
    monsters->addObject(addmonster(2304, 60.7f, 1));
    monsters->addObject(addmonster(2312, 74.2f, 1));
    monsters->addObject(addmonster(2305, 84.9f, 1));
    monsters->addObject(addmonster(2305, 86.0f, 1));
    monsters->addObject(addmonster(2304, 89.3f, 1));
    monsters->addObject(addmonster(2313, 95.1f, 1));
    monsters->addObject(addmonster(2314, 102.8f, 1));
    monsters->addObject(addmonster(2305, 107.7f, 1));
    monsters->addObject(addmonster(2312, 112.9f, 1));
    monsters->addObject(addmonster(2304, 114.7f, 1));
    monsters->addObject(addmonster(2304, 127.3f, 1));
    monsters->addObject(addmonster(2311, 138.5f, 1));
    monsters->addObject(addmonster(2304, 141.8f, 1));
    monsters->addObject(addmonster(2305, 147.7f, 1));
    monsters->addObject(addmonster(2312, 150.0f, 1));
    monsters->addObject(addmonster(2313, 153.0f, 1));
    monsters->addObject(addmonster(2315, 158.0f, 1));
    monsters->addObject(addmonster(2305, 164.1f, 1));
    monsters->addObject(addmonster(2304, 178.0f, 1));
    monsters->addObject(addmonster(2304, 181.3f, 1));
    monsters->addObject(addmonster(2313, 181.8f, 1));
    monsters->addObject(addmonster(2305, 188.2f, 1));
    monsters->addObject(addmonster(2314, 192.7f, 1));
    monsters->addObject(addmonster(2304, 193.3f, 1));
    monsters->addObject(addmonster(2311, 199.0f, 1));
    monsters->addObject(addmonster(2304, 210.5f, 1));
    monsters->addObject(addmonster(2315, 217.3f, 1));
    monsters->addObject(addmonster(2305, 225.3f, 1));
    monsters->addObject(addmonster(2314, 231.3f, 1));
    monsters->addObject(addmonster(2304, 233.2f, 1));
    monsters->addObject(addmonster(2311, 246.8f, 1));
    monsters->addObject(addmonster(2312, 254.7f, 1));
    monsters->addObject(addmonster(2313, 257.1f, 1));
    monsters->addObject(addmonster(2304, 260.2f, 1));
    monsters->addObject(addmonster(2312, 282.5f, 1));
    monsters->addObject(addmonster(2304, 284.3f, 1));
    monsters->addObject(addmonster(2304, 287.8f, 1));
    monsters->addObject(addmonster(2313, 288.6f, 1));
    monsters->addObject(addmonster(2304, 305.6f, 1));
    // The closing row steps back to 280.4, which by value falls between 260.2 and 282.5. The
    // largest value, 305.6, is therefore in the row before it, not in the last one.
    monsters->addObject(addmonster(2304, 280.4f, 1));
    setMonsterArray(monsters);
}
