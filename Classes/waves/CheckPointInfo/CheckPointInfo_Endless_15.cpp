// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_15.h"

// Supplies a 23-entry monster list and an empty boss array. init() needs the base class to succeed
// first, then installs empty arrays and lets initCheckPointInfo() replace the monster one;
// create() turns a false result into null and otherwise returns an autoreleased plan.
CheckPointInfo_Endless_15* CheckPointInfo_Endless_15::create()
{
    auto* plan = new CheckPointInfo_Endless_15();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_15::~CheckPointInfo_Endless_15()
{
    // Also runs when create() deletes a plan after a failed init(), in which case this class may
    // not have set either array yet.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_15::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_15::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90602, 2.0f, 1));
    monsters->addObject(addmonster(90607, 5.5f, 1));
    monsters->addObject(addmonster(90101, 12.0f, 1));
    monsters->addObject(addmonster(90604, 15.0f, 1));
    monsters->addObject(addmonster(90602, 17.0f, 1));
    monsters->addObject(addmonster(90606, 21.0f, 1));
    monsters->addObject(addmonster(90105, 27.0f, 1));
    monsters->addObject(addmonster(90607, 32.0f, 1));
    monsters->addObject(addmonster(90603, 33.0f, 1));
    monsters->addObject(addmonster(90653, 40.0f, 1));
    // 37.0 comes after 40.0 and, further down, 59.0 comes after 63.0, so the rows are not sorted
    // by their second argument; the largest value, 89.0, is still last.
    monsters->addObject(addmonster(90602, 37.0f, 1));
    monsters->addObject(addmonster(90608, 44.0f, 1));
    monsters->addObject(addmonster(90604, 47.0f, 1));
    monsters->addObject(addmonster(90606, 50.0f, 1));
    monsters->addObject(addmonster(90607, 53.0f, 1));
    monsters->addObject(addmonster(90602, 56.0f, 1));
    monsters->addObject(addmonster(90654, 63.0f, 1));
    monsters->addObject(addmonster(90604, 59.0f, 1));
    monsters->addObject(addmonster(90606, 67.0f, 1));
    monsters->addObject(addmonster(90653, 72.0f, 1));
    monsters->addObject(addmonster(90607, 78.0f, 1));
    monsters->addObject(addmonster(90608, 84.0f, 1));
    monsters->addObject(addmonster(90602, 89.0f, 1));
    setMonsterArray(monsters);
}
