// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_6_3.h"

// Assembles a wave plan of 62 monster records whose order in the list is not the order of their
// second argument. The factory runs init(), which prepares the base and two empty arrays, and
// initCheckPointInfo() then replaces the monster array with the filled one. The boss array stays
// empty. Code that walks the monster list must not take the last record for the one with the
// highest value, nor stop at the first value that lies ahead of its position.
CheckPointInfo_363* CheckPointInfo_363::create()
{
    auto* plan = new CheckPointInfo_363();
    if (!plan->init()) {
        delete plan;
        // The failed object is already destroyed at this point, so the caller gets nullptr and has
        // nothing to clean up.
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_363::~CheckPointInfo_363()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Returns false only when the base setup fails; the steps after it report no result, so their
// outcome does not reach create().
bool CheckPointInfo_363::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Adds the records exactly in the written order and does no sorting, so any code that needs
// ascending values has to sort them or scan the whole list.
void CheckPointInfo_363::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33107, 0.7f, 1));
    monsters->addObject(addmonster(33105, 4.0f, 1));
    monsters->addObject(addmonster(33102, 5.7f, 1));
    monsters->addObject(addmonster(33101, 14.3f, 1));
    monsters->addObject(addmonster(33106, 18.9f, 1));
    monsters->addObject(addmonster(33102, 20.5f, 1));
    // The value falls back here from 20.5 to 7.5; by value this record would come between 5.7 and
    // 14.3, near the start.
    monsters->addObject(addmonster(33104, 7.5f, 1));
    monsters->addObject(addmonster(33101, 32.6f, 1));
    monsters->addObject(addmonster(33105, 30.3f, 1));
    monsters->addObject(addmonster(33107, 35.0f, 1));
    monsters->addObject(addmonster(33103, 36.5f, 1));
    monsters->addObject(addmonster(33105, 39.5f, 1));
    monsters->addObject(addmonster(33101, 40.3f, 1));
    monsters->addObject(addmonster(33154, 44.2f, 1));
    monsters->addObject(addmonster(33153, 45.8f, 1));
    monsters->addObject(addmonster(33107, 46.9f, 1));
    monsters->addObject(addmonster(33101, 50.4f, 1));
    monsters->addObject(addmonster(33102, 51.0f, 1));
    monsters->addObject(addmonster(33105, 54.3f, 1));
    monsters->addObject(addmonster(33104, 57.3f, 1));
    monsters->addObject(addmonster(33106, 55.2f, 1));
    monsters->addObject(addmonster(33101, 68.0f, 1));
    monsters->addObject(addmonster(33102, 70.1f, 1));
    monsters->addObject(addmonster(33107, 73.8f, 1));
    monsters->addObject(addmonster(33153, 73.4f, 1));
    monsters->addObject(addmonster(33101, 76.4f, 1));
    monsters->addObject(addmonster(33103, 80.4f, 1));
    monsters->addObject(addmonster(33105, 81.9f, 1));
    monsters->addObject(addmonster(33154, 81.3f, 1));
    monsters->addObject(addmonster(33102, 93.7f, 1));
    monsters->addObject(addmonster(33101, 98.5f, 1));
    // The largest step back in the list: 69.1 follows 98.5, a drop of 29.4.
    monsters->addObject(addmonster(33105, 69.1f, 1));
    monsters->addObject(addmonster(33106, 100.9f, 1));
    monsters->addObject(addmonster(33104, 102.8f, 1));
    monsters->addObject(addmonster(33107, 110.4f, 1));
    monsters->addObject(addmonster(33101, 116.1f, 1));
    monsters->addObject(addmonster(33105, 118.8f, 1));
    monsters->addObject(addmonster(33102, 121.1f, 1));
    monsters->addObject(addmonster(33101, 122.3f, 1));
    monsters->addObject(addmonster(33105, 132.8f, 1));
    monsters->addObject(addmonster(33102, 134.7f, 1));
    monsters->addObject(addmonster(33107, 134.3f, 1));
    monsters->addObject(addmonster(33153, 138.4f, 1));
    monsters->addObject(addmonster(33106, 146.5f, 1));
    monsters->addObject(addmonster(33101, 141.7f, 1));
    monsters->addObject(addmonster(33105, 146.9f, 1));
    monsters->addObject(addmonster(33101, 150.1f, 1));
    monsters->addObject(addmonster(33103, 156.0f, 1));
    // Shares the value 156.0 with the record before it, so the value alone does not identify a
    // record; 190.0 and 198.0 also occur twice.
    monsters->addObject(addmonster(33105, 156.0f, 1));
    monsters->addObject(addmonster(33154, 153.7f, 1));
    monsters->addObject(addmonster(33102, 165.0f, 1));
    monsters->addObject(addmonster(33103, 173.2f, 1));
    monsters->addObject(addmonster(33107, 174.1f, 1));
    monsters->addObject(addmonster(33104, 162.4f, 1));
    monsters->addObject(addmonster(33105, 176.7f, 1));
    monsters->addObject(addmonster(33101, 177.0f, 1));
    monsters->addObject(addmonster(33102, 183.6f, 1));
    monsters->addObject(addmonster(33104, 190.0f, 1));
    monsters->addObject(addmonster(33105, 190.0f, 1));
    // The highest value, 203.0, is here and not at the end; the two records after it both use
    // 198.0.
    monsters->addObject(addmonster(33101, 203.0f, 1));
    monsters->addObject(addmonster(33153, 198.0f, 1));
    monsters->addObject(addmonster(33105, 198.0f, 1));
    setMonsterArray(monsters);
}
