// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_8_2.h"

// Builds a plan of 50 monster entries and one boss entry, id 9912. init() must succeed in the base
// class before it installs the two arrays that initCheckPointInfo() replaces, and create() turns a
// failure into nullptr. The class has no fields of its own; both lists are kept through the
// inherited setters. The object comes back autoreleased, so the caller retains it if it is to
// last.
CheckPointInfo_482* CheckPointInfo_482::create()
{
    auto* plan = new CheckPointInfo_482();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_482::~CheckPointInfo_482()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_482::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The monster list is made of several runs laid end to end, not one rising sequence. A new entry
// can go anywhere as far as this function is concerned, since it neither sorts nor checks the
// values.
void CheckPointInfo_482::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42201, 0.2f, 1));
    monsters->addObject(addmonster(42202, 6.2f, 1));
    monsters->addObject(addmonster(42207, 14.6f, 1));
    monsters->addObject(addmonster(42204, 20.5f, 1));
    monsters->addObject(addmonster(42201, 29.8f, 1));
    monsters->addObject(addmonster(42202, 38.0f, 1));
    monsters->addObject(addmonster(42207, 41.8f, 1));
    monsters->addObject(addmonster(42201, 50.8f, 1));
    // A second run starts here: the value drops from 50.8 to 8.3 and climbs again, overlapping the
    // first eight entries. For example, 14.7 on the next line lies just after the 14.6 of the
    // first run.
    monsters->addObject(addmonster(42206, 8.3f, 1));
    monsters->addObject(addmonster(42206, 14.7f, 1));
    monsters->addObject(addmonster(42208, 27.1f, 1));
    monsters->addObject(addmonster(42205, 33.7f, 1));
    monsters->addObject(addmonster(42205, 45.1f, 1));
    monsters->addObject(addmonster(42206, 50.0f, 1));
    monsters->addObject(addmonster(42206, 52.9f, 1));
    monsters->addObject(addmonster(42205, 57.4f, 1));
    monsters->addObject(addmonster(42204, 58.0f, 1));
    monsters->addObject(addmonster(42205, 63.0f, 1));
    monsters->addObject(addmonster(42202, 63.1f, 1));
    monsters->addObject(addmonster(42206, 69.7f, 1));
    monsters->addObject(addmonster(42207, 70.9f, 1));
    monsters->addObject(addmonster(42206, 73.7f, 1));
    monsters->addObject(addmonster(42202, 72.9f, 1));
    monsters->addObject(addmonster(42205, 78.0f, 1));
    monsters->addObject(addmonster(42204, 78.9f, 1));
    monsters->addObject(addmonster(42201, 81.1f, 1));
    monsters->addObject(addmonster(42206, 84.7f, 1));
    monsters->addObject(addmonster(42201, 85.9f, 1));
    monsters->addObject(addmonster(42206, 88.7f, 1));
    monsters->addObject(addmonster(42202, 91.3f, 1));
    monsters->addObject(addmonster(42208, 97.1f, 1));
    monsters->addObject(addmonster(42201, 99.8f, 1));
    monsters->addObject(addmonster(42205, 103.6f, 1));
    monsters->addObject(addmonster(42204, 104.3f, 1));
    monsters->addObject(addmonster(42206, 107.2f, 1));
    monsters->addObject(addmonster(42207, 112.1f, 1));
    monsters->addObject(addmonster(42205, 118.4f, 1));
    monsters->addObject(addmonster(42201, 120.7f, 1));
    monsters->addObject(addmonster(42205, 125.4f, 1));
    monsters->addObject(addmonster(42204, 128.3f, 1));
    monsters->addObject(addmonster(42206, 130.0f, 1));
    monsters->addObject(addmonster(42205, 139.3f, 1));
    // The three entries with id 42254 are grouped together, at 48.9, 71.9 and 141.9, instead of
    // being spread through the list by value.
    monsters->addObject(addmonster(42254, 48.9f, 1));
    monsters->addObject(addmonster(42254, 71.9f, 1));
    monsters->addObject(addmonster(42254, 141.9f, 1));
    monsters->addObject(addmonster(42202, 130.2f, 1));
    monsters->addObject(addmonster(42206, 151.1f, 1));
    monsters->addObject(addmonster(42207, 138.9f, 1));
    monsters->addObject(addmonster(42205, 156.1f, 1));
    // The last element holds 144.3, while the largest value, 156.1, is one line up. The end of the
    // list therefore does not give the plan's highest value.
    monsters->addObject(addmonster(42201, 144.3f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9912, 2.0f, 1));
    setBossArray(bosses);
}
