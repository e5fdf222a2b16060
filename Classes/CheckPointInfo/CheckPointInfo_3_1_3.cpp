// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_1_3.h"

// Creates a monster-only stage plan of 52 entries drawn from five ids. Setup is split between the
// constructor and init() so that a failure in the base class can be turned into a nullptr result
// from create(). When the base is ready, init() installs two empty lists, and initCheckPointInfo()
// then swaps in the filled monster list. The empty boss list stays, which lets a reader find an
// array there even though the stage has no boss entries.
CheckPointInfo_313* CheckPointInfo_313::create()
{
    auto* plan = new CheckPointInfo_313();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Reached only when init() succeeded, so an object that enters the pool has its lists set.
    plan->autorelease();
    return plan;
}

// Clears both array members; the boss list is cleared through its setter even though this plan
// never fills it.
CheckPointInfo_313::~CheckPointInfo_313()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_313::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Appends entries in the written order and does no sorting, so the stored order is exactly the one
// below.
void CheckPointInfo_313::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3301, 0.2f, 1));
    monsters->addObject(addmonster(3302, 2.2f, 1));
    monsters->addObject(addmonster(3301, 8.6f, 1));
    monsters->addObject(addmonster(3305, 10.8f, 1));
    monsters->addObject(addmonster(3305, 15.7f, 1));
    monsters->addObject(addmonster(3304, 19.5f, 1));
    monsters->addObject(addmonster(3305, 24.6f, 1));
    monsters->addObject(addmonster(3301, 27.8f, 1));
    monsters->addObject(addmonster(3302, 29.9f, 1));
    monsters->addObject(addmonster(3305, 37.7f, 1));
    monsters->addObject(addmonster(3302, 39.8f, 1));
    monsters->addObject(addmonster(3301, 44.1f, 1));
    monsters->addObject(addmonster(3301, 49.8f, 1));
    monsters->addObject(addmonster(3353, 56.5f, 1));
    monsters->addObject(addmonster(3305, 63.4f, 1));
    monsters->addObject(addmonster(3304, 64.5f, 1));
    monsters->addObject(addmonster(3301, 70.0f, 1));
    monsters->addObject(addmonster(3302, 72.1f, 1));
    monsters->addObject(addmonster(3305, 72.9f, 1));
    // Steps back from 72.9 to 66.3, after which 73.5 carries on the earlier run.
    monsters->addObject(addmonster(3353, 66.3f, 1));
    monsters->addObject(addmonster(3302, 73.5f, 1));
    monsters->addObject(addmonster(3301, 76.7f, 1));
    monsters->addObject(addmonster(3304, 85.0f, 1));
    monsters->addObject(addmonster(3301, 87.1f, 1));
    monsters->addObject(addmonster(3302, 92.9f, 1));
    monsters->addObject(addmonster(3302, 90.8f, 1));
    monsters->addObject(addmonster(3353, 95.1f, 1));
    monsters->addObject(addmonster(3301, 101.0f, 1));
    monsters->addObject(addmonster(3305, 101.2f, 1));
    monsters->addObject(addmonster(3301, 109.1f, 1));
    monsters->addObject(addmonster(3305, 113.2f, 1));
    monsters->addObject(addmonster(3302, 119.3f, 1));
    monsters->addObject(addmonster(3305, 119.9f, 1));
    monsters->addObject(addmonster(3301, 120.8f, 1));
    monsters->addObject(addmonster(3305, 122.9f, 1));
    monsters->addObject(addmonster(3305, 127.4f, 1));
    monsters->addObject(addmonster(3302, 132.2f, 1));
    monsters->addObject(addmonster(3301, 133.3f, 1));
    monsters->addObject(addmonster(3301, 138.3f, 1));
    monsters->addObject(addmonster(3302, 141.3f, 1));
    monsters->addObject(addmonster(3305, 146.0f, 1));
    // The largest backward step in this list, from 146.0 to 132.9.
    monsters->addObject(addmonster(3301, 132.9f, 1));
    monsters->addObject(addmonster(3305, 149.1f, 1));
    monsters->addObject(addmonster(3301, 169.5f, 1));
    monsters->addObject(addmonster(3305, 161.5f, 1));
    monsters->addObject(addmonster(3353, 173.1f, 1));
    monsters->addObject(addmonster(3305, 176.5f, 1));
    monsters->addObject(addmonster(3302, 179.6f, 1));
    monsters->addObject(addmonster(3353, 184.1f, 1));
    monsters->addObject(addmonster(3301, 190.7f, 1));
    monsters->addObject(addmonster(3305, 210.3f, 1));
    // The last entry holds 202.3 while the one before it holds 210.3. To find the highest value,
    // scan the whole list instead of taking its end.
    monsters->addObject(addmonster(3304, 202.3f, 1));
    setMonsterArray(monsters);
}
