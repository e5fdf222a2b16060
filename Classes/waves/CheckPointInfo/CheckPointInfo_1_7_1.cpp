// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_7_1.h"

// Yields a plan of 35 monster entries with ids 1101 to 1105 and an empty boss array. create()
// relies on init() to ready the base, set both arrays and have initCheckPointInfo() install the
// entries. If the base fails, no entries are built and the caller gets nullptr. Otherwise the plan
// is handed out autoreleased, and the caller retains it if it must outlive the pool.
CheckPointInfo_171* CheckPointInfo_171::create()
{
    auto* plan = new CheckPointInfo_171();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_171::~CheckPointInfo_171()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_171::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_171::initCheckPointInfo()
{
    // A new array is used instead of the one init() set, so running this twice does not double the
    // 35 entries.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1102, 0.2f, 1));
    monsters->addObject(addmonster(1101, 7.2f, 1));
    monsters->addObject(addmonster(1104, 2.7f, 1));
    monsters->addObject(addmonster(1103, 11.6f, 1));
    monsters->addObject(addmonster(1102, 18.9f, 1));
    monsters->addObject(addmonster(1105, 20.4f, 1));
    monsters->addObject(addmonster(1101, 21.6f, 1));
    monsters->addObject(addmonster(1103, 23.4f, 1));
    monsters->addObject(addmonster(1102, 25.8f, 1));
    monsters->addObject(addmonster(1104, 28.1f, 1));
    monsters->addObject(addmonster(1102, 29.7f, 1));
    monsters->addObject(addmonster(1105, 33.1f, 1));
    monsters->addObject(addmonster(1101, 26.3f, 1));
    monsters->addObject(addmonster(1103, 34.4f, 1));
    monsters->addObject(addmonster(1102, 39.4f, 1));
    monsters->addObject(addmonster(1105, 41.6f, 1));
    monsters->addObject(addmonster(1101, 36.4f, 1));
    monsters->addObject(addmonster(1101, 43.2f, 1));
    monsters->addObject(addmonster(1102, 44.3f, 1));
    monsters->addObject(addmonster(1103, 45.0f, 1));
    monsters->addObject(addmonster(1104, 45.7f, 1));
    monsters->addObject(addmonster(1101, 50.0f, 1));
    monsters->addObject(addmonster(1102, 55.4f, 1));
    monsters->addObject(addmonster(1101, 58.6f, 1));
    monsters->addObject(addmonster(1103, 59.0f, 1));
    // 52.2 is added after 59.0, three places later than its value between 50.0 and 55.4 would put
    // it.
    monsters->addObject(addmonster(1105, 52.2f, 1));
    monsters->addObject(addmonster(1102, 60.0f, 1));
    monsters->addObject(addmonster(1104, 61.0f, 1));
    monsters->addObject(addmonster(1105, 73.1f, 1));
    monsters->addObject(addmonster(1101, 69.3f, 1));
    monsters->addObject(addmonster(1103, 75.1f, 1));
    // Order is loosest near the end: 73.1, 69.3, 75.1, 72.6, 78.7, 77.3 alternates between larger
    // and smaller values, so only a sort gives the ascending sequence.
    monsters->addObject(addmonster(1102, 72.6f, 1));
    monsters->addObject(addmonster(1101, 78.7f, 1));
    monsters->addObject(addmonster(1102, 77.3f, 1));
    monsters->addObject(addmonster(1105, 82.6f, 1));
    setMonsterArray(monsters);
}
