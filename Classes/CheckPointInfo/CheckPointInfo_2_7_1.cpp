// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_7_1.h"

// Builds a fixed plan of 51 monster entries for one stage and hands it out as an autoreleased
// object. create() allocates the plan and calls init(), which runs the base setup, gives both
// arrays an empty list and then calls initCheckPointInfo() to put the filled monster list in
// place. No boss entries are added, so the boss array stays empty. A plan whose init() fails never
// reaches the caller, who gets nullptr instead.
CheckPointInfo_271* CheckPointInfo_271::create()
{
    auto* plan = new CheckPointInfo_271();
    if (!plan->init()) {
        // The plan is not in the autorelease pool yet, so a direct delete is the right way to free
        // it here.
        delete plan;
        return nullptr;
    }
    // From here the pool owns the reference, so a caller that keeps the plan past the pool's next
    // drain must retain it.
    plan->autorelease();
    return plan;
}

// Also runs when init() failed in the base class, so it must cope with arrays that were never
// assigned.
CheckPointInfo_271::~CheckPointInfo_271()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_271::init()
{
    if (!GameWaveInfo::init()) return false;
    // Empty arrays go in before the fill; set afterwards, they would overwrite the finished list.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_271::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2108, 0.2f, 1));
    monsters->addObject(addmonster(2104, 4.5f, 1));
    monsters->addObject(addmonster(2115, 9.3f, 1));
    monsters->addObject(addmonster(2116, 13.5f, 1));
    monsters->addObject(addmonster(2104, 14.5f, 1));
    monsters->addObject(addmonster(2111, 17.1f, 1));
    monsters->addObject(addmonster(2119, 23.5f, 1));
    monsters->addObject(addmonster(2117, 33.5f, 1));
    monsters->addObject(addmonster(2104, 36.0f, 1));
    monsters->addObject(addmonster(2108, 39.1f, 1));
    monsters->addObject(addmonster(2104, 43.1f, 1));
    monsters->addObject(addmonster(2116, 54.1f, 1));
    monsters->addObject(addmonster(2118, 60.0f, 1));
    monsters->addObject(addmonster(2104, 66.6f, 1));
    monsters->addObject(addmonster(2104, 70.6f, 1));
    monsters->addObject(addmonster(2115, 76.3f, 1));
    monsters->addObject(addmonster(2116, 81.2f, 1));
    monsters->addObject(addmonster(2104, 83.0f, 1));
    monsters->addObject(addmonster(2117, 83.0f, 1));
    monsters->addObject(addmonster(2108, 84.2f, 1));
    monsters->addObject(addmonster(2104, 86.1f, 1));
    monsters->addObject(addmonster(2119, 88.6f, 1));
    monsters->addObject(addmonster(2111, 95.0f, 1));
    monsters->addObject(addmonster(2118, 103.3f, 1));
    monsters->addObject(addmonster(2116, 106.6f, 1));
    monsters->addObject(addmonster(2104, 110.3f, 1));
    monsters->addObject(addmonster(2104, 115.8f, 1));
    monsters->addObject(addmonster(2108, 117.5f, 1));
    monsters->addObject(addmonster(2115, 124.3f, 1));
    monsters->addObject(addmonster(2104, 128.9f, 1));
    monsters->addObject(addmonster(2116, 129.5f, 1));
    monsters->addObject(addmonster(2104, 132.3f, 1));
    monsters->addObject(addmonster(2119, 133.7f, 1));
    monsters->addObject(addmonster(2104, 139.6f, 1));
    monsters->addObject(addmonster(2116, 153.9f, 1));
    // Entries need not rise in their second argument: 151.4 follows 153.9 here, and 150.4 and
    // 130.6 come later still.
    monsters->addObject(addmonster(2118, 151.4f, 1));
    monsters->addObject(addmonster(2104, 156.3f, 1));
    monsters->addObject(addmonster(2115, 157.5f, 1));
    monsters->addObject(addmonster(2108, 150.4f, 1));
    monsters->addObject(addmonster(2104, 162.4f, 1));
    monsters->addObject(addmonster(2111, 167.1f, 1));
    monsters->addObject(addmonster(2117, 130.6f, 1));
    monsters->addObject(addmonster(2116, 174.8f, 1));
    monsters->addObject(addmonster(2117, 181.3f, 1));
    monsters->addObject(addmonster(2104, 183.1f, 1));
    monsters->addObject(addmonster(2108, 186.0f, 1));
    monsters->addObject(addmonster(2104, 189.5f, 1));
    monsters->addObject(addmonster(2119, 195.6f, 1));
    monsters->addObject(addmonster(2116, 197.8f, 1));
    monsters->addObject(addmonster(2104, 198.7f, 1));
    monsters->addObject(addmonster(2118, 199.8f, 1));
    // Swaps the filled list in for the empty one from init(); without this call the entries would
    // be lost.
    setMonsterArray(monsters);
}
