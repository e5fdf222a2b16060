// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_5_3.h"

// Creates a plan of 70 monster entries, with ids from 13101 to 13154, and an empty boss array. The
// work is staged: create() owns the raw object until init() has succeeded, init() prepares the
// base and the arrays, and initCheckPointInfo() fills a separate list that takes the place of the
// first monster array. Only a fully initialised plan reaches the autorelease pool. The destructor
// lets go of both arrays, whichever stage the plan had reached.
CheckPointInfo_153* CheckPointInfo_153::create()
{
    auto* plan = new CheckPointInfo_153();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Ownership moves to the pool at this point, so the caller must retain the plan to keep it
    // after the pool drains and must not delete it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_153::~CheckPointInfo_153()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Returning false straight after the base call leaves both setters and initCheckPointInfo() unrun,
// and create() turns that false into nullptr.
bool CheckPointInfo_153::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_153::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13103, 0.2f, 1));
    monsters->addObject(addmonster(13106, 5.5f, 1));
    monsters->addObject(addmonster(13102, 10.0f, 1));
    monsters->addObject(addmonster(13101, 15.0f, 1));
    monsters->addObject(addmonster(13107, 20.0f, 1));
    monsters->addObject(addmonster(13105, 26.0f, 1));
    monsters->addObject(addmonster(13103, 30.0f, 1));
    // Id 13154 lies outside the 13101 to 13109 run of the other entries. It occurs seven times in
    // this list, first with 34.0 and last with 252.0.
    monsters->addObject(addmonster(13154, 34.0f, 1));
    monsters->addObject(addmonster(13106, 38.0f, 1));
    monsters->addObject(addmonster(13109, 40.0f, 1));
    monsters->addObject(addmonster(13102, 46.0f, 1));
    monsters->addObject(addmonster(13101, 48.0f, 1));
    monsters->addObject(addmonster(13107, 54.0f, 1));
    monsters->addObject(addmonster(13106, 60.0f, 1));
    monsters->addObject(addmonster(13102, 62.0f, 1));
    monsters->addObject(addmonster(13103, 66.0f, 1));
    monsters->addObject(addmonster(13105, 68.0f, 1));
    monsters->addObject(addmonster(13154, 70.0f, 1));
    monsters->addObject(addmonster(13107, 79.0f, 1));
    monsters->addObject(addmonster(13102, 82.0f, 1));
    // By value this 72.0 belongs two places earlier, between 70.0 and 79.0. Inserting a new entry
    // by looking only at its neighbours can therefore misjudge where it falls.
    monsters->addObject(addmonster(13109, 72.0f, 1));
    monsters->addObject(addmonster(13106, 84.0f, 1));
    monsters->addObject(addmonster(13101, 88.0f, 1));
    monsters->addObject(addmonster(13103, 92.0f, 1));
    monsters->addObject(addmonster(13102, 96.0f, 1));
    monsters->addObject(addmonster(13106, 100.0f, 1));
    monsters->addObject(addmonster(13107, 102.0f, 1));
    monsters->addObject(addmonster(13105, 104.0f, 1));
    monsters->addObject(addmonster(13154, 110.0f, 1));
    monsters->addObject(addmonster(13101, 116.0f, 1));
    monsters->addObject(addmonster(13102, 120.0f, 1));
    // The float values are closest together here: 120.0, 121.0 and 122.0 are one apart, while the
    // next entry is 4 further on.
    monsters->addObject(addmonster(13103, 121.0f, 1));
    monsters->addObject(addmonster(13106, 122.0f, 1));
    monsters->addObject(addmonster(13109, 126.0f, 1));
    monsters->addObject(addmonster(13107, 132.0f, 1));
    monsters->addObject(addmonster(13104, 135.0f, 1));
    monsters->addObject(addmonster(13154, 140.0f, 1));
    monsters->addObject(addmonster(13102, 148.0f, 1));
    monsters->addObject(addmonster(13101, 152.0f, 1));
    monsters->addObject(addmonster(13103, 156.0f, 1));
    monsters->addObject(addmonster(13106, 160.0f, 1));
    monsters->addObject(addmonster(13105, 162.0f, 1));
    monsters->addObject(addmonster(13107, 168.0f, 1));
    monsters->addObject(addmonster(13102, 172.0f, 1));
    monsters->addObject(addmonster(13106, 174.0f, 1));
    monsters->addObject(addmonster(13109, 176.0f, 1));
    monsters->addObject(addmonster(13101, 182.0f, 1));
    monsters->addObject(addmonster(13103, 188.0f, 1));
    monsters->addObject(addmonster(13107, 190.0f, 1));
    monsters->addObject(addmonster(13154, 196.0f, 1));
    monsters->addObject(addmonster(13102, 199.0f, 1));
    monsters->addObject(addmonster(13105, 202.0f, 1));
    monsters->addObject(addmonster(13106, 204.0f, 1));
    monsters->addObject(addmonster(13102, 208.0f, 1));
    monsters->addObject(addmonster(13107, 212.0f, 1));
    monsters->addObject(addmonster(13101, 215.0f, 1));
    monsters->addObject(addmonster(13103, 216.0f, 1));
    monsters->addObject(addmonster(13154, 220.0f, 1));
    monsters->addObject(addmonster(13106, 224.0f, 1));
    monsters->addObject(addmonster(13105, 226.0f, 1));
    monsters->addObject(addmonster(13102, 228.0f, 1));
    monsters->addObject(addmonster(13103, 232.0f, 1));
    monsters->addObject(addmonster(13107, 234.0f, 1));
    monsters->addObject(addmonster(13109, 238.0f, 1));
    monsters->addObject(addmonster(13101, 240.0f, 1));
    monsters->addObject(addmonster(13106, 244.0f, 1));
    monsters->addObject(addmonster(13102, 248.0f, 1));
    // Id 13104 appears just twice, with 135.0 and with this 246.0, which is listed after 248.0
    // although it is smaller.
    monsters->addObject(addmonster(13104, 246.0f, 1));
    monsters->addObject(addmonster(13154, 252.0f, 1));
    monsters->addObject(addmonster(13107, 260.0f, 1));
    // The list is handed over only once complete, so the plan holds either the empty array from
    // init() or all 70 entries.
    setMonsterArray(monsters);
}
