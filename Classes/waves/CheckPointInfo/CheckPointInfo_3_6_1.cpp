// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_6_1.h"

// Builds a hard-coded wave plan: a list of 50 monster records and an empty boss list. The factory
// allocates the object and runs init(), which sets up the base class, installs two empty arrays
// and then lets initCheckPointInfo() swap in the filled monster list. A caller gets either a fully
// filled plan or nullptr, so the result needs a null test. The returned plan is already
// autoreleased, so a caller that wants to keep it must retain it.
CheckPointInfo_361* CheckPointInfo_361::create()
{
    auto* plan = new CheckPointInfo_361();
    if (!plan->init()) {
        // A plain delete is right here because the object has not yet been given to the
        // autorelease pool; after autorelease() it would be freed twice.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_361::~CheckPointInfo_361()
{
    // Also runs for a plan whose init() failed, so it must not assume that either list was ever
    // filled.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_361::init()
{
    // The base must be ready before the setters and addmonster() are used on this object; if it
    // fails, both lists are left untouched.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a fresh local array and hands it over at the end, so a second call would replace the list
// and not append to it.
void CheckPointInfo_361::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // The second argument rises strictly from 0.2 to 145.4 in this list, so a new record belongs
    // at its sorted place if that order is to hold.
    monsters->addObject(addmonster(31202, 0.2f, 1));
    monsters->addObject(addmonster(31207, 4.4f, 1));
    monsters->addObject(addmonster(31201, 8.7f, 1));
    monsters->addObject(addmonster(31204, 9.0f, 1));
    monsters->addObject(addmonster(31205, 11.0f, 1));
    monsters->addObject(addmonster(31254, 12.1f, 1));
    // The widest step in the second argument is here, from 12.1 to 28.4, a gap of 16.3.
    monsters->addObject(addmonster(31207, 28.4f, 1));
    monsters->addObject(addmonster(31201, 29.7f, 1));
    monsters->addObject(addmonster(31205, 34.0f, 1));
    monsters->addObject(addmonster(31254, 38.1f, 1));
    monsters->addObject(addmonster(31202, 40.8f, 1));
    monsters->addObject(addmonster(31207, 42.2f, 1));
    monsters->addObject(addmonster(31201, 45.0f, 1));
    monsters->addObject(addmonster(31205, 45.8f, 1));
    monsters->addObject(addmonster(31204, 48.4f, 1));
    monsters->addObject(addmonster(31207, 50.5f, 1));
    monsters->addObject(addmonster(31203, 53.1f, 1));
    monsters->addObject(addmonster(31201, 53.5f, 1));
    monsters->addObject(addmonster(31202, 59.7f, 1));
    monsters->addObject(addmonster(31254, 60.1f, 1));
    monsters->addObject(addmonster(31205, 66.7f, 1));
    monsters->addObject(addmonster(31207, 69.1f, 1));
    monsters->addObject(addmonster(31201, 74.7f, 1));
    monsters->addObject(addmonster(31205, 77.4f, 1));
    monsters->addObject(addmonster(31254, 80.1f, 1));
    monsters->addObject(addmonster(31207, 84.5f, 1));
    monsters->addObject(addmonster(31201, 88.5f, 1));
    monsters->addObject(addmonster(31202, 91.1f, 1));
    monsters->addObject(addmonster(31204, 91.3f, 1));
    monsters->addObject(addmonster(31205, 91.6f, 1));
    monsters->addObject(addmonster(31207, 96.5f, 1));
    monsters->addObject(addmonster(31203, 97.2f, 1));
    monsters->addObject(addmonster(31201, 99.4f, 1));
    monsters->addObject(addmonster(31205, 103.1f, 1));
    monsters->addObject(addmonster(31202, 103.9f, 1));
    monsters->addObject(addmonster(31207, 106.5f, 1));
    monsters->addObject(addmonster(31201, 107.0f, 1));
    monsters->addObject(addmonster(31205, 110.4f, 1));
    monsters->addObject(addmonster(31254, 114.1f, 1));
    monsters->addObject(addmonster(31207, 116.3f, 1));
    monsters->addObject(addmonster(31204, 122.3f, 1));
    monsters->addObject(addmonster(31202, 125.0f, 1));
    monsters->addObject(addmonster(31201, 131.5f, 1));
    monsters->addObject(addmonster(31207, 132.8f, 1));
    monsters->addObject(addmonster(31205, 135.9f, 1));
    monsters->addObject(addmonster(31203, 139.9f, 1));
    monsters->addObject(addmonster(31254, 141.1f, 1));
    monsters->addObject(addmonster(31201, 142.2f, 1));
    monsters->addObject(addmonster(31207, 144.5f, 1));
    monsters->addObject(addmonster(31205, 145.4f, 1));
    setMonsterArray(monsters);
}
