// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_3_3.h"

// Provides a wave plan of 60 monster entries and no boss entries. create is the way to a usable
// plan: it runs init, which sets up the base class, creates both lists empty and has
// initCheckPointInfo install the filled monster list. If init returns false, the object is deleted
// and the caller gets null, so the result needs a null check. A plan that is returned belongs to
// the autorelease pool until someone retains it.
CheckPointInfo_233* CheckPointInfo_233::create()
{
    auto* plan = new CheckPointInfo_233();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_233::~CheckPointInfo_233()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_233::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Nothing later in the set-up touches the boss list, so this empty one is what readers of the
    // finished plan get.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Second arguments rise apart from five steps back, to 2.4, 21.2, 16.0, 68.7 and 105.2. The last
// entry, 227.3, does hold the highest value here.
void CheckPointInfo_233::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2314, 0.2f, 1));
    monsters->addObject(addmonster(2305, 7.3f, 1));
    monsters->addObject(addmonster(2304, 9.5f, 1));
    // Fourth in the list but second by value, since only the 0.2 of the first entry is lower.
    monsters->addObject(addmonster(2304, 2.4f, 1));
    monsters->addObject(addmonster(2305, 24.1f, 1));
    monsters->addObject(addmonster(2312, 21.2f, 1));
    monsters->addObject(addmonster(2304, 25.5f, 1));
    monsters->addObject(addmonster(2313, 28.3f, 1));
    monsters->addObject(addmonster(2315, 16.0f, 1));
    monsters->addObject(addmonster(2314, 29.4f, 1));
    monsters->addObject(addmonster(2304, 31.3f, 1));
    monsters->addObject(addmonster(2305, 36.7f, 1));
    monsters->addObject(addmonster(2304, 42.8f, 1));
    // First of four entries for 2320, at 45, 75, 115 and 165. The step between them grows by 10
    // each time, from 30 to 40 to 50, so moving one of them changes the steps on either side.
    monsters->addObject(addmonster(2320, 45.0f, 1));
    monsters->addObject(addmonster(2312, 51.3f, 1));
    monsters->addObject(addmonster(2313, 53.2f, 1));
    monsters->addObject(addmonster(2304, 60.8f, 1));
    monsters->addObject(addmonster(2305, 67.7f, 1));
    monsters->addObject(addmonster(2314, 70.5f, 1));
    monsters->addObject(addmonster(2315, 68.7f, 1));
    monsters->addObject(addmonster(2304, 71.9f, 1));
    monsters->addObject(addmonster(2320, 75.0f, 1));
    monsters->addObject(addmonster(2305, 76.2f, 1));
    monsters->addObject(addmonster(2312, 77.6f, 1));
    monsters->addObject(addmonster(2304, 80.3f, 1));
    monsters->addObject(addmonster(2313, 84.4f, 1));
    monsters->addObject(addmonster(2304, 87.9f, 1));
    monsters->addObject(addmonster(2305, 95.4f, 1));
    monsters->addObject(addmonster(2314, 97.0f, 1));
    monsters->addObject(addmonster(2311, 100.6f, 1));
    monsters->addObject(addmonster(2304, 103.5f, 1));
    monsters->addObject(addmonster(2313, 107.3f, 1));
    monsters->addObject(addmonster(2304, 111.7f, 1));
    monsters->addObject(addmonster(2312, 105.2f, 1));
    monsters->addObject(addmonster(2320, 115.0f, 1));
    monsters->addObject(addmonster(2305, 118.2f, 1));
    monsters->addObject(addmonster(2304, 128.0f, 1));
    monsters->addObject(addmonster(2315, 137.2f, 1));
    monsters->addObject(addmonster(2305, 139.5f, 1));
    monsters->addObject(addmonster(2304, 143.2f, 1));
    monsters->addObject(addmonster(2313, 148.3f, 1));
    monsters->addObject(addmonster(2314, 155.9f, 1));
    monsters->addObject(addmonster(2320, 165.0f, 1));
    monsters->addObject(addmonster(2312, 170.1f, 1));
    monsters->addObject(addmonster(2304, 174.9f, 1));
    monsters->addObject(addmonster(2305, 176.2f, 1));
    monsters->addObject(addmonster(2304, 177.0f, 1));
    monsters->addObject(addmonster(2305, 182.0f, 1));
    monsters->addObject(addmonster(2304, 189.3f, 1));
    monsters->addObject(addmonster(2312, 195.8f, 1));
    monsters->addObject(addmonster(2315, 197.5f, 1));
    monsters->addObject(addmonster(2313, 200.4f, 1));
    monsters->addObject(addmonster(2314, 204.1f, 1));
    monsters->addObject(addmonster(2304, 208.7f, 1));
    monsters->addObject(addmonster(2305, 210.5f, 1));
    monsters->addObject(addmonster(2304, 214.2f, 1));
    monsters->addObject(addmonster(2313, 216.2f, 1));
    monsters->addObject(addmonster(2305, 220.1f, 1));
    monsters->addObject(addmonster(2304, 224.0f, 1));
    monsters->addObject(addmonster(2312, 227.3f, 1));
    // The filled list replaces the empty one from init only now, after the last entry has been
    // added.
    setMonsterArray(monsters);
}
