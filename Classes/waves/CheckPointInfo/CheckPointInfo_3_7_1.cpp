// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_7_1.h"

// Creates a wave plan holding 57 monster records and an empty boss list. Creation has two phases:
// the constructor leaves the lists alone, and init() does the work that can fail, so create() can
// turn a failure into nullptr. Inside init() the base comes first, then the empty arrays, then the
// hard-coded records from initCheckPointInfo(). The destructor lets go of both lists, whether or
// not they were filled.
CheckPointInfo_371* CheckPointInfo_371::create()
{
    auto* plan = new CheckPointInfo_371();
    // Calling init() here and not in the constructor allows the failure to be seen as a return
    // value, which a constructor cannot give.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_371::~CheckPointInfo_371()
{
    // The monster list is dropped through the member itself, while the boss list goes through its
    // setter; both happen before the base part is destroyed.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_371::init()
{
    if (!GameWaveInfo::init()) return false;
    // This placeholder lasts only until initCheckPointInfo() passes its own array to the same
    // setter.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Apart from two records, the second argument rises through the list, from 0.2 to 220.4; those two
// must be allowed for by code that expects ascending values.
void CheckPointInfo_371::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31305, 0.2f, 1));
    monsters->addObject(addmonster(31306, 4.4f, 1));
    monsters->addObject(addmonster(31303, 8.7f, 1));
    monsters->addObject(addmonster(31354, 10.1f, 1));
    monsters->addObject(addmonster(31302, 12.1f, 1));
    monsters->addObject(addmonster(31301, 28.4f, 1));
    monsters->addObject(addmonster(31307, 29.7f, 1));
    monsters->addObject(addmonster(31304, 34.0f, 1));
    monsters->addObject(addmonster(31301, 38.1f, 1));
    monsters->addObject(addmonster(31305, 40.8f, 1));
    monsters->addObject(addmonster(31302, 42.2f, 1));
    monsters->addObject(addmonster(31306, 45.0f, 1));
    monsters->addObject(addmonster(31301, 45.8f, 1));
    monsters->addObject(addmonster(31305, 48.4f, 1));
    monsters->addObject(addmonster(31307, 50.5f, 1));
    monsters->addObject(addmonster(31303, 53.1f, 1));
    monsters->addObject(addmonster(31304, 53.5f, 1));
    monsters->addObject(addmonster(31301, 59.7f, 1));
    monsters->addObject(addmonster(31305, 60.1f, 1));
    monsters->addObject(addmonster(31307, 69.1f, 1));
    monsters->addObject(addmonster(31306, 74.7f, 1));
    // Out of ascending order: 66.7 comes after 74.7, although by value it lies between 60.1 and
    // 69.1.
    monsters->addObject(addmonster(31302, 66.7f, 1));
    monsters->addObject(addmonster(31305, 77.4f, 1));
    monsters->addObject(addmonster(31301, 80.1f, 1));
    monsters->addObject(addmonster(31303, 84.5f, 1));
    monsters->addObject(addmonster(31304, 88.5f, 1));
    monsters->addObject(addmonster(31302, 91.1f, 1));
    monsters->addObject(addmonster(31307, 91.6f, 1));
    monsters->addObject(addmonster(31354, 96.1f, 1));
    monsters->addObject(addmonster(31306, 96.5f, 1));
    monsters->addObject(addmonster(31305, 97.2f, 1));
    monsters->addObject(addmonster(31301, 99.4f, 1));
    monsters->addObject(addmonster(31305, 103.1f, 1));
    monsters->addObject(addmonster(31301, 103.9f, 1));
    monsters->addObject(addmonster(31304, 107.0f, 1));
    monsters->addObject(addmonster(31306, 110.4f, 1));
    monsters->addObject(addmonster(31307, 114.1f, 1));
    monsters->addObject(addmonster(31303, 116.3f, 1));
    monsters->addObject(addmonster(31302, 122.3f, 1));
    monsters->addObject(addmonster(31305, 125.0f, 1));
    monsters->addObject(addmonster(31301, 131.5f, 1));
    monsters->addObject(addmonster(31306, 132.8f, 1));
    monsters->addObject(addmonster(31305, 135.9f, 1));
    monsters->addObject(addmonster(31301, 139.9f, 1));
    monsters->addObject(addmonster(31307, 142.2f, 1));
    monsters->addObject(addmonster(31304, 145.4f, 1));
    monsters->addObject(addmonster(31303, 171.7f, 1));
    monsters->addObject(addmonster(31305, 172.9f, 1));
    monsters->addObject(addmonster(31301, 177.9f, 1));
    // The second step back, from 177.9 to 161.0. Sorted by value, this record would stand between
    // 145.4 and 171.7 and split that wide gap.
    monsters->addObject(addmonster(31302, 161.0f, 1));
    monsters->addObject(addmonster(31306, 179.4f, 1));
    monsters->addObject(addmonster(31354, 187.1f, 1));
    monsters->addObject(addmonster(31307, 199.3f, 1));
    monsters->addObject(addmonster(31302, 205.3f, 1));
    monsters->addObject(addmonster(31304, 205.9f, 1));
    monsters->addObject(addmonster(31305, 210.0f, 1));
    monsters->addObject(addmonster(31301, 220.4f, 1));
    // Until this call the plan still holds the empty array from init(); without it the records
    // would never reach the plan.
    setMonsterArray(monsters);
}
