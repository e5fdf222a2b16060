// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_8_1.h"

// Builds a fixed wave plan from literal rows: 42 for the monster list and one for the boss list.
// Control runs from create() to init(), which lets GameWaveInfo set itself up, installs two empty
// arrays and then has initCheckPointInfo() swap in the filled ones. The rows take no input, so two
// plans of this class list the same entries in the same order. Go through create(), because the
// bare constructor leaves the lists unfilled.
CheckPointInfo_281* CheckPointInfo_281::create()
{
    auto* plan = new CheckPointInfo_281();
    // No autorelease pool knows the object yet, so a plain delete is the right way to drop it; the
    // caller has to handle the nullptr.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_281::~CheckPointInfo_281()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_281::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_281::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21017, 0.2f, 1));
    monsters->addObject(addmonster(2115, 5.5f, 1));
    monsters->addObject(addmonster(2104, 7.8f, 1));
    monsters->addObject(addmonster(21016, 8.3f, 1));
    monsters->addObject(addmonster(2108, 13.9f, 1));
    monsters->addObject(addmonster(2104, 16.1f, 1));
    monsters->addObject(addmonster(21018, 20.6f, 1));
    monsters->addObject(addmonster(21016, 32.0f, 1));
    monsters->addObject(addmonster(2104, 34.9f, 1));
    monsters->addObject(addmonster(2108, 36.9f, 1));
    monsters->addObject(addmonster(21017, 38.4f, 1));
    monsters->addObject(addmonster(2104, 41.2f, 1));
    monsters->addObject(addmonster(2115, 41.5f, 1));
    monsters->addObject(addmonster(21016, 51.1f, 1));
    monsters->addObject(addmonster(2104, 53.7f, 1));
    monsters->addObject(addmonster(2108, 55.5f, 1));
    monsters->addObject(addmonster(2104, 56.4f, 1));
    monsters->addObject(addmonster(2119, 60.0f, 1));
    monsters->addObject(addmonster(2119, 73.0f, 1));
    monsters->addObject(addmonster(21016, 83.0f, 1));
    // Rows need not rise in their second argument: 76.0 follows 83.0 here, and 61.1, 92.5 and
    // 122.5 step back further down. The largest value, 156.3, does sit in the last row.
    monsters->addObject(addmonster(21017, 76.0f, 1));
    monsters->addObject(addmonster(2104, 87.1f, 1));
    monsters->addObject(addmonster(2115, 90.9f, 1));
    monsters->addObject(addmonster(21018, 61.1f, 1));
    monsters->addObject(addmonster(21016, 93.2f, 1));
    monsters->addObject(addmonster(2104, 98.4f, 1));
    monsters->addObject(addmonster(2108, 101.4f, 1));
    monsters->addObject(addmonster(2104, 92.5f, 1));
    monsters->addObject(addmonster(21017, 110.5f, 1));
    monsters->addObject(addmonster(21018, 112.8f, 1));
    monsters->addObject(addmonster(2119, 118.0f, 1));
    monsters->addObject(addmonster(21016, 126.3f, 1));
    monsters->addObject(addmonster(2104, 122.5f, 1));
    monsters->addObject(addmonster(2115, 129.7f, 1));
    monsters->addObject(addmonster(2104, 132.4f, 1));
    monsters->addObject(addmonster(2119, 136.5f, 1));
    monsters->addObject(addmonster(21017, 144.0f, 1));
    monsters->addObject(addmonster(2108, 144.9f, 1));
    monsters->addObject(addmonster(2104, 146.8f, 1));
    monsters->addObject(addmonster(21016, 151.0f, 1));
    monsters->addObject(addmonster(21018, 151.5f, 1));
    monsters->addObject(addmonster(2104, 156.3f, 1));
    setMonsterArray(monsters);
    // The boss row lives in its own array, so its 2.0 is separate from the monster rows and does
    // not have to fit between 0.2 and 5.5.
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(993, 2.0f, 1));
    setBossArray(bosses);
}
