// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_2_1.h"

// Sets up a fixed plan of 38 monster rows, reaching 224.4 in the second argument, and an empty
// boss list. create() returns either a fully filled, autoreleased plan or nullptr. In between,
// init() runs the base setup, installs empty arrays and calls initCheckPointInfo(), which replaces
// the monster array and leaves the boss array alone.
CheckPointInfo_321* CheckPointInfo_321::create()
{
    auto* plan = new CheckPointInfo_321();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // From here on the pool holds the reference made by new, so a caller that stores the plan must
    // retain it and must not delete it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_321::~CheckPointInfo_321()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_321::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_321::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3101, 0.2f, 1));
    monsters->addObject(addmonster(3102, 3.7f, 1));
    monsters->addObject(addmonster(3107, 11.5f, 1));
    monsters->addObject(addmonster(3104, 22.3f, 1));
    // 16.7 is listed after 22.3, so even the first few rows cannot be read as a rising sequence.
    monsters->addObject(addmonster(3105, 16.7f, 1));
    monsters->addObject(addmonster(3101, 34.4f, 1));
    monsters->addObject(addmonster(3102, 41.7f, 1));
    monsters->addObject(addmonster(3105, 51.8f, 1));
    monsters->addObject(addmonster(3107, 53.1f, 1));
    monsters->addObject(addmonster(3101, 65.5f, 1));
    monsters->addObject(addmonster(3105, 73.7f, 1));
    monsters->addObject(addmonster(3102, 83.3f, 1));
    monsters->addObject(addmonster(3104, 86.8f, 1));
    monsters->addObject(addmonster(3105, 88.0f, 1));
    monsters->addObject(addmonster(3102, 94.4f, 1));
    monsters->addObject(addmonster(3101, 95.0f, 1));
    monsters->addObject(addmonster(3107, 105.5f, 1));
    monsters->addObject(addmonster(3105, 121.1f, 1));
    monsters->addObject(addmonster(3102, 126.4f, 1));
    monsters->addObject(addmonster(3101, 137.9f, 1));
    monsters->addObject(addmonster(3107, 141.1f, 1));
    monsters->addObject(addmonster(3105, 145.6f, 1));
    monsters->addObject(addmonster(3104, 148.1f, 1));
    monsters->addObject(addmonster(3102, 157.7f, 1));
    monsters->addObject(addmonster(3105, 159.3f, 1));
    monsters->addObject(addmonster(3101, 159.9f, 1));
    monsters->addObject(addmonster(3102, 166.8f, 1));
    monsters->addObject(addmonster(3105, 171.7f, 1));
    monsters->addObject(addmonster(3107, 180.5f, 1));
    monsters->addObject(addmonster(3101, 184.7f, 1));
    monsters->addObject(addmonster(3102, 194.0f, 1));
    monsters->addObject(addmonster(3105, 196.5f, 1));
    monsters->addObject(addmonster(3101, 201.4f, 1));
    monsters->addObject(addmonster(3105, 205.7f, 1));
    monsters->addObject(addmonster(3107, 210.0f, 1));
    monsters->addObject(addmonster(3102, 214.4f, 1));
    // This row is placed near the end although its 198.9 belongs between 196.5 and 201.4. The
    // final row still has the largest value, 224.4, so that one can be read from the end of the
    // array.
    monsters->addObject(addmonster(3104, 198.9f, 1));
    monsters->addObject(addmonster(3105, 224.4f, 1));
    setMonsterArray(monsters);
}
