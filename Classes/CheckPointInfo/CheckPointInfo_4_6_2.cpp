// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_6_2.h"

// Produces a fixed plan of 62 monster entries whose second argument runs from 0.2 to 192.1.
// create() allocates the object and lets init() do the real work: base setup, empty default
// arrays, then initCheckPointInfo() to replace the monster default with the filled list. Callers
// get an autoreleased plan, or nullptr when setup fails. The boss array is left empty.
CheckPointInfo_462* CheckPointInfo_462::create()
{
    auto* plan = new CheckPointInfo_462();
    if (!plan->init()) {
        // Frees the object by hand because autorelease() has not been reached on this path.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears both array members before the base destructor runs. It can be reached without a completed
// init(), through the delete in create().
CheckPointInfo_462::~CheckPointInfo_462()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The order matters: the defaults are installed before initCheckPointInfo(), since installing the
// empty monster array afterwards would wipe out the filled one.
bool CheckPointInfo_462::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds the whole list locally, so the member holds the empty default until the final setter call
// and never a partly filled list.
void CheckPointInfo_462::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42107, 0.2f, 1));
    monsters->addObject(addmonster(42102, 6.2f, 1));
    monsters->addObject(addmonster(42106, 8.3f, 1));
    monsters->addObject(addmonster(42106, 14.7f, 1));
    monsters->addObject(addmonster(42106, 17.1f, 1));
    monsters->addObject(addmonster(42105, 13.4f, 1));
    // 8.8 is appended after 17.1 and 13.4 but belongs right behind 8.3 by value, so the append
    // order is not sorted.
    monsters->addObject(addmonster(42108, 8.8f, 1));
    monsters->addObject(addmonster(42104, 20.5f, 1));
    monsters->addObject(addmonster(42105, 22.7f, 1));
    monsters->addObject(addmonster(42108, 27.1f, 1));
    monsters->addObject(addmonster(42154, 24.3f, 1));
    monsters->addObject(addmonster(42101, 29.8f, 1));
    monsters->addObject(addmonster(42105, 33.7f, 1));
    monsters->addObject(addmonster(42107, 41.8f, 1));
    monsters->addObject(addmonster(42107, 35.4f, 1));
    monsters->addObject(addmonster(42105, 45.1f, 1));
    monsters->addObject(addmonster(42106, 50.0f, 1));
    monsters->addObject(addmonster(42102, 38.0f, 1));
    monsters->addObject(addmonster(42106, 52.9f, 1));
    monsters->addObject(addmonster(42105, 57.4f, 1));
    monsters->addObject(addmonster(42106, 58.0f, 1));
    monsters->addObject(addmonster(42105, 63.0f, 1));
    monsters->addObject(addmonster(42102, 63.1f, 1));
    monsters->addObject(addmonster(42104, 66.5f, 1));
    monsters->addObject(addmonster(42107, 67.8f, 1));
    monsters->addObject(addmonster(42107, 70.9f, 1));
    monsters->addObject(addmonster(42102, 72.9f, 1));
    monsters->addObject(addmonster(42106, 73.7f, 1));
    monsters->addObject(addmonster(42101, 76.4f, 1));
    monsters->addObject(addmonster(42105, 78.0f, 1));
    monsters->addObject(addmonster(42104, 78.9f, 1));
    monsters->addObject(addmonster(42101, 81.1f, 1));
    monsters->addObject(addmonster(42106, 84.7f, 1));
    monsters->addObject(addmonster(42106, 88.7f, 1));
    monsters->addObject(addmonster(42101, 85.9f, 1));
    monsters->addObject(addmonster(42102, 91.3f, 1));
    monsters->addObject(addmonster(42101, 99.8f, 1));
    monsters->addObject(addmonster(42104, 104.3f, 1));
    monsters->addObject(addmonster(42106, 107.2f, 1));
    monsters->addObject(addmonster(42105, 109.5f, 1));
    monsters->addObject(addmonster(42107, 112.1f, 1));
    monsters->addObject(addmonster(42102, 113.8f, 1));
    monsters->addObject(addmonster(42105, 118.4f, 1));
    monsters->addObject(addmonster(42101, 120.1f, 1));
    monsters->addObject(addmonster(42105, 125.4f, 1));
    monsters->addObject(addmonster(42104, 128.3f, 1));
    monsters->addObject(addmonster(42106, 130.0f, 1));
    monsters->addObject(addmonster(42104, 137.8f, 1));
    monsters->addObject(addmonster(42102, 130.2f, 1));
    monsters->addObject(addmonster(42107, 138.9f, 1));
    monsters->addObject(addmonster(42105, 139.3f, 1));
    monsters->addObject(addmonster(42154, 141.9f, 1));
    monsters->addObject(addmonster(42101, 144.3f, 1));
    monsters->addObject(addmonster(42106, 151.1f, 1));
    monsters->addObject(addmonster(42106, 156.1f, 1));
    // This entry and the one before it share the value 156.1, written as the same float literal,
    // so they compare exactly equal. Append order is what tells them apart: 42106 first, then
    // 42101. A sort that is not stable may swap them.
    monsters->addObject(addmonster(42101, 156.1f, 1));
    monsters->addObject(addmonster(42154, 163.0f, 1));
    monsters->addObject(addmonster(42105, 167.1f, 1));
    monsters->addObject(addmonster(42154, 178.1f, 1));
    monsters->addObject(addmonster(42101, 184.2f, 1));
    monsters->addObject(addmonster(42105, 188.8f, 1));
    // Here the last entry is also the highest value, which does not hold for several sibling
    // plans.
    monsters->addObject(addmonster(42154, 192.1f, 1));
    setMonsterArray(monsters);
}
