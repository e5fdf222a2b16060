// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_6_1.h"

CheckPointInfo_261* CheckPointInfo_261::create()
{
    auto* plan = new CheckPointInfo_261();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_261::~CheckPointInfo_261()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_261::init()
{
    // Returning here skips the list entirely, so a plan with a failed base never reaches a caller.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Seven ids from 21004 to 21015 are used, each entry with 1 as its last argument. A new array is
// filled on each call, so entries from an earlier call are not carried over.
void CheckPointInfo_261::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21004, 0.2f, 1));
    monsters->addObject(addmonster(21013, 4.1f, 1));
    monsters->addObject(addmonster(21004, 4.7f, 1));
    monsters->addObject(addmonster(21005, 12.1f, 1));
    monsters->addObject(addmonster(21012, 15.5f, 1));
    monsters->addObject(addmonster(21015, 22.5f, 1));
    monsters->addObject(addmonster(21004, 26.8f, 1));
    monsters->addObject(addmonster(21013, 29.9f, 1));
    monsters->addObject(addmonster(21011, 27.1f, 1));
    monsters->addObject(addmonster(21004, 35.2f, 1));
    monsters->addObject(addmonster(21014, 31.5f, 1));
    monsters->addObject(addmonster(21012, 55.1f, 1));
    monsters->addObject(addmonster(21015, 59.7f, 1));
    monsters->addObject(addmonster(21004, 58.1f, 1));
    monsters->addObject(addmonster(21005, 66.6f, 1));
    monsters->addObject(addmonster(21004, 70.8f, 1));
    // 49.9 comes after 70.8, so position in the array says nothing certain about the float
    // argument.
    monsters->addObject(addmonster(21005, 49.9f, 1));
    // The list is densest here: seven entries in a row fall between 72.0 and 78.8, a span of 6.8.
    monsters->addObject(addmonster(21013, 72.0f, 1));
    monsters->addObject(addmonster(21004, 73.3f, 1));
    monsters->addObject(addmonster(21014, 74.3f, 1));
    monsters->addObject(addmonster(21012, 74.9f, 1));
    monsters->addObject(addmonster(21005, 75.9f, 1));
    monsters->addObject(addmonster(21004, 77.8f, 1));
    monsters->addObject(addmonster(21015, 78.8f, 1));
    monsters->addObject(addmonster(21011, 82.1f, 1));
    monsters->addObject(addmonster(21013, 84.3f, 1));
    monsters->addObject(addmonster(21004, 99.1f, 1));
    monsters->addObject(addmonster(21004, 93.9f, 1));
    monsters->addObject(addmonster(21005, 99.8f, 1));
    monsters->addObject(addmonster(21015, 106.6f, 1));
    monsters->addObject(addmonster(21012, 97.5f, 1));
    monsters->addObject(addmonster(21014, 112.4f, 1));
    setMonsterArray(monsters);
}
