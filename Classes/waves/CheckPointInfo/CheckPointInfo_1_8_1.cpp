// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_8_1.h"

// Supplies a short wave plan with 46 monster entries and a separate boss list holding one entry.
// Creation runs through create(), then init(), then initCheckPointInfo(), which replaces both
// empty lists that init() has just installed. If init() returns false, the object is deleted and
// the caller receives nullptr. Otherwise the plan comes back autoreleased, and a caller that keeps
// it must retain it.
CheckPointInfo_181* CheckPointInfo_181::create()
{
    auto* plan = new CheckPointInfo_181();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_181::~CheckPointInfo_181()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The empty lists have to be set before initCheckPointInfo() is called; setting them afterwards
// would overwrite the filled ones and leave a plan with no entries.
bool CheckPointInfo_181::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_181::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1105, 0.2f, 1));
    monsters->addObject(addmonster(1102, 2.1f, 1));
    monsters->addObject(addmonster(1103, 4.6f, 1));
    monsters->addObject(addmonster(1101, 5.3f, 1));
    monsters->addObject(addmonster(1101, 11.9f, 1));
    // Position in the list does not follow the second argument: 6.6 sits after 11.9, and further
    // down 53.4 comes after 59.6.
    monsters->addObject(addmonster(1102, 6.6f, 1));
    monsters->addObject(addmonster(1102, 17.2f, 1));
    monsters->addObject(addmonster(1104, 15.2f, 1));
    monsters->addObject(addmonster(1105, 17.9f, 1));
    monsters->addObject(addmonster(1101, 19.1f, 1));
    monsters->addObject(addmonster(1102, 20.2f, 1));
    monsters->addObject(addmonster(1103, 21.2f, 1));
    monsters->addObject(addmonster(1101, 26.4f, 1));
    monsters->addObject(addmonster(1102, 27.9f, 1));
    monsters->addObject(addmonster(1105, 28.3f, 1));
    monsters->addObject(addmonster(1102, 30.4f, 1));
    monsters->addObject(addmonster(1101, 35.2f, 1));
    monsters->addObject(addmonster(1104, 37.2f, 1));
    monsters->addObject(addmonster(1102, 38.3f, 1));
    monsters->addObject(addmonster(1103, 36.2f, 1));
    monsters->addObject(addmonster(1101, 38.5f, 1));
    monsters->addObject(addmonster(1105, 38.7f, 1));
    monsters->addObject(addmonster(1102, 42.9f, 1));
    monsters->addObject(addmonster(1101, 49.1f, 1));
    monsters->addObject(addmonster(1101, 51.1f, 1));
    monsters->addObject(addmonster(1102, 52.4f, 1));
    monsters->addObject(addmonster(1103, 52.8f, 1));
    monsters->addObject(addmonster(1102, 58.7f, 1));
    monsters->addObject(addmonster(1101, 59.6f, 1));
    monsters->addObject(addmonster(1105, 53.4f, 1));
    monsters->addObject(addmonster(1104, 61.4f, 1));
    monsters->addObject(addmonster(1102, 63.4f, 1));
    monsters->addObject(addmonster(1101, 64.4f, 1));
    monsters->addObject(addmonster(1102, 66.2f, 1));
    monsters->addObject(addmonster(1105, 70.9f, 1));
    monsters->addObject(addmonster(1103, 64.1f, 1));
    monsters->addObject(addmonster(1101, 71.8f, 1));
    monsters->addObject(addmonster(1102, 73.3f, 1));
    monsters->addObject(addmonster(1105, 77.5f, 1));
    monsters->addObject(addmonster(1101, 77.4f, 1));
    // Shares the value 77.5 with the 1105 entry two lines up, with 77.4 between them, so the
    // second argument can't serve as a unique key.
    monsters->addObject(addmonster(1102, 77.5f, 1));
    monsters->addObject(addmonster(1103, 78.2f, 1));
    monsters->addObject(addmonster(1101, 84.1f, 1));
    monsters->addObject(addmonster(1102, 90.4f, 1));
    monsters->addObject(addmonster(1104, 90.8f, 1));
    monsters->addObject(addmonster(1101, 96.4f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // The boss goes in its own list, not among the monsters, although its 2.0 would fall between
    // their first two values, 0.2 and 2.1.
    bosses->addObject(addmonster(992, 2.0f, 1));
    setBossArray(bosses);
}
