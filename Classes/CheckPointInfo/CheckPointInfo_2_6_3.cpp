// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_6_3.h"

// Defines a fixed plan of 49 monster entries in the least sorted list of the group: its second
// argument steps back seven times. create() runs init(), which needs the base init to succeed,
// sets up both arrays and then calls initCheckPointInfo() to store the filled monster list. The
// boss list stays empty. Callers get an autoreleased object to retain, or null.
CheckPointInfo_263* CheckPointInfo_263::create()
{
    auto* plan = new CheckPointInfo_263();
    if (!plan->init()) {
        // Cleans up before returning null, so a failed init() does not leak the object.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_263::~CheckPointInfo_263()
{
    // Drops this object's hold on the monster array; the boss array goes through its setter.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_263::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_263::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23015, 0.2f, 1));
    monsters->addObject(addmonster(23011, 9.3f, 1));
    monsters->addObject(addmonster(23004, 14.3f, 1));
    monsters->addObject(addmonster(23005, 18.4f, 1));
    monsters->addObject(addmonster(23012, 20.6f, 1));
    monsters->addObject(addmonster(23013, 26.8f, 1));
    monsters->addObject(addmonster(23014, 41.6f, 1));
    // The 23020 block begins below the 41.6 before it. Its gaps shrink: 32.6, 65.6, 95.6 and 115.6
    // are 33, 30 and 20 apart.
    monsters->addObject(addmonster(23020, 32.6f, 1));
    monsters->addObject(addmonster(23020, 65.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 115.6f, 1));
    // 5.6 is the second smallest value in the plan but the twelfth entry, so code that needs
    // numeric order has to sort first.
    monsters->addObject(addmonster(23019, 5.6f, 1));
    monsters->addObject(addmonster(23019, 55.6f, 1));
    // Shares 95.6 with a 23020 entry above, the only tie in this plan.
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 135.6f, 1));
    // The main run continues from the 41.6 before the block, with local reversals: 44.0 after 48.4
    // and 50.4 after 59.9.
    monsters->addObject(addmonster(23011, 48.4f, 1));
    monsters->addObject(addmonster(23005, 44.0f, 1));
    monsters->addObject(addmonster(23004, 59.9f, 1));
    monsters->addObject(addmonster(23012, 50.4f, 1));
    monsters->addObject(addmonster(23012, 61.5f, 1));
    monsters->addObject(addmonster(23005, 70.8f, 1));
    monsters->addObject(addmonster(23013, 76.9f, 1));
    monsters->addObject(addmonster(23011, 81.0f, 1));
    monsters->addObject(addmonster(23005, 90.2f, 1));
    monsters->addObject(addmonster(23004, 93.0f, 1));
    // Nine entries in a row cover 101.2 to 119.5, and the 23020 at 115.6 falls among them, which
    // makes this the busiest span.
    monsters->addObject(addmonster(23012, 101.2f, 1));
    monsters->addObject(addmonster(23014, 103.8f, 1));
    monsters->addObject(addmonster(23005, 105.6f, 1));
    monsters->addObject(addmonster(23013, 108.5f, 1));
    monsters->addObject(addmonster(23012, 111.3f, 1));
    monsters->addObject(addmonster(23011, 113.6f, 1));
    monsters->addObject(addmonster(23015, 116.5f, 1));
    monsters->addObject(addmonster(23004, 118.2f, 1));
    monsters->addObject(addmonster(23005, 119.5f, 1));
    monsters->addObject(addmonster(23012, 125.4f, 1));
    monsters->addObject(addmonster(23013, 128.9f, 1));
    monsters->addObject(addmonster(23005, 130.2f, 1));
    monsters->addObject(addmonster(23011, 132.2f, 1));
    monsters->addObject(addmonster(23004, 140.3f, 1));
    monsters->addObject(addmonster(23012, 146.9f, 1));
    monsters->addObject(addmonster(23014, 148.8f, 1));
    monsters->addObject(addmonster(23011, 163.2f, 1));
    // 151.3 follows 163.2, and 173.5 follows 179.1 below; the list then ends on its maximum,
    // 190.0.
    monsters->addObject(addmonster(23005, 151.3f, 1));
    monsters->addObject(addmonster(23012, 166.4f, 1));
    monsters->addObject(addmonster(23013, 167.8f, 1));
    monsters->addObject(addmonster(23004, 179.1f, 1));
    monsters->addObject(addmonster(23005, 173.5f, 1));
    monsters->addObject(addmonster(23005, 187.5f, 1));
    monsters->addObject(addmonster(23012, 190.0f, 1));
    setMonsterArray(monsters);
}
