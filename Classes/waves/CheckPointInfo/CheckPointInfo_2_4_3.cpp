// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_4_3.h"

// Builds a stage plan from 55 fixed monster entries and keeps its boss list empty. The object
// passes through create(), init() and initCheckPointInfo() in that order, and the caller sees it
// only once the monster list is installed. Several rows share a second argument, so position in
// the list is what tells them apart in order. The destructor undoes the array set-up made by
// init().
CheckPointInfo_243* CheckPointInfo_243::create()
{
    auto* plan = new CheckPointInfo_243();
    if (!plan->init()) {
        delete plan;
        // Null tells the caller that the base class set-up failed; nothing else in init() reports
        // an error.
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_243::~CheckPointInfo_243()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_243::init()
{
    if (!GameWaveInfo::init()) return false;
    // Both lists are non-null after init() succeeds.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_243::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2304, 0.2f, 1));
    monsters->addObject(addmonster(2313, 7.6f, 1));
    monsters->addObject(addmonster(2312, 10.3f, 1));
    monsters->addObject(addmonster(2305, 12.0f, 1));
    monsters->addObject(addmonster(2312, 15.0f, 1));
    monsters->addObject(addmonster(2304, 21.0f, 1));
    monsters->addObject(addmonster(2305, 22.0f, 1));
    // Three consecutive rows use 31.0 with first arguments 2304, 2319 and 2320. To move this group
    // as a unit, all three values have to change together.
    monsters->addObject(addmonster(2304, 31.0f, 1));
    monsters->addObject(addmonster(2319, 31.0f, 1));
    monsters->addObject(addmonster(2320, 31.0f, 1));
    monsters->addObject(addmonster(2313, 36.6f, 1));
    monsters->addObject(addmonster(2320, 40.0f, 1));
    monsters->addObject(addmonster(2314, 40.7f, 1));
    monsters->addObject(addmonster(2305, 49.0f, 1));
    monsters->addObject(addmonster(2304, 55.1f, 1));
    monsters->addObject(addmonster(2311, 58.0f, 1));
    monsters->addObject(addmonster(2319, 62.0f, 1));
    monsters->addObject(addmonster(2304, 67.4f, 1));
    monsters->addObject(addmonster(2304, 69.0f, 1));
    monsters->addObject(addmonster(2305, 73.0f, 1));
    monsters->addObject(addmonster(2313, 76.4f, 1));
    monsters->addObject(addmonster(2312, 86.1f, 1));
    monsters->addObject(addmonster(2320, 87.4f, 1));
    monsters->addObject(addmonster(2305, 91.0f, 1));
    monsters->addObject(addmonster(2312, 93.0f, 1));
    monsters->addObject(addmonster(2311, 104.2f, 1));
    monsters->addObject(addmonster(2304, 105.4f, 1));
    monsters->addObject(addmonster(2320, 107.0f, 1));
    monsters->addObject(addmonster(2311, 108.0f, 1));
    // Set back from 108.0 to 102.0, so by value it comes between the 93.0 and 104.2 rows.
    monsters->addObject(addmonster(2305, 102.0f, 1));
    monsters->addObject(addmonster(2305, 109.3f, 1));
    monsters->addObject(addmonster(2319, 115.0f, 1));
    monsters->addObject(addmonster(2304, 117.2f, 1));
    monsters->addObject(addmonster(2311, 121.8f, 1));
    monsters->addObject(addmonster(2311, 130.0f, 1));
    monsters->addObject(addmonster(2304, 134.8f, 1));
    monsters->addObject(addmonster(2305, 139.0f, 1));
    monsters->addObject(addmonster(2304, 142.0f, 1));
    monsters->addObject(addmonster(2305, 145.0f, 1));
    monsters->addObject(addmonster(2304, 148.9f, 1));
    // This row and the three after it are interleaved: listed as 168.0, 152.0, 170.8, 164.4, they
    // sort to 152.0, 164.4, 168.0, 170.8.
    monsters->addObject(addmonster(2320, 168.0f, 1));
    monsters->addObject(addmonster(2314, 152.0f, 1));
    monsters->addObject(addmonster(2304, 170.8f, 1));
    monsters->addObject(addmonster(2312, 164.4f, 1));
    // Shares 174.0 with the 2313 row that follows.
    monsters->addObject(addmonster(2305, 174.0f, 1));
    monsters->addObject(addmonster(2313, 174.0f, 1));
    monsters->addObject(addmonster(2319, 176.0f, 1));
    monsters->addObject(addmonster(2304, 182.7f, 1));
    monsters->addObject(addmonster(2305, 188.0f, 1));
    monsters->addObject(addmonster(2320, 194.0f, 1));
    monsters->addObject(addmonster(2313, 196.3f, 1));
    monsters->addObject(addmonster(2314, 196.6f, 1));
    monsters->addObject(addmonster(2312, 207.0f, 1));
    monsters->addObject(addmonster(2304, 212.5f, 1));
    // Follows the widest gap in the plan, 14.8 after the 212.5 row, and also carries its highest
    // value.
    monsters->addObject(addmonster(2311, 227.3f, 1));
    setMonsterArray(monsters);
}
