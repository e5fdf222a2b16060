// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_2_1.h"

// Produces a stage plan with 38 monster entries and an empty boss list. Everything is set up by
// the time create() returns: init() prepares the base class and the two arrays, and
// initCheckPointInfo() supplies the entries. The plan reads no outside data, so each object made
// this way starts with the same entry arguments.
CheckPointInfo_321* CheckPointInfo_321::create()
{
    auto* plan = new CheckPointInfo_321();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Balances the reference that new created, so the factory keeps no claim on the plan.
    plan->autorelease();
    return plan;
}

// Must work on a plan that failed early in init() as well as on a complete one.
CheckPointInfo_321::~CheckPointInfo_321()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_321::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Nothing below replaces this array, so it remains the plan's boss list.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_321::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3101, 0.2f, 1));
    monsters->addObject(addmonster(3102, 4.3f, 1));
    monsters->addObject(addmonster(3107, 10.8f, 1));
    monsters->addObject(addmonster(3104, 27.8f, 1));
    // Comes after 27.8 although its own value is 18.7; the list keeps this written order.
    monsters->addObject(addmonster(3105, 18.7f, 1));
    monsters->addObject(addmonster(3101, 33.7f, 1));
    monsters->addObject(addmonster(3102, 38.2f, 1));
    monsters->addObject(addmonster(3105, 51.7f, 1));
    monsters->addObject(addmonster(3107, 53.2f, 1));
    monsters->addObject(addmonster(3101, 59.5f, 1));
    monsters->addObject(addmonster(3105, 72.2f, 1));
    monsters->addObject(addmonster(3102, 73.4f, 1));
    monsters->addObject(addmonster(3104, 83.2f, 1));
    monsters->addObject(addmonster(3105, 100.0f, 1));
    monsters->addObject(addmonster(3102, 105.3f, 1));
    monsters->addObject(addmonster(3101, 118.8f, 1));
    monsters->addObject(addmonster(3107, 121.6f, 1));
    monsters->addObject(addmonster(3105, 123.6f, 1));
    monsters->addObject(addmonster(3102, 133.3f, 1));
    monsters->addObject(addmonster(3101, 137.1f, 1));
    monsters->addObject(addmonster(3107, 141.0f, 1));
    monsters->addObject(addmonster(3105, 148.6f, 1));
    monsters->addObject(addmonster(3104, 153.5f, 1));
    monsters->addObject(addmonster(3102, 157.2f, 1));
    monsters->addObject(addmonster(3105, 158.5f, 1));
    monsters->addObject(addmonster(3101, 160.7f, 1));
    monsters->addObject(addmonster(3102, 162.0f, 1));
    monsters->addObject(addmonster(3105, 169.5f, 1));
    monsters->addObject(addmonster(3107, 173.5f, 1));
    monsters->addObject(addmonster(3101, 185.0f, 1));
    monsters->addObject(addmonster(3102, 187.9f, 1));
    monsters->addObject(addmonster(3105, 193.2f, 1));
    monsters->addObject(addmonster(3101, 205.2f, 1));
    monsters->addObject(addmonster(3105, 207.2f, 1));
    monsters->addObject(addmonster(3107, 210.0f, 1));
    monsters->addObject(addmonster(3102, 214.7f, 1));
    // Sits near the end with 198.4, after 214.7. By value it would fall between the 3105 entry at
    // 193.2 and the 3101 entry at 205.2.
    monsters->addObject(addmonster(3104, 198.4f, 1));
    monsters->addObject(addmonster(3105, 224.4f, 1));
    setMonsterArray(monsters);
}
