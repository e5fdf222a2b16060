// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_5_1.h"

// Creates a fixed plan of 40 monster entries whose second argument runs from 0.2 to 160.3, with an
// empty boss list. Control goes from create() to init() and on to initCheckPointInfo(), which
// builds the whole list and stores it in one step. An object that create() returns is therefore
// complete and needs no further setup call. It is autoreleased, so holding it for longer takes a
// retain.
CheckPointInfo_251* CheckPointInfo_251::create()
{
    auto* plan = new CheckPointInfo_251();
    if (!plan->init()) {
        // Plain delete is correct because the pool does not know about the object yet.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_251::~CheckPointInfo_251()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_251::init()
{
    if (!GameWaveInfo::init()) return false;
    // Both slots get an array before the plan is built, so neither is left unset even though only
    // the monster list is filled.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_251::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21004, 0.2f, 1));
    monsters->addObject(addmonster(21004, 6.5f, 1));
    monsters->addObject(addmonster(21005, 8.8f, 1));
    monsters->addObject(addmonster(21012, 15.6f, 1));
    monsters->addObject(addmonster(21004, 23.0f, 1));
    monsters->addObject(addmonster(21014, 25.3f, 1));
    monsters->addObject(addmonster(21013, 27.4f, 1));
    monsters->addObject(addmonster(21004, 32.1f, 1));
    monsters->addObject(addmonster(21015, 38.4f, 1));
    monsters->addObject(addmonster(21004, 40.9f, 1));
    monsters->addObject(addmonster(21011, 42.9f, 1));
    monsters->addObject(addmonster(21013, 45.3f, 1));
    monsters->addObject(addmonster(21012, 46.7f, 1));
    monsters->addObject(addmonster(21004, 47.9f, 1));
    monsters->addObject(addmonster(21005, 56.6f, 1));
    monsters->addObject(addmonster(21004, 60.6f, 1));
    monsters->addObject(addmonster(21014, 76.4f, 1));
    monsters->addObject(addmonster(21015, 80.5f, 1));
    // 69.2 is added after 80.5, but by value it belongs between 60.6 and 76.4.
    monsters->addObject(addmonster(21004, 69.2f, 1));
    monsters->addObject(addmonster(21004, 86.3f, 1));
    monsters->addObject(addmonster(21012, 93.2f, 1));
    // Neighbours swap places here, 91.8 after 93.2, and again below, with 100.5 after 102.3.
    monsters->addObject(addmonster(21013, 91.8f, 1));
    // Eight entries fall between 96.4 and 107.8, the tightest group in this plan.
    monsters->addObject(addmonster(21004, 96.4f, 1));
    monsters->addObject(addmonster(21005, 98.0f, 1));
    monsters->addObject(addmonster(21004, 99.3f, 1));
    monsters->addObject(addmonster(21004, 102.3f, 1));
    monsters->addObject(addmonster(21013, 100.5f, 1));
    monsters->addObject(addmonster(21015, 103.3f, 1));
    monsters->addObject(addmonster(21012, 106.6f, 1));
    monsters->addObject(addmonster(21004, 107.8f, 1));
    monsters->addObject(addmonster(21004, 118.6f, 1));
    monsters->addObject(addmonster(21014, 120.5f, 1));
    monsters->addObject(addmonster(21005, 123.7f, 1));
    monsters->addObject(addmonster(21013, 127.6f, 1));
    monsters->addObject(addmonster(21011, 133.5f, 1));
    monsters->addObject(addmonster(21004, 145.0f, 1));
    monsters->addObject(addmonster(21012, 146.8f, 1));
    monsters->addObject(addmonster(21013, 157.6f, 1));
    // Last step back: 150.2 follows 157.6. The final entry, 160.3, is also the largest value.
    monsters->addObject(addmonster(21004, 150.2f, 1));
    monsters->addObject(addmonster(21015, 160.3f, 1));
    setMonsterArray(monsters);
}
