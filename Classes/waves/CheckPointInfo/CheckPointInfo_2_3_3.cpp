// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_3_3.h"

// Assembles the longest of these plans, 60 monster entries, and leaves the boss list empty.
// create() is the entry point and yields either a fully filled, autoreleased object or null.
// Behind it, init() prepares the base class and the arrays, and initCheckPointInfo() supplies the
// rows from literals. The list is close to ascending in the second argument, with a few rows set
// back, and its second half from 137.0 on is strictly ascending.
CheckPointInfo_233* CheckPointInfo_233::create()
{
    auto* plan = new CheckPointInfo_233();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Registered with the pool only after init() has succeeded, so the failure branch above can
    // still delete the object directly.
    plan->autorelease();
    return plan;
}

CheckPointInfo_233::~CheckPointInfo_233()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_233::init()
{
    // Returning before the setters means a failed base setup leaves no arrays installed by this
    // class.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_233::initCheckPointInfo()
{
    // Rows are gathered in a local array, so the plan keeps showing the empty list from init()
    // until the last statement of this method.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2314, 0.2f, 1));
    monsters->addObject(addmonster(2305, 7.1f, 1));
    monsters->addObject(addmonster(2304, 9.0f, 1));
    // By value this is the second entry of the plan: 1.8 comes right after the opening 0.2, ahead
    // of the 7.1 and 9.0 rows listed before it.
    monsters->addObject(addmonster(2304, 1.8f, 1));
    monsters->addObject(addmonster(2305, 22.8f, 1));
    monsters->addObject(addmonster(2312, 21.5f, 1));
    monsters->addObject(addmonster(2304, 28.2f, 1));
    monsters->addObject(addmonster(2313, 29.0f, 1));
    monsters->addObject(addmonster(2315, 17.5f, 1));
    monsters->addObject(addmonster(2314, 31.5f, 1));
    monsters->addObject(addmonster(2304, 40.4f, 1));
    monsters->addObject(addmonster(2305, 40.9f, 1));
    monsters->addObject(addmonster(2304, 44.0f, 1));
    // First of four 2320 rows, at 45.0, 75.0, 115.0 and 165.0. The gaps widen by ten each time:
    // 30, 40, then 50.
    monsters->addObject(addmonster(2320, 45.0f, 1));
    monsters->addObject(addmonster(2312, 51.7f, 1));
    monsters->addObject(addmonster(2313, 58.7f, 1));
    monsters->addObject(addmonster(2304, 59.3f, 1));
    monsters->addObject(addmonster(2305, 61.9f, 1));
    monsters->addObject(addmonster(2314, 73.5f, 1));
    monsters->addObject(addmonster(2315, 73.2f, 1));
    monsters->addObject(addmonster(2320, 75.0f, 1));
    monsters->addObject(addmonster(2304, 77.5f, 1));
    monsters->addObject(addmonster(2305, 80.8f, 1));
    monsters->addObject(addmonster(2312, 85.2f, 1));
    monsters->addObject(addmonster(2304, 88.9f, 1));
    monsters->addObject(addmonster(2313, 95.9f, 1));
    monsters->addObject(addmonster(2304, 97.0f, 1));
    monsters->addObject(addmonster(2305, 99.1f, 1));
    monsters->addObject(addmonster(2314, 99.6f, 1));
    // The single 2311 row in this plan; removing it drops that first argument from the stage
    // altogether.
    monsters->addObject(addmonster(2311, 100.6f, 1));
    monsters->addObject(addmonster(2304, 110.1f, 1));
    monsters->addObject(addmonster(2320, 115.0f, 1));
    monsters->addObject(addmonster(2313, 123.3f, 1));
    // Steps back from 123.3 to 114.2, which puts it by value just before the 2320 row at 115.0.
    // After this row the second argument only rises, ending at 227.3.
    monsters->addObject(addmonster(2312, 114.2f, 1));
    monsters->addObject(addmonster(2304, 137.0f, 1));
    monsters->addObject(addmonster(2305, 139.5f, 1));
    monsters->addObject(addmonster(2304, 141.0f, 1));
    monsters->addObject(addmonster(2315, 145.0f, 1));
    monsters->addObject(addmonster(2305, 151.0f, 1));
    monsters->addObject(addmonster(2304, 151.6f, 1));
    monsters->addObject(addmonster(2313, 152.4f, 1));
    monsters->addObject(addmonster(2320, 165.0f, 1));
    monsters->addObject(addmonster(2314, 167.1f, 1));
    monsters->addObject(addmonster(2312, 169.7f, 1));
    monsters->addObject(addmonster(2304, 176.8f, 1));
    monsters->addObject(addmonster(2305, 185.0f, 1));
    monsters->addObject(addmonster(2304, 187.0f, 1));
    monsters->addObject(addmonster(2305, 187.5f, 1));
    monsters->addObject(addmonster(2304, 191.0f, 1));
    monsters->addObject(addmonster(2312, 196.3f, 1));
    monsters->addObject(addmonster(2315, 197.7f, 1));
    monsters->addObject(addmonster(2313, 200.6f, 1));
    monsters->addObject(addmonster(2314, 202.1f, 1));
    monsters->addObject(addmonster(2304, 205.1f, 1));
    monsters->addObject(addmonster(2305, 209.0f, 1));
    monsters->addObject(addmonster(2304, 213.7f, 1));
    monsters->addObject(addmonster(2313, 221.0f, 1));
    monsters->addObject(addmonster(2305, 223.8f, 1));
    monsters->addObject(addmonster(2304, 225.5f, 1));
    monsters->addObject(addmonster(2312, 227.3f, 1));
    setMonsterArray(monsters);
}
