// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_5_1.h"

// Makes the shortest plan of this group, with 40 monster entries from 0.2 to 160.4 and no bosses.
// One call to create takes the object from allocation through base initialisation, empty arrays
// and filling to an autoreleased result. The filled array is stored as the last act of the fill
// step and supersedes the empty one. Its ids start with 312 and are not used by the other plans
// here.
CheckPointInfo_351* CheckPointInfo_351::create()
{
    auto* plan = new CheckPointInfo_351();
    // Either branch leaves exactly one party in charge of the object: this function deletes it on
    // failure, the pool releases it on success.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_351::~CheckPointInfo_351()
{
    // Safe to reach with no array set, as happens when the base init returns false.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_351::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // This is the one place that gives the boss array a value during set-up; the fill step deals
    // with monsters alone.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_351::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31202, 0.2f, 1));
    monsters->addObject(addmonster(31205, 11.8f, 1));
    monsters->addObject(addmonster(31203, 13.1f, 1));
    monsters->addObject(addmonster(31204, 14.2f, 1));
    monsters->addObject(addmonster(31207, 16.4f, 1));
    monsters->addObject(addmonster(31205, 22.9f, 1));
    monsters->addObject(addmonster(31202, 27.6f, 1));
    monsters->addObject(addmonster(31207, 28.6f, 1));
    monsters->addObject(addmonster(31201, 29.4f, 1));
    monsters->addObject(addmonster(31203, 34.8f, 1));
    monsters->addObject(addmonster(31205, 35.4f, 1));
    monsters->addObject(addmonster(31202, 44.1f, 1));
    // 43.8 after 44.1 is a step back of just 0.3, easy to miss when inserting nearby.
    monsters->addObject(addmonster(31207, 43.8f, 1));
    monsters->addObject(addmonster(31205, 45.0f, 1));
    monsters->addObject(addmonster(31204, 56.0f, 1));
    monsters->addObject(addmonster(31207, 60.4f, 1));
    monsters->addObject(addmonster(31203, 60.9f, 1));
    monsters->addObject(addmonster(31201, 61.5f, 1));
    monsters->addObject(addmonster(31254, 63.1f, 1));
    monsters->addObject(addmonster(31202, 67.4f, 1));
    monsters->addObject(addmonster(31205, 71.6f, 1));
    monsters->addObject(addmonster(31207, 73.1f, 1));
    monsters->addObject(addmonster(31205, 73.4f, 1));
    monsters->addObject(addmonster(31203, 79.9f, 1));
    monsters->addObject(addmonster(31207, 88.2f, 1));
    monsters->addObject(addmonster(31202, 90.2f, 1));
    monsters->addObject(addmonster(31201, 103.1f, 1));
    // The only other step back: 96.2 follows 103.1.
    monsters->addObject(addmonster(31205, 96.2f, 1));
    monsters->addObject(addmonster(31203, 103.8f, 1));
    monsters->addObject(addmonster(31207, 109.9f, 1));
    monsters->addObject(addmonster(31204, 114.8f, 1));
    monsters->addObject(addmonster(31205, 121.1f, 1));
    monsters->addObject(addmonster(31202, 122.3f, 1));
    monsters->addObject(addmonster(31254, 133.1f, 1));
    monsters->addObject(addmonster(31207, 135.8f, 1));
    monsters->addObject(addmonster(31203, 150.7f, 1));
    monsters->addObject(addmonster(31205, 153.0f, 1));
    monsters->addObject(addmonster(31201, 153.8f, 1));
    // Third entry for 31254, after 63.1 and 133.1, so the gap narrows from 70.0 to 24.0.
    monsters->addObject(addmonster(31254, 157.1f, 1));
    monsters->addObject(addmonster(31207, 160.4f, 1));
    setMonsterArray(monsters);
}
