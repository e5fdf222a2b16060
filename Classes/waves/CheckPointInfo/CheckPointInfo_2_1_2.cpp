// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_1_2.h"

// Defines a wave plan of 39 monster entries and no bosses. The work is split in three: create()
// handles allocation and failure, init() gives the object its two lists, and initCheckPointInfo()
// supplies the monster data. A false return from init() makes create() delete the object and
// return nullptr. On success the pool holds the reference, so the caller must retain the plan to
// keep it.
CheckPointInfo_212* CheckPointInfo_212::create()
{
    auto* plan = new CheckPointInfo_212();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_212::~CheckPointInfo_212()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Installs empty lists first and the data last, so the filled monster list is the one that remains
// while the boss list stays empty.
bool CheckPointInfo_212::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_212::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2212, 0.2f, 1));
    monsters->addObject(addmonster(2204, 1.2f, 1));
    monsters->addObject(addmonster(2204, 3.9f, 1));
    monsters->addObject(addmonster(2204, 13.2f, 1));
    monsters->addObject(addmonster(2212, 13.7f, 1));
    // Has the same 13.7 as the entry above but a different first argument, so the two are separate
    // entries and not a repeat.
    monsters->addObject(addmonster(2215, 13.7f, 1));
    monsters->addObject(addmonster(2211, 27.5f, 1));
    monsters->addObject(addmonster(2204, 33.2f, 1));
    monsters->addObject(addmonster(2204, 36.2f, 1));
    monsters->addObject(addmonster(2220, 36.7f, 1));
    monsters->addObject(addmonster(2215, 32.8f, 1));
    monsters->addObject(addmonster(2212, 37.8f, 1));
    monsters->addObject(addmonster(2214, 43.8f, 1));
    monsters->addObject(addmonster(2215, 45.8f, 1));
    monsters->addObject(addmonster(2204, 57.2f, 1));
    monsters->addObject(addmonster(2204, 64.2f, 1));
    monsters->addObject(addmonster(2204, 79.2f, 1));
    monsters->addObject(addmonster(2204, 82.5f, 1));
    // Falls back from 82.5 to 55.8: the four 2204 entries above run from 57.2 to 82.5, and the
    // entries from here to 75.0 overlap that range.
    monsters->addObject(addmonster(2215, 55.8f, 1));
    monsters->addObject(addmonster(2211, 58.7f, 1));
    monsters->addObject(addmonster(2211, 68.7f, 1));
    monsters->addObject(addmonster(2215, 72.9f, 1));
    monsters->addObject(addmonster(2213, 75.0f, 1));
    monsters->addObject(addmonster(2211, 96.7f, 1));
    monsters->addObject(addmonster(2204, 99.2f, 1));
    monsters->addObject(addmonster(2204, 117.2f, 1));
    monsters->addObject(addmonster(2204, 121.2f, 1));
    monsters->addObject(addmonster(2215, 101.3f, 1));
    monsters->addObject(addmonster(2212, 102.6f, 1));
    monsters->addObject(addmonster(2211, 108.9f, 1));
    monsters->addObject(addmonster(2212, 109.7f, 1));
    monsters->addObject(addmonster(2213, 119.3f, 1));
    monsters->addObject(addmonster(2220, 124.1f, 1));
    monsters->addObject(addmonster(2212, 129.6f, 1));
    monsters->addObject(addmonster(2211, 145.2f, 1));
    monsters->addObject(addmonster(2204, 138.2f, 1));
    monsters->addObject(addmonster(2204, 142.2f, 1));
    monsters->addObject(addmonster(2204, 157.2f, 1));
    // The last entry is not the highest: it has 150.7, while the one before it has 157.2. The end
    // of the plan can't be read off the final element.
    monsters->addObject(addmonster(2215, 150.7f, 1));
    setMonsterArray(monsters);
}
