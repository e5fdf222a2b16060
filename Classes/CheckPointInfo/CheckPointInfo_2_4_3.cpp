// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_4_3.h"

// Prepares a fixed plan of 55 monster entries, several of which share the same second argument.
// create() returns an object that is already filled, since init() calls initCheckPointInfo()
// before it reports success. The boss array is set to an empty array and gets no entries.
// Ownership passes to the autorelease pool, so the caller retains the plan to keep it, and null
// means that the base init failed.
CheckPointInfo_243* CheckPointInfo_243::create()
{
    auto* plan = new CheckPointInfo_243();
    if (!plan->init()) {
        // autorelease() is called only on success; adding it before this delete would leave the
        // pool with a dangling pointer.
        delete plan;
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
    // The base init comes first, and its failure is the one case in which this method returns
    // false.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_243::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // The first arguments have four digits here, such as 2311, where the neighbouring plans use
    // five, such as 21011. Keep the width when copying entries between plans.
    monsters->addObject(addmonster(2311, 0.2f, 1));
    monsters->addObject(addmonster(2305, 8.3f, 1));
    monsters->addObject(addmonster(2304, 14.3f, 1));
    monsters->addObject(addmonster(2313, 16.0f, 1));
    monsters->addObject(addmonster(2311, 18.0f, 1));
    monsters->addObject(addmonster(2304, 24.0f, 1));
    monsters->addObject(addmonster(2305, 25.3f, 1));
    monsters->addObject(addmonster(2312, 26.0f, 1));
    // Three entries share 31.0 (2304, 2319 and 2320), so the second argument cannot serve as a
    // unique key.
    monsters->addObject(addmonster(2304, 31.0f, 1));
    monsters->addObject(addmonster(2319, 31.0f, 1));
    monsters->addObject(addmonster(2320, 31.0f, 1));
    monsters->addObject(addmonster(2313, 36.2f, 1));
    monsters->addObject(addmonster(2320, 48.0f, 1));
    monsters->addObject(addmonster(2312, 49.3f, 1));
    monsters->addObject(addmonster(2305, 58.0f, 1));
    monsters->addObject(addmonster(2304, 54.9f, 1));
    monsters->addObject(addmonster(2319, 62.0f, 1));
    monsters->addObject(addmonster(2304, 67.7f, 1));
    monsters->addObject(addmonster(2314, 72.0f, 1));
    monsters->addObject(addmonster(2312, 75.0f, 1));
    monsters->addObject(addmonster(2314, 76.7f, 1));
    monsters->addObject(addmonster(2320, 81.0f, 1));
    monsters->addObject(addmonster(2312, 87.4f, 1));
    monsters->addObject(addmonster(2304, 93.0f, 1));
    monsters->addObject(addmonster(2305, 98.0f, 1));
    monsters->addObject(addmonster(2313, 104.3f, 1));
    monsters->addObject(addmonster(2313, 106.0f, 1));
    monsters->addObject(addmonster(2311, 109.7f, 1));
    monsters->addObject(addmonster(2305, 115.0f, 1));
    // 101.0 sits after 115.0, although by value it falls between 98.0 and 104.3.
    monsters->addObject(addmonster(2312, 101.0f, 1));
    monsters->addObject(addmonster(2304, 117.6f, 1));
    monsters->addObject(addmonster(2311, 123.0f, 1));
    monsters->addObject(addmonster(2304, 130.0f, 1));
    monsters->addObject(addmonster(2305, 139.0f, 1));
    monsters->addObject(addmonster(2311, 148.7f, 1));
    // From here three later entries step back as well: 126.0 after 148.7, 134.4 after 157.0 and
    // 160.6 after 173.0. Taking the last element added so far as the largest value would be wrong
    // at each of them.
    monsters->addObject(addmonster(2319, 126.0f, 1));
    monsters->addObject(addmonster(2320, 152.9f, 1));
    monsters->addObject(addmonster(2305, 157.0f, 1));
    monsters->addObject(addmonster(2312, 134.4f, 1));
    monsters->addObject(addmonster(2313, 158.0f, 1));
    monsters->addObject(addmonster(2305, 165.0f, 1));
    monsters->addObject(addmonster(2320, 168.0f, 1));
    monsters->addObject(addmonster(2305, 173.0f, 1));
    monsters->addObject(addmonster(2304, 160.6f, 1));
    // A second tie: 2320 and 2305 both use 174.0.
    monsters->addObject(addmonster(2320, 174.0f, 1));
    monsters->addObject(addmonster(2305, 174.0f, 1));
    monsters->addObject(addmonster(2304, 175.6f, 1));
    monsters->addObject(addmonster(2305, 176.0f, 1));
    monsters->addObject(addmonster(2304, 187.8f, 1));
    monsters->addObject(addmonster(2304, 191.7f, 1));
    monsters->addObject(addmonster(2311, 194.0f, 1));
    monsters->addObject(addmonster(2304, 203.8f, 1));
    monsters->addObject(addmonster(2319, 212.4f, 1));
    monsters->addObject(addmonster(2314, 221.1f, 1));
    monsters->addObject(addmonster(2304, 227.3f, 1));
    setMonsterArray(monsters);
}
