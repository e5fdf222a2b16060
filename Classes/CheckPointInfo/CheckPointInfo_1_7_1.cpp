// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_7_1.h"

// Holds a wave plan of 35 monster entries that is complete as soon as create returns it. init sets
// up the base class first, then gives the plan an empty monster list and an empty boss list, and
// last calls initCheckPointInfo, which replaces the first of these. The boss list stays empty, so
// readers see a list with no entries, not an unset one.
CheckPointInfo_171* CheckPointInfo_171::create()
{
    auto* plan = new CheckPointInfo_171();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_171::~CheckPointInfo_171()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Fails only when the base class fails, and then returns before either list is set or any entry is
// made.
bool CheckPointInfo_171::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Some entries stand far from their place by second argument. The one with 31.7 is twenty-first,
// after 54.2, yet by value it falls between 29.8 and 33.6. In sorted order the widest gap is 8.4,
// from 64.2 to 72.6.
void CheckPointInfo_171::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1101, 0.2f, 1));
    monsters->addObject(addmonster(1105, 3.2f, 1));
    monsters->addObject(addmonster(1102, 1.2f, 1));
    monsters->addObject(addmonster(1103, 6.2f, 1));
    monsters->addObject(addmonster(1101, 7.7f, 1));
    monsters->addObject(addmonster(1102, 11.1f, 1));
    monsters->addObject(addmonster(1105, 17.7f, 1));
    monsters->addObject(addmonster(1103, 27.4f, 1));
    monsters->addObject(addmonster(1104, 21.6f, 1));
    monsters->addObject(addmonster(1102, 29.8f, 1));
    monsters->addObject(addmonster(1101, 35.2f, 1));
    monsters->addObject(addmonster(1105, 37.1f, 1));
    monsters->addObject(addmonster(1103, 39.8f, 1));
    monsters->addObject(addmonster(1104, 42.4f, 1));
    monsters->addObject(addmonster(1102, 33.6f, 1));
    monsters->addObject(addmonster(1102, 45.0f, 1));
    monsters->addObject(addmonster(1101, 48.1f, 1));
    monsters->addObject(addmonster(1105, 50.0f, 1));
    monsters->addObject(addmonster(1102, 51.9f, 1));
    monsters->addObject(addmonster(1101, 54.2f, 1));
    monsters->addObject(addmonster(1101, 31.7f, 1));
    monsters->addObject(addmonster(1102, 56.1f, 1));
    monsters->addObject(addmonster(1105, 59.0f, 1));
    monsters->addObject(addmonster(1103, 52.6f, 1));
    monsters->addObject(addmonster(1101, 60.0f, 1));
    monsters->addObject(addmonster(1104, 61.0f, 1));
    monsters->addObject(addmonster(1103, 62.6f, 1));
    monsters->addObject(addmonster(1102, 64.2f, 1));
    monsters->addObject(addmonster(1101, 72.6f, 1));
    monsters->addObject(addmonster(1102, 73.3f, 1));
    monsters->addObject(addmonster(1105, 73.8f, 1));
    monsters->addObject(addmonster(1101, 75.4f, 1));
    monsters->addObject(addmonster(1103, 79.1f, 1));
    monsters->addObject(addmonster(1102, 81.4f, 1));
    monsters->addObject(addmonster(1104, 82.6f, 1));
    setMonsterArray(monsters);
}
