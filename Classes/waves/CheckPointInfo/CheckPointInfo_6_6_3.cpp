// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_6_3.h"

// Supplies a long, nearly uniform plan of 70 monster entries: one with id 22, then 69 with id 2.
// create() drives init(), which prepares the base class and both arrays before
// initCheckPointInfo() installs the list. What varies along the list is the second argument, which
// rises from 2.0 to 286.0 without ever stepping back. The boss array gets no entries here.
CheckPointInfo_663* CheckPointInfo_663::create()
{
    auto* plan = new CheckPointInfo_663();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs on the failure path in create(), where neither array has been set by init(), so both
// steps must work on an object that never got its lists.
CheckPointInfo_663::~CheckPointInfo_663()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_663::init()
{
    // On failure nothing below runs, so no list is built for an object that create() is about to
    // delete.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a local array and installs it in one step at the end. Because the array is new each time,
// a repeated call leaves 70 entries rather than 140.
void CheckPointInfo_663::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22, 2.0f, 1));
    // The id changes from 22 to 2 here and stays at 2 to the end. The first two steps, 2.0 to 3.5
    // and 3.5 to 5.0, are the smallest in the list at 1.5.
    monsters->addObject(addmonster(2, 3.5f, 1));
    monsters->addObject(addmonster(2, 5.0f, 1));
    monsters->addObject(addmonster(2, 8.0f, 1));
    monsters->addObject(addmonster(2, 10.0f, 1));
    monsters->addObject(addmonster(2, 12.0f, 1));
    monsters->addObject(addmonster(2, 15.0f, 1));
    monsters->addObject(addmonster(2, 20.0f, 1));
    monsters->addObject(addmonster(2, 24.0f, 1));
    monsters->addObject(addmonster(2, 27.0f, 1));
    monsters->addObject(addmonster(2, 30.0f, 1));
    monsters->addObject(addmonster(2, 34.0f, 1));
    monsters->addObject(addmonster(2, 40.0f, 1));
    monsters->addObject(addmonster(2, 46.0f, 1));
    monsters->addObject(addmonster(2, 48.0f, 1));
    monsters->addObject(addmonster(2, 54.0f, 1));
    monsters->addObject(addmonster(2, 60.0f, 1));
    monsters->addObject(addmonster(2, 62.0f, 1));
    monsters->addObject(addmonster(2, 66.0f, 1));
    monsters->addObject(addmonster(2, 70.0f, 1));
    // The step from 70.0 to 78.0 is 8, the widest in the list; it occurs again at 108.0 to 116.0,
    // 140.0 to 148.0, 266.0 to 274.0 and 274.0 to 282.0.
    monsters->addObject(addmonster(2, 78.0f, 1));
    monsters->addObject(addmonster(2, 84.0f, 1));
    monsters->addObject(addmonster(2, 88.0f, 1));
    monsters->addObject(addmonster(2, 92.0f, 1));
    monsters->addObject(addmonster(2, 96.0f, 1));
    // The longest run of close entries starts here: 100, 102, 104, 106 and 108 lie 2 apart.
    monsters->addObject(addmonster(2, 100.0f, 1));
    monsters->addObject(addmonster(2, 102.0f, 1));
    monsters->addObject(addmonster(2, 104.0f, 1));
    monsters->addObject(addmonster(2, 106.0f, 1));
    monsters->addObject(addmonster(2, 108.0f, 1));
    monsters->addObject(addmonster(2, 116.0f, 1));
    monsters->addObject(addmonster(2, 120.0f, 1));
    monsters->addObject(addmonster(2, 122.0f, 1));
    monsters->addObject(addmonster(2, 126.0f, 1));
    monsters->addObject(addmonster(2, 132.0f, 1));
    monsters->addObject(addmonster(2, 135.0f, 1));
    monsters->addObject(addmonster(2, 140.0f, 1));
    monsters->addObject(addmonster(2, 148.0f, 1));
    monsters->addObject(addmonster(2, 152.0f, 1));
    monsters->addObject(addmonster(2, 156.0f, 1));
    monsters->addObject(addmonster(2, 162.0f, 1));
    monsters->addObject(addmonster(2, 168.0f, 1));
    monsters->addObject(addmonster(2, 172.0f, 1));
    monsters->addObject(addmonster(2, 174.0f, 1));
    monsters->addObject(addmonster(2, 176.0f, 1));
    monsters->addObject(addmonster(2, 182.0f, 1));
    monsters->addObject(addmonster(2, 188.0f, 1));
    monsters->addObject(addmonster(2, 190.0f, 1));
    monsters->addObject(addmonster(2, 196.0f, 1));
    monsters->addObject(addmonster(2, 202.0f, 1));
    monsters->addObject(addmonster(2, 204.0f, 1));
    monsters->addObject(addmonster(2, 208.0f, 1));
    monsters->addObject(addmonster(2, 212.0f, 1));
    monsters->addObject(addmonster(2, 216.0f, 1));
    monsters->addObject(addmonster(2, 220.0f, 1));
    monsters->addObject(addmonster(2, 226.0f, 1));
    monsters->addObject(addmonster(2, 228.0f, 1));
    monsters->addObject(addmonster(2, 232.0f, 1));
    monsters->addObject(addmonster(2, 234.0f, 1));
    monsters->addObject(addmonster(2, 238.0f, 1));
    monsters->addObject(addmonster(2, 244.0f, 1));
    monsters->addObject(addmonster(2, 246.0f, 1));
    monsters->addObject(addmonster(2, 248.0f, 1));
    monsters->addObject(addmonster(2, 252.0f, 1));
    monsters->addObject(addmonster(2, 256.0f, 1));
    monsters->addObject(addmonster(2, 260.0f, 1));
    monsters->addObject(addmonster(2, 266.0f, 1));
    monsters->addObject(addmonster(2, 274.0f, 1));
    monsters->addObject(addmonster(2, 282.0f, 1));
    monsters->addObject(addmonster(2, 286.0f, 1));
    setMonsterArray(monsters);
}
