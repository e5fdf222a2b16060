// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_1_1.h"

// Provides a fixed plan of 31 monster rows and no bosses. create() hands out an autoreleased
// object once init() has succeeded, and init() calls initCheckPointInfo() to replace the empty
// monster array with the filled one. The boss array from init() is left as it is, so it ends up
// present but empty.
CheckPointInfo_311* CheckPointInfo_311::create()
{
    auto* plan = new CheckPointInfo_311();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_311::~CheckPointInfo_311()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_311::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // This empty array is the final boss list, because initCheckPointInfo() does not set another.
    // Without this line the boss list would stay as the base class left it.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_311::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3101, 0.2f, 1));
    monsters->addObject(addmonster(3102, 2.2f, 1));
    monsters->addObject(addmonster(3101, 8.6f, 1));
    monsters->addObject(addmonster(3104, 19.5f, 1));
    monsters->addObject(addmonster(3101, 27.8f, 1));
    monsters->addObject(addmonster(3105, 37.7f, 1));
    monsters->addObject(addmonster(3102, 40.8f, 1));
    monsters->addObject(addmonster(3101, 45.1f, 1));
    monsters->addObject(addmonster(3101, 50.8f, 1));
    monsters->addObject(addmonster(3105, 63.4f, 1));
    monsters->addObject(addmonster(3104, 64.5f, 1));
    monsters->addObject(addmonster(3102, 73.5f, 1));
    monsters->addObject(addmonster(3101, 76.7f, 1));
    monsters->addObject(addmonster(3101, 87.1f, 1));
    monsters->addObject(addmonster(3102, 90.8f, 1));
    monsters->addObject(addmonster(3105, 92.4f, 1));
    monsters->addObject(addmonster(3102, 92.9f, 1));
    // This is the one row that steps back: 88.6 comes after 92.9, though by value it belongs
    // between 87.1 and 90.8.
    monsters->addObject(addmonster(3104, 88.6f, 1));
    monsters->addObject(addmonster(3101, 101.0f, 1));
    monsters->addObject(addmonster(3105, 101.2f, 1));
    monsters->addObject(addmonster(3105, 113.2f, 1));
    monsters->addObject(addmonster(3102, 119.3f, 1));
    monsters->addObject(addmonster(3105, 119.9f, 1));
    monsters->addObject(addmonster(3101, 120.8f, 1));
    monsters->addObject(addmonster(3105, 127.4f, 1));
    monsters->addObject(addmonster(3102, 132.2f, 1));
    monsters->addObject(addmonster(3101, 132.9f, 1));
    monsters->addObject(addmonster(3101, 133.3f, 1));
    monsters->addObject(addmonster(3101, 138.3f, 1));
    monsters->addObject(addmonster(3105, 146.0f, 1));
    monsters->addObject(addmonster(3105, 149.1f, 1));
    // The array is handed over after the last row is in, so the plan's monster list goes from
    // empty to complete in one step.
    setMonsterArray(monsters);
}
