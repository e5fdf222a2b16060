// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_2_1.h"

// Produces a wave plan with 33 monster entries and an empty boss list. A call to create() leads
// through init() to initCheckPointInfo(), the step that fills in the monsters. The caller gets
// nullptr if init() fails, and otherwise an autoreleased plan that it must retain to keep.
CheckPointInfo_221* CheckPointInfo_221::create()
{
    auto* plan = new CheckPointInfo_221();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_221::~CheckPointInfo_221()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Gives both lists an array before any data is added, so after success the boss list is an empty
// array and not a missing one.
bool CheckPointInfo_221::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_221::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2112, 0.2f, 1));
    monsters->addObject(addmonster(2115, 5.2f, 1));
    monsters->addObject(addmonster(2104, 17.6f, 1));
    monsters->addObject(addmonster(2113, 28.8f, 1));
    monsters->addObject(addmonster(2112, 32.7f, 1));
    monsters->addObject(addmonster(2111, 42.0f, 1));
    monsters->addObject(addmonster(2104, 47.8f, 1));
    monsters->addObject(addmonster(2105, 57.0f, 1));
    monsters->addObject(addmonster(2104, 69.4f, 1));
    monsters->addObject(addmonster(2113, 72.4f, 1));
    monsters->addObject(addmonster(2112, 80.6f, 1));
    monsters->addObject(addmonster(2104, 89.9f, 1));
    monsters->addObject(addmonster(2104, 102.8f, 1));
    monsters->addObject(addmonster(2111, 96.2f, 1));
    monsters->addObject(addmonster(2105, 117.2f, 1));
    monsters->addObject(addmonster(2113, 120.8f, 1));
    monsters->addObject(addmonster(2104, 127.1f, 1));
    monsters->addObject(addmonster(2111, 143.7f, 1));
    monsters->addObject(addmonster(2115, 157.9f, 1));
    monsters->addObject(addmonster(2112, 147.6f, 1));
    // Third step of a backward run: 157.9, 147.6, then 118.4, before the next entry jumps to
    // 162.7. Inserting by value next to a neighbour would therefore misplace an entry.
    monsters->addObject(addmonster(2112, 118.4f, 1));
    monsters->addObject(addmonster(2105, 162.7f, 1));
    monsters->addObject(addmonster(2104, 162.2f, 1));
    monsters->addObject(addmonster(2111, 171.0f, 1));
    monsters->addObject(addmonster(2104, 176.4f, 1));
    monsters->addObject(addmonster(2113, 165.8f, 1));
    monsters->addObject(addmonster(2112, 184.9f, 1));
    monsters->addObject(addmonster(2104, 201.4f, 1));
    monsters->addObject(addmonster(2113, 204.8f, 1));
    monsters->addObject(addmonster(2105, 208.9f, 1));
    monsters->addObject(addmonster(2104, 213.4f, 1));
    monsters->addObject(addmonster(2112, 216.7f, 1));
    monsters->addObject(addmonster(2111, 233.2f, 1));
    // Up to this call the object still holds the empty array from init(); the 33 entries become
    // part of the plan only here.
    setMonsterArray(monsters);
}
