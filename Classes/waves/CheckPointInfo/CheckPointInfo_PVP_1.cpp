// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/online.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_PVP_1.h"

// Creates a plan of 23 monster entries and an empty boss array. init() prepares the arrays and
// initCheckPointInfo() replaces the monster one with the filled list; create() returns null if
// that setup fails.
CheckPointInfo_PVP_1* CheckPointInfo_PVP_1::create()
{
    auto* plan = new CheckPointInfo_PVP_1();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_PVP_1::~CheckPointInfo_PVP_1()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_PVP_1::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_PVP_1::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // Row for row this is the CheckPointInfo_Endless_14 list with 10000 taken off the id and 10.0
    // added to the second argument: 90602 at 2.0 there is 80602 at 12.0 here. The two lists are
    // separate data, so a change to one does not reach the other.
    monsters->addObject(addmonster(80602, 12.0f, 1));
    monsters->addObject(addmonster(80601, 15.5f, 1));
    monsters->addObject(addmonster(80654, 22.0f, 1));
    monsters->addObject(addmonster(80608, 25.0f, 1));
    monsters->addObject(addmonster(80604, 27.0f, 1));
    monsters->addObject(addmonster(80603, 31.0f, 1));
    monsters->addObject(addmonster(80602, 42.0f, 1));
    monsters->addObject(addmonster(80605, 43.0f, 1));
    monsters->addObject(addmonster(80607, 50.0f, 1));
    // As in that list, some rows step back: 47.0 follows 50.0 here, 69.0 follows 74.0 and 99.0
    // follows 104.0.
    monsters->addObject(addmonster(80602, 47.0f, 1));
    monsters->addObject(addmonster(80653, 57.0f, 1));
    monsters->addObject(addmonster(80608, 60.0f, 1));
    monsters->addObject(addmonster(80606, 60.0f, 1));
    monsters->addObject(addmonster(80601, 74.0f, 1));
    monsters->addObject(addmonster(80602, 69.0f, 1));
    monsters->addObject(addmonster(80605, 77.0f, 1));
    monsters->addObject(addmonster(80653, 87.0f, 1));
    monsters->addObject(addmonster(80604, 90.0f, 1));
    monsters->addObject(addmonster(80607, 93.0f, 1));
    monsters->addObject(addmonster(80602, 95.0f, 1));
    monsters->addObject(addmonster(80654, 104.0f, 1));
    monsters->addObject(addmonster(80604, 99.0f, 1));
    monsters->addObject(addmonster(80605, 110.0f, 1));
    setMonsterArray(monsters);
}
