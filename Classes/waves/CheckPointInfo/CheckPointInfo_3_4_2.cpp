// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_4_2.h"

// Sets up a wave plan of 64 monster entries, the longest list in this group of plans. A caller
// uses create, which drives init; init depends on the base class succeeding before it stores two
// empty arrays and calls the fill step. That step works on a local array and hands it over whole,
// so the plan goes from no monsters to all of them in one assignment. The entries use the same
// nine ids as CheckPointInfo_352, with different values and counts of appearances.
CheckPointInfo_342* CheckPointInfo_342::create()
{
    auto* plan = new CheckPointInfo_342();
    // Testing the result before autorelease keeps a failed plan out of the pool, where a direct
    // delete would leave a dangling pointer.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_342::~CheckPointInfo_342()
{
    m_MonsterArray.reset();
    // Passing null lets the setter give up the array from init; after a failed base init there is
    // nothing stored to give up.
    setBossArray(nullptr);
}

bool CheckPointInfo_342::init()
{
    if (!GameWaveInfo::init()) return false;
    // Gives the plan a valid list before the fill step starts. It is replaced moments later, so
    // entries added to this array would be lost.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_342::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32107, 0.2f, 1));
    monsters->addObject(addmonster(32102, 3.4f, 1));
    monsters->addObject(addmonster(32101, 10.9f, 1));
    monsters->addObject(addmonster(32103, 12.8f, 1));
    monsters->addObject(addmonster(32105, 17.9f, 1));
    monsters->addObject(addmonster(32106, 20.6f, 1));
    monsters->addObject(addmonster(32101, 21.2f, 1));
    monsters->addObject(addmonster(32102, 21.9f, 1));
    monsters->addObject(addmonster(32105, 31.1f, 1));
    monsters->addObject(addmonster(32107, 34.2f, 1));
    monsters->addObject(addmonster(32104, 44.1f, 1));
    // 40.6 follows 44.1, the first place where the values step back.
    monsters->addObject(addmonster(32103, 40.6f, 1));
    monsters->addObject(addmonster(32101, 45.2f, 1));
    monsters->addObject(addmonster(32102, 46.6f, 1));
    // A block of five entries for 32154, from 63.0 to 236.0, placed ahead of much smaller values.
    // Sorted, 63.0 would stand between 59.8 and 67.8, and 236.0 between 232.0 and 237.8 near the
    // end. Keep this in mind when looking for what happens around a given value: the neighbours in
    // the list are not the neighbours in value.
    monsters->addObject(addmonster(32154, 63.0f, 1));
    monsters->addObject(addmonster(32154, 83.0f, 1));
    monsters->addObject(addmonster(32154, 160.0f, 1));
    monsters->addObject(addmonster(32154, 221.0f, 1));
    monsters->addObject(addmonster(32154, 236.0f, 1));
    // The ordinary run picks up again at 49.5, continuing from 46.6 before the block.
    monsters->addObject(addmonster(32106, 49.5f, 1));
    monsters->addObject(addmonster(32101, 54.6f, 1));
    monsters->addObject(addmonster(32103, 57.9f, 1));
    monsters->addObject(addmonster(32105, 53.6f, 1));
    monsters->addObject(addmonster(32107, 59.8f, 1));
    monsters->addObject(addmonster(32104, 67.8f, 1));
    monsters->addObject(addmonster(32119, 80.0f, 1));
    monsters->addObject(addmonster(32102, 83.7f, 1));
    monsters->addObject(addmonster(32106, 89.1f, 1));
    monsters->addObject(addmonster(32105, 93.4f, 1));
    monsters->addObject(addmonster(32101, 98.5f, 1));
    monsters->addObject(addmonster(32103, 103.5f, 1));
    monsters->addObject(addmonster(32107, 110.5f, 1));
    monsters->addObject(addmonster(32102, 117.7f, 1));
    monsters->addObject(addmonster(32101, 121.9f, 1));
    monsters->addObject(addmonster(32106, 122.6f, 1));
    monsters->addObject(addmonster(32105, 131.0f, 1));
    monsters->addObject(addmonster(32103, 134.7f, 1));
    monsters->addObject(addmonster(32104, 136.6f, 1));
    monsters->addObject(addmonster(32101, 140.3f, 1));
    monsters->addObject(addmonster(32102, 144.5f, 1));
    // Another step back, from 144.5 to 141.7, inside an otherwise rising stretch.
    monsters->addObject(addmonster(32105, 141.7f, 1));
    monsters->addObject(addmonster(32107, 145.3f, 1));
    monsters->addObject(addmonster(32106, 146.0f, 1));
    monsters->addObject(addmonster(32119, 147.1f, 1));
    monsters->addObject(addmonster(32103, 149.0f, 1));
    monsters->addObject(addmonster(32101, 150.8f, 1));
    monsters->addObject(addmonster(32102, 157.2f, 1));
    monsters->addObject(addmonster(32105, 161.3f, 1));
    monsters->addObject(addmonster(32107, 177.9f, 1));
    monsters->addObject(addmonster(32101, 180.0f, 1));
    monsters->addObject(addmonster(32106, 191.6f, 1));
    monsters->addObject(addmonster(32104, 196.4f, 1));
    monsters->addObject(addmonster(32103, 201.7f, 1));
    monsters->addObject(addmonster(32105, 204.6f, 1));
    monsters->addObject(addmonster(32102, 209.6f, 1));
    monsters->addObject(addmonster(32101, 223.0f, 1));
    monsters->addObject(addmonster(32107, 227.2f, 1));
    monsters->addObject(addmonster(32102, 232.0f, 1));
    monsters->addObject(addmonster(32105, 237.8f, 1));
    monsters->addObject(addmonster(32103, 239.4f, 1));
    monsters->addObject(addmonster(32101, 240.9f, 1));
    monsters->addObject(addmonster(32106, 243.9f, 1));
    monsters->addObject(addmonster(32104, 250.1f, 1));
    // Third and last entry for 32119, after 80.0 and 147.1, and also the highest value in the
    // plan.
    monsters->addObject(addmonster(32119, 250.4f, 1));
    setMonsterArray(monsters);
}
