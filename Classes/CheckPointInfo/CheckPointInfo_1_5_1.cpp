// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_5_1.h"

// Builds a fixed wave plan of 32 monster entries and no boss entries. create allocates the plan,
// init runs the base class set-up and gives it two empty lists, and initCheckPointInfo then swaps
// the monster list for a filled one. A plan leaves create only when init succeeded, so the caller
// gets either a filled plan or null. The result is autoreleased, so a caller that wants to keep it
// must retain it.
CheckPointInfo_151* CheckPointInfo_151::create()
{
    auto* plan = new CheckPointInfo_151();
    if (!plan->init()) {
        // A direct delete is right at this point because the plan has not been handed to the
        // autorelease pool yet.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_151::~CheckPointInfo_151()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_151::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// List order is not the order of the second argument. The entry with 5.5 is fourteenth, right
// after 13.6, although only 0.2 is smaller, so a reader that needs ascending values must sort or
// scan the list.
void CheckPointInfo_151::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1104, 0.2f, 1));
    monsters->addObject(addmonster(1107, 8.8f, 1));
    monsters->addObject(addmonster(1104, 10.5f, 1));
    monsters->addObject(addmonster(1106, 12.1f, 1));
    monsters->addObject(addmonster(1107, 16.5f, 1));
    monsters->addObject(addmonster(1104, 18.1f, 1));
    monsters->addObject(addmonster(1107, 24.5f, 1));
    monsters->addObject(addmonster(1106, 20.6f, 1));
    monsters->addObject(addmonster(1104, 34.3f, 1));
    monsters->addObject(addmonster(1106, 27.9f, 1));
    monsters->addObject(addmonster(1106, 38.5f, 1));
    monsters->addObject(addmonster(1107, 36.6f, 1));
    monsters->addObject(addmonster(1103, 13.6f, 1));
    monsters->addObject(addmonster(1106, 5.5f, 1));
    monsters->addObject(addmonster(1104, 41.4f, 1));
    monsters->addObject(addmonster(1103, 44.9f, 1));
    monsters->addObject(addmonster(1106, 47.8f, 1));
    monsters->addObject(addmonster(1107, 52.4f, 1));
    monsters->addObject(addmonster(1104, 55.8f, 1));
    monsters->addObject(addmonster(1106, 57.5f, 1));
    monsters->addObject(addmonster(1107, 64.2f, 1));
    monsters->addObject(addmonster(1104, 65.3f, 1));
    monsters->addObject(addmonster(1106, 66.4f, 1));
    monsters->addObject(addmonster(1107, 68.1f, 1));
    monsters->addObject(addmonster(1104, 72.1f, 1));
    monsters->addObject(addmonster(1106, 75.7f, 1));
    monsters->addObject(addmonster(1107, 77.5f, 1));
    monsters->addObject(addmonster(1106, 81.8f, 1));
    monsters->addObject(addmonster(1103, 78.8f, 1));
    monsters->addObject(addmonster(1104, 83.4f, 1));
    monsters->addObject(addmonster(1106, 87.3f, 1));
    monsters->addObject(addmonster(1107, 88.4f, 1));
    setMonsterArray(monsters);
}
