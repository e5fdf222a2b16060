// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_4_1.h"

// Sets up a plan of 34 monster rows and an empty boss array. create() calls init(), which prepares
// the base class and the arrays and ends with initCheckPointInfo(), where the filled list takes
// the place of the empty one. The class adds no data members, so what it stores lives in the base.
// Callers get an autoreleased plan, or nullptr if the base init fails.
CheckPointInfo_141* CheckPointInfo_141::create()
{
    auto* plan = new CheckPointInfo_141();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_141::~CheckPointInfo_141()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_141::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_141::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1105, 0.2f, 1));
    monsters->addObject(addmonster(1106, 1.8f, 1));
    monsters->addObject(addmonster(1104, 7.3f, 1));
    monsters->addObject(addmonster(1105, 11.3f, 1));
    monsters->addObject(addmonster(1106, 13.1f, 1));
    // The one row with id 1103; the others use 1104 to 1107. Its 15.1 also stands ahead of the
    // 14.4 row.
    monsters->addObject(addmonster(1103, 15.1f, 1));
    monsters->addObject(addmonster(1107, 14.4f, 1));
    monsters->addObject(addmonster(1106, 19.9f, 1));
    monsters->addObject(addmonster(1107, 20.3f, 1));
    monsters->addObject(addmonster(1104, 23.5f, 1));
    monsters->addObject(addmonster(1105, 21.9f, 1));
    monsters->addObject(addmonster(1106, 26.1f, 1));
    monsters->addObject(addmonster(1107, 27.2f, 1));
    monsters->addObject(addmonster(1105, 30.3f, 1));
    // Far ahead of its neighbours at 30.3 and 33.3: by value this row falls between 61.8 and 65.5
    // further down.
    monsters->addObject(addmonster(1107, 65.0f, 1));
    monsters->addObject(addmonster(1106, 33.3f, 1));
    monsters->addObject(addmonster(1107, 37.6f, 1));
    monsters->addObject(addmonster(1105, 40.3f, 1));
    monsters->addObject(addmonster(1106, 42.2f, 1));
    monsters->addObject(addmonster(1107, 42.7f, 1));
    monsters->addObject(addmonster(1105, 43.1f, 1));
    // Three rows in falling order, 50.7, 46.2 and 41.6. The last of them even lies below the 42.2
    // row added earlier.
    monsters->addObject(addmonster(1104, 50.7f, 1));
    monsters->addObject(addmonster(1106, 46.2f, 1));
    monsters->addObject(addmonster(1104, 41.6f, 1));
    monsters->addObject(addmonster(1105, 59.2f, 1));
    monsters->addObject(addmonster(1106, 60.4f, 1));
    monsters->addObject(addmonster(1105, 61.8f, 1));
    monsters->addObject(addmonster(1107, 58.3f, 1));
    monsters->addObject(addmonster(1106, 65.5f, 1));
    monsters->addObject(addmonster(1104, 66.6f, 1));
    monsters->addObject(addmonster(1107, 67.8f, 1));
    monsters->addObject(addmonster(1106, 72.1f, 1));
    monsters->addObject(addmonster(1105, 73.4f, 1));
    monsters->addObject(addmonster(1107, 77.8f, 1));
    setMonsterArray(monsters);
}
