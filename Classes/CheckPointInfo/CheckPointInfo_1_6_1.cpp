// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_6_1.h"

// Supplies a wave plan of 28 monster entries, with ids from 1101 to 1105, and leaves the boss list
// empty. The data is built in code: create calls init, init prepares both lists and calls
// initCheckPointInfo, and that method installs the finished monster list. When init fails, create
// destroys the plan and returns null.
CheckPointInfo_161* CheckPointInfo_161::create()
{
    auto* plan = new CheckPointInfo_161();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs when create deletes a plan whose base init failed. In that case neither list was set
// by this class, so the clean-up must not count on their being filled.
CheckPointInfo_161::~CheckPointInfo_161()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_161::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_161::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1102, 0.2f, 1));
    monsters->addObject(addmonster(1101, 3.1f, 1));
    monsters->addObject(addmonster(1104, 4.3f, 1));
    monsters->addObject(addmonster(1103, 10.3f, 1));
    monsters->addObject(addmonster(1105, 7.9f, 1));
    monsters->addObject(addmonster(1101, 11.7f, 1));
    monsters->addObject(addmonster(1102, 12.8f, 1));
    monsters->addObject(addmonster(1104, 13.7f, 1));
    monsters->addObject(addmonster(1101, 15.5f, 1));
    monsters->addObject(addmonster(1105, 17.2f, 1));
    monsters->addObject(addmonster(1102, 21.7f, 1));
    monsters->addObject(addmonster(1101, 24.6f, 1));
    monsters->addObject(addmonster(1103, 27.4f, 1));
    monsters->addObject(addmonster(1104, 29.2f, 1));
    monsters->addObject(addmonster(1105, 30.6f, 1));
    monsters->addObject(addmonster(1102, 32.8f, 1));
    monsters->addObject(addmonster(1101, 35.4f, 1));
    monsters->addObject(addmonster(1101, 34.4f, 1));
    monsters->addObject(addmonster(1104, 39.9f, 1));
    monsters->addObject(addmonster(1102, 36.8f, 1));
    monsters->addObject(addmonster(1101, 43.4f, 1));
    monsters->addObject(addmonster(1105, 44.6f, 1));
    monsters->addObject(addmonster(1101, 47.1f, 1));
    monsters->addObject(addmonster(1103, 45.3f, 1));
    monsters->addObject(addmonster(1102, 49.6f, 1));
    monsters->addObject(addmonster(1105, 54.7f, 1));
    monsters->addObject(addmonster(1104, 60.5f, 1));
    monsters->addObject(addmonster(1101, 62.8f, 1));
    setMonsterArray(monsters);
}
