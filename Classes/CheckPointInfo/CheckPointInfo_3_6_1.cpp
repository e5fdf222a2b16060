// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_6_1.h"

// Supplies a wave plan of 50 monster entries and no boss entries. The factory gives back either a
// fully initialised, autoreleased plan or nullptr. During init() the base class comes first, then
// two empty arrays, then the table, whose finished list takes the place of the empty monster
// array. The plan holds data only; nothing here acts on the entries.
CheckPointInfo_361* CheckPointInfo_361::create()
{
    auto* plan = new CheckPointInfo_361();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Reached only after init() has succeeded. The pool now owns the reference made by new, so a
    // caller that keeps the plan beyond the current pool cycle has to retain it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_361::~CheckPointInfo_361()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_361::init()
{
    // Leaves before either array is installed when the base class fails. create() turns this false
    // into a delete and a nullptr result.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Entries are appended in rising order of the second argument, from 0.2 to 145.4, with no ties. A
// new entry fits that order if it goes between its neighbours; 90.0, for example, belongs after
// 88.4 and before 91.8.
void CheckPointInfo_361::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31202, 0.2f, 1));
    monsters->addObject(addmonster(31207, 1.5f, 1));
    monsters->addObject(addmonster(31201, 6.8f, 1));
    monsters->addObject(addmonster(31204, 7.8f, 1));
    // First of six 31254 entries. The others follow at 38.1, 60.1, 80.1, 114.1 and 141.1, so they
    // are spaced unevenly, with gaps from 20.0 to 34.0.
    monsters->addObject(addmonster(31254, 12.1f, 1));
    monsters->addObject(addmonster(31205, 18.1f, 1));
    monsters->addObject(addmonster(31207, 21.3f, 1));
    monsters->addObject(addmonster(31201, 23.3f, 1));
    monsters->addObject(addmonster(31205, 28.2f, 1));
    monsters->addObject(addmonster(31202, 34.6f, 1));
    monsters->addObject(addmonster(31254, 38.1f, 1));
    monsters->addObject(addmonster(31207, 42.7f, 1));
    monsters->addObject(addmonster(31201, 45.3f, 1));
    monsters->addObject(addmonster(31205, 46.1f, 1));
    monsters->addObject(addmonster(31204, 47.4f, 1));
    monsters->addObject(addmonster(31207, 49.2f, 1));
    monsters->addObject(addmonster(31203, 50.8f, 1));
    monsters->addObject(addmonster(31201, 51.9f, 1));
    monsters->addObject(addmonster(31202, 58.9f, 1));
    monsters->addObject(addmonster(31254, 60.1f, 1));
    monsters->addObject(addmonster(31205, 66.3f, 1));
    monsters->addObject(addmonster(31207, 69.1f, 1));
    monsters->addObject(addmonster(31201, 74.2f, 1));
    monsters->addObject(addmonster(31205, 77.0f, 1));
    monsters->addObject(addmonster(31207, 78.6f, 1));
    monsters->addObject(addmonster(31254, 80.1f, 1));
    monsters->addObject(addmonster(31201, 83.5f, 1));
    monsters->addObject(addmonster(31202, 87.0f, 1));
    monsters->addObject(addmonster(31204, 88.4f, 1));
    monsters->addObject(addmonster(31205, 91.8f, 1));
    monsters->addObject(addmonster(31207, 93.3f, 1));
    monsters->addObject(addmonster(31203, 96.5f, 1));
    monsters->addObject(addmonster(31201, 98.3f, 1));
    monsters->addObject(addmonster(31205, 99.4f, 1));
    monsters->addObject(addmonster(31202, 103.1f, 1));
    monsters->addObject(addmonster(31207, 105.9f, 1));
    monsters->addObject(addmonster(31201, 109.8f, 1));
    monsters->addObject(addmonster(31205, 112.9f, 1));
    monsters->addObject(addmonster(31254, 114.1f, 1));
    monsters->addObject(addmonster(31207, 116.6f, 1));
    monsters->addObject(addmonster(31204, 122.0f, 1));
    monsters->addObject(addmonster(31202, 125.1f, 1));
    monsters->addObject(addmonster(31201, 127.2f, 1));
    monsters->addObject(addmonster(31207, 131.3f, 1));
    monsters->addObject(addmonster(31205, 134.3f, 1));
    monsters->addObject(addmonster(31203, 135.7f, 1));
    monsters->addObject(addmonster(31254, 141.1f, 1));
    monsters->addObject(addmonster(31201, 142.4f, 1));
    monsters->addObject(addmonster(31207, 144.0f, 1));
    monsters->addObject(addmonster(31205, 145.4f, 1));
    // Publishes the list once it is complete. Without this call the plan would keep the empty
    // array from init() and hold no monsters.
    setMonsterArray(monsters);
}
