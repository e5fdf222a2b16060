// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_2_1.h"

// Creates a wave plan of 33 monster entries with second arguments from 0.2 to 233.2, and no boss
// entries. create drives the whole set-up through init, so no further call is needed to load the
// entries. The base class init has to succeed before the lists are made. The caller receives an
// autoreleased plan, or null on failure.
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

// Lets go of both lists, the monster list directly through its member and the boss list by passing
// null to its setter.
CheckPointInfo_221::~CheckPointInfo_221()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_221::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The second argument drops five times going down the list. The largest step back is from 151.1 to
// 120.3, whose place by value is between 107.1 and 130.9. Position therefore says nothing certain
// about which entry has the next higher value.
void CheckPointInfo_221::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2112, 0.2f, 1));
    monsters->addObject(addmonster(2115, 5.6f, 1));
    monsters->addObject(addmonster(2104, 17.8f, 1));
    monsters->addObject(addmonster(2113, 28.9f, 1));
    monsters->addObject(addmonster(2112, 33.1f, 1));
    monsters->addObject(addmonster(2111, 42.1f, 1));
    monsters->addObject(addmonster(2104, 48.3f, 1));
    monsters->addObject(addmonster(2105, 52.2f, 1));
    monsters->addObject(addmonster(2104, 56.8f, 1));
    monsters->addObject(addmonster(2113, 68.3f, 1));
    monsters->addObject(addmonster(2112, 79.2f, 1));
    monsters->addObject(addmonster(2104, 87.5f, 1));
    monsters->addObject(addmonster(2104, 105.5f, 1));
    monsters->addObject(addmonster(2111, 96.2f, 1));
    monsters->addObject(addmonster(2105, 107.1f, 1));
    monsters->addObject(addmonster(2113, 130.9f, 1));
    monsters->addObject(addmonster(2104, 139.9f, 1));
    monsters->addObject(addmonster(2111, 143.4f, 1));
    monsters->addObject(addmonster(2115, 160.9f, 1));
    monsters->addObject(addmonster(2112, 151.1f, 1));
    monsters->addObject(addmonster(2112, 120.3f, 1));
    monsters->addObject(addmonster(2105, 170.8f, 1));
    monsters->addObject(addmonster(2104, 165.4f, 1));
    monsters->addObject(addmonster(2111, 180.7f, 1));
    monsters->addObject(addmonster(2104, 195.5f, 1));
    monsters->addObject(addmonster(2113, 176.3f, 1));
    monsters->addObject(addmonster(2112, 196.7f, 1));
    monsters->addObject(addmonster(2104, 200.7f, 1));
    monsters->addObject(addmonster(2113, 204.7f, 1));
    monsters->addObject(addmonster(2105, 209.3f, 1));
    monsters->addObject(addmonster(2104, 214.1f, 1));
    monsters->addObject(addmonster(2112, 217.8f, 1));
    monsters->addObject(addmonster(2111, 233.2f, 1));
    setMonsterArray(monsters);
}
