// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_5_1.h"

// Delivers a wave plan that is complete on return: the factory runs init(), which prepares the
// base and two arrays and then has the monster rows built. Only the monster array is filled; the
// boss array stays empty. When init() reports failure the object is destroyed on the spot and
// nullptr is returned, otherwise the autorelease pool holds it until a caller retains it.
CheckPointInfo_351* CheckPointInfo_351::create()
{
    auto* plan = new CheckPointInfo_351();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Reached both at the end of a plan's life and from the failed branch of create().
CheckPointInfo_351::~CheckPointInfo_351()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_351::init()
{
    // Leaves before touching the arrays when the base cannot be initialised.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Puts 40 rows into a new array, then swaps it in for the empty one set by init(). Adding a row
// means adding it before that final call to keep it next to the others.
void CheckPointInfo_351::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31202, 0.2f, 1));
    monsters->addObject(addmonster(31205, 1.8f, 1));
    monsters->addObject(addmonster(31203, 4.1f, 1));
    monsters->addObject(addmonster(31204, 12.2f, 1));
    monsters->addObject(addmonster(31207, 14.1f, 1));
    monsters->addObject(addmonster(31205, 17.6f, 1));
    monsters->addObject(addmonster(31202, 20.4f, 1));
    monsters->addObject(addmonster(31207, 25.1f, 1));
    monsters->addObject(addmonster(31201, 28.6f, 1));
    monsters->addObject(addmonster(31203, 30.3f, 1));
    monsters->addObject(addmonster(31205, 31.3f, 1));
    monsters->addObject(addmonster(31202, 44.1f, 1));
    // Goes back from 44.1 to 32.7, while the next row continues at 45.4. Only this row and the
    // 95.3 one further down are smaller than the row directly before them.
    monsters->addObject(addmonster(31207, 32.7f, 1));
    monsters->addObject(addmonster(31205, 45.4f, 1));
    monsters->addObject(addmonster(31204, 51.2f, 1));
    monsters->addObject(addmonster(31207, 55.8f, 1));
    monsters->addObject(addmonster(31203, 57.2f, 1));
    monsters->addObject(addmonster(31201, 58.8f, 1));
    monsters->addObject(addmonster(31254, 63.1f, 1));
    monsters->addObject(addmonster(31202, 65.6f, 1));
    monsters->addObject(addmonster(31205, 67.8f, 1));
    monsters->addObject(addmonster(31207, 71.2f, 1));
    monsters->addObject(addmonster(31205, 74.0f, 1));
    monsters->addObject(addmonster(31203, 81.5f, 1));
    monsters->addObject(addmonster(31207, 82.7f, 1));
    monsters->addObject(addmonster(31202, 86.0f, 1));
    monsters->addObject(addmonster(31201, 100.2f, 1));
    monsters->addObject(addmonster(31205, 95.3f, 1));
    monsters->addObject(addmonster(31203, 105.8f, 1));
    monsters->addObject(addmonster(31207, 107.1f, 1));
    monsters->addObject(addmonster(31204, 112.7f, 1));
    monsters->addObject(addmonster(31205, 117.2f, 1));
    monsters->addObject(addmonster(31202, 122.6f, 1));
    monsters->addObject(addmonster(31207, 124.3f, 1));
    // The second of three 31254 rows, at 133.1. The first is 70 lower at 63.1 and the third only
    // 24 higher at 157.1, so they are not evenly spaced.
    monsters->addObject(addmonster(31254, 133.1f, 1));
    monsters->addObject(addmonster(31203, 141.1f, 1));
    monsters->addObject(addmonster(31205, 149.6f, 1));
    monsters->addObject(addmonster(31201, 155.0f, 1));
    monsters->addObject(addmonster(31254, 157.1f, 1));
    monsters->addObject(addmonster(31207, 160.4f, 1));
    setMonsterArray(monsters);
}
