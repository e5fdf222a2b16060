// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_2_3.h"

// Assembles a wave plan of 58 monster entries and an empty boss list. As part of create, init
// readies the base class and both lists, then calls initCheckPointInfo to swap in the filled
// monster list. If the base class cannot be set up, no entries are built and create returns null.
// A successful plan comes back autoreleased.
CheckPointInfo_223* CheckPointInfo_223::create()
{
    auto* plan = new CheckPointInfo_223();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_223::~CheckPointInfo_223()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_223::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The list joins separate runs, so its second arguments do not rise from start to end. The first
// five entries rise to 18.4, a block of nine for ids 2320 and 2319 follows, and the rest start
// again at 23.7.
void CheckPointInfo_223::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2304, 0.2f, 1));
    monsters->addObject(addmonster(2313, 3.5f, 1));
    monsters->addObject(addmonster(2311, 9.9f, 1));
    monsters->addObject(addmonster(2314, 15.1f, 1));
    monsters->addObject(addmonster(2305, 18.4f, 1));
    // The six entries for 2320 are spaced evenly at first and wider later: steps of 40 lead from
    // 25.6 to 145.6, then steps of 60 lead to 205.6 and 265.6.
    monsters->addObject(addmonster(2320, 25.6f, 1));
    monsters->addObject(addmonster(2320, 65.6f, 1));
    monsters->addObject(addmonster(2320, 105.6f, 1));
    monsters->addObject(addmonster(2320, 145.6f, 1));
    monsters->addObject(addmonster(2320, 205.6f, 1));
    monsters->addObject(addmonster(2320, 265.6f, 1));
    // The entries for 2319 fall between those for 2320. The value 45.6 is midway between 25.6 and
    // 65.6, and 125.6 is midway between 105.6 and 145.6, but 185.6 is 40 after 145.6 and 20 before
    // 205.6.
    monsters->addObject(addmonster(2319, 45.6f, 1));
    monsters->addObject(addmonster(2319, 125.6f, 1));
    monsters->addObject(addmonster(2319, 185.6f, 1));
    monsters->addObject(addmonster(2304, 23.7f, 1));
    monsters->addObject(addmonster(2304, 31.2f, 1));
    monsters->addObject(addmonster(2311, 38.4f, 1));
    monsters->addObject(addmonster(2311, 52.0f, 1));
    monsters->addObject(addmonster(2305, 56.9f, 1));
    monsters->addObject(addmonster(2304, 61.1f, 1));
    monsters->addObject(addmonster(2312, 79.9f, 1));
    monsters->addObject(addmonster(2305, 82.5f, 1));
    monsters->addObject(addmonster(2314, 84.4f, 1));
    monsters->addObject(addmonster(2313, 86.0f, 1));
    monsters->addObject(addmonster(2313, 95.8f, 1));
    monsters->addObject(addmonster(2312, 100.4f, 1));
    monsters->addObject(addmonster(2304, 108.1f, 1));
    monsters->addObject(addmonster(2304, 117.6f, 1));
    monsters->addObject(addmonster(2305, 121.4f, 1));
    monsters->addObject(addmonster(2314, 123.6f, 1));
    monsters->addObject(addmonster(2304, 133.5f, 1));
    monsters->addObject(addmonster(2312, 140.0f, 1));
    monsters->addObject(addmonster(2312, 147.7f, 1));
    monsters->addObject(addmonster(2311, 149.0f, 1));
    monsters->addObject(addmonster(2313, 153.6f, 1));
    monsters->addObject(addmonster(2304, 159.2f, 1));
    monsters->addObject(addmonster(2304, 162.8f, 1));
    monsters->addObject(addmonster(2305, 168.4f, 1));
    monsters->addObject(addmonster(2315, 173.4f, 1));
    monsters->addObject(addmonster(2304, 182.5f, 1));
    monsters->addObject(addmonster(2304, 184.1f, 1));
    monsters->addObject(addmonster(2312, 184.8f, 1));
    monsters->addObject(addmonster(2305, 191.3f, 1));
    monsters->addObject(addmonster(2304, 202.1f, 1));
    monsters->addObject(addmonster(2312, 217.0f, 1));
    monsters->addObject(addmonster(2313, 224.3f, 1));
    monsters->addObject(addmonster(2305, 228.3f, 1));
    monsters->addObject(addmonster(2315, 233.2f, 1));
    monsters->addObject(addmonster(2314, 208.5f, 1));
    monsters->addObject(addmonster(2311, 241.6f, 1));
    monsters->addObject(addmonster(2304, 255.7f, 1));
    monsters->addObject(addmonster(2314, 257.2f, 1));
    monsters->addObject(addmonster(2313, 263.1f, 1));
    monsters->addObject(addmonster(2304, 272.0f, 1));
    monsters->addObject(addmonster(2311, 292.7f, 1));
    // This is the highest second argument in the list, yet two lower ones follow it, 295.2 and
    // 280.4. The end of the plan cannot be read from the last entry.
    monsters->addObject(addmonster(2312, 305.6f, 1));
    monsters->addObject(addmonster(2304, 295.2f, 1));
    monsters->addObject(addmonster(2312, 280.4f, 1));
    setMonsterArray(monsters);
}
