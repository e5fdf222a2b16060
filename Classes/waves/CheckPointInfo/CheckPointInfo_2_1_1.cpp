// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_1_1.h"

// Sets up a small wave plan of 19 monster entries with an empty boss list. create() calls init(),
// which installs two empty lists before initCheckPointInfo() replaces the monster one. The caller
// receives an autoreleased plan, or nullptr when init() fails.
CheckPointInfo_211* CheckPointInfo_211::create()
{
    auto* plan = new CheckPointInfo_211();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_211::~CheckPointInfo_211()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_211::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No later step replaces this array, so the plan ends up with a boss list that exists but has
    // no entries.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_211::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2111, 0.2f, 1));
    monsters->addObject(addmonster(2111, 2.2f, 1));
    monsters->addObject(addmonster(2112, 9.2f, 1));
    monsters->addObject(addmonster(2104, 19.6f, 1));
    monsters->addObject(addmonster(2104, 25.3f, 1));
    // Comes after 25.3 although its value is 23.0; likewise 48.3 and 51.2 follow 54.3 below, so
    // list order and value order differ.
    monsters->addObject(addmonster(2111, 23.0f, 1));
    monsters->addObject(addmonster(2115, 28.3f, 1));
    monsters->addObject(addmonster(2112, 30.3f, 1));
    monsters->addObject(addmonster(2104, 46.6f, 1));
    monsters->addObject(addmonster(2104, 54.3f, 1));
    monsters->addObject(addmonster(2115, 48.3f, 1));
    monsters->addObject(addmonster(2111, 51.2f, 1));
    monsters->addObject(addmonster(2111, 61.2f, 1));
    monsters->addObject(addmonster(2115, 65.4f, 1));
    monsters->addObject(addmonster(2113, 62.5f, 1));
    monsters->addObject(addmonster(2104, 69.6f, 1));
    monsters->addObject(addmonster(2104, 75.6f, 1));
    monsters->addObject(addmonster(2111, 84.2f, 1));
    monsters->addObject(addmonster(2115, 88.8f, 1));
    setMonsterArray(monsters);
}
