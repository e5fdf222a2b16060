// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_3_1.h"

// Builds one wave plan as a list of addmonster results, each made from an id, a decimal value and
// a count. Control runs from create through init, which sets up two empty arrays, to
// initCheckPointInfo, which swaps the empty monster array for a filled one. The boss array stays
// empty here. Callers should start from create, because a plan made with new alone holds no
// entries until init has run.
CheckPointInfo_331* CheckPointInfo_331::create()
{
    auto* plan = new CheckPointInfo_331();
    if (!plan->init()) {
        // Deleting directly is correct here because the plan has not yet been given to the
        // autorelease pool; after autorelease the pool would release it a second time.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_331::~CheckPointInfo_331()
{
    // Also runs when create deletes a plan whose base init failed, so both lines have to cope with
    // arrays that were not set.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_331::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must follow the two setters: run earlier, its filled list would be replaced by the empty
    // array from setMonsterArray.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_331::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31005, 0.2f, 1));
    monsters->addObject(addmonster(31002, 8.7f, 1));
    monsters->addObject(addmonster(31001, 10.4f, 1));
    monsters->addObject(addmonster(31005, 14.3f, 1));
    monsters->addObject(addmonster(31002, 22.8f, 1));
    monsters->addObject(addmonster(31001, 42.2f, 1));
    monsters->addObject(addmonster(31005, 43.3f, 1));
    // List order is not value order: this 28.1 follows 43.3, and the next entry repeats 28.1 with
    // another id. Code that reads the list cannot assume a sorted sequence.
    monsters->addObject(addmonster(31002, 28.1f, 1));
    monsters->addObject(addmonster(31054, 28.1f, 1));
    monsters->addObject(addmonster(31002, 47.4f, 1));
    monsters->addObject(addmonster(31005, 50.5f, 1));
    monsters->addObject(addmonster(31004, 61.3f, 1));
    monsters->addObject(addmonster(31001, 63.5f, 1));
    monsters->addObject(addmonster(31002, 65.2f, 1));
    monsters->addObject(addmonster(31005, 68.6f, 1));
    monsters->addObject(addmonster(31001, 69.6f, 1));
    monsters->addObject(addmonster(31005, 77.4f, 1));
    monsters->addObject(addmonster(31002, 79.0f, 1));
    monsters->addObject(addmonster(31005, 81.5f, 1));
    monsters->addObject(addmonster(31002, 83.2f, 1));
    monsters->addObject(addmonster(31001, 85.6f, 1));
    monsters->addObject(addmonster(31005, 90.8f, 1));
    monsters->addObject(addmonster(31002, 94.9f, 1));
    monsters->addObject(addmonster(31001, 98.9f, 1));
    monsters->addObject(addmonster(31004, 109.2f, 1));
    monsters->addObject(addmonster(31005, 105.0f, 1));
    monsters->addObject(addmonster(31002, 112.2f, 1));
    monsters->addObject(addmonster(31054, 113.1f, 1));
    monsters->addObject(addmonster(31005, 116.6f, 1));
    monsters->addObject(addmonster(31002, 122.0f, 1));
    monsters->addObject(addmonster(31005, 124.7f, 1));
    monsters->addObject(addmonster(31005, 130.5f, 1));
    monsters->addObject(addmonster(31001, 121.1f, 1));
    monsters->addObject(addmonster(31001, 132.4f, 1));
    monsters->addObject(addmonster(31002, 134.2f, 1));
    monsters->addObject(addmonster(31054, 135.1f, 1));
    monsters->addObject(addmonster(31005, 135.8f, 1));
    monsters->addObject(addmonster(31002, 150.8f, 1));
    monsters->addObject(addmonster(31001, 152.3f, 1));
    monsters->addObject(addmonster(31004, 161.4f, 1));
    monsters->addObject(addmonster(31005, 169.8f, 1));
    monsters->addObject(addmonster(31002, 171.2f, 1));
    monsters->addObject(addmonster(31005, 178.4f, 1));
    monsters->addObject(addmonster(31054, 183.0f, 1));
    monsters->addObject(addmonster(31002, 194.6f, 1));
    monsters->addObject(addmonster(31001, 202.4f, 1));
    monsters->addObject(addmonster(31002, 203.6f, 1));
    monsters->addObject(addmonster(31004, 215.5f, 1));
    // 218.2 is the largest value in the plan, yet two entries with 199.8 and 187.0 follow, so the
    // last element does not mark the end of the range.
    monsters->addObject(addmonster(31005, 218.2f, 1));
    monsters->addObject(addmonster(31005, 199.8f, 1));
    monsters->addObject(addmonster(31001, 187.0f, 1));
    setMonsterArray(monsters);
}
