// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_4_1.h"

CheckPointInfo_141* CheckPointInfo_141::create()
{
    auto* plan = new CheckPointInfo_141();
    // The base class can refuse to initialise; the plan is then deleted directly, as it is not yet
    // in the autorelease pool.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_141::~CheckPointInfo_141()
{
    // The monster array is dropped through its smart pointer, the boss array by setting null.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_141::init()
{
    if (!GameWaveInfo::init()) return false;
    // Empty only until initCheckPointInfo puts the filled array in its place; the boss array gets
    // no entries in this plan.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_141::initCheckPointInfo()
{
    // Collects 34 entries in a local array, which becomes the plan's monster array only at the
    // end. The second argument runs from 0.2 to 77.8, but the entries are not sorted by it.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1106, 0.2f, 1));
    monsters->addObject(addmonster(1107, 1.1f, 1));
    monsters->addObject(addmonster(1105, 2.2f, 1));
    monsters->addObject(addmonster(1106, 4.7f, 1));
    monsters->addObject(addmonster(1104, 5.9f, 1));
    // Out of order: 12.1 stands before 9.1, so an entry's place in the array does not tell its
    // rank by this value.
    monsters->addObject(addmonster(1105, 12.1f, 1));
    monsters->addObject(addmonster(1107, 9.1f, 1));
    monsters->addObject(addmonster(1106, 14.4f, 1));
    monsters->addObject(addmonster(1107, 21.2f, 1));
    monsters->addObject(addmonster(1105, 25.8f, 1));
    monsters->addObject(addmonster(1104, 24.6f, 1));
    monsters->addObject(addmonster(1106, 28.2f, 1));
    monsters->addObject(addmonster(1107, 30.3f, 1));
    // 65.0 stands between 30.3 and 33.3, another entry out of order.
    monsters->addObject(addmonster(1107, 65.0f, 1));
    monsters->addObject(addmonster(1105, 33.3f, 1));
    monsters->addObject(addmonster(1106, 35.6f, 1));
    monsters->addObject(addmonster(1107, 37.1f, 1));
    monsters->addObject(addmonster(1104, 38.9f, 1));
    monsters->addObject(addmonster(1106, 41.8f, 1));
    monsters->addObject(addmonster(1103, 42.3f, 1));
    monsters->addObject(addmonster(1107, 47.6f, 1));
    monsters->addObject(addmonster(1106, 53.6f, 1));
    monsters->addObject(addmonster(1105, 49.9f, 1));
    monsters->addObject(addmonster(1105, 39.5f, 1));
    monsters->addObject(addmonster(1106, 60.3f, 1));
    monsters->addObject(addmonster(1105, 63.6f, 1));
    monsters->addObject(addmonster(1104, 64.5f, 1));
    monsters->addObject(addmonster(1107, 57.7f, 1));
    monsters->addObject(addmonster(1106, 66.2f, 1));
    monsters->addObject(addmonster(1105, 70.4f, 1));
    monsters->addObject(addmonster(1104, 73.8f, 1));
    monsters->addObject(addmonster(1107, 71.5f, 1));
    monsters->addObject(addmonster(1106, 75.2f, 1));
    monsters->addObject(addmonster(1105, 77.8f, 1));
    // The local array is autoreleased, so the plan keeps it only through this call, which also
    // replaces the empty one from init.
    setMonsterArray(monsters);
}
