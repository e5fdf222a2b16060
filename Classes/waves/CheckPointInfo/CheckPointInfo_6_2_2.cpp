// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_2_2.h"

// Supplies a fixed plan of 19 monster entries, built in two phases. create() allocates the object
// and runs init(), which needs the base class ready before it sets the arrays and calls
// initCheckPointInfo() to fill the monster side. The boss array gets no entries here.
CheckPointInfo_622* CheckPointInfo_622::create()
{
    auto* plan = new CheckPointInfo_622();
    if (!plan->init()) {
        // The object is not yet in the autorelease pool, so a plain delete is right; after
        // autorelease() it would lead to a second release.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_622::~CheckPointInfo_622()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_622::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_622::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22, 4.5f, 1));
    monsters->addObject(addmonster(28, 12.0f, 1));
    monsters->addObject(addmonster(21, 13.6f, 1));
    monsters->addObject(addmonster(26, 22.0f, 1));
    monsters->addObject(addmonster(27, 23.8f, 1));
    monsters->addObject(addmonster(26, 28.0f, 1));
    monsters->addObject(addmonster(25, 32.1f, 1));
    monsters->addObject(addmonster(24, 40.7f, 1));
    monsters->addObject(addmonster(27, 44.7f, 1));
    monsters->addObject(addmonster(28, 50.4f, 1));
    monsters->addObject(addmonster(22, 51.5f, 1));
    monsters->addObject(addmonster(28, 55.8f, 1));
    monsters->addObject(addmonster(21, 63.3f, 1));
    monsters->addObject(addmonster(27, 67.7f, 1));
    monsters->addObject(addmonster(26, 73.5f, 1));
    monsters->addObject(addmonster(28, 78.6f, 1));
    // Insertion order is not sorted order: 76.4 follows 78.6, so the list's position and its
    // second argument disagree at this one place.
    monsters->addObject(addmonster(25, 76.4f, 1));
    monsters->addObject(addmonster(28, 85.8f, 1));
    monsters->addObject(addmonster(22, 86.7f, 1));
    setMonsterArray(monsters);
}
