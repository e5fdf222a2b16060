// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_6_2.h"

// Creates a plan of 62 monster entries, ids 42101 to 42108 without 42103, plus 42154. create()
// calls init(), and init() calls initCheckPointInfo() last, after the base class and both arrays
// are ready. That last step swaps the empty monster array for the filled one and leaves the boss
// array empty. On failure create() deletes the plan and returns nullptr; on success the plan is
// autoreleased.
CheckPointInfo_462* CheckPointInfo_462::create()
{
    auto* plan = new CheckPointInfo_462();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Runs for finished plans and for those create() deletes after a failed init(), so it can't assume
// that any rows were added.
CheckPointInfo_462::~CheckPointInfo_462()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_462::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must stay the last step before the return, because the empty monster array set above would
    // otherwise overwrite the filled one.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_462::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42107, 0.2f, 1));
    monsters->addObject(addmonster(42102, 6.2f, 1));
    monsters->addObject(addmonster(42106, 8.3f, 1));
    monsters->addObject(addmonster(42106, 14.7f, 1));
    monsters->addObject(addmonster(42104, 20.5f, 1));
    monsters->addObject(addmonster(42107, 23.7f, 1));
    monsters->addObject(addmonster(42106, 25.7f, 1));
    monsters->addObject(addmonster(42108, 27.1f, 1));
    monsters->addObject(addmonster(42101, 29.8f, 1));
    monsters->addObject(addmonster(42104, 31.6f, 1));
    monsters->addObject(addmonster(42105, 33.7f, 1));
    monsters->addObject(addmonster(42105, 39.5f, 1));
    monsters->addObject(addmonster(42107, 41.8f, 1));
    monsters->addObject(addmonster(42105, 45.1f, 1));
    monsters->addObject(addmonster(42104, 46.1f, 1));
    monsters->addObject(addmonster(42106, 50.6f, 1));
    monsters->addObject(addmonster(42101, 50.8f, 1));
    monsters->addObject(addmonster(42106, 52.9f, 1));
    monsters->addObject(addmonster(42102, 56.5f, 1));
    monsters->addObject(addmonster(42104, 58.0f, 1));
    // Three rows lie only 0.1 apart here, at 63.0, 63.1 and 63.2, so rounding these values to
    // whole numbers would make them equal.
    monsters->addObject(addmonster(42105, 63.0f, 1));
    monsters->addObject(addmonster(42102, 63.1f, 1));
    monsters->addObject(addmonster(42101, 63.2f, 1));
    monsters->addObject(addmonster(42106, 69.7f, 1));
    monsters->addObject(addmonster(42107, 70.9f, 1));
    monsters->addObject(addmonster(42102, 72.5f, 1));
    monsters->addObject(addmonster(42106, 77.1f, 1));
    monsters->addObject(addmonster(42102, 72.9f, 1));
    monsters->addObject(addmonster(42105, 78.0f, 1));
    monsters->addObject(addmonster(42101, 81.1f, 1));
    monsters->addObject(addmonster(42101, 85.9f, 1));
    // 76.0 follows 85.9; by value it belongs between 72.9 and 77.1. The list steps back like this
    // seven times.
    monsters->addObject(addmonster(42154, 76.0f, 1));
    monsters->addObject(addmonster(42102, 91.3f, 1));
    monsters->addObject(addmonster(42105, 88.0f, 1));
    monsters->addObject(addmonster(42108, 97.1f, 1));
    monsters->addObject(addmonster(42101, 99.8f, 1));
    monsters->addObject(addmonster(42105, 104.1f, 1));
    monsters->addObject(addmonster(42104, 104.3f, 1));
    monsters->addObject(addmonster(42106, 107.2f, 1));
    monsters->addObject(addmonster(42106, 111.5f, 1));
    monsters->addObject(addmonster(42105, 118.4f, 1));
    monsters->addObject(addmonster(42101, 120.7f, 1));
    monsters->addObject(addmonster(42105, 125.4f, 1));
    monsters->addObject(addmonster(42105, 112.2f, 1));
    monsters->addObject(addmonster(42105, 126.4f, 1));
    monsters->addObject(addmonster(42104, 128.3f, 1));
    monsters->addObject(addmonster(42107, 119.5f, 1));
    monsters->addObject(addmonster(42106, 130.0f, 1));
    monsters->addObject(addmonster(42102, 130.2f, 1));
    monsters->addObject(addmonster(42107, 138.9f, 1));
    monsters->addObject(addmonster(42106, 141.3f, 1));
    monsters->addObject(addmonster(42154, 141.9f, 1));
    monsters->addObject(addmonster(42105, 139.3f, 1));
    monsters->addObject(addmonster(42101, 144.3f, 1));
    monsters->addObject(addmonster(42106, 151.1f, 1));
    monsters->addObject(addmonster(42106, 156.1f, 1));
    // Shares 156.1 with the row above. The values tie, so only the order of the two calls sets
    // these rows apart in sequence.
    monsters->addObject(addmonster(42101, 156.1f, 1));
    monsters->addObject(addmonster(42107, 175.6f, 1));
    monsters->addObject(addmonster(42154, 178.4f, 1));
    monsters->addObject(addmonster(42105, 183.5f, 1));
    monsters->addObject(addmonster(42154, 192.1f, 1));
    // The last row holds 170.7, which is 21.4 below the 192.1 before it, the largest step back
    // here. By value it comes right after the two rows at 156.1.
    monsters->addObject(addmonster(42154, 170.7f, 1));
    setMonsterArray(monsters);
}
