// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_8_2.h"

// Holds a wave plan of 55 monster entries, with second arguments running from 0.2 to 202.0, plus a
// boss list with a single entry. Control passes from create() to init() and on to
// initCheckPointInfo(), which builds each list in a local array and installs it through its
// setter. Both lists live in the base class part of the object, and the destructor lets go of
// them. A caller sees a finished plan or nullptr, never one whose init() failed.
CheckPointInfo_182* CheckPointInfo_182::create()
{
    auto* plan = new CheckPointInfo_182();
    // On failure the object is not yet in the autorelease pool, so delete is the one release it
    // gets.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both lists by two routes: the monster member is reset directly, while the boss list
// is cleared by passing nullptr to its setter.
CheckPointInfo_182::~CheckPointInfo_182()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_182::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds new arrays on each call and does not append to the current ones, so a second call would
// replace the plan's lists and not double their entries.
void CheckPointInfo_182::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12206, 0.2f, 1));
    monsters->addObject(addmonster(12207, 3.0f, 1));
    monsters->addObject(addmonster(12203, 5.5f, 1));
    monsters->addObject(addmonster(12207, 8.0f, 1));
    monsters->addObject(addmonster(12206, 10.0f, 1));
    monsters->addObject(addmonster(12201, 12.0f, 1));
    monsters->addObject(addmonster(12201, 16.0f, 1));
    monsters->addObject(addmonster(12206, 20.0f, 1));
    monsters->addObject(addmonster(12203, 24.0f, 1));
    monsters->addObject(addmonster(12202, 27.0f, 1));
    monsters->addObject(addmonster(12204, 30.0f, 1));
    monsters->addObject(addmonster(12202, 34.0f, 1));
    monsters->addObject(addmonster(12205, 40.0f, 1));
    monsters->addObject(addmonster(12201, 46.0f, 1));
    monsters->addObject(addmonster(12201, 48.0f, 1));
    // Two entries share 48.0 here, and two more share 54.0 just below, so equal values are normal
    // in this list.
    monsters->addObject(addmonster(12207, 48.0f, 1));
    monsters->addObject(addmonster(12207, 54.0f, 1));
    monsters->addObject(addmonster(12205, 54.0f, 1));
    monsters->addObject(addmonster(12201, 60.0f, 1));
    monsters->addObject(addmonster(12203, 62.0f, 1));
    monsters->addObject(addmonster(12204, 66.0f, 1));
    monsters->addObject(addmonster(12206, 70.0f, 1));
    monsters->addObject(addmonster(12205, 78.0f, 1));
    monsters->addObject(addmonster(12203, 84.0f, 1));
    monsters->addObject(addmonster(12202, 88.0f, 1));
    monsters->addObject(addmonster(12203, 92.0f, 1));
    monsters->addObject(addmonster(12206, 96.0f, 1));
    monsters->addObject(addmonster(12202, 102.0f, 1));
    monsters->addObject(addmonster(12202, 104.0f, 1));
    monsters->addObject(addmonster(12201, 110.0f, 1));
    // The run 98.0, 104.0, 107.5 follows 110.0, so it steps back before the list climbs again at
    // 116.0. The 104.0 also repeats the value of an earlier 12202 entry.
    monsters->addObject(addmonster(12207, 98.0f, 1));
    monsters->addObject(addmonster(12207, 104.0f, 1));
    monsters->addObject(addmonster(12207, 107.5f, 1));
    monsters->addObject(addmonster(12205, 116.0f, 1));
    monsters->addObject(addmonster(12202, 120.0f, 1));
    monsters->addObject(addmonster(12202, 122.0f, 1));
    monsters->addObject(addmonster(12203, 126.0f, 1));
    monsters->addObject(addmonster(12204, 132.0f, 1));
    monsters->addObject(addmonster(12203, 135.0f, 1));
    monsters->addObject(addmonster(12206, 140.0f, 1));
    monsters->addObject(addmonster(12205, 148.0f, 1));
    monsters->addObject(addmonster(12202, 152.0f, 1));
    monsters->addObject(addmonster(12203, 156.0f, 1));
    monsters->addObject(addmonster(12207, 150.0f, 1));
    monsters->addObject(addmonster(12207, 158.0f, 1));
    monsters->addObject(addmonster(12206, 162.0f, 1));
    monsters->addObject(addmonster(12203, 168.0f, 1));
    monsters->addObject(addmonster(12202, 172.0f, 1));
    monsters->addObject(addmonster(12204, 170.0f, 1));
    monsters->addObject(addmonster(12202, 176.0f, 1));
    monsters->addObject(addmonster(12206, 182.0f, 1));
    monsters->addObject(addmonster(12201, 188.0f, 1));
    monsters->addObject(addmonster(12204, 190.0f, 1));
    monsters->addObject(addmonster(12206, 196.0f, 1));
    monsters->addObject(addmonster(12202, 202.0f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // Built by the same addmonster() call as the others; only the list it is put in sets it apart
    // as a boss.
    bosses->addObject(addmonster(9922, 2.0f, 1));
    setBossArray(bosses);
}
