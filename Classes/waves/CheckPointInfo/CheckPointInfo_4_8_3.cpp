// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_8_3.h"

// Builds a plan of 50 monster entries and one boss entry, id 9913. create() allocates the object
// and init() prepares the base class and two empty arrays, after which initCheckPointInfo() swaps
// in the filled ones. An object whose init() fails is deleted before it reaches the autorelease
// pool, and the caller gets nullptr. On success the caller must retain the object to keep it past
// the pool's next drain.
CheckPointInfo_483* CheckPointInfo_483::create()
{
    auto* plan = new CheckPointInfo_483();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_483::~CheckPointInfo_483()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// initCheckPointInfo() has to come last: if the empty arrays were set after it, they would replace
// the filled ones and the plan would be empty.
bool CheckPointInfo_483::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_483::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43207, 0.2f, 1));
    monsters->addObject(addmonster(43202, 6.2f, 1));
    monsters->addObject(addmonster(43205, 6.7f, 1));
    monsters->addObject(addmonster(43206, 8.3f, 1));
    monsters->addObject(addmonster(43253, 22.4f, 1));
    monsters->addObject(addmonster(43206, 25.7f, 1));
    monsters->addObject(addmonster(43208, 27.1f, 1));
    monsters->addObject(addmonster(43207, 41.8f, 1));
    // 29.8 is added after 41.8, though by value it comes straight after 27.1.
    monsters->addObject(addmonster(43201, 29.8f, 1));
    monsters->addObject(addmonster(43205, 45.1f, 1));
    monsters->addObject(addmonster(43204, 46.1f, 1));
    monsters->addObject(addmonster(43206, 50.6f, 1));
    monsters->addObject(addmonster(43201, 50.8f, 1));
    monsters->addObject(addmonster(43253, 51.2f, 1));
    monsters->addObject(addmonster(43206, 52.9f, 1));
    monsters->addObject(addmonster(43205, 63.0f, 1));
    monsters->addObject(addmonster(43204, 58.0f, 1));
    monsters->addObject(addmonster(43202, 63.1f, 1));
    monsters->addObject(addmonster(43201, 63.2f, 1));
    monsters->addObject(addmonster(43206, 69.7f, 1));
    monsters->addObject(addmonster(43207, 70.9f, 1));
    monsters->addObject(addmonster(43202, 72.5f, 1));
    monsters->addObject(addmonster(43202, 72.9f, 1));
    monsters->addObject(addmonster(43206, 77.1f, 1));
    monsters->addObject(addmonster(43205, 78.0f, 1));
    monsters->addObject(addmonster(43201, 81.1f, 1));
    monsters->addObject(addmonster(43206, 84.7f, 1));
    monsters->addObject(addmonster(43201, 85.9f, 1));
    monsters->addObject(addmonster(43204, 89.6f, 1));
    monsters->addObject(addmonster(43202, 91.3f, 1));
    monsters->addObject(addmonster(43208, 97.1f, 1));
    monsters->addObject(addmonster(43201, 99.8f, 1));
    monsters->addObject(addmonster(43205, 103.6f, 1));
    monsters->addObject(addmonster(43205, 104.1f, 1));
    monsters->addObject(addmonster(43204, 104.3f, 1));
    monsters->addObject(addmonster(43206, 107.2f, 1));
    monsters->addObject(addmonster(43207, 119.5f, 1));
    monsters->addObject(addmonster(43205, 125.4f, 1));
    monsters->addObject(addmonster(43201, 120.7f, 1));
    monsters->addObject(addmonster(43205, 126.4f, 1));
    monsters->addObject(addmonster(43204, 128.3f, 1));
    monsters->addObject(addmonster(43202, 130.2f, 1));
    monsters->addObject(addmonster(43207, 138.9f, 1));
    monsters->addObject(addmonster(43205, 139.3f, 1));
    // 130.0 follows 139.3. By value it goes just before 130.2, three places earlier.
    monsters->addObject(addmonster(43206, 130.0f, 1));
    monsters->addObject(addmonster(43206, 141.3f, 1));
    monsters->addObject(addmonster(43254, 141.9f, 1));
    // The last three entries run downwards, 156.1, 151.1, 144.3, so the largest value in the list
    // is third from the end.
    monsters->addObject(addmonster(43205, 156.1f, 1));
    monsters->addObject(addmonster(43206, 151.1f, 1));
    monsters->addObject(addmonster(43201, 144.3f, 1));
    setMonsterArray(monsters);
    // A separate array is needed because setMonsterArray() has already taken the first one; adding
    // the boss to that would put it among the monsters.
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9913, 2.0f, 1));
    setBossArray(bosses);
}
