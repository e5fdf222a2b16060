// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_2_2.h"

// Describes a fixed plan of 56 monster rows and no boss rows. Construction happens in two steps
// under create(): the object is made first, then init() sets up the base and the containers and
// has initCheckPointInfo() load the rows. The monster list is strictly rising in its second
// argument, from 0.2 to 224.4, so array order and value order agree. The destructor drops both
// lists again.
CheckPointInfo_322* CheckPointInfo_322::create()
{
    auto* plan = new CheckPointInfo_322();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_322::~CheckPointInfo_322()
{
    // Either list may still be unset at this point, because create() also deletes plans whose base
    // init returned false.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_322::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // The boss list keeps this empty array for as long as nobody calls the setter again, which
    // separates "no bosses" from "no list".
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_322::initCheckPointInfo()
{
    // The rows go into a new local array and not into the one init() installed. Calling this
    // method a second time would thus swap in an equal list instead of doubling the rows.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3201, 0.2f, 1));
    monsters->addObject(addmonster(3219, 2.2f, 1));
    monsters->addObject(addmonster(3202, 2.9f, 1));
    monsters->addObject(addmonster(3205, 5.8f, 1));
    monsters->addObject(addmonster(3201, 9.5f, 1));
    monsters->addObject(addmonster(3207, 11.5f, 1));
    monsters->addObject(addmonster(3202, 22.1f, 1));
    monsters->addObject(addmonster(3201, 23.5f, 1));
    monsters->addObject(addmonster(3205, 25.6f, 1));
    monsters->addObject(addmonster(3254, 30.7f, 1));
    monsters->addObject(addmonster(3201, 34.4f, 1));
    monsters->addObject(addmonster(3202, 36.9f, 1));
    monsters->addObject(addmonster(3219, 38.9f, 1));
    monsters->addObject(addmonster(3205, 49.4f, 1));
    monsters->addObject(addmonster(3205, 51.8f, 1));
    monsters->addObject(addmonster(3201, 56.3f, 1));
    monsters->addObject(addmonster(3202, 61.2f, 1));
    monsters->addObject(addmonster(3204, 68.9f, 1));
    monsters->addObject(addmonster(3205, 73.7f, 1));
    monsters->addObject(addmonster(3201, 74.7f, 1));
    monsters->addObject(addmonster(3205, 85.3f, 1));
    monsters->addObject(addmonster(3219, 88.3f, 1));
    monsters->addObject(addmonster(3201, 100.2f, 1));
    monsters->addObject(addmonster(3205, 104.5f, 1));
    monsters->addObject(addmonster(3207, 105.5f, 1));
    monsters->addObject(addmonster(3202, 109.8f, 1));
    monsters->addObject(addmonster(3254, 111.2f, 1));
    monsters->addObject(addmonster(3201, 111.9f, 1));
    monsters->addObject(addmonster(3205, 114.6f, 1));
    monsters->addObject(addmonster(3202, 120.7f, 1));
    monsters->addObject(addmonster(3219, 122.1f, 1));
    monsters->addObject(addmonster(3207, 123.0f, 1));
    monsters->addObject(addmonster(3202, 126.4f, 1));
    monsters->addObject(addmonster(3204, 137.1f, 1));
    // The closest pair in the list is here, 137.6 right after 137.1. Values that near each other
    // still count as rising, so a new row between them would need something like 137.3.
    monsters->addObject(addmonster(3201, 137.6f, 1));
    monsters->addObject(addmonster(3205, 139.7f, 1));
    monsters->addObject(addmonster(3202, 144.3f, 1));
    monsters->addObject(addmonster(3201, 146.2f, 1));
    monsters->addObject(addmonster(3204, 148.1f, 1));
    monsters->addObject(addmonster(3254, 154.6f, 1));
    monsters->addObject(addmonster(3202, 157.7f, 1));
    monsters->addObject(addmonster(3205, 160.3f, 1));
    monsters->addObject(addmonster(3202, 164.9f, 1));
    monsters->addObject(addmonster(3201, 166.7f, 1));
    monsters->addObject(addmonster(3219, 170.8f, 1));
    monsters->addObject(addmonster(3205, 172.9f, 1));
    monsters->addObject(addmonster(3202, 175.6f, 1));
    monsters->addObject(addmonster(3207, 180.5f, 1));
    monsters->addObject(addmonster(3201, 181.5f, 1));
    // The widest gap ends here: 12.5, from 181.5 to 194.0.
    monsters->addObject(addmonster(3202, 194.0f, 1));
    monsters->addObject(addmonster(3201, 201.4f, 1));
    monsters->addObject(addmonster(3205, 202.5f, 1));
    monsters->addObject(addmonster(3201, 205.0f, 1));
    monsters->addObject(addmonster(3254, 215.7f, 1));
    monsters->addObject(addmonster(3204, 218.4f, 1));
    monsters->addObject(addmonster(3205, 224.4f, 1));
    setMonsterArray(monsters);
}
