// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_3_2.h"

// Makes a wave plan of 49 monster entries with five-digit ids, and a boss list that exists but has
// no entries. create allocates and checks, init prepares the base class and the lists, and
// initCheckPointInfo provides the data. The entries are written out in code, so each new plan
// starts with the same content. The caller gets an autoreleased object, or null if init failed.
CheckPointInfo_232* CheckPointInfo_232::create()
{
    auto* plan = new CheckPointInfo_232();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Runs for finished plans and also for one that create deletes after a failed init, when the lists
// have not been set by this class.
CheckPointInfo_232::~CheckPointInfo_232()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_232::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_232::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22013, 0.2f, 1));
    monsters->addObject(addmonster(22005, 9.5f, 1));
    monsters->addObject(addmonster(22014, 11.5f, 1));
    monsters->addObject(addmonster(22011, 18.4f, 1));
    monsters->addObject(addmonster(22004, 14.3f, 1));
    monsters->addObject(addmonster(22012, 20.0f, 1));
    monsters->addObject(addmonster(22005, 26.8f, 1));
    monsters->addObject(addmonster(22004, 32.8f, 1));
    monsters->addObject(addmonster(22014, 33.8f, 1));
    monsters->addObject(addmonster(22019, 35.6f, 1));
    monsters->addObject(addmonster(22015, 41.8f, 1));
    monsters->addObject(addmonster(22004, 43.4f, 1));
    monsters->addObject(addmonster(22005, 48.4f, 1));
    monsters->addObject(addmonster(22014, 51.8f, 1));
    monsters->addObject(addmonster(22012, 54.4f, 1));
    monsters->addObject(addmonster(22013, 61.5f, 1));
    monsters->addObject(addmonster(22004, 67.8f, 1));
    // This entry and the next have the same second argument, 70.2, for ids 22005 and 22011. Both
    // must be kept, so a container keyed by that value alone would lose one.
    monsters->addObject(addmonster(22005, 70.2f, 1));
    monsters->addObject(addmonster(22011, 70.2f, 1));
    monsters->addObject(addmonster(22014, 70.8f, 1));
    monsters->addObject(addmonster(22015, 79.2f, 1));
    monsters->addObject(addmonster(22004, 89.1f, 1));
    monsters->addObject(addmonster(22005, 93.0f, 1));
    monsters->addObject(addmonster(22020, 87.2f, 1));
    monsters->addObject(addmonster(22014, 96.6f, 1));
    monsters->addObject(addmonster(22019, 103.8f, 1));
    monsters->addObject(addmonster(22012, 101.8f, 1));
    monsters->addObject(addmonster(22004, 110.2f, 1));
    monsters->addObject(addmonster(22014, 119.5f, 1));
    monsters->addObject(addmonster(22013, 123.7f, 1));
    monsters->addObject(addmonster(22012, 125.0f, 1));
    monsters->addObject(addmonster(22004, 128.9f, 1));
    // Repeats the value 110.2 already used by the entry for 22004 five places earlier. Equal
    // values are thus not always next to each other in this list.
    monsters->addObject(addmonster(22005, 110.2f, 1));
    monsters->addObject(addmonster(22015, 132.2f, 1));
    monsters->addObject(addmonster(22005, 135.5f, 1));
    monsters->addObject(addmonster(22014, 136.7f, 1));
    monsters->addObject(addmonster(22004, 140.3f, 1));
    monsters->addObject(addmonster(22011, 145.7f, 1));
    monsters->addObject(addmonster(22019, 148.8f, 1));
    monsters->addObject(addmonster(22005, 151.3f, 1));
    monsters->addObject(addmonster(22014, 159.1f, 1));
    monsters->addObject(addmonster(22012, 162.7f, 1));
    monsters->addObject(addmonster(22004, 166.0f, 1));
    monsters->addObject(addmonster(22005, 168.1f, 1));
    monsters->addObject(addmonster(22020, 175.0f, 1));
    monsters->addObject(addmonster(22014, 187.4f, 1));
    // The highest second argument, 200.4, is here and not at the end. The two entries after it
    // step down to 193.3 and 189.2.
    monsters->addObject(addmonster(22012, 200.4f, 1));
    monsters->addObject(addmonster(22004, 193.3f, 1));
    monsters->addObject(addmonster(22015, 189.2f, 1));
    setMonsterArray(monsters);
}
