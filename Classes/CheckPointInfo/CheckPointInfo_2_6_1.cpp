// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_6_1.h"

// Produces the shortest plan here, 32 monster entries whose second argument ends at 112.4, with an
// empty boss list. create() calls init(), and init() calls initCheckPointInfo() after the base
// init and the two array setters. The finished object goes to the autorelease pool, so a caller
// must retain it to store it; null signals a failed base init.
CheckPointInfo_261* CheckPointInfo_261::create()
{
    auto* plan = new CheckPointInfo_261();
    if (!plan->init()) {
        // Frees the object by hand, since autorelease() below is not reached.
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
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_261::initCheckPointInfo()
{
    // Starts from an empty list on each call, so the result does not depend on what the object
    // held before.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21011, 0.2f, 1));
    monsters->addObject(addmonster(21012, 3.3f, 1));
    monsters->addObject(addmonster(21014, 13.5f, 1));
    monsters->addObject(addmonster(21015, 17.1f, 1));
    // 6.5 is the third smallest value but the fifth entry, since it is added after 13.5 and 17.1.
    monsters->addObject(addmonster(21004, 6.5f, 1));
    monsters->addObject(addmonster(21004, 18.8f, 1));
    monsters->addObject(addmonster(21005, 20.4f, 1));
    monsters->addObject(addmonster(21013, 22.8f, 1));
    monsters->addObject(addmonster(21004, 26.5f, 1));
    monsters->addObject(addmonster(21012, 29.3f, 1));
    monsters->addObject(addmonster(21015, 34.1f, 1));
    monsters->addObject(addmonster(21004, 35.1f, 1));
    monsters->addObject(addmonster(21005, 40.5f, 1));
    monsters->addObject(addmonster(21014, 50.4f, 1));
    monsters->addObject(addmonster(21004, 53.2f, 1));
    monsters->addObject(addmonster(21013, 55.0f, 1));
    monsters->addObject(addmonster(21004, 58.1f, 1));
    monsters->addObject(addmonster(21012, 60.4f, 1));
    monsters->addObject(addmonster(21015, 61.5f, 1));
    monsters->addObject(addmonster(21011, 70.7f, 1));
    monsters->addObject(addmonster(21005, 71.7f, 1));
    monsters->addObject(addmonster(21004, 73.6f, 1));
    monsters->addObject(addmonster(21004, 78.6f, 1));
    monsters->addObject(addmonster(21013, 85.6f, 1));
    // Two pairs are reversed close together: 85.6 before 80.8, then 92.5 before 88.8. By value the
    // order is 80.8, 85.6, 88.8, 92.5.
    monsters->addObject(addmonster(21014, 80.8f, 1));
    monsters->addObject(addmonster(21005, 92.5f, 1));
    monsters->addObject(addmonster(21012, 88.8f, 1));
    monsters->addObject(addmonster(21004, 98.5f, 1));
    monsters->addObject(addmonster(21015, 101.9f, 1));
    monsters->addObject(addmonster(21004, 108.7f, 1));
    monsters->addObject(addmonster(21013, 109.8f, 1));
    // Largest value in the plan, so here the last element does mark its end.
    monsters->addObject(addmonster(21005, 112.4f, 1));
    setMonsterArray(monsters);
}
