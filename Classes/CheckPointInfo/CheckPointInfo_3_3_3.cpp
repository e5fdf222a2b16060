// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_3_3.h"

// Assembles a wave plan from a fixed table of monster rows and hands it out through a factory. The
// factory owns the raw object only until init() has succeeded; after that the autorelease pool
// takes over its reference, and on failure it is deleted at once. init() puts empty monster and
// boss arrays in place before the table is built, and only the monster array is then replaced.
CheckPointInfo_333* CheckPointInfo_333::create()
{
    auto* plan = new CheckPointInfo_333();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both arrays. The failure path in create() also ends here, possibly before init() has
// assigned either of them.
CheckPointInfo_333::~CheckPointInfo_333()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_333::init()
{
    // Returning early skips the table altogether, which leaves create() with a plan it discards.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No row is added to this array, so the plan carries an empty boss list and not an unset one.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds 58 rows, each with 1 as its third argument, and publishes them together at the end.
// Several rows are out of ascending order by their second argument, so a search that stops at the
// first larger value can miss later matches.
void CheckPointInfo_333::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33001, 0.2f, 1));
    monsters->addObject(addmonster(33005, 1.5f, 1));
    monsters->addObject(addmonster(33005, 3.5f, 1));
    monsters->addObject(addmonster(33002, 9.6f, 1));
    monsters->addObject(addmonster(33004, 12.0f, 1));
    monsters->addObject(addmonster(33001, 18.1f, 1));
    monsters->addObject(addmonster(33007, 29.8f, 1));
    monsters->addObject(addmonster(33054, 25.3f, 1));
    monsters->addObject(addmonster(33005, 31.3f, 1));
    monsters->addObject(addmonster(33001, 33.8f, 1));
    monsters->addObject(addmonster(33005, 41.1f, 1));
    monsters->addObject(addmonster(33007, 43.1f, 1));
    monsters->addObject(addmonster(33003, 48.2f, 1));
    monsters->addObject(addmonster(33002, 56.4f, 1));
    monsters->addObject(addmonster(33053, 58.9f, 1));
    monsters->addObject(addmonster(33001, 59.6f, 1));
    monsters->addObject(addmonster(33005, 57.4f, 1));
    monsters->addObject(addmonster(33054, 60.6f, 1));
    monsters->addObject(addmonster(33005, 66.0f, 1));
    monsters->addObject(addmonster(33004, 67.6f, 1));
    monsters->addObject(addmonster(33007, 69.7f, 1));
    monsters->addObject(addmonster(33002, 73.0f, 1));
    monsters->addObject(addmonster(33001, 80.2f, 1));
    monsters->addObject(addmonster(33005, 82.4f, 1));
    monsters->addObject(addmonster(33005, 88.7f, 1));
    monsters->addObject(addmonster(33007, 89.9f, 1));
    monsters->addObject(addmonster(33001, 92.5f, 1));
    monsters->addObject(addmonster(33002, 95.3f, 1));
    monsters->addObject(addmonster(33005, 100.6f, 1));
    monsters->addObject(addmonster(33054, 105.0f, 1));
    monsters->addObject(addmonster(33004, 107.8f, 1));
    monsters->addObject(addmonster(33005, 111.2f, 1));
    monsters->addObject(addmonster(33001, 113.4f, 1));
    monsters->addObject(addmonster(33002, 122.8f, 1));
    monsters->addObject(addmonster(33007, 124.3f, 1));
    monsters->addObject(addmonster(33005, 128.6f, 1));
    monsters->addObject(addmonster(33001, 133.3f, 1));
    monsters->addObject(addmonster(33004, 136.9f, 1));
    monsters->addObject(addmonster(33005, 135.8f, 1));
    monsters->addObject(addmonster(33007, 138.3f, 1));
    // Goes back from 138.3 to 119.0, a value that lies between the 113.4 and 122.8 rows further
    // up.
    monsters->addObject(addmonster(33053, 119.0f, 1));
    monsters->addObject(addmonster(33002, 147.2f, 1));
    monsters->addObject(addmonster(33054, 144.5f, 1));
    monsters->addObject(addmonster(33005, 152.0f, 1));
    monsters->addObject(addmonster(33003, 160.2f, 1));
    monsters->addObject(addmonster(33005, 161.2f, 1));
    // Two 33001 rows follow each other here but are 14.9 apart: 149.0 fits between the earlier
    // 147.2 and 152.0, while 163.9 continues the run after 161.2.
    monsters->addObject(addmonster(33001, 149.0f, 1));
    monsters->addObject(addmonster(33001, 163.9f, 1));
    monsters->addObject(addmonster(33007, 169.5f, 1));
    monsters->addObject(addmonster(33002, 170.7f, 1));
    monsters->addObject(addmonster(33005, 181.5f, 1));
    monsters->addObject(addmonster(33054, 183.9f, 1));
    monsters->addObject(addmonster(33053, 174.7f, 1));
    monsters->addObject(addmonster(33001, 189.7f, 1));
    monsters->addObject(addmonster(33002, 200.4f, 1));
    monsters->addObject(addmonster(33005, 194.1f, 1));
    monsters->addObject(addmonster(33007, 204.1f, 1));
    // The list ends on 197.3, although the row before it holds the maximum, 204.1. Taking the last
    // element as the end of the range would come out 6.8 short.
    monsters->addObject(addmonster(33004, 197.3f, 1));
    setMonsterArray(monsters);
}
