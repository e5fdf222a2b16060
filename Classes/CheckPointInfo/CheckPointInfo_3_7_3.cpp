// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_7_3.h"

// Generates a wave plan from a table of 52 monster entries whose last entry is not the one with
// the highest second value. Construction, base set-up, empty arrays and table filling happen in
// that order under create(), which returns nullptr if the base set-up fails. Boss data is left as
// an empty array. The destructor clears both arrays.
CheckPointInfo_373* CheckPointInfo_373::create()
{
    auto* plan = new CheckPointInfo_373();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Done last, so that the failure branch above can still delete the object itself.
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
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_373::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33207, 0.2f, 1));
    monsters->addObject(addmonster(33203, 4.8f, 1));
    monsters->addObject(addmonster(33202, 14.2f, 1));
    monsters->addObject(addmonster(33205, 19.4f, 1));
    monsters->addObject(addmonster(33201, 26.2f, 1));
    monsters->addObject(addmonster(33206, 30.2f, 1));
    monsters->addObject(addmonster(33253, 33.1f, 1));
    monsters->addObject(addmonster(33207, 34.2f, 1));
    monsters->addObject(addmonster(33204, 38.3f, 1));
    monsters->addObject(addmonster(33205, 39.5f, 1));
    monsters->addObject(addmonster(33202, 46.9f, 1));
    monsters->addObject(addmonster(33254, 48.9f, 1));
    monsters->addObject(addmonster(33206, 52.2f, 1));
    monsters->addObject(addmonster(33207, 55.3f, 1));
    // Falls from 55.3 to 45.4; by value it belongs between 39.5 and 46.9. Further steps back come
    // at 64.3, 102.1, 150.8 and 188.2, besides the final entry.
    monsters->addObject(addmonster(33202, 45.4f, 1));
    monsters->addObject(addmonster(33201, 61.6f, 1));
    monsters->addObject(addmonster(33205, 67.1f, 1));
    monsters->addObject(addmonster(33204, 70.5f, 1));
    monsters->addObject(addmonster(33203, 64.3f, 1));
    monsters->addObject(addmonster(33253, 76.4f, 1));
    monsters->addObject(addmonster(33202, 78.6f, 1));
    monsters->addObject(addmonster(33207, 84.9f, 1));
    monsters->addObject(addmonster(33202, 89.9f, 1));
    monsters->addObject(addmonster(33205, 90.9f, 1));
    monsters->addObject(addmonster(33206, 96.3f, 1));
    monsters->addObject(addmonster(33207, 103.1f, 1));
    // The smallest step back, only 1.0 below the 103.1 entry before it.
    monsters->addObject(addmonster(33201, 102.1f, 1));
    monsters->addObject(addmonster(33205, 109.7f, 1));
    monsters->addObject(addmonster(33202, 115.1f, 1));
    monsters->addObject(addmonster(33204, 120.2f, 1));
    monsters->addObject(addmonster(33203, 123.0f, 1));
    monsters->addObject(addmonster(33254, 129.9f, 1));
    monsters->addObject(addmonster(33205, 133.1f, 1));
    monsters->addObject(addmonster(33206, 135.3f, 1));
    monsters->addObject(addmonster(33253, 137.3f, 1));
    monsters->addObject(addmonster(33207, 140.2f, 1));
    monsters->addObject(addmonster(33202, 145.5f, 1));
    monsters->addObject(addmonster(33204, 157.2f, 1));
    monsters->addObject(addmonster(33201, 150.8f, 1));
    monsters->addObject(addmonster(33203, 165.2f, 1));
    monsters->addObject(addmonster(33207, 169.8f, 1));
    monsters->addObject(addmonster(33205, 172.1f, 1));
    monsters->addObject(addmonster(33206, 175.4f, 1));
    monsters->addObject(addmonster(33253, 185.1f, 1));
    monsters->addObject(addmonster(33201, 191.6f, 1));
    monsters->addObject(addmonster(33202, 188.2f, 1));
    monsters->addObject(addmonster(33207, 192.7f, 1));
    monsters->addObject(addmonster(33254, 193.7f, 1));
    monsters->addObject(addmonster(33204, 197.0f, 1));
    monsters->addObject(addmonster(33205, 206.9f, 1));
    monsters->addObject(addmonster(33207, 208.0f, 1));
    // Ends the list with a value well below the one above it, 159.5 after 208.0. By value it sits
    // between 157.2 and 165.2. Taking the last element as the end of the plan would cut it short
    // by 48.5.
    monsters->addObject(addmonster(33205, 159.5f, 1));
    // Hands over the array exactly as appended; no sorting takes place in this method.
    setMonsterArray(monsters);
}
