// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_7_3.h"

// Assembles a plan with 53 monster entries and an empty boss array. As in the sibling plans,
// create() wraps two-phase setup: init() prepares the base and the arrays, initCheckPointInfo()
// supplies the entries, and a failure ends in deletion and nullptr. On success the autorelease
// pool owns the initial reference, so a caller has to retain the plan to hold on to it.
CheckPointInfo_273* CheckPointInfo_273::create()
{
    auto* plan = new CheckPointInfo_273();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_273::~CheckPointInfo_273()
{
    // The monster array is dropped through the member itself, while the boss array goes through
    // its setter; both happen before the base is destroyed.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_273::init()
{
    // An early return leaves both arrays unset by this class, and create() then discards the
    // object.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Apart from one block of eight entries, the float argument rises steadily from 0.2 to 225.0. A
// new entry placed by value keeps that pattern, though the block means the whole array is still
// not sorted.
void CheckPointInfo_273::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23004, 0.2f, 1));
    monsters->addObject(addmonster(23013, 7.6f, 1));
    monsters->addObject(addmonster(23012, 10.3f, 1));
    monsters->addObject(addmonster(23004, 12.0f, 1));
    monsters->addObject(addmonster(23005, 19.7f, 1));
    monsters->addObject(addmonster(23004, 21.0f, 1));
    monsters->addObject(addmonster(23005, 36.6f, 1));
    // The block starts at 32.6, below the 36.6 just before it, and lists 23020 up to 175.6, then
    // 23019 at 55.6, 95.6 and 155.6. After it the main sequence resumes at 40.7. Both ids use
    // 95.6, the only value they share.
    monsters->addObject(addmonster(23020, 32.6f, 1));
    monsters->addObject(addmonster(23020, 65.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 115.6f, 1));
    monsters->addObject(addmonster(23020, 175.6f, 1));
    monsters->addObject(addmonster(23019, 55.6f, 1));
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 155.6f, 1));
    monsters->addObject(addmonster(23014, 40.7f, 1));
    monsters->addObject(addmonster(23005, 49.0f, 1));
    monsters->addObject(addmonster(23004, 55.1f, 1));
    monsters->addObject(addmonster(23005, 59.1f, 1));
    monsters->addObject(addmonster(23004, 67.4f, 1));
    monsters->addObject(addmonster(23013, 76.4f, 1));
    monsters->addObject(addmonster(23012, 86.1f, 1));
    monsters->addObject(addmonster(23004, 94.0f, 1));
    monsters->addObject(addmonster(23012, 97.2f, 1));
    monsters->addObject(addmonster(23015, 104.2f, 1));
    monsters->addObject(addmonster(23004, 105.4f, 1));
    monsters->addObject(addmonster(23012, 109.3f, 1));
    monsters->addObject(addmonster(23004, 117.2f, 1));
    monsters->addObject(addmonster(23013, 117.7f, 1));
    monsters->addObject(addmonster(23005, 120.4f, 1));
    monsters->addObject(addmonster(23011, 121.8f, 1));
    monsters->addObject(addmonster(23011, 130.0f, 1));
    monsters->addObject(addmonster(23004, 134.8f, 1));
    monsters->addObject(addmonster(23005, 139.0f, 1));
    monsters->addObject(addmonster(23004, 148.9f, 1));
    monsters->addObject(addmonster(23005, 150.6f, 1));
    monsters->addObject(addmonster(23014, 152.0f, 1));
    monsters->addObject(addmonster(23005, 160.6f, 1));
    monsters->addObject(addmonster(23012, 164.4f, 1));
    monsters->addObject(addmonster(23011, 170.4f, 1));
    monsters->addObject(addmonster(23005, 170.8f, 1));
    monsters->addObject(addmonster(23011, 182.7f, 1));
    monsters->addObject(addmonster(23004, 188.0f, 1));
    monsters->addObject(addmonster(23013, 193.5f, 1));
    monsters->addObject(addmonster(23005, 196.3f, 1));
    monsters->addObject(addmonster(23014, 196.6f, 1));
    monsters->addObject(addmonster(23005, 198.6f, 1));
    monsters->addObject(addmonster(23011, 205.4f, 1));
    monsters->addObject(addmonster(23004, 206.0f, 1));
    monsters->addObject(addmonster(23012, 207.0f, 1));
    monsters->addObject(addmonster(23004, 212.5f, 1));
    monsters->addObject(addmonster(23013, 223.0f, 1));
    monsters->addObject(addmonster(23004, 225.0f, 1));
    // Replaces the empty array set in init(); without this call the entries would exist only in
    // the local array and the plan would stay empty.
    setMonsterArray(monsters);
}
