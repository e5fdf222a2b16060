// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_8_1.h"

// Makes a wave plan that fills both lists: 49 monster records and one boss record. create() calls
// init(), which readies the base and installs empty arrays, and initCheckPointInfo() then replaces
// each array with a filled one. Both lists take records from the same addmonster() helper, so what
// sets a boss record apart here is the array it is put in. A failed init() gives nullptr.
CheckPointInfo_381* CheckPointInfo_381::create()
{
    auto* plan = new CheckPointInfo_381();
    if (!plan->init()) {
        // Runs the destructor below at once, which is why that destructor has to cope with lists
        // that were never set.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_381::~CheckPointInfo_381()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_381::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Replaced later by the array with the boss record; until then the plan has an empty boss list
    // and not an unset one.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Builds the two lists one after the other in separate local arrays, and each reaches the plan
// only through its own setter.
void CheckPointInfo_381::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // From here the second argument climbs without a step back, from 0.2 to 150.4, and no value
    // occurs twice.
    monsters->addObject(addmonster(31403, 0.2f, 1));
    monsters->addObject(addmonster(31407, 3.0f, 1));
    monsters->addObject(addmonster(31405, 4.0f, 1));
    // Repeats the id of the record above with 4.5 after 4.0; two records are used, each with 1 as
    // third argument.
    monsters->addObject(addmonster(31405, 4.5f, 1));
    monsters->addObject(addmonster(31404, 7.5f, 1));
    monsters->addObject(addmonster(31405, 9.4f, 1));
    monsters->addObject(addmonster(31401, 21.6f, 1));
    monsters->addObject(addmonster(31402, 24.1f, 1));
    monsters->addObject(addmonster(31406, 28.0f, 1));
    monsters->addObject(addmonster(31405, 30.3f, 1));
    monsters->addObject(addmonster(31401, 32.6f, 1));
    monsters->addObject(addmonster(31407, 34.5f, 1));
    monsters->addObject(addmonster(31454, 37.5f, 1));
    monsters->addObject(addmonster(31401, 46.1f, 1));
    monsters->addObject(addmonster(31401, 48.1f, 1));
    monsters->addObject(addmonster(31404, 49.4f, 1));
    monsters->addObject(addmonster(31405, 51.2f, 1));
    monsters->addObject(addmonster(31454, 53.4f, 1));
    monsters->addObject(addmonster(31404, 57.3f, 1));
    monsters->addObject(addmonster(31402, 57.9f, 1));
    monsters->addObject(addmonster(31401, 58.5f, 1));
    monsters->addObject(addmonster(31406, 59.3f, 1));
    monsters->addObject(addmonster(31407, 62.2f, 1));
    monsters->addObject(addmonster(31407, 64.2f, 1));
    monsters->addObject(addmonster(31405, 69.0f, 1));
    monsters->addObject(addmonster(31402, 70.3f, 1));
    monsters->addObject(addmonster(31407, 73.8f, 1));
    monsters->addObject(addmonster(31401, 76.2f, 1));
    monsters->addObject(addmonster(31405, 76.6f, 1));
    monsters->addObject(addmonster(31404, 76.9f, 1));
    monsters->addObject(addmonster(31403, 80.4f, 1));
    monsters->addObject(addmonster(31402, 81.1f, 1));
    monsters->addObject(addmonster(31406, 82.5f, 1));
    monsters->addObject(addmonster(31401, 85.4f, 1));
    monsters->addObject(addmonster(31454, 87.5f, 1));
    monsters->addObject(addmonster(31407, 96.5f, 1));
    monsters->addObject(addmonster(31401, 98.5f, 1));
    monsters->addObject(addmonster(31405, 109.0f, 1));
    monsters->addObject(addmonster(31407, 110.4f, 1));
    monsters->addObject(addmonster(31402, 111.3f, 1));
    monsters->addObject(addmonster(31401, 112.9f, 1));
    monsters->addObject(addmonster(31401, 122.3f, 1));
    monsters->addObject(addmonster(31404, 129.4f, 1));
    monsters->addObject(addmonster(31405, 132.8f, 1));
    monsters->addObject(addmonster(31406, 133.1f, 1));
    monsters->addObject(addmonster(31405, 136.5f, 1));
    monsters->addObject(addmonster(31401, 139.0f, 1));
    monsters->addObject(addmonster(31454, 142.4f, 1));
    monsters->addObject(addmonster(31402, 150.4f, 1));
    setMonsterArray(monsters);
    // A new array is needed, because adding to monsters would put the boss record into the list
    // that was just handed over.
    auto* bosses = e2d::__Array::create();
    // The value 2.0 would fall between the first two monster records, 0.2 and 3.0, but it is kept
    // in its own list and does not affect their order.
    bosses->addObject(addmonster(994, 2.0f, 1));
    setBossArray(bosses);
}
