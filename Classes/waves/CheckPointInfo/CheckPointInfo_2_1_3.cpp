// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_1_3.h"

// Carries a wave plan of 41 monster entries, leaving the boss list empty. create() either returns
// a plan that has been through init() or deletes it and returns nullptr. Within init(), the base
// class goes first, then two empty lists, then initCheckPointInfo(), which builds the monster list
// and swaps it in. The finished plan is autoreleased, so a caller that stores it has to retain it.
CheckPointInfo_213* CheckPointInfo_213::create()
{
    auto* plan = new CheckPointInfo_213();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears the boss list as well, since init() gives the object an array for it even though no boss
// is added.
CheckPointInfo_213::~CheckPointInfo_213()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_213::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_213::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2312, 0.2f, 1));
    monsters->addObject(addmonster(2304, 1.2f, 1));
    monsters->addObject(addmonster(2311, 12.6f, 1));
    // Value 3.4 stands after 12.6, so the list is out of order from its fourth entry on.
    monsters->addObject(addmonster(2320, 3.4f, 1));
    monsters->addObject(addmonster(2312, 13.7f, 1));
    monsters->addObject(addmonster(2315, 16.9f, 1));
    monsters->addObject(addmonster(2314, 20.8f, 1));
    monsters->addObject(addmonster(2311, 25.8f, 1));
    monsters->addObject(addmonster(2319, 23.2f, 1));
    monsters->addObject(addmonster(2315, 32.8f, 1));
    monsters->addObject(addmonster(2314, 43.8f, 1));
    monsters->addObject(addmonster(2320, 50.2f, 1));
    monsters->addObject(addmonster(2311, 58.7f, 1));
    monsters->addObject(addmonster(2312, 62.8f, 1));
    monsters->addObject(addmonster(2304, 64.2f, 1));
    monsters->addObject(addmonster(2315, 69.6f, 1));
    monsters->addObject(addmonster(2313, 75.0f, 1));
    monsters->addObject(addmonster(2304, 82.5f, 1));
    monsters->addObject(addmonster(2311, 84.1f, 1));
    monsters->addObject(addmonster(2319, 93.2f, 1));
    monsters->addObject(addmonster(2320, 89.1f, 1));
    monsters->addObject(addmonster(2315, 101.3f, 1));
    monsters->addObject(addmonster(2311, 96.7f, 1));
    monsters->addObject(addmonster(2305, 108.9f, 1));
    monsters->addObject(addmonster(2312, 102.6f, 1));
    monsters->addObject(addmonster(2314, 109.4f, 1));
    monsters->addObject(addmonster(2315, 111.7f, 1));
    monsters->addObject(addmonster(2312, 113.7f, 1));
    monsters->addObject(addmonster(2311, 114.7f, 1));
    monsters->addObject(addmonster(2320, 115.9f, 1));
    monsters->addObject(addmonster(2304, 121.2f, 1));
    monsters->addObject(addmonster(2320, 124.1f, 1));
    monsters->addObject(addmonster(2319, 133.1f, 1));
    monsters->addObject(addmonster(2314, 145.8f, 1));
    monsters->addObject(addmonster(2315, 147.7f, 1));
    monsters->addObject(addmonster(2313, 151.9f, 1));
    monsters->addObject(addmonster(2304, 158.7f, 1));
    // Goes back to 138.2 after 158.7; the list then rises to 165.7 and 187.3 before dropping
    // again.
    monsters->addObject(addmonster(2304, 138.2f, 1));
    monsters->addObject(addmonster(2312, 165.7f, 1));
    monsters->addObject(addmonster(2311, 187.3f, 1));
    // Ends the list on 156.7, although the highest value, 187.3, is one entry earlier. Finding the
    // plan's upper limit takes a scan of all entries.
    monsters->addObject(addmonster(2311, 156.7f, 1));
    setMonsterArray(monsters);
}
