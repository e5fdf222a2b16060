// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_3_3.h"

// Produces a plan with 66 fixed monster rows for the GameWaveInfo base to hold. create() is the
// entry point and reports failure with nullptr after deleting the object; success gives an
// autoreleased plan that the caller retains if it is to last. Inside init() the order matters:
// base first, then the empty arrays, then initCheckPointInfo(), whose setter call replaces the
// empty monster array. The boss array is left without entries.
CheckPointInfo_133* CheckPointInfo_133::create()
{
    auto* plan = new CheckPointInfo_133();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Must work for a plan that never got past the base init, since create() deletes such an object
// and lands here.
CheckPointInfo_133::~CheckPointInfo_133()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_133::init()
{
    // Leaves before any array is assigned. This is the one path on which init() returns false and
    // create() returns nullptr.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The second arguments never decrease from one row to the next, from 0.2 up to 260.0. Keep that
// order when rows change, because no sort follows.
void CheckPointInfo_133::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13007, 0.2f, 1));
    monsters->addObject(addmonster(13001, 5.5f, 1));
    monsters->addObject(addmonster(13006, 10.0f, 1));
    monsters->addObject(addmonster(13002, 15.0f, 1));
    // Id 13054 appears six times, at 20.0, 61.0, 120.0, 172.0, 226.0 and 260.0, so the gaps
    // between its rows range from 34.0 to 59.0.
    monsters->addObject(addmonster(13054, 20.0f, 1));
    monsters->addObject(addmonster(13003, 23.0f, 1));
    monsters->addObject(addmonster(13005, 30.0f, 1));
    monsters->addObject(addmonster(13002, 34.0f, 1));
    monsters->addObject(addmonster(13007, 40.0f, 1));
    monsters->addObject(addmonster(13006, 46.0f, 1));
    monsters->addObject(addmonster(13003, 48.0f, 1));
    monsters->addObject(addmonster(13001, 54.0f, 1));
    monsters->addObject(addmonster(13002, 60.0f, 1));
    monsters->addObject(addmonster(13054, 61.0f, 1));
    monsters->addObject(addmonster(13006, 62.0f, 1));
    monsters->addObject(addmonster(13007, 66.0f, 1));
    monsters->addObject(addmonster(13002, 70.0f, 1));
    monsters->addObject(addmonster(13003, 73.0f, 1));
    monsters->addObject(addmonster(13002, 75.0f, 1));
    monsters->addObject(addmonster(13005, 82.0f, 1));
    monsters->addObject(addmonster(13006, 84.0f, 1));
    monsters->addObject(addmonster(13007, 88.0f, 1));
    monsters->addObject(addmonster(13003, 92.0f, 1));
    monsters->addObject(addmonster(13001, 96.0f, 1));
    monsters->addObject(addmonster(13002, 100.0f, 1));
    monsters->addObject(addmonster(13006, 102.0f, 1));
    monsters->addObject(addmonster(13002, 104.0f, 1));
    monsters->addObject(addmonster(13003, 110.0f, 1));
    monsters->addObject(addmonster(13007, 116.0f, 1));
    monsters->addObject(addmonster(13054, 120.0f, 1));
    monsters->addObject(addmonster(13002, 122.0f, 1));
    monsters->addObject(addmonster(13005, 126.0f, 1));
    monsters->addObject(addmonster(13006, 132.0f, 1));
    monsters->addObject(addmonster(13007, 135.0f, 1));
    monsters->addObject(addmonster(13001, 136.0f, 1));
    monsters->addObject(addmonster(13003, 140.0f, 1));
    monsters->addObject(addmonster(13002, 148.0f, 1));
    monsters->addObject(addmonster(13006, 152.0f, 1));
    monsters->addObject(addmonster(13002, 156.0f, 1));
    monsters->addObject(addmonster(13003, 162.0f, 1));
    monsters->addObject(addmonster(13007, 168.0f, 1));
    monsters->addObject(addmonster(13054, 172.0f, 1));
    monsters->addObject(addmonster(13002, 174.0f, 1));
    monsters->addObject(addmonster(13006, 176.0f, 1));
    monsters->addObject(addmonster(13001, 182.0f, 1));
    monsters->addObject(addmonster(13005, 188.0f, 1));
    monsters->addObject(addmonster(13003, 190.0f, 1));
    monsters->addObject(addmonster(13007, 196.0f, 1));
    monsters->addObject(addmonster(13002, 202.0f, 1));
    monsters->addObject(addmonster(13006, 204.0f, 1));
    monsters->addObject(addmonster(13002, 208.0f, 1));
    monsters->addObject(addmonster(13003, 212.0f, 1));
    monsters->addObject(addmonster(13007, 216.0f, 1));
    monsters->addObject(addmonster(13001, 220.0f, 1));
    monsters->addObject(addmonster(13054, 226.0f, 1));
    monsters->addObject(addmonster(13002, 228.0f, 1));
    monsters->addObject(addmonster(13006, 232.0f, 1));
    monsters->addObject(addmonster(13005, 234.0f, 1));
    monsters->addObject(addmonster(13003, 238.0f, 1));
    monsters->addObject(addmonster(13002, 241.0f, 1));
    monsters->addObject(addmonster(13007, 244.0f, 1));
    monsters->addObject(addmonster(13006, 246.0f, 1));
    monsters->addObject(addmonster(13002, 248.0f, 1));
    monsters->addObject(addmonster(13003, 252.0f, 1));
    // The final two rows tie at 260.0 with different ids. It is the only tie in the list, and
    // their written order alone decides which comes first in the array.
    monsters->addObject(addmonster(13054, 260.0f, 1));
    monsters->addObject(addmonster(13007, 260.0f, 1));
    setMonsterArray(monsters);
}
