// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_3_2.h"

// Produces a ready-to-use wave plan of 57 monster entries and an empty boss list. The factory
// allocates, runs init and returns either a complete plan or null, so a half-built plan does not
// reach the caller. Inside init the base class goes first, then the empty arrays, then the step
// that fills a new array and stores it over the empty one. The entries come in a long rising run,
// a separate block for one id, and a shorter tail.
CheckPointInfo_332* CheckPointInfo_332::create()
{
    auto* plan = new CheckPointInfo_332();
    // The sole failure that init reports is a false result from the base init; filling the list
    // returns nothing and so cannot make create return null.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Passes the reference gained from new to the autorelease pool. A caller that keeps the plan
    // beyond the pool's next drain has to retain it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_332::~CheckPointInfo_332()
{
    m_MonsterArray.reset();
    // Goes through the setter with null, so the boss array is let go by the same path that stored
    // it.
    setBossArray(nullptr);
}

bool CheckPointInfo_332::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_332::initCheckPointInfo()
{
    // Entries gather in a fresh local array, so calling this method again would store 57 entries
    // once more and not 114.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32005, 0.2f, 1));
    monsters->addObject(addmonster(32002, 2.5f, 1));
    monsters->addObject(addmonster(32001, 10.4f, 1));
    monsters->addObject(addmonster(32005, 14.3f, 1));
    monsters->addObject(addmonster(32004, 18.3f, 1));
    monsters->addObject(addmonster(32019, 22.8f, 1));
    monsters->addObject(addmonster(32001, 28.1f, 1));
    monsters->addObject(addmonster(32005, 42.2f, 1));
    monsters->addObject(addmonster(32007, 43.3f, 1));
    monsters->addObject(addmonster(32002, 47.4f, 1));
    monsters->addObject(addmonster(32005, 50.5f, 1));
    monsters->addObject(addmonster(32001, 64.0f, 1));
    monsters->addObject(addmonster(32004, 64.4f, 1));
    monsters->addObject(addmonster(32005, 65.2f, 1));
    monsters->addObject(addmonster(32002, 69.6f, 1));
    monsters->addObject(addmonster(32001, 77.4f, 1));
    monsters->addObject(addmonster(32005, 78.6f, 1));
    monsters->addObject(addmonster(32007, 79.0f, 1));
    monsters->addObject(addmonster(32005, 79.9f, 1));
    monsters->addObject(addmonster(32002, 81.5f, 1));
    monsters->addObject(addmonster(32003, 83.2f, 1));
    monsters->addObject(addmonster(32001, 84.9f, 1));
    monsters->addObject(addmonster(32005, 85.6f, 1));
    monsters->addObject(addmonster(32004, 94.9f, 1));
    monsters->addObject(addmonster(32007, 98.9f, 1));
    monsters->addObject(addmonster(32005, 105.0f, 1));
    monsters->addObject(addmonster(32001, 109.2f, 1));
    monsters->addObject(addmonster(32002, 110.8f, 1));
    monsters->addObject(addmonster(32019, 112.2f, 1));
    monsters->addObject(addmonster(32005, 123.5f, 1));
    monsters->addObject(addmonster(32001, 124.7f, 1));
    monsters->addObject(addmonster(32005, 130.5f, 1));
    monsters->addObject(addmonster(32004, 134.2f, 1));
    monsters->addObject(addmonster(32007, 135.0f, 1));
    monsters->addObject(addmonster(32002, 135.8f, 1));
    monsters->addObject(addmonster(32001, 150.5f, 1));
    monsters->addObject(addmonster(32005, 151.5f, 1));
    // Seven entries for 32054 are grouped here out of value order, running from 30.1 to 167.1. By
    // value, 30.1 and 36.1 would both fall between the 28.1 and 42.2 entries above. This id
    // appears nowhere else in the list, so a change to its values belongs in this block.
    monsters->addObject(addmonster(32054, 30.1f, 1));
    monsters->addObject(addmonster(32054, 36.1f, 1));
    monsters->addObject(addmonster(32054, 58.1f, 1));
    monsters->addObject(addmonster(32054, 118.1f, 1));
    monsters->addObject(addmonster(32054, 122.1f, 1));
    monsters->addObject(addmonster(32054, 150.1f, 1));
    monsters->addObject(addmonster(32054, 167.1f, 1));
    // The main sequence resumes at 152.0, carrying on from the 151.5 that came before the block.
    monsters->addObject(addmonster(32005, 152.0f, 1));
    monsters->addObject(addmonster(32001, 152.3f, 1));
    monsters->addObject(addmonster(32002, 161.4f, 1));
    monsters->addObject(addmonster(32005, 169.0f, 1));
    monsters->addObject(addmonster(32003, 171.2f, 1));
    // 169.8 follows 171.2, a second small step back that a reader of the list must tolerate.
    monsters->addObject(addmonster(32007, 169.8f, 1));
    monsters->addObject(addmonster(32001, 178.4f, 1));
    monsters->addObject(addmonster(32004, 183.0f, 1));
    monsters->addObject(addmonster(32005, 184.1f, 1));
    monsters->addObject(addmonster(32002, 187.0f, 1));
    monsters->addObject(addmonster(32005, 194.6f, 1));
    monsters->addObject(addmonster(32001, 199.8f, 1));
    monsters->addObject(addmonster(32007, 204.1f, 1));
    setMonsterArray(monsters);
}
