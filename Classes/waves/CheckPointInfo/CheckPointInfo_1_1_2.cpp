// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_1_2.h"

// Returns an autoreleased plan that is already filled, since init calls initCheckPointInfo. A
// failed init deletes the object and gives null, so callers must test the result.
CheckPointInfo_112* CheckPointInfo_112::create()
{
    auto* plan = new CheckPointInfo_112();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops the plan's hold on both lists; an array that something else still retains lives on.
CheckPointInfo_112::~CheckPointInfo_112()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// A failure in the base class returns before any list is made. The empty monster list set here is
// replaced a moment later by the filled one, while the boss list remains empty.
bool CheckPointInfo_112::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a fresh array with 40 entries drawn from five ids, 1202 being the most frequent with 14,
// and installs it only once complete.
void CheckPointInfo_112::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1202, 0.2f, 1));
    monsters->addObject(addmonster(1207, 5.5f, 1));
    monsters->addObject(addmonster(1202, 10.0f, 1));
    monsters->addObject(addmonster(1206, 15.0f, 1));
    monsters->addObject(addmonster(1203, 16.0f, 1));
    // Entries are not sorted by their second argument: 30.0 stands before 24.0 and 27.0, so the
    // position in the list does not tell the order of that value.
    monsters->addObject(addmonster(1206, 30.0f, 1));
    monsters->addObject(addmonster(1203, 24.0f, 1));
    monsters->addObject(addmonster(1201, 27.0f, 1));
    monsters->addObject(addmonster(1202, 32.0f, 1));
    monsters->addObject(addmonster(1207, 34.0f, 1));
    monsters->addObject(addmonster(1202, 43.0f, 1));
    monsters->addObject(addmonster(1201, 46.0f, 1));
    monsters->addObject(addmonster(1202, 54.0f, 1));
    monsters->addObject(addmonster(1203, 60.0f, 1));
    // Another pair out of ascending order, 68.0 before 66.0; the same happens below with 96.0 and
    // 92.0, 152.0 and 148.0, and 174.0 and 172.0.
    monsters->addObject(addmonster(1206, 68.0f, 1));
    monsters->addObject(addmonster(1207, 66.0f, 1));
    monsters->addObject(addmonster(1202, 76.0f, 1));
    monsters->addObject(addmonster(1202, 88.0f, 1));
    monsters->addObject(addmonster(1201, 96.0f, 1));
    monsters->addObject(addmonster(1207, 92.0f, 1));
    monsters->addObject(addmonster(1203, 104.0f, 1));
    monsters->addObject(addmonster(1202, 110.0f, 1));
    monsters->addObject(addmonster(1207, 116.0f, 1));
    monsters->addObject(addmonster(1206, 122.0f, 1));
    monsters->addObject(addmonster(1202, 129.0f, 1));
    monsters->addObject(addmonster(1201, 132.0f, 1));
    monsters->addObject(addmonster(1203, 135.0f, 1));
    monsters->addObject(addmonster(1202, 136.0f, 1));
    monsters->addObject(addmonster(1207, 140.0f, 1));
    monsters->addObject(addmonster(1202, 152.0f, 1));
    monsters->addObject(addmonster(1202, 148.0f, 1));
    monsters->addObject(addmonster(1203, 154.0f, 1));
    monsters->addObject(addmonster(1201, 156.0f, 1));
    monsters->addObject(addmonster(1207, 162.0f, 1));
    monsters->addObject(addmonster(1206, 166.0f, 1));
    monsters->addObject(addmonster(1202, 168.0f, 1));
    monsters->addObject(addmonster(1202, 174.0f, 1));
    monsters->addObject(addmonster(1207, 172.0f, 1));
    monsters->addObject(addmonster(1203, 183.0f, 1));
    monsters->addObject(addmonster(1201, 192.0f, 1));
    setMonsterArray(monsters);
}
