// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_2_2.h"

// Builds a fixed plan of 64 monster entries and an empty boss list. The factory calls init(), and
// initCheckPointInfo() then gathers the rows locally and passes the finished array to the setter.
// Five 4254 rows stand together as a block in the middle; the other 59 rows ascend by their float
// argument across that block. Callers receive an autoreleased plan, or null when init() fails.
CheckPointInfo_422* CheckPointInfo_422::create()
{
    auto* plan = new CheckPointInfo_422();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_422::~CheckPointInfo_422()
{
    // Has to tolerate arrays that were never assigned, since create() also deletes plans whose
    // base init returned false.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_422::init()
{
    // Stops before any array is created if the base fails, so a failed plan holds nothing from
    // this class that needs separate cleanup.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Gives the boss member a real, empty array; no boss rows follow in this plan.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_422::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4204, 0.2f, 1));
    monsters->addObject(addmonster(4205, 1.5f, 1));
    monsters->addObject(addmonster(4201, 4.9f, 1));
    monsters->addObject(addmonster(4202, 6.2f, 1));
    monsters->addObject(addmonster(4205, 11.6f, 1));
    monsters->addObject(addmonster(4208, 12.6f, 1));
    monsters->addObject(addmonster(4202, 29.2f, 1));
    monsters->addObject(addmonster(4205, 31.0f, 1));
    monsters->addObject(addmonster(4201, 34.2f, 1));
    monsters->addObject(addmonster(4205, 37.3f, 1));
    monsters->addObject(addmonster(4202, 40.7f, 1));
    monsters->addObject(addmonster(4204, 46.3f, 1));
    monsters->addObject(addmonster(4205, 48.9f, 1));
    monsters->addObject(addmonster(4201, 49.9f, 1));
    monsters->addObject(addmonster(4207, 59.3f, 1));
    // Start of the 4254 block: 22.8, 52.8, 102.8, 162.8 and 192.8, so the steps are 30, 50, 60 and
    // 30. The float drops from 59.3 to 22.8 here, which means the array as a whole is not sorted.
    // By value this first row would fall between 12.6 and 29.2.
    monsters->addObject(addmonster(4254, 22.8f, 1));
    monsters->addObject(addmonster(4254, 52.8f, 1));
    monsters->addObject(addmonster(4254, 102.8f, 1));
    monsters->addObject(addmonster(4254, 162.8f, 1));
    monsters->addObject(addmonster(4254, 192.8f, 1));
    // The main sequence resumes here, going from 59.3 before the block to 61.4. Compared with the
    // row directly above, the value falls from 192.8, so a reader that expects rising values would
    // go wrong at this point.
    monsters->addObject(addmonster(4205, 61.4f, 1));
    monsters->addObject(addmonster(4202, 71.5f, 1));
    monsters->addObject(addmonster(4208, 78.3f, 1));
    monsters->addObject(addmonster(4205, 79.5f, 1));
    monsters->addObject(addmonster(4201, 81.8f, 1));
    monsters->addObject(addmonster(4202, 84.9f, 1));
    monsters->addObject(addmonster(4205, 86.3f, 1));
    monsters->addObject(addmonster(4205, 89.9f, 1));
    monsters->addObject(addmonster(4201, 93.2f, 1));
    monsters->addObject(addmonster(4202, 95.9f, 1));
    monsters->addObject(addmonster(4205, 107.0f, 1));
    monsters->addObject(addmonster(4204, 108.6f, 1));
    monsters->addObject(addmonster(4208, 109.7f, 1));
    monsters->addObject(addmonster(4205, 112.5f, 1));
    monsters->addObject(addmonster(4202, 117.4f, 1));
    monsters->addObject(addmonster(4207, 118.9f, 1));
    monsters->addObject(addmonster(4201, 121.6f, 1));
    monsters->addObject(addmonster(4205, 124.0f, 1));
    monsters->addObject(addmonster(4202, 130.3f, 1));
    monsters->addObject(addmonster(4205, 133.2f, 1));
    monsters->addObject(addmonster(4205, 135.0f, 1));
    monsters->addObject(addmonster(4201, 138.9f, 1));
    monsters->addObject(addmonster(4204, 146.8f, 1));
    monsters->addObject(addmonster(4202, 150.3f, 1));
    monsters->addObject(addmonster(4208, 154.7f, 1));
    monsters->addObject(addmonster(4205, 166.3f, 1));
    monsters->addObject(addmonster(4205, 168.4f, 1));
    monsters->addObject(addmonster(4201, 172.8f, 1));
    monsters->addObject(addmonster(4202, 177.6f, 1));
    monsters->addObject(addmonster(4207, 178.8f, 1));
    monsters->addObject(addmonster(4205, 181.1f, 1));
    monsters->addObject(addmonster(4202, 182.7f, 1));
    monsters->addObject(addmonster(4205, 183.9f, 1));
    monsters->addObject(addmonster(4201, 184.8f, 1));
    monsters->addObject(addmonster(4204, 188.0f, 1));
    monsters->addObject(addmonster(4205, 189.7f, 1));
    monsters->addObject(addmonster(4202, 196.6f, 1));
    monsters->addObject(addmonster(4208, 198.2f, 1));
    monsters->addObject(addmonster(4205, 201.1f, 1));
    monsters->addObject(addmonster(4201, 202.2f, 1));
    monsters->addObject(addmonster(4205, 206.7f, 1));
    monsters->addObject(addmonster(4202, 213.2f, 1));
    monsters->addObject(addmonster(4205, 214.3f, 1));
    monsters->addObject(addmonster(4207, 217.2f, 1));
    // A second call would put a new array of 64 rows in place of this one, not add to it.
    setMonsterArray(monsters);
}
