// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_4_2.h"

// Supplies a fixed plan of 52 monster entries and no boss entries. The object is filled during
// construction through create(): init() first needs the base init to succeed, then puts an empty
// array in both slots, and initCheckPointInfo() replaces the monster one. Each entry comes from
// addmonster() with literal arguments, so repeated calls to create() describe the same plan. The
// returned object belongs to the autorelease pool until someone retains it.
CheckPointInfo_242* CheckPointInfo_242::create()
{
    auto* plan = new CheckPointInfo_242();
    if (!plan->init()) {
        // Deleting here still runs the destructor, and if the base init failed, that happens
        // before this class has set either array.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_242::~CheckPointInfo_242()
{
    m_MonsterArray.reset();
    // The boss array is dropped through its setter, while the monster array is reset directly on
    // the member.
    setBossArray(nullptr);
}

bool CheckPointInfo_242::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_242::initCheckPointInfo()
{
    // Entries are gathered locally and reach the object only in the final setMonsterArray() call,
    // so until then it still holds the empty array from init().
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22005, 0.2f, 1));
    monsters->addObject(addmonster(22012, 8.6f, 1));
    monsters->addObject(addmonster(22005, 11.3f, 1));
    monsters->addObject(addmonster(22004, 15.9f, 1));
    monsters->addObject(addmonster(22011, 19.7f, 1));
    monsters->addObject(addmonster(22020, 27.0f, 1));
    monsters->addObject(addmonster(22005, 33.4f, 1));
    monsters->addObject(addmonster(22013, 37.6f, 1));
    monsters->addObject(addmonster(22004, 49.9f, 1));
    // The second argument does not climb steadily: 42.2 comes after 49.9 here, and 107.6 comes
    // after 115.2 further down.
    monsters->addObject(addmonster(22014, 42.2f, 1));
    monsters->addObject(addmonster(22005, 51.7f, 1));
    monsters->addObject(addmonster(22015, 54.1f, 1));
    monsters->addObject(addmonster(22012, 60.8f, 1));
    monsters->addObject(addmonster(22011, 69.0f, 1));
    monsters->addObject(addmonster(22004, 70.1f, 1));
    monsters->addObject(addmonster(22005, 75.5f, 1));
    monsters->addObject(addmonster(22005, 83.7f, 1));
    monsters->addObject(addmonster(22020, 88.3f, 1));
    monsters->addObject(addmonster(22004, 94.9f, 1));
    monsters->addObject(addmonster(22013, 97.9f, 1));
    monsters->addObject(addmonster(22005, 104.4f, 1));
    monsters->addObject(addmonster(22005, 115.2f, 1));
    monsters->addObject(addmonster(22011, 107.6f, 1));
    // Densest stretch of the plan: seven entries lie between 118.5 and 128.4, including the single
    // use of 22019.
    monsters->addObject(addmonster(22004, 118.5f, 1));
    monsters->addObject(addmonster(22012, 120.1f, 1));
    monsters->addObject(addmonster(22014, 123.0f, 1));
    monsters->addObject(addmonster(22005, 124.7f, 1));
    monsters->addObject(addmonster(22004, 125.7f, 1));
    monsters->addObject(addmonster(22019, 126.5f, 1));
    monsters->addObject(addmonster(22013, 128.4f, 1));
    monsters->addObject(addmonster(22011, 135.0f, 1));
    monsters->addObject(addmonster(22015, 142.9f, 1));
    monsters->addObject(addmonster(22005, 144.0f, 1));
    monsters->addObject(addmonster(22020, 145.2f, 1));
    monsters->addObject(addmonster(22005, 148.6f, 1));
    monsters->addObject(addmonster(22004, 152.7f, 1));
    monsters->addObject(addmonster(22012, 162.8f, 1));
    monsters->addObject(addmonster(22005, 173.8f, 1));
    monsters->addObject(addmonster(22011, 179.3f, 1));
    monsters->addObject(addmonster(22004, 185.4f, 1));
    monsters->addObject(addmonster(22014, 190.5f, 1));
    monsters->addObject(addmonster(22005, 199.5f, 1));
    // By value the entries around here run 190.5, 192.9, 197.0, 199.5, 201.3, but they are added
    // as 190.5, 199.5, 197.0, 201.3, 192.9.
    monsters->addObject(addmonster(22005, 197.0f, 1));
    monsters->addObject(addmonster(22004, 201.3f, 1));
    monsters->addObject(addmonster(22013, 192.9f, 1));
    monsters->addObject(addmonster(22012, 210.7f, 1));
    monsters->addObject(addmonster(22015, 213.6f, 1));
    monsters->addObject(addmonster(22020, 215.2f, 1));
    monsters->addObject(addmonster(22005, 219.5f, 1));
    monsters->addObject(addmonster(22011, 222.0f, 1));
    monsters->addObject(addmonster(22004, 224.9f, 1));
    monsters->addObject(addmonster(22013, 227.3f, 1));
    setMonsterArray(monsters);
}
