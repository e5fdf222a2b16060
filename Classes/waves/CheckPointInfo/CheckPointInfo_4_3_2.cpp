// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_3_2.h"

// Supplies a fixed plan of 78 addmonster rows with seven different first arguments, and an empty
// boss array. The object is made through create(), which gives it out after init() has succeeded;
// init() prepares the base class and both arrays, then has initCheckPointInfo() swap in the full
// list. The data is close to that of CheckPointInfo_431 with 100 added to the first argument, but
// the two lists are separate literals, so a change to one does not reach the other.
CheckPointInfo_432* CheckPointInfo_432::create()
{
    auto* plan = new CheckPointInfo_432();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Done after init() so that the failure branch can delete the object directly. From here on
    // the pool owns the creation reference, and a caller that keeps the plan must retain it.
    plan->autorelease();
    return plan;
}

// Drops the monster list through the member and the boss list through its setter. It also has to
// work for an object whose base init failed, where this class has set neither.
CheckPointInfo_432::~CheckPointInfo_432()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Returns false just when the base class does; after that point nothing is checked and the result
// is true.
bool CheckPointInfo_432::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Runs last because it replaces the monster array set two lines earlier; the other way round,
    // the empty array would overwrite the rows.
    initCheckPointInfo();
    return true;
}

// Each row passes an integer, a float and 1 to addmonster(). Of the 78 rows, 70 repeat a
// CheckPointInfo_431 row with 100 added to the integer, such as 4108 at 0.2 becoming 4208 at 0.2;
// 8 rows are new and 3 have no counterpart.
void CheckPointInfo_432::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4208, 0.2f, 1));
    monsters->addObject(addmonster(4202, 2.0f, 1));
    monsters->addObject(addmonster(4205, 3.7f, 1));
    monsters->addObject(addmonster(4204, 4.0f, 1));
    monsters->addObject(addmonster(4201, 8.1f, 1));
    monsters->addObject(addmonster(4202, 11.1f, 1));
    monsters->addObject(addmonster(4205, 20.9f, 1));
    monsters->addObject(addmonster(4205, 16.5f, 1));
    monsters->addObject(addmonster(4202, 30.5f, 1));
    monsters->addObject(addmonster(4205, 31.3f, 1));
    monsters->addObject(addmonster(4201, 34.9f, 1));
    monsters->addObject(addmonster(4204, 36.3f, 1));
    monsters->addObject(addmonster(4205, 37.7f, 1));
    monsters->addObject(addmonster(4202, 39.6f, 1));
    monsters->addObject(addmonster(4208, 44.6f, 1));
    monsters->addObject(addmonster(4205, 49.2f, 1));
    monsters->addObject(addmonster(4207, 51.2f, 1));
    monsters->addObject(addmonster(4201, 52.5f, 1));
    monsters->addObject(addmonster(4202, 55.0f, 1));
    monsters->addObject(addmonster(4205, 57.4f, 1));
    monsters->addObject(addmonster(4205, 59.7f, 1));
    monsters->addObject(addmonster(4202, 61.7f, 1));
    monsters->addObject(addmonster(4204, 67.4f, 1));
    monsters->addObject(addmonster(4205, 74.2f, 1));
    monsters->addObject(addmonster(4205, 88.3f, 1));
    monsters->addObject(addmonster(4201, 82.4f, 1));
    monsters->addObject(addmonster(4202, 95.2f, 1));
    monsters->addObject(addmonster(4208, 106.0f, 1));
    monsters->addObject(addmonster(4205, 107.3f, 1));
    monsters->addObject(addmonster(4205, 111.5f, 1));
    monsters->addObject(addmonster(4202, 113.7f, 1));
    monsters->addObject(addmonster(4205, 120.0f, 1));
    monsters->addObject(addmonster(4202, 122.3f, 1));
    monsters->addObject(addmonster(4205, 125.1f, 1));
    monsters->addObject(addmonster(4201, 125.5f, 1));
    monsters->addObject(addmonster(4201, 119.0f, 1));
    monsters->addObject(addmonster(4208, 125.8f, 1));
    monsters->addObject(addmonster(4205, 128.4f, 1));
    monsters->addObject(addmonster(4202, 129.7f, 1));
    monsters->addObject(addmonster(4202, 143.8f, 1));
    monsters->addObject(addmonster(4202, 145.0f, 1));
    // 4254 has no counterpart in CheckPointInfo_431. Its five rows use 139.8, 148.1, 148.6, 148.9
    // and 241.9, so three of them fall within 0.8 of each other.
    monsters->addObject(addmonster(4254, 139.8f, 1));
    monsters->addObject(addmonster(4254, 148.1f, 1));
    monsters->addObject(addmonster(4205, 135.3f, 1));
    monsters->addObject(addmonster(4254, 148.6f, 1));
    monsters->addObject(addmonster(4205, 150.2f, 1));
    monsters->addObject(addmonster(4204, 151.9f, 1));
    monsters->addObject(addmonster(4205, 158.1f, 1));
    monsters->addObject(addmonster(4202, 160.1f, 1));
    monsters->addObject(addmonster(4254, 148.9f, 1));
    monsters->addObject(addmonster(4205, 160.5f, 1));
    monsters->addObject(addmonster(4208, 162.6f, 1));
    monsters->addObject(addmonster(4201, 166.4f, 1));
    monsters->addObject(addmonster(4205, 171.4f, 1));
    monsters->addObject(addmonster(4204, 176.1f, 1));
    monsters->addObject(addmonster(4207, 178.9f, 1));
    monsters->addObject(addmonster(4202, 172.7f, 1));
    monsters->addObject(addmonster(4205, 189.0f, 1));
    monsters->addObject(addmonster(4205, 183.7f, 1));
    monsters->addObject(addmonster(4201, 190.6f, 1));
    monsters->addObject(addmonster(4202, 194.9f, 1));
    monsters->addObject(addmonster(4205, 203.6f, 1));
    monsters->addObject(addmonster(4202, 210.1f, 1));
    monsters->addObject(addmonster(4205, 210.4f, 1));
    monsters->addObject(addmonster(4208, 212.9f, 1));
    monsters->addObject(addmonster(4201, 225.8f, 1));
    monsters->addObject(addmonster(4205, 233.6f, 1));
    monsters->addObject(addmonster(4202, 235.2f, 1));
    monsters->addObject(addmonster(4254, 241.9f, 1));
    // Shares the value 241.9 with the row above, so the second argument cannot serve as a unique
    // key.
    monsters->addObject(addmonster(4207, 241.9f, 1));
    monsters->addObject(addmonster(4204, 243.2f, 1));
    monsters->addObject(addmonster(4205, 244.4f, 1));
    monsters->addObject(addmonster(4202, 246.4f, 1));
    monsters->addObject(addmonster(4207, 252.5f, 1));
    monsters->addObject(addmonster(4201, 257.2f, 1));
    monsters->addObject(addmonster(4205, 255.6f, 1));
    monsters->addObject(addmonster(4205, 259.1f, 1));
    // The last row is not the largest: 247.3 comes after 259.1, so the end of the plan must be
    // found as a maximum, not read from the final entry.
    monsters->addObject(addmonster(4204, 247.3f, 1));
    setMonsterArray(monsters);
}
