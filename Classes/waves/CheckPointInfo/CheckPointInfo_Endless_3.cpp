// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_3.h"

// Builds a four-entry monster plan: create() calls init(), which sets empty arrays and then fills
// the monster side through initCheckPointInfo(), leaving the boss array empty.
CheckPointInfo_Endless_3* CheckPointInfo_Endless_3::create()
{
    auto* plan = new CheckPointInfo_Endless_3();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_3::~CheckPointInfo_Endless_3()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_3::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_3::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90103, 0.2f, 1));
    // The second arguments step by 15.0 twice and then by 9.8, from 30.2 to 40.0; the first entry
    // alone has id 90103.
    monsters->addObject(addmonster(90104, 15.2f, 1));
    monsters->addObject(addmonster(90104, 30.2f, 1));
    monsters->addObject(addmonster(90104, 40.0f, 1));
    setMonsterArray(monsters);
}
