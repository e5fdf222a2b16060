// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_8_2.h"

// Constructs a wave plan with 44 monster records in one list and a single boss record in another.
// The factory returns the plan only after init() has prepared the base and initCheckPointInfo()
// has replaced both starting arrays. The two lists are independent, so a reader has to go through
// both to see the whole plan. The monster list is nearly, but not fully, ascending in its second
// argument.
CheckPointInfo_382* CheckPointInfo_382::create()
{
    auto* plan = new CheckPointInfo_382();
    if (!plan->init()) {
        // Safe to do by hand only because autorelease() has not been called yet on this path.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_382::~CheckPointInfo_382()
{
    m_MonsterArray.reset();
    // Clears the reference to the boss list, which in this plan holds a record once init() has
    // succeeded.
    setBossArray(nullptr);
}

bool CheckPointInfo_382::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Rebuilds both lists from nothing on each call, so calling it again leaves one boss record and
// not two.
void CheckPointInfo_382::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32303, 0.2f, 1));
    monsters->addObject(addmonster(32305, 4.0f, 1));
    monsters->addObject(addmonster(32304, 7.5f, 1));
    monsters->addObject(addmonster(32305, 9.4f, 1));
    monsters->addObject(addmonster(32301, 14.3f, 1));
    monsters->addObject(addmonster(32319, 23.3f, 1));
    monsters->addObject(addmonster(32305, 30.3f, 1));
    monsters->addObject(addmonster(32301, 32.6f, 1));
    monsters->addObject(addmonster(32307, 34.5f, 1));
    monsters->addObject(addmonster(32307, 35.0f, 1));
    monsters->addObject(addmonster(32303, 36.5f, 1));
    monsters->addObject(addmonster(32354, 37.5f, 1));
    monsters->addObject(addmonster(32301, 38.7f, 1));
    monsters->addObject(addmonster(32305, 39.5f, 1));
    monsters->addObject(addmonster(32301, 46.1f, 1));
    // Written after 46.1 although its value is 44.2; ascending order would put it between 39.5 and
    // 46.1.
    monsters->addObject(addmonster(32354, 44.2f, 1));
    monsters->addObject(addmonster(32307, 46.9f, 1));
    monsters->addObject(addmonster(32301, 50.4f, 1));
    monsters->addObject(addmonster(32304, 56.7f, 1));
    monsters->addObject(addmonster(32304, 57.3f, 1));
    monsters->addObject(addmonster(32307, 64.2f, 1));
    monsters->addObject(addmonster(32305, 66.5f, 1));
    monsters->addObject(addmonster(32305, 69.1f, 1));
    monsters->addObject(addmonster(32307, 73.8f, 1));
    // The second step back, from 73.8 to 68.0; by value it would stand between 66.5 and 69.1.
    monsters->addObject(addmonster(32301, 68.0f, 1));
    monsters->addObject(addmonster(32303, 80.4f, 1));
    monsters->addObject(addmonster(32354, 81.3f, 1));
    monsters->addObject(addmonster(32305, 81.9f, 1));
    monsters->addObject(addmonster(32354, 83.3f, 1));
    monsters->addObject(addmonster(32354, 86.1f, 1));
    monsters->addObject(addmonster(32301, 98.5f, 1));
    monsters->addObject(addmonster(32304, 102.8f, 1));
    monsters->addObject(addmonster(32306, 107.8f, 1));
    monsters->addObject(addmonster(32307, 110.4f, 1));
    monsters->addObject(addmonster(32301, 116.1f, 1));
    monsters->addObject(addmonster(32301, 122.3f, 1));
    monsters->addObject(addmonster(32319, 124.7f, 1));
    monsters->addObject(addmonster(32305, 128.2f, 1));
    monsters->addObject(addmonster(32305, 132.8f, 1));
    monsters->addObject(addmonster(32307, 133.6f, 1));
    monsters->addObject(addmonster(32307, 134.3f, 1));
    monsters->addObject(addmonster(32354, 137.3f, 1));
    monsters->addObject(addmonster(32301, 141.7f, 1));
    monsters->addObject(addmonster(32305, 145.4f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9942, 2.0f, 1));
    // Without this call the boss list would remain the empty array from init(), and the record
    // added above would not be part of the plan.
    setBossArray(bosses);
}
