// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_1_2.h"

// Builds a fixed plan of 65 monster entries with an empty boss list. Control runs from the factory
// through init() to initCheckPointInfo(), which collects the rows in a local array and hands it to
// the setter at the end. The rows are only roughly ascending in their float argument, and the
// highest value is not in the last row. Callers get either a fully filled, autoreleased plan or
// null, never a partly filled one.
CheckPointInfo_412* CheckPointInfo_412::create()
{
    auto* plan = new CheckPointInfo_412();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_412::~CheckPointInfo_412()
{
    // Reached on the failure path in create() as well as at the normal end of life, so it cannot
    // assume that init() got as far as setting the arrays.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_412::init()
{
    // Must succeed before the setters below are used on this object; a false result makes create()
    // delete it.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Nothing later in this class replaces this array, so the plan reports an empty boss list
    // instead of an unset one.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_412::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4201, 0.2f, 1));
    monsters->addObject(addmonster(4201, 10.6f, 1));
    monsters->addObject(addmonster(4202, 11.6f, 1));
    // 8.1 comes after 11.6 here, although it lies between 0.2 and 10.6. Code that walks the list
    // must compare values and not rely on position.
    monsters->addObject(addmonster(4205, 8.1f, 1));
    monsters->addObject(addmonster(4207, 14.1f, 1));
    monsters->addObject(addmonster(4205, 21.8f, 1));
    monsters->addObject(addmonster(4205, 27.0f, 1));
    monsters->addObject(addmonster(4202, 30.1f, 1));
    monsters->addObject(addmonster(4201, 38.7f, 1));
    monsters->addObject(addmonster(4205, 42.2f, 1));
    monsters->addObject(addmonster(4205, 49.0f, 1));
    monsters->addObject(addmonster(4202, 56.1f, 1));
    monsters->addObject(addmonster(4201, 51.2f, 1));
    monsters->addObject(addmonster(4207, 57.1f, 1));
    monsters->addObject(addmonster(4205, 61.2f, 1));
    monsters->addObject(addmonster(4205, 66.0f, 1));
    monsters->addObject(addmonster(4205, 72.2f, 1));
    monsters->addObject(addmonster(4201, 73.9f, 1));
    monsters->addObject(addmonster(4202, 77.1f, 1));
    monsters->addObject(addmonster(4205, 88.6f, 1));
    monsters->addObject(addmonster(4204, 91.6f, 1));
    monsters->addObject(addmonster(4205, 93.3f, 1));
    monsters->addObject(addmonster(4207, 95.7f, 1));
    monsters->addObject(addmonster(4202, 104.3f, 1));
    monsters->addObject(addmonster(4205, 105.3f, 1));
    // 99.6 follows 105.3; by value it belongs between 95.7 and 104.3.
    monsters->addObject(addmonster(4254, 99.6f, 1));
    monsters->addObject(addmonster(4205, 109.0f, 1));
    monsters->addObject(addmonster(4201, 115.1f, 1));
    monsters->addObject(addmonster(4205, 117.5f, 1));
    monsters->addObject(addmonster(4207, 120.5f, 1));
    monsters->addObject(addmonster(4202, 126.2f, 1));
    monsters->addObject(addmonster(4254, 131.0f, 1));
    monsters->addObject(addmonster(4205, 134.2f, 1));
    monsters->addObject(addmonster(4205, 135.5f, 1));
    monsters->addObject(addmonster(4201, 139.2f, 1));
    monsters->addObject(addmonster(4205, 142.3f, 1));
    monsters->addObject(addmonster(4202, 144.1f, 1));
    monsters->addObject(addmonster(4205, 146.8f, 1));
    monsters->addObject(addmonster(4201, 154.0f, 1));
    monsters->addObject(addmonster(4205, 158.9f, 1));
    monsters->addObject(addmonster(4207, 160.9f, 1));
    monsters->addObject(addmonster(4202, 164.5f, 1));
    monsters->addObject(addmonster(4204, 167.8f, 1));
    monsters->addObject(addmonster(4205, 177.6f, 1));
    monsters->addObject(addmonster(4205, 179.5f, 1));
    monsters->addObject(addmonster(4201, 180.6f, 1));
    monsters->addObject(addmonster(4205, 182.2f, 1));
    monsters->addObject(addmonster(4202, 187.7f, 1));
    monsters->addObject(addmonster(4207, 188.9f, 1));
    monsters->addObject(addmonster(4205, 196.3f, 1));
    monsters->addObject(addmonster(4201, 198.0f, 1));
    monsters->addObject(addmonster(4205, 199.2f, 1));
    monsters->addObject(addmonster(4202, 209.6f, 1));
    monsters->addObject(addmonster(4205, 211.4f, 1));
    monsters->addObject(addmonster(4201, 220.2f, 1));
    monsters->addObject(addmonster(4205, 222.5f, 1));
    monsters->addObject(addmonster(4207, 226.9f, 1));
    monsters->addObject(addmonster(4205, 236.2f, 1));
    monsters->addObject(addmonster(4207, 241.9f, 1));
    // Shares 241.9 with the row above but has a different id, so the float cannot serve as a
    // unique key for a row.
    monsters->addObject(addmonster(4254, 241.9f, 1));
    monsters->addObject(addmonster(4205, 254.7f, 1));
    monsters->addObject(addmonster(4201, 249.5f, 1));
    monsters->addObject(addmonster(4205, 257.0f, 1));
    monsters->addObject(addmonster(4204, 259.1f, 1));
    // The final row holds 247.3, while the largest value, 259.1, sits one row earlier. Taking the
    // last element as the end of the plan would give a figure 11.8 too low.
    monsters->addObject(addmonster(4202, 247.3f, 1));
    setMonsterArray(monsters);
}
