// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_6_1.h"

// Sets up a plan of 50 monster entries with ids 41101 to 41108 and 41154, their second argument
// reaching from 0.2 to 156.1. create() builds the object and init() prepares it, leaving
// initCheckPointInfo() to fill a separate array and store it as the monster array. The boss array
// is left empty. A failed init() costs the caller nothing but a nullptr to check for, since
// create() deletes the plan itself.
CheckPointInfo_461* CheckPointInfo_461::create()
{
    auto* plan = new CheckPointInfo_461();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Hands the reference made by new to the autorelease pool, so a caller that stores the pointer
    // without retaining it may be left with a dead plan.
    plan->autorelease();
    return plan;
}

CheckPointInfo_461::~CheckPointInfo_461()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Reports only the base class result: once GameWaveInfo::init() succeeds, the rest has no failure
// path and init() returns true.
bool CheckPointInfo_461::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_461::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41103, 0.2f, 1));
    monsters->addObject(addmonster(41102, 6.2f, 1));
    monsters->addObject(addmonster(41105, 7.8f, 1));
    monsters->addObject(addmonster(41106, 8.3f, 1));
    monsters->addObject(addmonster(41107, 14.1f, 1));
    monsters->addObject(addmonster(41106, 14.7f, 1));
    monsters->addObject(addmonster(41103, 17.8f, 1));
    monsters->addObject(addmonster(41104, 20.5f, 1));
    monsters->addObject(addmonster(41108, 27.1f, 1));
    monsters->addObject(addmonster(41104, 31.6f, 1));
    monsters->addObject(addmonster(41103, 33.1f, 1));
    monsters->addObject(addmonster(41102, 38.0f, 1));
    // 33.7 sits after 38.0, and 41.8 after 45.1 three rows on; everywhere else in this list the
    // second argument rises.
    monsters->addObject(addmonster(41105, 33.7f, 1));
    monsters->addObject(addmonster(41105, 39.5f, 1));
    monsters->addObject(addmonster(41105, 45.1f, 1));
    monsters->addObject(addmonster(41107, 41.8f, 1));
    monsters->addObject(addmonster(41154, 48.9f, 1));
    monsters->addObject(addmonster(41106, 50.0f, 1));
    monsters->addObject(addmonster(41103, 52.0f, 1));
    monsters->addObject(addmonster(41106, 52.9f, 1));
    monsters->addObject(addmonster(41105, 57.4f, 1));
    monsters->addObject(addmonster(41104, 58.0f, 1));
    monsters->addObject(addmonster(41102, 63.1f, 1));
    monsters->addObject(addmonster(41107, 68.3f, 1));
    monsters->addObject(addmonster(41106, 69.7f, 1));
    monsters->addObject(addmonster(41107, 70.9f, 1));
    monsters->addObject(addmonster(41154, 71.9f, 1));
    monsters->addObject(addmonster(41102, 72.9f, 1));
    monsters->addObject(addmonster(41106, 73.7f, 1));
    monsters->addObject(addmonster(41105, 78.0f, 1));
    monsters->addObject(addmonster(41103, 79.1f, 1));
    monsters->addObject(addmonster(41101, 81.1f, 1));
    monsters->addObject(addmonster(41105, 88.0f, 1));
    monsters->addObject(addmonster(41106, 88.7f, 1));
    monsters->addObject(addmonster(41102, 91.3f, 1));
    // Follows the longest gap in the plan, 13.0, from 91.3 to 104.3.
    monsters->addObject(addmonster(41104, 104.3f, 1));
    monsters->addObject(addmonster(41106, 107.2f, 1));
    monsters->addObject(addmonster(41106, 111.5f, 1));
    monsters->addObject(addmonster(41105, 118.4f, 1));
    monsters->addObject(addmonster(41103, 123.9f, 1));
    monsters->addObject(addmonster(41104, 128.3f, 1));
    monsters->addObject(addmonster(41106, 130.0f, 1));
    monsters->addObject(addmonster(41102, 130.2f, 1));
    monsters->addObject(addmonster(41107, 138.9f, 1));
    monsters->addObject(addmonster(41105, 139.3f, 1));
    monsters->addObject(addmonster(41154, 141.9f, 1));
    monsters->addObject(addmonster(41101, 144.3f, 1));
    monsters->addObject(addmonster(41106, 151.1f, 1));
    monsters->addObject(addmonster(41107, 153.1f, 1));
    monsters->addObject(addmonster(41105, 156.1f, 1));
    // The local pointer goes out of scope here, so this call is what links the rows to the plan;
    // without it the empty array from init() would remain.
    setMonsterArray(monsters);
}
