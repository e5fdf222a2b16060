// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_8_1.h"

// Defines a wave plan with 49 monster entries and one boss entry. create() drives init(), which
// installs two empty arrays and then calls initCheckPointInfo() to replace both of them. Monsters
// and bosses are built by the same addmonster() helper and differ only in the array they end up
// in. A failed init() yields nullptr.
CheckPointInfo_381* CheckPointInfo_381::create()
{
    auto* plan = new CheckPointInfo_381();
    if (!plan->init()) {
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
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Monster entries rise strictly by second argument, from 0.2 to 150.4. The boss list is separate
// and has its own values, so its 2.0 takes no part in that order.
void CheckPointInfo_381::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31401, 0.2f, 1));
    monsters->addObject(addmonster(31407, 1.5f, 1));
    monsters->addObject(addmonster(31406, 7.0f, 1));
    monsters->addObject(addmonster(31401, 9.5f, 1));
    monsters->addObject(addmonster(31401, 14.5f, 1));
    monsters->addObject(addmonster(31402, 16.9f, 1));
    monsters->addObject(addmonster(31404, 21.5f, 1));
    monsters->addObject(addmonster(31405, 23.7f, 1));
    monsters->addObject(addmonster(31401, 26.5f, 1));
    monsters->addObject(addmonster(31401, 30.5f, 1));
    monsters->addObject(addmonster(31407, 32.2f, 1));
    monsters->addObject(addmonster(31403, 35.8f, 1));
    monsters->addObject(addmonster(31402, 42.9f, 1));
    monsters->addObject(addmonster(31405, 45.1f, 1));
    monsters->addObject(addmonster(31401, 46.8f, 1));
    monsters->addObject(addmonster(31454, 49.7f, 1));
    monsters->addObject(addmonster(31406, 53.1f, 1));
    monsters->addObject(addmonster(31407, 54.4f, 1));
    monsters->addObject(addmonster(31401, 55.7f, 1));
    monsters->addObject(addmonster(31404, 56.5f, 1));
    monsters->addObject(addmonster(31454, 57.5f, 1));
    monsters->addObject(addmonster(31406, 62.7f, 1));
    monsters->addObject(addmonster(31405, 65.0f, 1));
    monsters->addObject(addmonster(31402, 68.0f, 1));
    monsters->addObject(addmonster(31407, 71.8f, 1));
    monsters->addObject(addmonster(31404, 74.3f, 1));
    monsters->addObject(addmonster(31402, 77.6f, 1));
    monsters->addObject(addmonster(31405, 79.1f, 1));
    monsters->addObject(addmonster(31405, 81.2f, 1));
    monsters->addObject(addmonster(31401, 84.9f, 1));
    monsters->addObject(addmonster(31406, 88.1f, 1));
    // Starts three 31405 entries in a row, at 89.4, 90.4 and 98.5. They are written singly, each
    // with 1 as third argument, which lets each one have its own second value.
    monsters->addObject(addmonster(31405, 89.4f, 1));
    monsters->addObject(addmonster(31405, 90.4f, 1));
    monsters->addObject(addmonster(31405, 98.5f, 1));
    monsters->addObject(addmonster(31402, 100.5f, 1));
    monsters->addObject(addmonster(31404, 105.7f, 1));
    monsters->addObject(addmonster(31401, 107.1f, 1));
    monsters->addObject(addmonster(31407, 109.2f, 1));
    monsters->addObject(addmonster(31407, 113.7f, 1));
    monsters->addObject(addmonster(31454, 122.4f, 1));
    monsters->addObject(addmonster(31405, 123.4f, 1));
    monsters->addObject(addmonster(31402, 127.0f, 1));
    monsters->addObject(addmonster(31401, 129.4f, 1));
    monsters->addObject(addmonster(31404, 131.7f, 1));
    monsters->addObject(addmonster(31407, 134.4f, 1));
    monsters->addObject(addmonster(31454, 135.8f, 1));
    monsters->addObject(addmonster(31405, 141.8f, 1));
    monsters->addObject(addmonster(31401, 145.6f, 1));
    monsters->addObject(addmonster(31403, 150.4f, 1));
    setMonsterArray(monsters);
    // Kept in a second array so that the boss does not appear among the monsters. Adding it to the
    // first list would leave the boss array empty.
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(994, 2.0f, 1));
    // Needed in addition to the monster setter; without it the empty boss array from init() would
    // remain.
    setBossArray(bosses);
}
