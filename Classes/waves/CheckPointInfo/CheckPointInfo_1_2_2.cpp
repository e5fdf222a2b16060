// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_2_2.h"

// Builds the fixed monster list of one wave plan on top of GameWaveInfo. create() allocates the
// plan and runs init(), which sets up the base, installs two empty arrays and lets
// initCheckPointInfo() swap the empty monster array for the filled one. The boss array gets no
// entries here. When init() fails, the plan is deleted and the caller gets nullptr, so the result
// needs a check. On success the plan goes to the autorelease pool, and a caller that wants to keep
// it has to retain it.
CheckPointInfo_122* CheckPointInfo_122::create()
{
    auto* plan = new CheckPointInfo_122();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs when create() deletes a plan whose base init failed. Neither array has been assigned
// by this class at that point, so both clearing steps must cope with members that were not filled.
CheckPointInfo_122::~CheckPointInfo_122()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_122::init()
{
    if (!GameWaveInfo::init()) return false;
    // Must come before initCheckPointInfo(), which installs its own filled array; run afterwards,
    // this line would replace the finished list with an empty one.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the rows in a local array and hands it over in one step at the end. A second call would
// therefore build a fresh list and replace the old one, not append to it. The third argument is 1
// in every row.
void CheckPointInfo_122::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12003, 0.2f, 1));
    monsters->addObject(addmonster(12005, 5.5f, 1));
    // Five 12007 rows stand together here, with second arguments from 10.0 to 30.0. The next row
    // drops back to 12.0, so the list as a whole is not sorted by that value.
    monsters->addObject(addmonster(12007, 10.0f, 1));
    monsters->addObject(addmonster(12007, 12.0f, 1));
    monsters->addObject(addmonster(12007, 15.0f, 1));
    monsters->addObject(addmonster(12007, 20.0f, 1));
    monsters->addObject(addmonster(12007, 30.0f, 1));
    monsters->addObject(addmonster(12002, 12.0f, 1));
    monsters->addObject(addmonster(12006, 15.0f, 1));
    monsters->addObject(addmonster(12003, 20.0f, 1));
    monsters->addObject(addmonster(12001, 23.0f, 1));
    monsters->addObject(addmonster(12007, 27.0f, 1));
    monsters->addObject(addmonster(12002, 30.0f, 1));
    // Comes before the 34.0 row although its own value is 40.0. Nothing here sorts the array, so
    // it keeps the written order.
    monsters->addObject(addmonster(12003, 40.0f, 1));
    monsters->addObject(addmonster(12009, 34.0f, 1));
    monsters->addObject(addmonster(12002, 46.0f, 1));
    monsters->addObject(addmonster(12006, 48.0f, 1));
    monsters->addObject(addmonster(12005, 50.0f, 1));
    monsters->addObject(addmonster(12007, 54.0f, 1));
    monsters->addObject(addmonster(12003, 60.0f, 1));
    monsters->addObject(addmonster(12002, 62.0f, 1));
    monsters->addObject(addmonster(12007, 70.0f, 1));
    monsters->addObject(addmonster(12001, 66.0f, 1));
    monsters->addObject(addmonster(12009, 74.0f, 1));
    monsters->addObject(addmonster(12006, 80.0f, 1));
    monsters->addObject(addmonster(12003, 84.0f, 1));
    monsters->addObject(addmonster(12007, 92.0f, 1));
    monsters->addObject(addmonster(12002, 88.0f, 1));
    monsters->addObject(addmonster(12005, 96.0f, 1));
    monsters->addObject(addmonster(12002, 100.0f, 1));
    monsters->addObject(addmonster(12003, 102.0f, 1));
    monsters->addObject(addmonster(12009, 106.0f, 1));
    monsters->addObject(addmonster(12006, 104.0f, 1));
    monsters->addObject(addmonster(12001, 110.0f, 1));
    monsters->addObject(addmonster(12002, 116.0f, 1));
    monsters->addObject(addmonster(12007, 120.0f, 1));
    monsters->addObject(addmonster(12003, 122.0f, 1));
    monsters->addObject(addmonster(12005, 126.0f, 1));
    monsters->addObject(addmonster(12007, 127.0f, 1));
    monsters->addObject(addmonster(12006, 132.0f, 1));
    monsters->addObject(addmonster(12002, 135.0f, 1));
    // This row and the next share 140.0 with different ids, so the second argument cannot serve as
    // a unique key.
    monsters->addObject(addmonster(12009, 140.0f, 1));
    monsters->addObject(addmonster(12003, 140.0f, 1));
    monsters->addObject(addmonster(12002, 142.0f, 1));
    monsters->addObject(addmonster(12007, 144.0f, 1));
    monsters->addObject(addmonster(12001, 148.0f, 1));
    monsters->addObject(addmonster(12003, 152.0f, 1));
    monsters->addObject(addmonster(12005, 156.0f, 1));
    monsters->addObject(addmonster(12006, 159.0f, 1));
    monsters->addObject(addmonster(12002, 162.0f, 1));
    monsters->addObject(addmonster(12003, 166.0f, 1));
    monsters->addObject(addmonster(12009, 168.0f, 1));
    monsters->addObject(addmonster(12007, 168.0f, 1));
    monsters->addObject(addmonster(12002, 172.0f, 1));
    monsters->addObject(addmonster(12001, 174.0f, 1));
    monsters->addObject(addmonster(12006, 176.0f, 1));
    monsters->addObject(addmonster(12007, 179.0f, 1));
    monsters->addObject(addmonster(12003, 182.0f, 1));
    monsters->addObject(addmonster(12002, 188.0f, 1));
    monsters->addObject(addmonster(12005, 190.0f, 1));
    monsters->addObject(addmonster(12009, 196.0f, 1));
    monsters->addObject(addmonster(12007, 198.0f, 1));
    monsters->addObject(addmonster(12002, 202.0f, 1));
    monsters->addObject(addmonster(12003, 204.0f, 1));
    monsters->addObject(addmonster(12006, 208.0f, 1));
    monsters->addObject(addmonster(12005, 212.0f, 1));
    monsters->addObject(addmonster(12002, 216.0f, 1));
    monsters->addObject(addmonster(12003, 220.0f, 1));
    monsters->addObject(addmonster(12007, 221.0f, 1));
    monsters->addObject(addmonster(12001, 223.0f, 1));
    monsters->addObject(addmonster(12006, 226.0f, 1));
    monsters->addObject(addmonster(12009, 228.0f, 1));
    monsters->addObject(addmonster(12002, 228.5f, 1));
    monsters->addObject(addmonster(12007, 234.0f, 1));
    // Two rows at 238.0 are followed by one at 232.0, so code that reads the list must not take
    // the previous row's value as a lower bound.
    monsters->addObject(addmonster(12002, 238.0f, 1));
    monsters->addObject(addmonster(12005, 238.0f, 1));
    monsters->addObject(addmonster(12003, 232.0f, 1));
    monsters->addObject(addmonster(12006, 244.0f, 1));
    monsters->addObject(addmonster(12003, 246.0f, 1));
    monsters->addObject(addmonster(12007, 248.0f, 1));
    monsters->addObject(addmonster(12001, 252.0f, 1));
    monsters->addObject(addmonster(12002, 257.0f, 1));
    monsters->addObject(addmonster(12009, 260.0f, 1));
    setMonsterArray(monsters);
}
