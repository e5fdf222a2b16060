// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_8_1.h"

// Builds a plan of 55 monster entries and one boss entry. create() drives init(), which installs
// two empty arrays, and initCheckPointInfo() then replaces both with filled ones. Monster and boss
// entries are made by the same addmonster() call, so what sets a boss apart here is the array it
// is put in. The caller receives nullptr on failure, or an autoreleased object that it must retain
// to keep.
CheckPointInfo_481* CheckPointInfo_481::create()
{
    auto* plan = new CheckPointInfo_481();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_481::~CheckPointInfo_481()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// If the base class fails, this returns before making an array, and create() then deletes the
// object. Once past that check nothing here reports failure, so the result is true.
bool CheckPointInfo_481::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Both lists are built in fresh local arrays, so a repeated call would replace them and not add to
// them.
void CheckPointInfo_481::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41307, 0.2f, 1));
    monsters->addObject(addmonster(41307, 2.2f, 1));
    monsters->addObject(addmonster(41305, 6.7f, 1));
    monsters->addObject(addmonster(41305, 10.6f, 1));
    monsters->addObject(addmonster(41354, 12.8f, 1));
    monsters->addObject(addmonster(41302, 16.9f, 1));
    monsters->addObject(addmonster(41304, 22.2f, 1));
    monsters->addObject(addmonster(41354, 24.7f, 1));
    monsters->addObject(addmonster(41354, 27.6f, 1));
    monsters->addObject(addmonster(41308, 30.9f, 1));
    // 25.7 follows 30.9 but falls between 24.7 and 27.6 by value, three places earlier.
    monsters->addObject(addmonster(41306, 25.7f, 1));
    monsters->addObject(addmonster(41305, 32.0f, 1));
    monsters->addObject(addmonster(41301, 39.5f, 1));
    monsters->addObject(addmonster(41301, 44.1f, 1));
    monsters->addObject(addmonster(41304, 46.1f, 1));
    monsters->addObject(addmonster(41306, 50.6f, 1));
    monsters->addObject(addmonster(41302, 60.1f, 1));
    monsters->addObject(addmonster(41307, 56.2f, 1));
    monsters->addObject(addmonster(41301, 63.2f, 1));
    monsters->addObject(addmonster(41306, 63.7f, 1));
    monsters->addObject(addmonster(41302, 70.8f, 1));
    monsters->addObject(addmonster(41305, 71.7f, 1));
    monsters->addObject(addmonster(41302, 72.5f, 1));
    monsters->addObject(addmonster(41306, 77.1f, 1));
    monsters->addObject(addmonster(41301, 84.0f, 1));
    monsters->addObject(addmonster(41305, 86.1f, 1));
    monsters->addObject(addmonster(41304, 89.6f, 1));
    // 84.9 belongs between 84.0 and 86.1 by value, yet it is added after 89.6.
    monsters->addObject(addmonster(41301, 84.9f, 1));
    monsters->addObject(addmonster(41354, 95.2f, 1));
    monsters->addObject(addmonster(41308, 103.0f, 1));
    monsters->addObject(addmonster(41305, 104.1f, 1));
    monsters->addObject(addmonster(41304, 104.4f, 1));
    monsters->addObject(addmonster(41306, 106.7f, 1));
    monsters->addObject(addmonster(41305, 111.2f, 1));
    monsters->addObject(addmonster(41302, 112.7f, 1));
    monsters->addObject(addmonster(41301, 118.2f, 1));
    monsters->addObject(addmonster(41307, 119.5f, 1));
    monsters->addObject(addmonster(41305, 126.4f, 1));
    monsters->addObject(addmonster(41306, 129.2f, 1));
    monsters->addObject(addmonster(41305, 133.0f, 1));
    monsters->addObject(addmonster(41301, 135.1f, 1));
    monsters->addObject(addmonster(41301, 137.2f, 1));
    monsters->addObject(addmonster(41306, 141.3f, 1));
    monsters->addObject(addmonster(41302, 142.8f, 1));
    monsters->addObject(addmonster(41302, 146.2f, 1));
    monsters->addObject(addmonster(41304, 148.6f, 1));
    monsters->addObject(addmonster(41307, 151.2f, 1));
    monsters->addObject(addmonster(41306, 156.7f, 1));
    // Two swapped pairs follow each other here: 156.7 before 153.3, then 160.1 before 157.9.
    monsters->addObject(addmonster(41306, 153.3f, 1));
    monsters->addObject(addmonster(41306, 160.1f, 1));
    monsters->addObject(addmonster(41305, 157.9f, 1));
    monsters->addObject(addmonster(41305, 160.5f, 1));
    monsters->addObject(addmonster(41308, 164.6f, 1));
    monsters->addObject(addmonster(41301, 168.6f, 1));
    monsters->addObject(addmonster(41354, 172.1f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // The boss has its own list, so its 2.0 is not placed among the monster entries. By value it
    // would come between the first two, 0.2 and 2.2.
    bosses->addObject(addmonster(991, 2.0f, 1));
    setBossArray(bosses);
}
