// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_3_1.h"

// Defines a wave plan of 31 monster entries without any boss entry. The path runs from create to
// init to initCheckPointInfo, and the plan is ready for use once create returns. A failure in the
// base class init stops that path early, and create then deletes the object and gives back null.
CheckPointInfo_231* CheckPointInfo_231::create()
{
    auto* plan = new CheckPointInfo_231();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_231::~CheckPointInfo_231()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The base init comes first and the entries last. initCheckPointInfo must follow the two setters,
// because an empty list set after it would replace the filled one.
bool CheckPointInfo_231::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The last three entries run downwards: 151.3, 148.8, 145.7. With the 147.1 before them, the
// sorted tail would be 145.7, 147.1, 148.8, 151.3, so the highest value is third from the end.
void CheckPointInfo_231::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2104, 0.2f, 1));
    monsters->addObject(addmonster(2113, 3.1f, 1));
    monsters->addObject(addmonster(2104, 11.5f, 1));
    monsters->addObject(addmonster(2111, 17.1f, 1));
    monsters->addObject(addmonster(2112, 14.3f, 1));
    monsters->addObject(addmonster(2105, 18.4f, 1));
    monsters->addObject(addmonster(2104, 26.8f, 1));
    monsters->addObject(addmonster(2112, 28.0f, 1));
    monsters->addObject(addmonster(2113, 33.8f, 1));
    monsters->addObject(addmonster(2104, 48.4f, 1));
    monsters->addObject(addmonster(2104, 50.4f, 1));
    monsters->addObject(addmonster(2112, 61.5f, 1));
    monsters->addObject(addmonster(2104, 70.8f, 1));
    monsters->addObject(addmonster(2111, 54.4f, 1));
    monsters->addObject(addmonster(2113, 81.0f, 1));
    monsters->addObject(addmonster(2104, 87.2f, 1));
    monsters->addObject(addmonster(2112, 89.1f, 1));
    monsters->addObject(addmonster(2111, 90.2f, 1));
    monsters->addObject(addmonster(2105, 93.0f, 1));
    monsters->addObject(addmonster(2104, 105.9f, 1));
    monsters->addObject(addmonster(2104, 108.5f, 1));
    monsters->addObject(addmonster(2113, 103.8f, 1));
    monsters->addObject(addmonster(2112, 113.6f, 1));
    monsters->addObject(addmonster(2111, 119.5f, 1));
    monsters->addObject(addmonster(2104, 128.9f, 1));
    monsters->addObject(addmonster(2113, 132.2f, 1));
    monsters->addObject(addmonster(2115, 140.3f, 1));
    monsters->addObject(addmonster(2105, 147.1f, 1));
    monsters->addObject(addmonster(2111, 151.3f, 1));
    monsters->addObject(addmonster(2112, 148.8f, 1));
    monsters->addObject(addmonster(2104, 145.7f, 1));
    setMonsterArray(monsters);
}
