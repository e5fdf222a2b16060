// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_8_1.h"

// Builds one fixed wave plan of 55 monster entries and one boss entry. create makes the plan and
// runs init, which starts the base class, stores two empty arrays and then calls
// initCheckPointInfo to replace them with filled ones. A caller gets either a plan with both lists
// filled or nullptr when init fails. The plan is autoreleased, so a caller that needs it for
// longer must retain it.
CheckPointInfo_481* CheckPointInfo_481::create()
{
    auto* plan = new CheckPointInfo_481();
    if (!plan->init()) {
        // The object is not in the autorelease pool yet, so it is deleted directly; after
        // autorelease a delete would free it twice.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops both lists. It also runs when the base init fails, before either list has been stored.
CheckPointInfo_481::~CheckPointInfo_481()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_481::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to come after the two empty lists are stored: it calls the same setters again, and the
    // filled arrays must be the last ones set.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_481::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41307, 0.2f, 1));
    monsters->addObject(addmonster(41305, 3.4f, 1));
    monsters->addObject(addmonster(41301, 7.1f, 1));
    monsters->addObject(addmonster(41302, 13.8f, 1));
    // Entries do not follow the order of their second argument: 8.8 comes after 13.8 here, and
    // 136.6 after 154.7 further down. Code that walks the list cannot stop at the first larger
    // value.
    monsters->addObject(addmonster(41308, 8.8f, 1));
    monsters->addObject(addmonster(41306, 17.1f, 1));
    monsters->addObject(addmonster(41301, 20.0f, 1));
    monsters->addObject(addmonster(41308, 25.1f, 1));
    monsters->addObject(addmonster(41306, 23.3f, 1));
    monsters->addObject(addmonster(41305, 30.1f, 1));
    monsters->addObject(addmonster(41302, 32.0f, 1));
    monsters->addObject(addmonster(41307, 35.4f, 1));
    monsters->addObject(addmonster(41304, 39.0f, 1));
    monsters->addObject(addmonster(41304, 41.2f, 1));
    monsters->addObject(addmonster(41306, 42.4f, 1));
    monsters->addObject(addmonster(41305, 43.5f, 1));
    monsters->addObject(addmonster(41307, 44.5f, 1));
    monsters->addObject(addmonster(41305, 49.1f, 1));
    monsters->addObject(addmonster(41301, 50.5f, 1));
    monsters->addObject(addmonster(41306, 58.0f, 1));
    monsters->addObject(addmonster(41305, 63.6f, 1));
    monsters->addObject(addmonster(41302, 65.2f, 1));
    monsters->addObject(addmonster(41306, 70.5f, 1));
    monsters->addObject(addmonster(41307, 71.9f, 1));
    monsters->addObject(addmonster(41304, 75.5f, 1));
    monsters->addObject(addmonster(41301, 76.4f, 1));
    monsters->addObject(addmonster(41305, 80.5f, 1));
    monsters->addObject(addmonster(41301, 84.0f, 1));
    monsters->addObject(addmonster(41304, 86.7f, 1));
    monsters->addObject(addmonster(41302, 91.3f, 1));
    monsters->addObject(addmonster(41354, 92.5f, 1));
    monsters->addObject(addmonster(41354, 94.4f, 1));
    monsters->addObject(addmonster(41308, 96.4f, 1));
    monsters->addObject(addmonster(41305, 99.7f, 1));
    monsters->addObject(addmonster(41302, 103.6f, 1));
    monsters->addObject(addmonster(41301, 104.9f, 1));
    monsters->addObject(addmonster(41305, 112.2f, 1));
    monsters->addObject(addmonster(41302, 113.8f, 1));
    monsters->addObject(addmonster(41306, 102.5f, 1));
    monsters->addObject(addmonster(41305, 118.7f, 1));
    monsters->addObject(addmonster(41301, 120.1f, 1));
    monsters->addObject(addmonster(41306, 127.5f, 1));
    monsters->addObject(addmonster(41305, 125.0f, 1));
    monsters->addObject(addmonster(41301, 133.3f, 1));
    monsters->addObject(addmonster(41304, 137.8f, 1));
    monsters->addObject(addmonster(41307, 141.4f, 1));
    monsters->addObject(addmonster(41306, 147.4f, 1));
    monsters->addObject(addmonster(41306, 154.7f, 1));
    monsters->addObject(addmonster(41302, 136.6f, 1));
    monsters->addObject(addmonster(41305, 156.3f, 1));
    monsters->addObject(addmonster(41354, 158.8f, 1));
    monsters->addObject(addmonster(41301, 163.2f, 1));
    monsters->addObject(addmonster(41306, 166.4f, 1));
    monsters->addObject(addmonster(41354, 169.7f, 1));
    monsters->addObject(addmonster(41354, 172.1f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // The boss entry comes from the same addmonster call but goes into its own list, so the 55
    // monster entries do not include it.
    bosses->addObject(addmonster(991, 2.0f, 1));
    setBossArray(bosses);
}
