// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_6_3.h"

// Sets up a plan of 50 monster entries reaching 204.0 in their float argument, with an empty boss
// array. create() allocates and checks, init() prepares the base and arrays in that order, and
// initCheckPointInfo() builds the list and installs it as its last step. A plan that cannot
// initialise is deleted and reported as nullptr, while a good one is autoreleased and has to be
// retained by whoever stores it.
CheckPointInfo_163* CheckPointInfo_163::create()
{
    auto* plan = new CheckPointInfo_163();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_163::~CheckPointInfo_163()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The order matters: initCheckPointInfo() sets the monster array too, so creating the empty one
// after that call would throw away the 50 entries.
bool CheckPointInfo_163::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_163::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // Id 13107 occurs only in this opening entry, so changing it removes that id from the plan
    // altogether.
    monsters->addObject(addmonster(13107, 0.2f, 1));
    monsters->addObject(addmonster(13102, 5.5f, 1));
    monsters->addObject(addmonster(13103, 7.0f, 1));
    monsters->addObject(addmonster(13106, 10.0f, 1));
    monsters->addObject(addmonster(13105, 17.0f, 1));
    monsters->addObject(addmonster(13101, 20.0f, 1));
    monsters->addObject(addmonster(13109, 27.0f, 1));
    monsters->addObject(addmonster(13104, 30.0f, 1));
    monsters->addObject(addmonster(13154, 34.0f, 1));
    monsters->addObject(addmonster(13106, 42.0f, 1));
    monsters->addObject(addmonster(13102, 46.0f, 1));
    monsters->addObject(addmonster(13103, 48.0f, 1));
    monsters->addObject(addmonster(13104, 54.0f, 1));
    monsters->addObject(addmonster(13101, 60.0f, 1));
    monsters->addObject(addmonster(13102, 62.0f, 1));
    monsters->addObject(addmonster(13154, 66.0f, 1));
    monsters->addObject(addmonster(13106, 70.0f, 1));
    monsters->addObject(addmonster(13105, 74.0f, 1));
    monsters->addObject(addmonster(13103, 75.0f, 1));
    monsters->addObject(addmonster(13104, 77.0f, 1));
    monsters->addObject(addmonster(13101, 84.0f, 1));
    monsters->addObject(addmonster(13102, 87.0f, 1));
    monsters->addObject(addmonster(13106, 92.0f, 1));
    monsters->addObject(addmonster(13109, 96.0f, 1));
    monsters->addObject(addmonster(13103, 100.0f, 1));
    monsters->addObject(addmonster(13101, 102.0f, 1));
    monsters->addObject(addmonster(13154, 104.0f, 1));
    monsters->addObject(addmonster(13102, 110.0f, 1));
    monsters->addObject(addmonster(13104, 113.0f, 1));
    monsters->addObject(addmonster(13105, 120.0f, 1));
    // 116.0 and the 120.0 above it are in reverse order. The pairs 135.0 and 132.0, 144.0 and
    // 140.0, and 172.0 and 168.0 are reversed likewise; apart from these four pairs the list
    // ascends.
    monsters->addObject(addmonster(13106, 116.0f, 1));
    monsters->addObject(addmonster(13103, 122.0f, 1));
    monsters->addObject(addmonster(13102, 126.0f, 1));
    monsters->addObject(addmonster(13104, 135.0f, 1));
    monsters->addObject(addmonster(13101, 132.0f, 1));
    monsters->addObject(addmonster(13154, 144.0f, 1));
    monsters->addObject(addmonster(13106, 140.0f, 1));
    monsters->addObject(addmonster(13103, 148.0f, 1));
    monsters->addObject(addmonster(13109, 152.0f, 1));
    monsters->addObject(addmonster(13102, 156.0f, 1));
    monsters->addObject(addmonster(13106, 162.0f, 1));
    monsters->addObject(addmonster(13104, 172.0f, 1));
    monsters->addObject(addmonster(13101, 168.0f, 1));
    monsters->addObject(addmonster(13105, 174.0f, 1));
    monsters->addObject(addmonster(13103, 176.0f, 1));
    monsters->addObject(addmonster(13102, 179.0f, 1));
    monsters->addObject(addmonster(13101, 182.0f, 1));
    monsters->addObject(addmonster(13106, 188.0f, 1));
    monsters->addObject(addmonster(13104, 196.0f, 1));
    // The last entry also has the largest float value, 8 above the 196.0 before it, which is as
    // wide as any step between sorted values here.
    monsters->addObject(addmonster(13154, 204.0f, 1));
    setMonsterArray(monsters);
}
