// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_3_1.h"

// Builds one wave plan: a list of monster entries held by the plan object, plus a boss list that
// this class leaves empty. The factory allocates the plan, runs init(), and init() calls
// initCheckPointInfo() to produce the entries, so a plan returned by the factory is already
// filled. If init() fails, the object is deleted and the caller gets nullptr. A successful plan is
// autoreleased under the cocos2d-x convention, so a caller that keeps it beyond the current pool
// cycle must retain it.
CheckPointInfo_331* CheckPointInfo_331::create()
{
    auto* plan = new CheckPointInfo_331();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs when create() deletes a plan whose init() failed, so it can meet a plan on which this
// class has not yet set either array.
CheckPointInfo_331::~CheckPointInfo_331()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_331::init()
{
    // The base class is set up first; if it refuses, no array is assigned and create() turns the
    // false into nullptr.
    if (!GameWaveInfo::init()) return false;
    // This empty array is only a starting value, since initCheckPointInfo() replaces it with the
    // filled one.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects 51 entries in a local array and stores it in one step at the end, so a second call
// would replace the list and not extend it. Rows keep the order written here, which is not
// ascending in the second argument.
void CheckPointInfo_331::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31005, 0.2f, 1));
    monsters->addObject(addmonster(31002, 9.0f, 1));
    monsters->addObject(addmonster(31001, 18.1f, 1));
    monsters->addObject(addmonster(31005, 24.1f, 1));
    monsters->addObject(addmonster(31002, 30.6f, 1));
    monsters->addObject(addmonster(31001, 39.2f, 1));
    monsters->addObject(addmonster(31005, 41.3f, 1));
    // Steps back from 41.3 to 28.1, and the next row uses 28.1 as well, so the second argument
    // cannot serve as a unique key.
    monsters->addObject(addmonster(31002, 28.1f, 1));
    monsters->addObject(addmonster(31054, 28.1f, 1));
    monsters->addObject(addmonster(31002, 44.7f, 1));
    monsters->addObject(addmonster(31005, 54.0f, 1));
    monsters->addObject(addmonster(31004, 56.5f, 1));
    monsters->addObject(addmonster(31001, 62.7f, 1));
    monsters->addObject(addmonster(31002, 64.8f, 1));
    monsters->addObject(addmonster(31005, 70.7f, 1));
    monsters->addObject(addmonster(31001, 73.6f, 1));
    monsters->addObject(addmonster(31005, 75.8f, 1));
    monsters->addObject(addmonster(31002, 80.9f, 1));
    monsters->addObject(addmonster(31005, 81.9f, 1));
    monsters->addObject(addmonster(31002, 82.8f, 1));
    monsters->addObject(addmonster(31001, 86.0f, 1));
    monsters->addObject(addmonster(31005, 91.9f, 1));
    monsters->addObject(addmonster(31002, 94.9f, 1));
    monsters->addObject(addmonster(31001, 97.6f, 1));
    monsters->addObject(addmonster(31004, 103.1f, 1));
    monsters->addObject(addmonster(31005, 100.9f, 1));
    monsters->addObject(addmonster(31002, 110.8f, 1));
    monsters->addObject(addmonster(31054, 113.1f, 1));
    monsters->addObject(addmonster(31005, 114.5f, 1));
    monsters->addObject(addmonster(31002, 121.4f, 1));
    monsters->addObject(addmonster(31005, 122.6f, 1));
    monsters->addObject(addmonster(31005, 125.4f, 1));
    monsters->addObject(addmonster(31001, 119.6f, 1));
    monsters->addObject(addmonster(31001, 130.7f, 1));
    monsters->addObject(addmonster(31054, 135.1f, 1));
    monsters->addObject(addmonster(31002, 145.4f, 1));
    monsters->addObject(addmonster(31005, 147.0f, 1));
    monsters->addObject(addmonster(31002, 152.6f, 1));
    monsters->addObject(addmonster(31001, 156.9f, 1));
    monsters->addObject(addmonster(31004, 167.8f, 1));
    monsters->addObject(addmonster(31005, 170.1f, 1));
    monsters->addObject(addmonster(31002, 172.5f, 1));
    monsters->addObject(addmonster(31005, 174.4f, 1));
    monsters->addObject(addmonster(31054, 183.0f, 1));
    monsters->addObject(addmonster(31002, 194.7f, 1));
    monsters->addObject(addmonster(31001, 204.1f, 1));
    monsters->addObject(addmonster(31002, 211.5f, 1));
    monsters->addObject(addmonster(31004, 213.8f, 1));
    monsters->addObject(addmonster(31005, 218.2f, 1));
    // The last two rows fall back from 218.2 to 199.9 and then 187.4, so the final element does
    // not hold the largest value; finding that takes a scan of the whole list.
    monsters->addObject(addmonster(31005, 199.9f, 1));
    monsters->addObject(addmonster(31001, 187.4f, 1));
    setMonsterArray(monsters);
}
