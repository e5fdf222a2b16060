// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_5_2.h"

// Builds a wave plan whose monster list is written out in code. create() allocates the object and
// runs init(), which sets up the GameWaveInfo part, stores two empty arrays and then has
// initCheckPointInfo() put a filled monster array in place of the first. The boss array gets no
// entries here and stays empty. The caller receives either a filled plan owned by the autorelease
// pool, which it must retain to keep, or nullptr.
CheckPointInfo_252* CheckPointInfo_252::create()
{
    auto* plan = new CheckPointInfo_252();
    // The plan is not in the autorelease pool yet, so a plain delete is the right cleanup; after
    // autorelease() it would leave the pool with a dangling pointer.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_252::~CheckPointInfo_252()
{
    // This also runs when init() fails inside create(), at a point where neither array has been
    // set by this class.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_252::init()
{
    // The base part must be ready before the arrays are set; if it fails, no array is created and
    // create() returns nullptr.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the entries in a new local array and hands it over at the end, so a second call
// replaces the list instead of doubling it. The 63 entries vary in id and float argument, while
// the last argument is 1 throughout.
void CheckPointInfo_252::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22004, 0.2f, 1));
    monsters->addObject(addmonster(22011, 6.0f, 1));
    monsters->addObject(addmonster(22004, 11.3f, 1));
    monsters->addObject(addmonster(22014, 7.8f, 1));
    monsters->addObject(addmonster(22012, 13.0f, 1));
    // The next nine entries are grouped by id: 22020 runs from 35.6 to 175.6, 22019 then repeats
    // 96.6 and 175.6, and the list drops back to 14.1. Array order is therefore not ascending
    // order of the float argument.
    monsters->addObject(addmonster(22020, 35.6f, 1));
    monsters->addObject(addmonster(22020, 55.6f, 1));
    monsters->addObject(addmonster(22020, 75.6f, 1));
    monsters->addObject(addmonster(22020, 96.6f, 1));
    monsters->addObject(addmonster(22020, 115.6f, 1));
    monsters->addObject(addmonster(22020, 135.6f, 1));
    monsters->addObject(addmonster(22020, 175.6f, 1));
    monsters->addObject(addmonster(22019, 96.6f, 1));
    monsters->addObject(addmonster(22019, 175.6f, 1));
    monsters->addObject(addmonster(22013, 14.1f, 1));
    monsters->addObject(addmonster(22005, 15.7f, 1));
    monsters->addObject(addmonster(22004, 18.9f, 1));
    monsters->addObject(addmonster(22015, 19.4f, 1));
    monsters->addObject(addmonster(22004, 22.4f, 1));
    monsters->addObject(addmonster(22004, 29.4f, 1));
    monsters->addObject(addmonster(22014, 35.2f, 1));
    monsters->addObject(addmonster(22013, 57.6f, 1));
    monsters->addObject(addmonster(22012, 36.0f, 1));
    monsters->addObject(addmonster(22004, 58.4f, 1));
    monsters->addObject(addmonster(22004, 58.7f, 1));
    monsters->addObject(addmonster(22004, 62.6f, 1));
    monsters->addObject(addmonster(22005, 46.4f, 1));
    monsters->addObject(addmonster(22012, 72.0f, 1));
    monsters->addObject(addmonster(22013, 76.5f, 1));
    monsters->addObject(addmonster(22005, 80.4f, 1));
    monsters->addObject(addmonster(22004, 86.5f, 1));
    monsters->addObject(addmonster(22014, 88.6f, 1));
    monsters->addObject(addmonster(22004, 93.0f, 1));
    monsters->addObject(addmonster(22015, 107.2f, 1));
    monsters->addObject(addmonster(22004, 109.1f, 1));
    monsters->addObject(addmonster(22013, 111.2f, 1));
    monsters->addObject(addmonster(22012, 114.5f, 1));
    monsters->addObject(addmonster(22005, 123.7f, 1));
    monsters->addObject(addmonster(22014, 128.5f, 1));
    // Two ids share 131.0 here, so the float argument does not identify an entry.
    monsters->addObject(addmonster(22014, 131.0f, 1));
    monsters->addObject(addmonster(22004, 131.0f, 1));
    monsters->addObject(addmonster(22012, 139.1f, 1));
    monsters->addObject(addmonster(22005, 140.5f, 1));
    monsters->addObject(addmonster(22004, 141.6f, 1));
    monsters->addObject(addmonster(22013, 142.8f, 1));
    monsters->addObject(addmonster(22015, 146.9f, 1));
    monsters->addObject(addmonster(22004, 156.0f, 1));
    monsters->addObject(addmonster(22014, 158.0f, 1));
    monsters->addObject(addmonster(22004, 160.2f, 1));
    monsters->addObject(addmonster(22012, 161.4f, 1));
    monsters->addObject(addmonster(22004, 125.8f, 1));
    monsters->addObject(addmonster(22013, 163.9f, 1));
    monsters->addObject(addmonster(22004, 165.8f, 1));
    monsters->addObject(addmonster(22005, 169.2f, 1));
    monsters->addObject(addmonster(22004, 172.3f, 1));
    monsters->addObject(addmonster(22004, 174.1f, 1));
    monsters->addObject(addmonster(22015, 174.7f, 1));
    monsters->addObject(addmonster(22004, 175.9f, 1));
    monsters->addObject(addmonster(22004, 179.3f, 1));
    monsters->addObject(addmonster(22005, 180.5f, 1));
    monsters->addObject(addmonster(22012, 181.5f, 1));
    monsters->addObject(addmonster(22013, 187.4f, 1));
    monsters->addObject(addmonster(22004, 204.3f, 1));
    setMonsterArray(monsters);
}
