// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_1_3.h"

// Sets up a plan of 68 monster entries and leaves its boss list empty. Control goes from the
// factory to init, then to the base init, and last to the routine that fills the list; a failure
// in the base stops the chain and ends in nullptr. The rows run closely parallel to those of
// CheckPointInfo_412: 61 of them have the same float and an id higher by 100, for example 4201 at
// 8.3 there and 4301 at 8.3 here. The two lists are separate literals, so changing one leaves the
// other as it was.
CheckPointInfo_413* CheckPointInfo_413::create()
{
    auto* plan = new CheckPointInfo_413();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Dropping the arrays here ends this plan's hold on them; code that needs the entries for longer
// must hold its own reference.
CheckPointInfo_413::~CheckPointInfo_413()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_413::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Gives the boss list an array with no elements instead of leaving it unset; no later step in
    // this class replaces it.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_413::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4301, 0.2f, 1));
    monsters->addObject(addmonster(4305, 5.2f, 1));
    monsters->addObject(addmonster(4301, 8.3f, 1));
    monsters->addObject(addmonster(4302, 18.6f, 1));
    monsters->addObject(addmonster(4307, 21.1f, 1));
    monsters->addObject(addmonster(4305, 21.5f, 1));
    monsters->addObject(addmonster(4305, 31.6f, 1));
    monsters->addObject(addmonster(4302, 36.7f, 1));
    // First of six 4353 rows, the others being at 113.3, 127.8, 191.5, 224.1 and 243.3.
    // CheckPointInfo_412 has no rows at these values.
    monsters->addObject(addmonster(4353, 40.6f, 1));
    monsters->addObject(addmonster(4301, 50.2f, 1));
    monsters->addObject(addmonster(4305, 54.4f, 1));
    monsters->addObject(addmonster(4305, 56.0f, 1));
    monsters->addObject(addmonster(4301, 56.4f, 1));
    monsters->addObject(addmonster(4302, 58.0f, 1));
    monsters->addObject(addmonster(4307, 60.0f, 1));
    monsters->addObject(addmonster(4305, 68.9f, 1));
    monsters->addObject(addmonster(4305, 71.0f, 1));
    monsters->addObject(addmonster(4305, 72.0f, 1));
    monsters->addObject(addmonster(4301, 75.0f, 1));
    monsters->addObject(addmonster(4305, 99.9f, 1));
    // Stored after 99.9, so the values step back here; by value, 88.0 would come right after 75.0.
    monsters->addObject(addmonster(4302, 88.0f, 1));
    monsters->addObject(addmonster(4304, 104.0f, 1));
    monsters->addObject(addmonster(4305, 105.5f, 1));
    monsters->addObject(addmonster(4307, 107.6f, 1));
    monsters->addObject(addmonster(4302, 108.8f, 1));
    monsters->addObject(addmonster(4305, 111.2f, 1));
    monsters->addObject(addmonster(4353, 113.3f, 1));
    monsters->addObject(addmonster(4305, 114.8f, 1));
    monsters->addObject(addmonster(4301, 119.9f, 1));
    monsters->addObject(addmonster(4305, 121.7f, 1));
    monsters->addObject(addmonster(4307, 124.0f, 1));
    monsters->addObject(addmonster(4353, 127.8f, 1));
    monsters->addObject(addmonster(4302, 130.9f, 1));
    monsters->addObject(addmonster(4305, 136.0f, 1));
    monsters->addObject(addmonster(4305, 140.2f, 1));
    monsters->addObject(addmonster(4301, 143.0f, 1));
    monsters->addObject(addmonster(4305, 144.2f, 1));
    monsters->addObject(addmonster(4302, 146.2f, 1));
    monsters->addObject(addmonster(4305, 153.5f, 1));
    monsters->addObject(addmonster(4305, 164.9f, 1));
    // The values step back again, from 164.9 to 160.5. Sorting the rows would change their
    // positions in the array but not the set of entries.
    monsters->addObject(addmonster(4301, 160.5f, 1));
    monsters->addObject(addmonster(4302, 166.5f, 1));
    monsters->addObject(addmonster(4304, 168.0f, 1));
    monsters->addObject(addmonster(4305, 177.1f, 1));
    monsters->addObject(addmonster(4305, 178.6f, 1));
    monsters->addObject(addmonster(4301, 180.0f, 1));
    monsters->addObject(addmonster(4305, 189.1f, 1));
    monsters->addObject(addmonster(4307, 190.6f, 1));
    monsters->addObject(addmonster(4302, 189.9f, 1));
    monsters->addObject(addmonster(4305, 191.0f, 1));
    monsters->addObject(addmonster(4353, 191.5f, 1));
    monsters->addObject(addmonster(4301, 196.9f, 1));
    monsters->addObject(addmonster(4305, 209.9f, 1));
    monsters->addObject(addmonster(4302, 211.1f, 1));
    monsters->addObject(addmonster(4305, 213.7f, 1));
    monsters->addObject(addmonster(4301, 215.6f, 1));
    // Has no counterpart in CheckPointInfo_412, which in turn has a 4207 row at 165.7 that is not
    // matched here.
    monsters->addObject(addmonster(4307, 218.2f, 1));
    monsters->addObject(addmonster(4305, 218.8f, 1));
    monsters->addObject(addmonster(4353, 224.1f, 1));
    monsters->addObject(addmonster(4307, 226.7f, 1));
    monsters->addObject(addmonster(4305, 236.3f, 1));
    monsters->addObject(addmonster(4307, 241.9f, 1));
    monsters->addObject(addmonster(4353, 243.3f, 1));
    monsters->addObject(addmonster(4302, 247.3f, 1));
    monsters->addObject(addmonster(4301, 255.7f, 1));
    monsters->addObject(addmonster(4305, 256.3f, 1));
    monsters->addObject(addmonster(4305, 257.6f, 1));
    monsters->addObject(addmonster(4304, 259.1f, 1));
    // From here on the plan refers to the filled array, and the empty one set in init is no longer
    // its monster list.
    setMonsterArray(monsters);
}
