// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_2_3.h"

// Supplies a fixed list of 76 monster rows as a GameWaveInfo object. The work runs in one chain:
// create() calls init(), and init() calls initCheckPointInfo() once the base and both arrays
// exist. The boss array stays empty in this code, while the monster array is replaced by the
// filled one. The caller receives either a fully initialised, autoreleased plan or nullptr, and
// must retain the plan to hold it beyond the life of the current pool.
CheckPointInfo_123* CheckPointInfo_123::create()
{
    auto* plan = new CheckPointInfo_123();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops both arrays, the monster one through the member itself and the boss one through its
// setter. It is reached after a failed init() too, so it cannot assume that either was set.
CheckPointInfo_123::~CheckPointInfo_123()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_123::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Runs last because it overwrites the monster array; its result is not checked, so init() can
    // fail only through the base class.
    initCheckPointInfo();
    return true;
}

// Appends the rows in the order written and publishes them with the final setter call. Until then
// the plan still holds the empty array from init().
void CheckPointInfo_123::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13007, 0.2f, 1));
    monsters->addObject(addmonster(13007, 4.0f, 1));
    monsters->addObject(addmonster(13002, 5.5f, 1));
    monsters->addObject(addmonster(13003, 8.0f, 1));
    monsters->addObject(addmonster(13006, 10.0f, 1));
    monsters->addObject(addmonster(13005, 13.0f, 1));
    monsters->addObject(addmonster(13002, 14.0f, 1));
    monsters->addObject(addmonster(13007, 15.0f, 1));
    monsters->addObject(addmonster(13009, 20.0f, 1));
    monsters->addObject(addmonster(13003, 24.0f, 1));
    monsters->addObject(addmonster(13001, 27.0f, 1));
    monsters->addObject(addmonster(13006, 30.0f, 1));
    monsters->addObject(addmonster(13002, 34.0f, 1));
    monsters->addObject(addmonster(13005, 46.0f, 1));
    monsters->addObject(addmonster(13003, 48.0f, 1));
    monsters->addObject(addmonster(13007, 54.0f, 1));
    monsters->addObject(addmonster(13002, 59.0f, 1));
    monsters->addObject(addmonster(13006, 60.0f, 1));
    monsters->addObject(addmonster(13009, 62.0f, 1));
    monsters->addObject(addmonster(13001, 64.0f, 1));
    monsters->addObject(addmonster(13002, 66.0f, 1));
    // First of four rows with id 13054; the others carry 122.0, 208.0 and 220.0. The remaining ids
    // in this list lie between 13001 and 13009.
    monsters->addObject(addmonster(13054, 70.0f, 1));
    monsters->addObject(addmonster(13007, 74.0f, 1));
    monsters->addObject(addmonster(13005, 84.0f, 1));
    monsters->addObject(addmonster(13006, 88.0f, 1));
    monsters->addObject(addmonster(13002, 89.0f, 1));
    // Steps back from 89.0 to 72.0, and the next row goes on at 92.0. Sorted by value, it would
    // sit between the 70.0 and 74.0 rows above.
    monsters->addObject(addmonster(13003, 72.0f, 1));
    monsters->addObject(addmonster(13003, 92.0f, 1));
    monsters->addObject(addmonster(13009, 94.0f, 1));
    monsters->addObject(addmonster(13007, 96.0f, 1));
    monsters->addObject(addmonster(13001, 97.0f, 1));
    monsters->addObject(addmonster(13002, 98.0f, 1));
    monsters->addObject(addmonster(13005, 100.0f, 1));
    monsters->addObject(addmonster(13006, 102.0f, 1));
    monsters->addObject(addmonster(13003, 104.0f, 1));
    monsters->addObject(addmonster(13002, 108.0f, 1));
    monsters->addObject(addmonster(13007, 110.0f, 1));
    monsters->addObject(addmonster(13009, 116.0f, 1));
    monsters->addObject(addmonster(13054, 122.0f, 1));
    monsters->addObject(addmonster(13003, 126.0f, 1));
    monsters->addObject(addmonster(13002, 132.0f, 1));
    monsters->addObject(addmonster(13006, 135.0f, 1));
    monsters->addObject(addmonster(13005, 140.0f, 1));
    monsters->addObject(addmonster(13007, 148.0f, 1));
    monsters->addObject(addmonster(13002, 152.0f, 1));
    monsters->addObject(addmonster(13009, 152.0f, 1));
    monsters->addObject(addmonster(13003, 156.0f, 1));
    // The largest step back in this list: 120.0 follows 156.0. Taking the last row added as the
    // latest value so far would go wrong here.
    monsters->addObject(addmonster(13001, 120.0f, 1));
    monsters->addObject(addmonster(13006, 162.0f, 1));
    monsters->addObject(addmonster(13002, 167.0f, 1));
    monsters->addObject(addmonster(13007, 168.0f, 1));
    monsters->addObject(addmonster(13001, 172.0f, 1));
    monsters->addObject(addmonster(13005, 174.0f, 1));
    monsters->addObject(addmonster(13003, 176.0f, 1));
    monsters->addObject(addmonster(13002, 180.0f, 1));
    monsters->addObject(addmonster(13006, 181.0f, 1));
    monsters->addObject(addmonster(13009, 182.0f, 1));
    monsters->addObject(addmonster(13007, 188.0f, 1));
    monsters->addObject(addmonster(13003, 190.0f, 1));
    monsters->addObject(addmonster(13002, 196.0f, 1));
    monsters->addObject(addmonster(13054, 208.0f, 1));
    monsters->addObject(addmonster(13001, 212.0f, 1));
    monsters->addObject(addmonster(13005, 216.0f, 1));
    monsters->addObject(addmonster(13054, 220.0f, 1));
    // Order around here is 232.0, 226.0, 234.0, then 238.0, 236.0, 244.0, so neighbours are
    // swapped twice.
    monsters->addObject(addmonster(13002, 232.0f, 1));
    monsters->addObject(addmonster(13006, 226.0f, 1));
    monsters->addObject(addmonster(13009, 234.0f, 1));
    monsters->addObject(addmonster(13002, 238.0f, 1));
    monsters->addObject(addmonster(13003, 236.0f, 1));
    monsters->addObject(addmonster(13007, 244.0f, 1));
    monsters->addObject(addmonster(13005, 246.0f, 1));
    monsters->addObject(addmonster(13006, 248.0f, 1));
    monsters->addObject(addmonster(13001, 251.0f, 1));
    monsters->addObject(addmonster(13003, 252.0f, 1));
    monsters->addObject(addmonster(13002, 256.0f, 1));
    monsters->addObject(addmonster(13009, 260.0f, 1));
    setMonsterArray(monsters);
}
