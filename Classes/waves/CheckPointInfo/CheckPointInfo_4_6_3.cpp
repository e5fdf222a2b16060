// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_6_3.h"

// Assembles a plan of 58 monster entries from ids 43101 to 43108, 43153 and 43154, with a second
// argument between 0.2 and 192.1. The work runs through create(), init() and initCheckPointInfo()
// in that order, and the finished list is stored in a single call at the end. The boss array is
// made but stays empty. create() returns nullptr if init() fails, and an autoreleased plan
// otherwise.
CheckPointInfo_463* CheckPointInfo_463::create()
{
    auto* plan = new CheckPointInfo_463();
    if (!plan->init()) {
        // Deleting is right only because autorelease() has not been called yet; this branch is the
        // sole owner of the plan.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_463::~CheckPointInfo_463()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_463::init()
{
    // Stops before any array is made when the base class fails, so no rows are built for a plan
    // that create() is about to delete.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds the whole list before storing it, so the plan never holds a half-filled monster array.
void CheckPointInfo_463::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43106, 0.2f, 1));
    monsters->addObject(addmonster(43105, 6.2f, 1));
    monsters->addObject(addmonster(43102, 7.6f, 1));
    monsters->addObject(addmonster(43107, 8.3f, 1));
    monsters->addObject(addmonster(43104, 14.6f, 1));
    monsters->addObject(addmonster(43105, 14.7f, 1));
    monsters->addObject(addmonster(43103, 15.6f, 1));
    // Id 43154 comes in two pairs, each 10.0 apart: 20.8 and 30.8, then 123.8 and 133.8. Moving
    // one row of a pair changes that spacing.
    monsters->addObject(addmonster(43154, 20.8f, 1));
    monsters->addObject(addmonster(43101, 20.5f, 1));
    monsters->addObject(addmonster(43105, 27.1f, 1));
    monsters->addObject(addmonster(43154, 30.8f, 1));
    monsters->addObject(addmonster(43106, 33.7f, 1));
    monsters->addObject(addmonster(43108, 38.0f, 1));
    monsters->addObject(addmonster(43102, 41.8f, 1));
    monsters->addObject(addmonster(43101, 45.1f, 1));
    monsters->addObject(addmonster(43107, 48.9f, 1));
    monsters->addObject(addmonster(43105, 50.8f, 1));
    monsters->addObject(addmonster(43101, 52.9f, 1));
    monsters->addObject(addmonster(43105, 57.4f, 1));
    monsters->addObject(addmonster(43104, 58.0f, 1));
    monsters->addObject(addmonster(43102, 63.0f, 1));
    monsters->addObject(addmonster(43105, 69.7f, 1));
    monsters->addObject(addmonster(43106, 63.1f, 1));
    monsters->addObject(addmonster(43105, 71.9f, 1));
    monsters->addObject(addmonster(43107, 72.9f, 1));
    monsters->addObject(addmonster(43101, 70.9f, 1));
    monsters->addObject(addmonster(43105, 76.9f, 1));
    monsters->addObject(addmonster(43101, 78.0f, 1));
    monsters->addObject(addmonster(43102, 78.9f, 1));
    monsters->addObject(addmonster(43106, 81.1f, 1));
    monsters->addObject(addmonster(43104, 86.4f, 1));
    monsters->addObject(addmonster(43105, 84.7f, 1));
    monsters->addObject(addmonster(43102, 91.3f, 1));
    monsters->addObject(addmonster(43101, 88.7f, 1));
    monsters->addObject(addmonster(43105, 97.1f, 1));
    monsters->addObject(addmonster(43153, 98.8f, 1));
    monsters->addObject(addmonster(43107, 103.6f, 1));
    monsters->addObject(addmonster(43105, 112.1f, 1));
    monsters->addObject(addmonster(43106, 107.2f, 1));
    monsters->addObject(addmonster(43101, 118.4f, 1));
    monsters->addObject(addmonster(43105, 120.7f, 1));
    monsters->addObject(addmonster(43154, 123.8f, 1));
    monsters->addObject(addmonster(43102, 128.3f, 1));
    monsters->addObject(addmonster(43108, 130.0f, 1));
    monsters->addObject(addmonster(43154, 133.8f, 1));
    monsters->addObject(addmonster(43104, 138.9f, 1));
    monsters->addObject(addmonster(43153, 140.8f, 1));
    monsters->addObject(addmonster(43105, 156.1f, 1));
    // Two rows share 156.1, and the next one drops back to 141.9, the largest of seven backward
    // steps at 14.2.
    monsters->addObject(addmonster(43107, 156.1f, 1));
    monsters->addObject(addmonster(43101, 141.9f, 1));
    monsters->addObject(addmonster(43105, 144.3f, 1));
    monsters->addObject(addmonster(43107, 151.1f, 1));
    monsters->addObject(addmonster(43106, 160.6f, 1));
    // The rows thin out towards the end: 12.1 lies between 160.6 and 172.7, and another 11.2
    // before 183.9.
    monsters->addObject(addmonster(43105, 172.7f, 1));
    monsters->addObject(addmonster(43101, 183.9f, 1));
    monsters->addObject(addmonster(43102, 186.6f, 1));
    monsters->addObject(addmonster(43105, 190.1f, 1));
    monsters->addObject(addmonster(43101, 192.1f, 1));
    setMonsterArray(monsters);
}
