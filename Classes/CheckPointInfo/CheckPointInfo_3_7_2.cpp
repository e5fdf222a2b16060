// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_7_2.h"

// Sets up a wave plan of 62 monster entries, running up to a second value of 250.4, with no boss
// entries. Creation is all or nothing: create() either returns an autoreleased plan that has been
// through init(), or deletes it and returns nullptr. The table is rebuilt from literals for each
// plan, so two plans do not share the array that this code fills.
CheckPointInfo_372* CheckPointInfo_372::create()
{
    auto* plan = new CheckPointInfo_372();
    if (!plan->init()) {
        delete plan;
        // Signals that the base init() failed, which is the one failure path in init(). The object
        // has already been deleted, so nothing is left for the caller to free.
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_372::~CheckPointInfo_372()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Calling this again on the same plan would start over with fresh arrays instead of appending,
// because the setters receive new arrays and the table is built in a new local one.
bool CheckPointInfo_372::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Ids are not unique, and neighbours can share one: 32205 is used at 21.8 and again at 25.4. An
// entry is identified by its id together with its second value, not by id alone.
void CheckPointInfo_372::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32207, 0.2f, 1));
    monsters->addObject(addmonster(32202, 7.0f, 1));
    monsters->addObject(addmonster(32201, 9.3f, 1));
    monsters->addObject(addmonster(32206, 10.2f, 1));
    monsters->addObject(addmonster(32204, 20.6f, 1));
    monsters->addObject(addmonster(32205, 21.8f, 1));
    monsters->addObject(addmonster(32205, 25.4f, 1));
    monsters->addObject(addmonster(32204, 30.6f, 1));
    monsters->addObject(addmonster(32207, 36.8f, 1));
    monsters->addObject(addmonster(32203, 45.1f, 1));
    monsters->addObject(addmonster(32254, 54.7f, 1));
    // Steps back from 54.7 to 46.9. By value this entry goes straight after 45.1.
    monsters->addObject(addmonster(32202, 46.9f, 1));
    monsters->addObject(addmonster(32201, 56.5f, 1));
    monsters->addObject(addmonster(32254, 63.0f, 1));
    monsters->addObject(addmonster(32203, 69.4f, 1));
    monsters->addObject(addmonster(32254, 74.1f, 1));
    monsters->addObject(addmonster(32206, 75.9f, 1));
    monsters->addObject(addmonster(32201, 82.0f, 1));
    monsters->addObject(addmonster(32202, 83.0f, 1));
    monsters->addObject(addmonster(32202, 89.9f, 1));
    monsters->addObject(addmonster(32201, 92.3f, 1));
    monsters->addObject(addmonster(32205, 95.9f, 1));
    monsters->addObject(addmonster(32219, 100.7f, 1));
    monsters->addObject(addmonster(32204, 102.0f, 1));
    monsters->addObject(addmonster(32205, 105.6f, 1));
    monsters->addObject(addmonster(32203, 108.0f, 1));
    monsters->addObject(addmonster(32204, 113.3f, 1));
    monsters->addObject(addmonster(32206, 117.3f, 1));
    monsters->addObject(addmonster(32203, 119.4f, 1));
    monsters->addObject(addmonster(32201, 123.3f, 1));
    monsters->addObject(addmonster(32203, 128.9f, 1));
    monsters->addObject(addmonster(32201, 134.9f, 1));
    monsters->addObject(addmonster(32207, 138.8f, 1));
    monsters->addObject(addmonster(32201, 145.6f, 1));
    monsters->addObject(addmonster(32206, 148.7f, 1));
    monsters->addObject(addmonster(32201, 158.0f, 1));
    // The other step back, from 158.0 to 154.4. By value it goes between 148.7 and 158.0. Apart
    // from these two places the second argument rises throughout.
    monsters->addObject(addmonster(32219, 154.4f, 1));
    monsters->addObject(addmonster(32205, 162.9f, 1));
    monsters->addObject(addmonster(32203, 164.0f, 1));
    monsters->addObject(addmonster(32201, 165.4f, 1));
    monsters->addObject(addmonster(32206, 168.7f, 1));
    monsters->addObject(addmonster(32202, 169.9f, 1));
    monsters->addObject(addmonster(32204, 176.6f, 1));
    monsters->addObject(addmonster(32202, 179.8f, 1));
    monsters->addObject(addmonster(32207, 185.3f, 1));
    monsters->addObject(addmonster(32202, 190.1f, 1));
    monsters->addObject(addmonster(32205, 196.9f, 1));
    monsters->addObject(addmonster(32254, 198.7f, 1));
    monsters->addObject(addmonster(32206, 201.3f, 1));
    monsters->addObject(addmonster(32207, 205.7f, 1));
    monsters->addObject(addmonster(32202, 212.0f, 1));
    monsters->addObject(addmonster(32203, 219.2f, 1));
    monsters->addObject(addmonster(32204, 225.0f, 1));
    monsters->addObject(addmonster(32254, 226.8f, 1));
    monsters->addObject(addmonster(32203, 228.5f, 1));
    monsters->addObject(addmonster(32205, 231.7f, 1));
    monsters->addObject(addmonster(32207, 234.2f, 1));
    monsters->addObject(addmonster(32206, 236.3f, 1));
    monsters->addObject(addmonster(32202, 237.6f, 1));
    monsters->addObject(addmonster(32219, 246.0f, 1));
    monsters->addObject(addmonster(32201, 249.2f, 1));
    // Highest second value in the list, so here the last element and the maximum agree. It repeats
    // the id of the entry above, 1.2 later in value.
    monsters->addObject(addmonster(32201, 250.4f, 1));
    setMonsterArray(monsters);
}
