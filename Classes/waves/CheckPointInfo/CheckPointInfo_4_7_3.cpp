// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_7_3.h"

// Builds a fixed plan of 86 monster entries with ids in the 43201 to 43208 range plus 43253 and
// 43254, and leaves the boss list empty. Control runs from create() through init() to
// initCheckPointInfo(), and a failure in the base class stops it before an array exists. The class
// declares no fields of its own, so the finished plan lives wholly in state inherited from
// GameWaveInfo. The result is nullptr or an autoreleased object, which the caller must retain to
// keep.
CheckPointInfo_473* CheckPointInfo_473::create()
{
    auto* plan = new CheckPointInfo_473();
    // Failure is settled here, before autorelease(), while this function is still the sole owner.
    // The delete runs the destructor below, so that has to work on a half-built object too.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// The body runs before the base class destructor, so the inherited array members still exist when
// they are cleared here.
CheckPointInfo_473::~CheckPointInfo_473()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The empty monster array serves only until initCheckPointInfo() sets the filled one. The empty
// boss array is final for this plan, because no later step touches it.
bool CheckPointInfo_473::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Each entry is made by addmonster() from an id, a float and the number 1, and is added in the
// order written. The float mostly rises from 0.2 to 258.1 but steps back in several places, so the
// last entry before a given value cannot be found by stopping at the first larger one.
void CheckPointInfo_473::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43207, 0.2f, 1));
    monsters->addObject(addmonster(43206, 3.4f, 1));
    monsters->addObject(addmonster(43206, 5.1f, 1));
    monsters->addObject(addmonster(43205, 8.7f, 1));
    monsters->addObject(addmonster(43206, 9.1f, 1));
    monsters->addObject(addmonster(43204, 9.9f, 1));
    monsters->addObject(addmonster(43206, 11.8f, 1));
    monsters->addObject(addmonster(43201, 16.0f, 1));
    monsters->addObject(addmonster(43202, 22.2f, 1));
    monsters->addObject(addmonster(43203, 24.6f, 1));
    monsters->addObject(addmonster(43207, 26.6f, 1));
    monsters->addObject(addmonster(43204, 27.8f, 1));
    monsters->addObject(addmonster(43208, 30.9f, 1));
    monsters->addObject(addmonster(43202, 33.2f, 1));
    monsters->addObject(addmonster(43205, 35.6f, 1));
    monsters->addObject(addmonster(43201, 39.3f, 1));
    monsters->addObject(addmonster(43201, 41.5f, 1));
    monsters->addObject(addmonster(43253, 43.3f, 1));
    // 42.8 follows 43.3, a small step back between two different ids.
    monsters->addObject(addmonster(43206, 42.8f, 1));
    monsters->addObject(addmonster(43206, 50.6f, 1));
    monsters->addObject(addmonster(43205, 51.4f, 1));
    monsters->addObject(addmonster(43208, 55.3f, 1));
    monsters->addObject(addmonster(43205, 56.9f, 1));
    monsters->addObject(addmonster(43202, 57.3f, 1));
    monsters->addObject(addmonster(43204, 60.4f, 1));
    monsters->addObject(addmonster(43205, 66.4f, 1));
    monsters->addObject(addmonster(43202, 69.1f, 1));
    monsters->addObject(addmonster(43206, 72.7f, 1));
    monsters->addObject(addmonster(43204, 76.4f, 1));
    monsters->addObject(addmonster(43206, 77.1f, 1));
    monsters->addObject(addmonster(43206, 71.8f, 1));
    monsters->addObject(addmonster(43207, 82.0f, 1));
    monsters->addObject(addmonster(43205, 86.1f, 1));
    monsters->addObject(addmonster(43253, 91.2f, 1));
    monsters->addObject(addmonster(43205, 94.0f, 1));
    monsters->addObject(addmonster(43206, 97.6f, 1));
    monsters->addObject(addmonster(43205, 98.2f, 1));
    monsters->addObject(addmonster(43201, 100.4f, 1));
    monsters->addObject(addmonster(43206, 102.8f, 1));
    monsters->addObject(addmonster(43206, 103.3f, 1));
    monsters->addObject(addmonster(43202, 106.4f, 1));
    monsters->addObject(addmonster(43202, 108.9f, 1));
    // The one entry with id 43254; the related-looking 43253 occurs three times, at 43.3, 91.2 and
    // 238.4.
    monsters->addObject(addmonster(43254, 111.0f, 1));
    monsters->addObject(addmonster(43201, 118.2f, 1));
    monsters->addObject(addmonster(43204, 123.4f, 1));
    monsters->addObject(addmonster(43203, 129.8f, 1));
    monsters->addObject(addmonster(43207, 133.1f, 1));
    // 115.1 comes straight after 133.1, a step back of 18. By value it belongs between 111.0 and
    // 118.2, four places earlier.
    monsters->addObject(addmonster(43207, 115.1f, 1));
    monsters->addObject(addmonster(43206, 135.4f, 1));
    monsters->addObject(addmonster(43205, 120.4f, 1));
    monsters->addObject(addmonster(43202, 138.8f, 1));
    monsters->addObject(addmonster(43206, 146.9f, 1));
    monsters->addObject(addmonster(43204, 151.3f, 1));
    monsters->addObject(addmonster(43201, 154.2f, 1));
    // 142.8 stands after 154.2 but lies between 138.8 and 146.9 by value.
    monsters->addObject(addmonster(43202, 142.8f, 1));
    monsters->addObject(addmonster(43205, 156.8f, 1));
    monsters->addObject(addmonster(43202, 163.6f, 1));
    monsters->addObject(addmonster(43208, 164.6f, 1));
    monsters->addObject(addmonster(43206, 165.0f, 1));
    monsters->addObject(addmonster(43204, 166.2f, 1));
    monsters->addObject(addmonster(43206, 166.7f, 1));
    monsters->addObject(addmonster(43201, 174.7f, 1));
    monsters->addObject(addmonster(43208, 175.3f, 1));
    monsters->addObject(addmonster(43201, 180.7f, 1));
    monsters->addObject(addmonster(43206, 183.2f, 1));
    monsters->addObject(addmonster(43205, 177.0f, 1));
    monsters->addObject(addmonster(43205, 188.5f, 1));
    monsters->addObject(addmonster(43206, 198.7f, 1));
    monsters->addObject(addmonster(43206, 192.6f, 1));
    monsters->addObject(addmonster(43201, 200.8f, 1));
    monsters->addObject(addmonster(43202, 203.5f, 1));
    monsters->addObject(addmonster(43207, 208.2f, 1));
    monsters->addObject(addmonster(43202, 211.4f, 1));
    monsters->addObject(addmonster(43205, 213.8f, 1));
    monsters->addObject(addmonster(43201, 214.6f, 1));
    monsters->addObject(addmonster(43206, 219.3f, 1));
    monsters->addObject(addmonster(43202, 223.6f, 1));
    monsters->addObject(addmonster(43205, 224.6f, 1));
    monsters->addObject(addmonster(43204, 228.3f, 1));
    monsters->addObject(addmonster(43205, 232.6f, 1));
    monsters->addObject(addmonster(43207, 237.8f, 1));
    monsters->addObject(addmonster(43253, 238.4f, 1));
    monsters->addObject(addmonster(43201, 246.6f, 1));
    monsters->addObject(addmonster(43205, 248.1f, 1));
    monsters->addObject(addmonster(43202, 256.1f, 1));
    monsters->addObject(addmonster(43206, 258.1f, 1));
    // The one point where the list becomes part of the plan, so new entries have to be added above
    // it.
    setMonsterArray(monsters);
}
