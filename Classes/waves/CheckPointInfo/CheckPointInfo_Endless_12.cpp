// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_12.h"

// Supplies a fixed plan of 23 monster entries, fifteen of which use ids 90604 and 90654. create()
// returns the plan autoreleased and already filled, or nullptr if the base init() fails. The
// entries come from one local array that initCheckPointInfo() installs over the empty one set by
// init().
CheckPointInfo_Endless_12* CheckPointInfo_Endless_12::create()
{
    auto* plan = new CheckPointInfo_Endless_12();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_12::~CheckPointInfo_Endless_12()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_12::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Its result needs no check: the method returns void, so init() reports success once the base
    // class has.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_12::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90604, 2.0f, 1));
    monsters->addObject(addmonster(90604, 5.5f, 1));
    monsters->addObject(addmonster(90601, 15.0f, 1));
    monsters->addObject(addmonster(90654, 17.0f, 1));
    monsters->addObject(addmonster(90604, 21.0f, 1));
    monsters->addObject(addmonster(90605, 32.0f, 1));
    monsters->addObject(addmonster(90604, 33.0f, 1));
    monsters->addObject(addmonster(90654, 40.0f, 1));
    // The second argument steps back from 40.0 to 37.0 here, and later from 68.0 to 64.0 and from
    // 102.0 to 97.0. The largest value, 108.0, is still the last entry.
    monsters->addObject(addmonster(90604, 37.0f, 1));
    monsters->addObject(addmonster(90601, 44.0f, 1));
    monsters->addObject(addmonster(90604, 50.0f, 1));
    monsters->addObject(addmonster(90654, 53.0f, 1));
    monsters->addObject(addmonster(90605, 56.0f, 1));
    monsters->addObject(addmonster(90604, 59.0f, 1));
    monsters->addObject(addmonster(90654, 68.0f, 1));
    monsters->addObject(addmonster(90604, 64.0f, 1));
    monsters->addObject(addmonster(90601, 75.0f, 1));
    monsters->addObject(addmonster(90608, 80.0f, 1));
    monsters->addObject(addmonster(90654, 86.0f, 1));
    monsters->addObject(addmonster(90604, 90.0f, 1));
    monsters->addObject(addmonster(90605, 102.0f, 1));
    monsters->addObject(addmonster(90654, 97.0f, 1));
    monsters->addObject(addmonster(90601, 108.0f, 1));
    setMonsterArray(monsters);
}
