// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_2_3.h"

// Lays down a fixed plan of 53 monster rows and leaves the boss list empty. create() allocates the
// plan, init() readies the base and both containers, and initCheckPointInfo() then exchanges the
// empty monster array for the filled one. Most of the list rises in its second argument, but a
// small block near the start and two single rows break that order.
CheckPointInfo_323* CheckPointInfo_323::create()
{
    auto* plan = new CheckPointInfo_323();
    // init() is checked before autorelease() because ownership is still simple here: nothing else
    // refers to the object, and delete frees it at once.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_323::~CheckPointInfo_323()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_323::init()
{
    // Returning early skips the setters and the row loading, so no list is filled on top of a base
    // that failed to start.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_323::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3305, 0.2f, 1));
    // The widest gap of the plan lies between the first two rows: 17.0, from 0.2 to 17.2.
    monsters->addObject(addmonster(3302, 17.2f, 1));
    monsters->addObject(addmonster(3301, 18.6f, 1));
    monsters->addObject(addmonster(3305, 24.3f, 1));
    monsters->addObject(addmonster(3301, 27.6f, 1));
    monsters->addObject(addmonster(3302, 40.0f, 1));
    monsters->addObject(addmonster(3305, 48.0f, 1));
    monsters->addObject(addmonster(3307, 55.3f, 1));
    // These four rows are kept together by first argument and not by value: 3353 at 28.3 and
    // 191.3, then 3354 at 57.3 and 120.3. The list picks up again at 56.0, just above the 55.3
    // that came before the block.
    monsters->addObject(addmonster(3353, 28.3f, 1));
    monsters->addObject(addmonster(3353, 191.3f, 1));
    monsters->addObject(addmonster(3354, 57.3f, 1));
    monsters->addObject(addmonster(3354, 120.3f, 1));
    monsters->addObject(addmonster(3304, 56.0f, 1));
    monsters->addObject(addmonster(3301, 60.4f, 1));
    monsters->addObject(addmonster(3302, 63.3f, 1));
    monsters->addObject(addmonster(3305, 68.3f, 1));
    monsters->addObject(addmonster(3301, 76.9f, 1));
    monsters->addObject(addmonster(3305, 79.2f, 1));
    monsters->addObject(addmonster(3302, 79.8f, 1));
    monsters->addObject(addmonster(3307, 82.6f, 1));
    monsters->addObject(addmonster(3305, 94.7f, 1));
    // 90.7 comes after 94.7, and further down 144.8 comes after 145.9. Both are swaps with the row
    // directly above.
    monsters->addObject(addmonster(3301, 90.7f, 1));
    monsters->addObject(addmonster(3302, 98.5f, 1));
    monsters->addObject(addmonster(3301, 103.0f, 1));
    monsters->addObject(addmonster(3305, 105.4f, 1));
    monsters->addObject(addmonster(3304, 106.4f, 1));
    monsters->addObject(addmonster(3307, 110.6f, 1));
    monsters->addObject(addmonster(3301, 119.9f, 1));
    monsters->addObject(addmonster(3302, 121.7f, 1));
    monsters->addObject(addmonster(3305, 125.5f, 1));
    monsters->addObject(addmonster(3301, 128.3f, 1));
    monsters->addObject(addmonster(3305, 140.0f, 1));
    monsters->addObject(addmonster(3301, 145.9f, 1));
    monsters->addObject(addmonster(3302, 144.8f, 1));
    monsters->addObject(addmonster(3305, 148.2f, 1));
    monsters->addObject(addmonster(3307, 157.4f, 1));
    monsters->addObject(addmonster(3304, 159.6f, 1));
    monsters->addObject(addmonster(3302, 160.3f, 1));
    monsters->addObject(addmonster(3301, 162.6f, 1));
    monsters->addObject(addmonster(3305, 167.1f, 1));
    monsters->addObject(addmonster(3302, 173.4f, 1));
    monsters->addObject(addmonster(3301, 176.7f, 1));
    monsters->addObject(addmonster(3305, 177.6f, 1));
    monsters->addObject(addmonster(3307, 181.4f, 1));
    monsters->addObject(addmonster(3301, 184.4f, 1));
    monsters->addObject(addmonster(3302, 196.3f, 1));
    monsters->addObject(addmonster(3305, 202.1f, 1));
    monsters->addObject(addmonster(3301, 205.4f, 1));
    monsters->addObject(addmonster(3304, 206.5f, 1));
    monsters->addObject(addmonster(3305, 209.7f, 1));
    monsters->addObject(addmonster(3302, 211.7f, 1));
    monsters->addObject(addmonster(3301, 215.9f, 1));
    // The last row also has the largest second argument, 224.4, in spite of the unsorted rows
    // above.
    monsters->addObject(addmonster(3307, 224.4f, 1));
    setMonsterArray(monsters);
}
