// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_4_2.h"

// Supplies a stage plan with 52 monster entries and no boss entries. A caller uses create(), which
// pairs allocation with init() so that no half-built plan gets out. init() puts empty arrays in
// place and then relies on initCheckPointInfo() to install the real monster list. Nearly half of
// the rows, 25 of 52, use 22005 or 22004, and the second argument rises from 0.2 to 227.3 with
// three rows set back.
CheckPointInfo_242* CheckPointInfo_242::create()
{
    auto* plan = new CheckPointInfo_242();
    if (!plan->init()) {
        // The object was never given to the pool, so this branch is the sole place that can free
        // it.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_242::~CheckPointInfo_242()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_242::init()
{
    // Overriding init() replaces the base version, so it has to be called explicitly for the
    // inherited state to be set up.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_242::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22005, 0.2f, 1));
    monsters->addObject(addmonster(22012, 8.3f, 1));
    monsters->addObject(addmonster(22020, 10.3f, 1));
    monsters->addObject(addmonster(22015, 14.1f, 1));
    monsters->addObject(addmonster(22011, 26.9f, 1));
    monsters->addObject(addmonster(22005, 29.2f, 1));
    monsters->addObject(addmonster(22004, 32.8f, 1));
    monsters->addObject(addmonster(22013, 35.2f, 1));
    monsters->addObject(addmonster(22005, 37.9f, 1));
    monsters->addObject(addmonster(22004, 50.1f, 1));
    monsters->addObject(addmonster(22005, 51.8f, 1));
    monsters->addObject(addmonster(22014, 63.2f, 1));
    monsters->addObject(addmonster(22011, 66.1f, 1));
    monsters->addObject(addmonster(22012, 69.8f, 1));
    monsters->addObject(addmonster(22005, 70.2f, 1));
    monsters->addObject(addmonster(22013, 80.9f, 1));
    monsters->addObject(addmonster(22004, 85.6f, 1));
    monsters->addObject(addmonster(22005, 90.4f, 1));
    monsters->addObject(addmonster(22020, 98.1f, 1));
    monsters->addObject(addmonster(22015, 105.0f, 1));
    monsters->addObject(addmonster(22004, 113.0f, 1));
    monsters->addObject(addmonster(22011, 115.0f, 1));
    // The one 22019 row of the plan. Its 114.3 lies between the 113.0 and 115.0 rows, just ahead
    // of the row above it.
    monsters->addObject(addmonster(22019, 114.3f, 1));
    monsters->addObject(addmonster(22005, 123.0f, 1));
    monsters->addObject(addmonster(22004, 125.5f, 1));
    monsters->addObject(addmonster(22005, 128.5f, 1));
    monsters->addObject(addmonster(22012, 129.6f, 1));
    monsters->addObject(addmonster(22013, 132.8f, 1));
    monsters->addObject(addmonster(22014, 134.8f, 1));
    monsters->addObject(addmonster(22005, 142.3f, 1));
    monsters->addObject(addmonster(22011, 145.1f, 1));
    // Three rows fall within 0.7 of each other here: 149.3, 149.6 and 150.0, each with a different
    // first argument.
    monsters->addObject(addmonster(22004, 149.3f, 1));
    monsters->addObject(addmonster(22020, 149.6f, 1));
    monsters->addObject(addmonster(22005, 150.0f, 1));
    monsters->addObject(addmonster(22012, 152.1f, 1));
    monsters->addObject(addmonster(22005, 154.6f, 1));
    monsters->addObject(addmonster(22004, 157.8f, 1));
    monsters->addObject(addmonster(22013, 166.7f, 1));
    monsters->addObject(addmonster(22015, 171.2f, 1));
    monsters->addObject(addmonster(22005, 176.3f, 1));
    monsters->addObject(addmonster(22011, 190.8f, 1));
    monsters->addObject(addmonster(22020, 197.3f, 1));
    // This row and the 192.2 two rows below are both set back. By value the stretch reads 190.8,
    // 192.2, 193.1, 197.3, 204.5.
    monsters->addObject(addmonster(22005, 193.1f, 1));
    monsters->addObject(addmonster(22004, 204.5f, 1));
    monsters->addObject(addmonster(22004, 192.2f, 1));
    // After a gap of 10.3 from 204.5, the last seven rows follow closely, from 214.8 to 227.3.
    monsters->addObject(addmonster(22005, 214.8f, 1));
    monsters->addObject(addmonster(22013, 217.3f, 1));
    monsters->addObject(addmonster(22012, 218.1f, 1));
    monsters->addObject(addmonster(22011, 221.2f, 1));
    monsters->addObject(addmonster(22014, 222.9f, 1));
    monsters->addObject(addmonster(22005, 225.4f, 1));
    monsters->addObject(addmonster(22004, 227.3f, 1));
    setMonsterArray(monsters);
}
