// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_9.h"

// Produces a plan of 13 monster entries drawn from four ids, with an empty boss array. create()
// gives back an autoreleased object, or null when init() fails.
CheckPointInfo_Endless_9* CheckPointInfo_Endless_9::create()
{
    auto* plan = new CheckPointInfo_Endless_9();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_9::~CheckPointInfo_Endless_9()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_9::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to follow the two setters: it installs its own filled array, and a later
    // setMonsterArray() with an empty one would discard those entries.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_9::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90607, 2.0f, 1));
    monsters->addObject(addmonster(90604, 5.5f, 1));
    monsters->addObject(addmonster(90605, 12.0f, 1));
    monsters->addObject(addmonster(90603, 15.0f, 1));
    monsters->addObject(addmonster(90607, 17.0f, 1));
    monsters->addObject(addmonster(90604, 21.0f, 1));
    monsters->addObject(addmonster(90607, 33.0f, 1));
    monsters->addObject(addmonster(90607, 37.0f, 1));
    monsters->addObject(addmonster(90605, 47.0f, 1));
    monsters->addObject(addmonster(90604, 50.0f, 1));
    monsters->addObject(addmonster(90605, 53.0f, 1));
    monsters->addObject(addmonster(90607, 55.0f, 1));
    // The rows are in ascending order of their second argument, and the widest gap is this last
    // one, 15.0 from 55.0 to 70.0.
    monsters->addObject(addmonster(90607, 70.0f, 1));
    setMonsterArray(monsters);
}
