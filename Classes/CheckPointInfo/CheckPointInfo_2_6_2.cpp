// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_6_2.h"

// Generates a fixed plan of 51 monster entries with first arguments of the form 221xx, next to an
// empty boss list. All the work happens inside create(): init() checks the base init, gives both
// slots an empty array and calls initCheckPointInfo(), which stores the full list in place of the
// empty one. What comes back is autoreleased and must be retained by whoever keeps it, or is null
// if the base init failed.
CheckPointInfo_262* CheckPointInfo_262::create()
{
    auto* plan = new CheckPointInfo_262();
    if (!plan->init()) {
        // No other code holds a pointer to the object at this stage, so it can be deleted
        // outright.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_262::~CheckPointInfo_262()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_262::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_262::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // These codes start with 221, while the other plans in the 22 range use 220, as in 22011. The
    // two forms differ by one digit and are easy to mix up when entries are copied.
    monsters->addObject(addmonster(22111, 0.2f, 1));
    monsters->addObject(addmonster(22105, 3.5f, 1));
    monsters->addObject(addmonster(22115, 6.5f, 1));
    monsters->addObject(addmonster(22114, 11.7f, 1));
    monsters->addObject(addmonster(22113, 19.3f, 1));
    monsters->addObject(addmonster(22112, 24.3f, 1));
    monsters->addObject(addmonster(22104, 26.3f, 1));
    monsters->addObject(addmonster(22115, 30.8f, 1));
    // 15.9 comes after 30.8, though by value it falls between 11.7 and 19.3.
    monsters->addObject(addmonster(22104, 15.9f, 1));
    monsters->addObject(addmonster(22105, 32.8f, 1));
    monsters->addObject(addmonster(22112, 36.1f, 1));
    monsters->addObject(addmonster(22111, 37.9f, 1));
    monsters->addObject(addmonster(22114, 43.4f, 1));
    monsters->addObject(addmonster(22104, 45.9f, 1));
    monsters->addObject(addmonster(22105, 49.9f, 1));
    monsters->addObject(addmonster(22115, 50.9f, 1));
    // 22119 and 22120 come 1.4 apart here, at 54.6 and 56.0. Later they are spread out: 122.4 and
    // 193.2 for 22119, 163.1 for 22120.
    monsters->addObject(addmonster(22119, 54.6f, 1));
    monsters->addObject(addmonster(22120, 56.0f, 1));
    monsters->addObject(addmonster(22112, 58.7f, 1));
    monsters->addObject(addmonster(22104, 64.7f, 1));
    monsters->addObject(addmonster(22113, 66.1f, 1));
    monsters->addObject(addmonster(22105, 73.0f, 1));
    monsters->addObject(addmonster(22115, 77.4f, 1));
    monsters->addObject(addmonster(22104, 80.3f, 1));
    // Two entries step back nearby: 79.0 after 80.3, and 74.5 after 88.4.
    monsters->addObject(addmonster(22114, 79.0f, 1));
    monsters->addObject(addmonster(22112, 88.4f, 1));
    monsters->addObject(addmonster(22111, 74.5f, 1));
    monsters->addObject(addmonster(22104, 91.6f, 1));
    monsters->addObject(addmonster(22105, 100.1f, 1));
    monsters->addObject(addmonster(22115, 104.5f, 1));
    monsters->addObject(addmonster(22111, 112.0f, 1));
    monsters->addObject(addmonster(22112, 120.1f, 1));
    monsters->addObject(addmonster(22119, 122.4f, 1));
    monsters->addObject(addmonster(22113, 128.9f, 1));
    monsters->addObject(addmonster(22104, 130.0f, 1));
    monsters->addObject(addmonster(22114, 134.6f, 1));
    monsters->addObject(addmonster(22105, 139.8f, 1));
    monsters->addObject(addmonster(22115, 148.0f, 1));
    monsters->addObject(addmonster(22112, 150.0f, 1));
    monsters->addObject(addmonster(22104, 159.2f, 1));
    monsters->addObject(addmonster(22120, 163.1f, 1));
    monsters->addObject(addmonster(22112, 168.5f, 1));
    monsters->addObject(addmonster(22104, 170.7f, 1));
    monsters->addObject(addmonster(22115, 174.6f, 1));
    // 160.4 is added after 174.6, and 182.0 after 185.2 just below. From there the values rise to
    // the maximum, 199.0.
    monsters->addObject(addmonster(22111, 160.4f, 1));
    monsters->addObject(addmonster(22105, 185.2f, 1));
    monsters->addObject(addmonster(22114, 182.0f, 1));
    monsters->addObject(addmonster(22113, 190.6f, 1));
    monsters->addObject(addmonster(22119, 193.2f, 1));
    monsters->addObject(addmonster(22104, 194.6f, 1));
    monsters->addObject(addmonster(22112, 199.0f, 1));
    setMonsterArray(monsters);
}
