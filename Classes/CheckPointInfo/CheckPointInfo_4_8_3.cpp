// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_8_3.h"

// Supplies a wave plan written out as literals: 50 monster entries and one boss entry. Control
// runs from create through init to initCheckPointInfo, and the plan is handed out only after all
// three have succeeded. The two lists belong to the plan and are let go in its destructor. Nothing
// is read from outside, so every plan made here starts with the same entries.
CheckPointInfo_483* CheckPointInfo_483::create()
{
    auto* plan = new CheckPointInfo_483();
    if (!plan->init()) {
        // A plan whose init failed is destroyed here and never reaches the autorelease pool, so
        // the caller only has to check for nullptr.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_483::~CheckPointInfo_483()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_483::init()
{
    // Nothing is stored before the base class is ready; a false result here makes create give up.
    if (!GameWaveInfo::init()) return false;
    // These empty arrays stand in until initCheckPointInfo stores the filled ones.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_483::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43207, 0.2f, 1));
    monsters->addObject(addmonster(43206, 8.3f, 1));
    monsters->addObject(addmonster(43205, 13.4f, 1));
    // The second argument steps back here, from 13.4 to 8.8, so position in the list says nothing
    // certain about which value is smaller.
    monsters->addObject(addmonster(43208, 8.8f, 1));
    monsters->addObject(addmonster(43207, 14.6f, 1));
    monsters->addObject(addmonster(43206, 14.7f, 1));
    monsters->addObject(addmonster(43253, 15.7f, 1));
    monsters->addObject(addmonster(43206, 17.1f, 1));
    monsters->addObject(addmonster(43204, 20.5f, 1));
    monsters->addObject(addmonster(43201, 29.8f, 1));
    monsters->addObject(addmonster(43208, 27.1f, 1));
    monsters->addObject(addmonster(43202, 32.0f, 1));
    monsters->addObject(addmonster(43205, 33.7f, 1));
    monsters->addObject(addmonster(43207, 35.4f, 1));
    monsters->addObject(addmonster(43202, 38.0f, 1));
    monsters->addObject(addmonster(43205, 45.1f, 1));
    monsters->addObject(addmonster(43206, 50.0f, 1));
    monsters->addObject(addmonster(43201, 50.5f, 1));
    monsters->addObject(addmonster(43206, 52.9f, 1));
    monsters->addObject(addmonster(43205, 57.4f, 1));
    monsters->addObject(addmonster(43206, 58.0f, 1));
    monsters->addObject(addmonster(43205, 63.0f, 1));
    monsters->addObject(addmonster(43202, 63.1f, 1));
    monsters->addObject(addmonster(43207, 70.9f, 1));
    monsters->addObject(addmonster(43206, 73.7f, 1));
    monsters->addObject(addmonster(43202, 72.9f, 1));
    monsters->addObject(addmonster(43201, 76.4f, 1));
    monsters->addObject(addmonster(43205, 78.0f, 1));
    monsters->addObject(addmonster(43204, 78.9f, 1));
    monsters->addObject(addmonster(43201, 81.1f, 1));
    monsters->addObject(addmonster(43206, 84.7f, 1));
    monsters->addObject(addmonster(43206, 88.7f, 1));
    monsters->addObject(addmonster(43202, 91.3f, 1));
    monsters->addObject(addmonster(43201, 99.8f, 1));
    monsters->addObject(addmonster(43201, 85.9f, 1));
    monsters->addObject(addmonster(43204, 104.3f, 1));
    monsters->addObject(addmonster(43201, 104.9f, 1));
    monsters->addObject(addmonster(43207, 112.1f, 1));
    monsters->addObject(addmonster(43205, 118.4f, 1));
    monsters->addObject(addmonster(43201, 120.1f, 1));
    monsters->addObject(addmonster(43205, 125.4f, 1));
    monsters->addObject(addmonster(43202, 113.8f, 1));
    monsters->addObject(addmonster(43204, 128.3f, 1));
    monsters->addObject(addmonster(43206, 130.0f, 1));
    monsters->addObject(addmonster(43204, 137.8f, 1));
    monsters->addObject(addmonster(43205, 139.3f, 1));
    monsters->addObject(addmonster(43254, 141.9f, 1));
    monsters->addObject(addmonster(43206, 151.1f, 1));
    monsters->addObject(addmonster(43205, 156.1f, 1));
    // The last entry does not hold the largest second argument: 144.3 follows 156.1. Finding the
    // largest takes a scan of the whole list.
    monsters->addObject(addmonster(43253, 144.3f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // Kept apart from the monsters, so a count of the monster list gives 50 and not 51.
    bosses->addObject(addmonster(9913, 2.0f, 1));
    setBossArray(bosses);
}
