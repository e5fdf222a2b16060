// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_2_2.h"

// Assembles a plan of 64 monster entries and an empty boss list. Creation succeeds or fails with
// the base init: on failure the new object is deleted and nullptr returned, on success it is
// autoreleased after both arrays are in place. The monster rows are mostly in rising order of
// their float, but one block of five rows with the same id is kept together in the middle and
// spans most of the range. Anyone reading the array from front to back therefore meets large
// values well before smaller ones.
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
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_422::init()
{
    // The early return also skips initCheckPointInfo, so no entries are created for a plan that is
    // about to be deleted.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Remains the boss list after init, because the fill step below has no boss rows to install.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Works on a local array and touches the plan only in its last line; the order of the lines is the
// order of the entries.
void CheckPointInfo_422::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4201, 0.2f, 1));
    monsters->addObject(addmonster(4205, 5.0f, 1));
    monsters->addObject(addmonster(4202, 5.8f, 1));
    monsters->addObject(addmonster(4205, 11.0f, 1));
    monsters->addObject(addmonster(4204, 11.3f, 1));
    monsters->addObject(addmonster(4201, 21.8f, 1));
    monsters->addObject(addmonster(4208, 29.4f, 1));
    monsters->addObject(addmonster(4205, 34.3f, 1));
    monsters->addObject(addmonster(4202, 35.2f, 1));
    monsters->addObject(addmonster(4207, 37.1f, 1));
    monsters->addObject(addmonster(4205, 41.6f, 1));
    monsters->addObject(addmonster(4201, 50.2f, 1));
    monsters->addObject(addmonster(4202, 50.5f, 1));
    monsters->addObject(addmonster(4205, 63.1f, 1));
    monsters->addObject(addmonster(4205, 65.4f, 1));
    // Start of the five 4254 rows, grouped by id instead of by value. They run 22.8, 52.8, 102.8,
    // 162.8 and 192.8, with steps of 30, 50, 60 and 30. By value this first one would sit between
    // 21.8 and 29.4 above.
    monsters->addObject(addmonster(4254, 22.8f, 1));
    monsters->addObject(addmonster(4254, 52.8f, 1));
    monsters->addObject(addmonster(4254, 102.8f, 1));
    monsters->addObject(addmonster(4254, 162.8f, 1));
    monsters->addObject(addmonster(4254, 192.8f, 1));
    // The sequence broken off at 65.4 resumes here, so the value falls from 192.8 to 75.6.
    monsters->addObject(addmonster(4202, 75.6f, 1));
    monsters->addObject(addmonster(4201, 89.2f, 1));
    monsters->addObject(addmonster(4205, 91.2f, 1));
    monsters->addObject(addmonster(4208, 92.3f, 1));
    monsters->addObject(addmonster(4204, 95.0f, 1));
    monsters->addObject(addmonster(4205, 102.2f, 1));
    monsters->addObject(addmonster(4202, 103.4f, 1));
    monsters->addObject(addmonster(4205, 103.8f, 1));
    monsters->addObject(addmonster(4207, 106.5f, 1));
    monsters->addObject(addmonster(4201, 107.8f, 1));
    monsters->addObject(addmonster(4205, 119.3f, 1));
    monsters->addObject(addmonster(4208, 121.8f, 1));
    // A small step back: 121.0 comes after 121.8.
    monsters->addObject(addmonster(4202, 121.0f, 1));
    monsters->addObject(addmonster(4205, 123.4f, 1));
    monsters->addObject(addmonster(4201, 125.0f, 1));
    monsters->addObject(addmonster(4202, 133.2f, 1));
    monsters->addObject(addmonster(4204, 133.7f, 1));
    monsters->addObject(addmonster(4205, 134.2f, 1));
    monsters->addObject(addmonster(4205, 140.2f, 1));
    monsters->addObject(addmonster(4201, 142.8f, 1));
    monsters->addObject(addmonster(4202, 148.4f, 1));
    monsters->addObject(addmonster(4205, 150.2f, 1));
    monsters->addObject(addmonster(4207, 154.1f, 1));
    monsters->addObject(addmonster(4205, 157.9f, 1));
    monsters->addObject(addmonster(4202, 158.5f, 1));
    monsters->addObject(addmonster(4201, 166.3f, 1));
    monsters->addObject(addmonster(4208, 168.1f, 1));
    monsters->addObject(addmonster(4205, 172.2f, 1));
    monsters->addObject(addmonster(4204, 181.5f, 1));
    monsters->addObject(addmonster(4202, 183.6f, 1));
    monsters->addObject(addmonster(4205, 185.1f, 1));
    monsters->addObject(addmonster(4201, 188.1f, 1));
    monsters->addObject(addmonster(4205, 189.0f, 1));
    monsters->addObject(addmonster(4202, 193.7f, 1));
    monsters->addObject(addmonster(4205, 194.2f, 1));
    monsters->addObject(addmonster(4207, 195.0f, 1));
    monsters->addObject(addmonster(4208, 196.6f, 1));
    monsters->addObject(addmonster(4201, 197.8f, 1));
    monsters->addObject(addmonster(4202, 201.8f, 1));
    monsters->addObject(addmonster(4204, 202.4f, 1));
    monsters->addObject(addmonster(4205, 206.8f, 1));
    monsters->addObject(addmonster(4205, 214.3f, 1));
    monsters->addObject(addmonster(4202, 214.8f, 1));
    monsters->addObject(addmonster(4205, 217.2f, 1));
    setMonsterArray(monsters);
}
