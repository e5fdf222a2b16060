// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_3_1.h"

// Sets up a short stage plan of 31 monster entries with no bosses. create() returns an
// autoreleased object only after init() has run the base setup, installed both arrays and had
// initCheckPointInfo() fill in the monster list. Six different first arguments are used, and 2115
// appears just once, as the opening row.
CheckPointInfo_231* CheckPointInfo_231::create()
{
    auto* plan = new CheckPointInfo_231();
    if (!plan->init()) {
        // The destructor runs on this path although init() stopped before either array was set
        // here, so it has to cope with a partly prepared object.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_231::~CheckPointInfo_231()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_231::init()
{
    if (!GameWaveInfo::init()) return false;
    // Gives the object a valid empty list until initCheckPointInfo() replaces it.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_231::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2115, 0.2f, 1));
    monsters->addObject(addmonster(2113, 17.6f, 1));
    monsters->addObject(addmonster(2112, 22.8f, 1));
    monsters->addObject(addmonster(2104, 24.0f, 1));
    monsters->addObject(addmonster(2104, 10.8f, 1));
    monsters->addObject(addmonster(2104, 40.2f, 1));
    monsters->addObject(addmonster(2111, 29.6f, 1));
    monsters->addObject(addmonster(2112, 41.3f, 1));
    // Seven entries crowd into the span from 48.1 to 53.2: this row, the five after it, and the
    // 2113 row at 53.2 placed further down. Changing one value here shifts the densest part of the
    // plan.
    monsters->addObject(addmonster(2105, 49.4f, 1));
    monsters->addObject(addmonster(2113, 48.1f, 1));
    monsters->addObject(addmonster(2104, 50.3f, 1));
    monsters->addObject(addmonster(2104, 51.3f, 1));
    monsters->addObject(addmonster(2111, 50.6f, 1));
    monsters->addObject(addmonster(2112, 51.7f, 1));
    monsters->addObject(addmonster(2104, 60.2f, 1));
    monsters->addObject(addmonster(2111, 73.9f, 1));
    monsters->addObject(addmonster(2104, 78.6f, 1));
    monsters->addObject(addmonster(2112, 79.1f, 1));
    monsters->addObject(addmonster(2113, 53.2f, 1));
    monsters->addObject(addmonster(2105, 84.2f, 1));
    monsters->addObject(addmonster(2113, 94.0f, 1));
    monsters->addObject(addmonster(2104, 102.9f, 1));
    monsters->addObject(addmonster(2111, 114.1f, 1));
    monsters->addObject(addmonster(2112, 109.8f, 1));
    monsters->addObject(addmonster(2104, 127.7f, 1));
    monsters->addObject(addmonster(2113, 133.0f, 1));
    monsters->addObject(addmonster(2112, 146.3f, 1));
    monsters->addObject(addmonster(2111, 147.7f, 1));
    monsters->addObject(addmonster(2105, 149.5f, 1));
    monsters->addObject(addmonster(2104, 151.3f, 1));
    // The list ends on 120.3, while its highest value is 151.3 in the row above, so the last row
    // does not mark the end of the range.
    monsters->addObject(addmonster(2104, 120.3f, 1));
    setMonsterArray(monsters);
}
