// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_1_1.h"

// Builds a fixed plan of 54 monster entries and no boss entries. The factory calls init(), which
// stores an empty array for each kind, and initCheckPointInfo() then replaces just the monster one
// with the full list. Each row differs only in its id and its float, as the last argument is 1
// throughout. If init() fails, the half-built object is deleted and the caller gets null;
// otherwise the object is autoreleased, and a caller that wants to keep it must retain it.
CheckPointInfo_411* CheckPointInfo_411::create()
{
    auto* plan = new CheckPointInfo_411();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_411::~CheckPointInfo_411()
{
    // The two members are cleared in different ways, one directly and one through its setter, so a
    // change to setBossArray() also affects destruction.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_411::init()
{
    // Returning here leaves both arrays unset by this class; create() then deletes the object, so
    // no caller sees that state.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // This empty array stays in place for good, because the filling step below sets monsters only.
    // Without it the boss member would keep whatever the base class left there.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_411::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4101, 0.2f, 1));
    monsters->addObject(addmonster(4102, 6.0f, 1));
    monsters->addObject(addmonster(4101, 7.6f, 1));
    monsters->addObject(addmonster(4106, 16.3f, 1));
    monsters->addObject(addmonster(4102, 19.4f, 1));
    monsters->addObject(addmonster(4101, 22.1f, 1));
    monsters->addObject(addmonster(4106, 28.0f, 1));
    monsters->addObject(addmonster(4102, 37.1f, 1));
    monsters->addObject(addmonster(4101, 39.6f, 1));
    monsters->addObject(addmonster(4106, 42.7f, 1));
    monsters->addObject(addmonster(4102, 43.9f, 1));
    monsters->addObject(addmonster(4101, 49.6f, 1));
    monsters->addObject(addmonster(4102, 62.2f, 1));
    // 54.9 is listed after 62.2, so positions in the array do not follow the float. In ascending
    // order this row would come right after 49.6.
    monsters->addObject(addmonster(4104, 54.9f, 1));
    monsters->addObject(addmonster(4106, 69.0f, 1));
    monsters->addObject(addmonster(4101, 75.1f, 1));
    monsters->addObject(addmonster(4102, 76.6f, 1));
    monsters->addObject(addmonster(4101, 79.2f, 1));
    monsters->addObject(addmonster(4106, 86.1f, 1));
    monsters->addObject(addmonster(4102, 88.9f, 1));
    monsters->addObject(addmonster(4101, 98.9f, 1));
    monsters->addObject(addmonster(4106, 100.9f, 1));
    monsters->addObject(addmonster(4102, 102.3f, 1));
    monsters->addObject(addmonster(4101, 103.9f, 1));
    monsters->addObject(addmonster(4106, 110.2f, 1));
    monsters->addObject(addmonster(4102, 112.2f, 1));
    monsters->addObject(addmonster(4101, 115.9f, 1));
    monsters->addObject(addmonster(4101, 120.2f, 1));
    monsters->addObject(addmonster(4106, 134.8f, 1));
    // The second such row: 123.4 follows 134.8 but lies between 120.2 and 134.8.
    monsters->addObject(addmonster(4102, 123.4f, 1));
    monsters->addObject(addmonster(4102, 136.0f, 1));
    monsters->addObject(addmonster(4101, 146.3f, 1));
    monsters->addObject(addmonster(4106, 149.9f, 1));
    monsters->addObject(addmonster(4101, 151.0f, 1));
    monsters->addObject(addmonster(4102, 157.8f, 1));
    monsters->addObject(addmonster(4106, 162.8f, 1));
    monsters->addObject(addmonster(4102, 164.3f, 1));
    monsters->addObject(addmonster(4101, 169.5f, 1));
    monsters->addObject(addmonster(4104, 178.0f, 1));
    monsters->addObject(addmonster(4106, 184.2f, 1));
    monsters->addObject(addmonster(4101, 185.3f, 1));
    monsters->addObject(addmonster(4102, 199.9f, 1));
    monsters->addObject(addmonster(4101, 203.4f, 1));
    monsters->addObject(addmonster(4106, 208.3f, 1));
    monsters->addObject(addmonster(4102, 213.4f, 1));
    monsters->addObject(addmonster(4101, 217.1f, 1));
    monsters->addObject(addmonster(4102, 218.4f, 1));
    monsters->addObject(addmonster(4106, 221.0f, 1));
    monsters->addObject(addmonster(4101, 230.6f, 1));
    monsters->addObject(addmonster(4102, 234.7f, 1));
    monsters->addObject(addmonster(4106, 237.2f, 1));
    monsters->addObject(addmonster(4101, 244.3f, 1));
    monsters->addObject(addmonster(4102, 246.3f, 1));
    monsters->addObject(addmonster(4106, 259.1f, 1));
    // The member is swapped only once the list is complete, and a repeat call would install a new
    // list of 54 rather than append to the old one.
    setMonsterArray(monsters);
}
