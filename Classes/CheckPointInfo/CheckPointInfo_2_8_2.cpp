// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_8_2.h"

// Assembles a plan from 50 monster entries and one boss entry, all fixed in code. Control runs
// from create() to init() to initCheckPointInfo(), and data flows the other way, from local arrays
// into the object's two array members. The monster list and the boss list are built and stored one
// after the other, and neither depends on the other's contents. Callers get a ready plan from the
// autorelease pool, or nullptr if the base init() fails.
CheckPointInfo_282* CheckPointInfo_282::create()
{
    auto* plan = new CheckPointInfo_282();
    if (!plan->init()) {
        // Deleting runs the destructor below, which here sees an object whose arrays init() did
        // not set.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears the members this plan filled, using reset() for the monster list and a null argument to
// the setter for the boss list.
CheckPointInfo_282::~CheckPointInfo_282()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_282::init()
{
    // Returning early leaves the object without lists, which is harmless only because create()
    // then discards it.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Replaces both empty arrays from init(), each with a new list, so a repeated call would not pile
// up entries.
void CheckPointInfo_282::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22211, 0.2f, 1));
    monsters->addObject(addmonster(22212, 3.3f, 1));
    monsters->addObject(addmonster(22204, 6.5f, 1));
    monsters->addObject(addmonster(22214, 9.0f, 1));
    monsters->addObject(addmonster(22219, 14.2f, 1));
    monsters->addObject(addmonster(22215, 17.1f, 1));
    monsters->addObject(addmonster(22213, 22.8f, 1));
    monsters->addObject(addmonster(22204, 26.5f, 1));
    monsters->addObject(addmonster(22212, 29.3f, 1));
    monsters->addObject(addmonster(22215, 34.1f, 1));
    monsters->addObject(addmonster(22204, 35.1f, 1));
    monsters->addObject(addmonster(22205, 40.5f, 1));
    monsters->addObject(addmonster(22204, 44.1f, 1));
    monsters->addObject(addmonster(22204, 45.4f, 1));
    monsters->addObject(addmonster(22214, 50.4f, 1));
    monsters->addObject(addmonster(22204, 53.2f, 1));
    monsters->addObject(addmonster(22214, 55.0f, 1));
    monsters->addObject(addmonster(22204, 58.1f, 1));
    monsters->addObject(addmonster(22212, 60.4f, 1));
    monsters->addObject(addmonster(22215, 61.5f, 1));
    monsters->addObject(addmonster(22205, 65.4f, 1));
    monsters->addObject(addmonster(22211, 70.7f, 1));
    monsters->addObject(addmonster(22205, 71.7f, 1));
    monsters->addObject(addmonster(22204, 73.6f, 1));
    monsters->addObject(addmonster(22211, 78.6f, 1));
    // This entry and the next share 80.2, with 22204 listed before 22220. The values in this
    // monster list never fall, but they are not strictly rising, so a comparison that expects each
    // to be larger than the last would fail here.
    monsters->addObject(addmonster(22204, 80.2f, 1));
    monsters->addObject(addmonster(22220, 80.2f, 1));
    monsters->addObject(addmonster(22213, 80.8f, 1));
    monsters->addObject(addmonster(22213, 85.6f, 1));
    monsters->addObject(addmonster(22219, 88.8f, 1));
    monsters->addObject(addmonster(22205, 92.5f, 1));
    monsters->addObject(addmonster(22204, 96.3f, 1));
    monsters->addObject(addmonster(22204, 98.5f, 1));
    monsters->addObject(addmonster(22215, 101.9f, 1));
    monsters->addObject(addmonster(22212, 105.4f, 1));
    monsters->addObject(addmonster(22204, 108.7f, 1));
    monsters->addObject(addmonster(22213, 109.8f, 1));
    monsters->addObject(addmonster(22205, 112.4f, 1));
    monsters->addObject(addmonster(22205, 115.6f, 1));
    monsters->addObject(addmonster(22204, 120.0f, 1));
    monsters->addObject(addmonster(22213, 121.5f, 1));
    monsters->addObject(addmonster(22204, 127.7f, 1));
    monsters->addObject(addmonster(22214, 133.7f, 1));
    monsters->addObject(addmonster(22219, 137.2f, 1));
    monsters->addObject(addmonster(22205, 143.0f, 1));
    monsters->addObject(addmonster(22204, 148.6f, 1));
    monsters->addObject(addmonster(22220, 151.1f, 1));
    monsters->addObject(addmonster(22204, 153.9f, 1));
    monsters->addObject(addmonster(22212, 157.8f, 1));
    monsters->addObject(addmonster(22205, 159.0f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9932, 2.0f, 1));
    // Without this call the object would keep the empty boss array from init(), and the 9932 entry
    // would not be part of the plan.
    setBossArray(bosses);
}
