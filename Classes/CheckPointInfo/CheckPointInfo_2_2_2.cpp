// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_2_2.h"

// Sets up a wave plan of 46 monster entries whose ids have five digits, from 22004 to 22020, and
// keeps the boss list empty. create owns the new object until init has succeeded, then passes that
// ownership to the autorelease pool. Within init the lists are first created empty, and
// initCheckPointInfo builds the real monster list and installs it in one step.
CheckPointInfo_222* CheckPointInfo_222::create()
{
    auto* plan = new CheckPointInfo_222();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Reached only after init succeeded. From here the pool holds the creation reference, so the
    // plan lives on past the pool's next drain only if someone has retained it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_222::~CheckPointInfo_222()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_222::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Entries are filled into a local list, and the plan keeps its empty one until the last line.
void CheckPointInfo_222::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22004, 0.2f, 1));
    monsters->addObject(addmonster(22012, 15.1f, 1));
    // This entry and the next are only 0.1 apart and in falling order, 16.6 before 16.5, so
    // rounding to whole numbers would make them equal at 17.
    monsters->addObject(addmonster(22020, 16.6f, 1));
    monsters->addObject(addmonster(22015, 16.5f, 1));
    monsters->addObject(addmonster(22005, 18.4f, 1));
    monsters->addObject(addmonster(22004, 21.2f, 1));
    monsters->addObject(addmonster(22015, 27.4f, 1));
    monsters->addObject(addmonster(22012, 40.3f, 1));
    monsters->addObject(addmonster(22014, 41.8f, 1));
    monsters->addObject(addmonster(22011, 38.4f, 1));
    monsters->addObject(addmonster(22004, 43.1f, 1));
    monsters->addObject(addmonster(22005, 56.9f, 1));
    monsters->addObject(addmonster(22004, 61.1f, 1));
    monsters->addObject(addmonster(22015, 58.8f, 1));
    monsters->addObject(addmonster(22011, 65.6f, 1));
    monsters->addObject(addmonster(22015, 78.1f, 1));
    monsters->addObject(addmonster(22012, 79.9f, 1));
    monsters->addObject(addmonster(22005, 82.5f, 1));
    monsters->addObject(addmonster(22013, 95.8f, 1));
    monsters->addObject(addmonster(22015, 117.6f, 1));
    monsters->addObject(addmonster(22004, 106.3f, 1));
    monsters->addObject(addmonster(22005, 121.4f, 1));
    monsters->addObject(addmonster(22011, 131.2f, 1));
    monsters->addObject(addmonster(22004, 133.5f, 1));
    // By value this entry belongs between 82.5 and 95.8, but it is twenty-fifth in the list, after
    // 133.5. Looking only at neighbouring entries would miss its proper place.
    monsters->addObject(addmonster(22015, 94.4f, 1));
    monsters->addObject(addmonster(22014, 139.5f, 1));
    monsters->addObject(addmonster(22012, 147.7f, 1));
    monsters->addObject(addmonster(22015, 149.0f, 1));
    monsters->addObject(addmonster(22020, 153.6f, 1));
    monsters->addObject(addmonster(22004, 162.8f, 1));
    monsters->addObject(addmonster(22005, 168.4f, 1));
    monsters->addObject(addmonster(22015, 173.4f, 1));
    monsters->addObject(addmonster(22011, 182.5f, 1));
    monsters->addObject(addmonster(22015, 190.0f, 1));
    monsters->addObject(addmonster(22012, 177.0f, 1));
    monsters->addObject(addmonster(22005, 191.3f, 1));
    monsters->addObject(addmonster(22004, 202.1f, 1));
    monsters->addObject(addmonster(22004, 184.1f, 1));
    monsters->addObject(addmonster(22014, 208.5f, 1));
    monsters->addObject(addmonster(22015, 210.7f, 1));
    monsters->addObject(addmonster(22012, 217.0f, 1));
    monsters->addObject(addmonster(22013, 224.3f, 1));
    monsters->addObject(addmonster(22004, 225.9f, 1));
    monsters->addObject(addmonster(22005, 228.3f, 1));
    monsters->addObject(addmonster(22011, 231.2f, 1));
    monsters->addObject(addmonster(22015, 233.2f, 1));
    setMonsterArray(monsters);
}
