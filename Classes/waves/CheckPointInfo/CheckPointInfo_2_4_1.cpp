// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_4_1.h"

// Prepares a stage plan of 37 monster entries drawn from just five first arguments, with 21004
// making up 17 of the rows. create() drives the whole sequence and hands back an object whose
// lists are already in place, or null if the base class could not initialise. The boss array
// exists but holds nothing. All data sits in initCheckPointInfo(), while the other methods deal
// with lifetime and set-up order.
CheckPointInfo_241* CheckPointInfo_241::create()
{
    // Plain new throws when memory runs out and does not return null, so the pointer can be used
    // without a check.
    auto* plan = new CheckPointInfo_241();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_241::~CheckPointInfo_241()
{
    m_MonsterArray.reset();
    // Passing null through the setter clears the boss array that init() installed.
    setBossArray(nullptr);
}

bool CheckPointInfo_241::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_241::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21004, 0.2f, 1));
    monsters->addObject(addmonster(21004, 3.3f, 1));
    monsters->addObject(addmonster(21013, 7.6f, 1));
    monsters->addObject(addmonster(21012, 10.3f, 1));
    monsters->addObject(addmonster(21004, 21.0f, 1));
    monsters->addObject(addmonster(21011, 36.6f, 1));
    monsters->addObject(addmonster(21014, 40.7f, 1));
    monsters->addObject(addmonster(21004, 67.4f, 1));
    monsters->addObject(addmonster(21013, 76.4f, 1));
    monsters->addObject(addmonster(21012, 86.1f, 1));
    monsters->addObject(addmonster(21004, 94.0f, 1));
    // Listed after 94.0, though 55.1 falls by value in the wide gap between 40.7 and 67.4.
    monsters->addObject(addmonster(21004, 55.1f, 1));
    monsters->addObject(addmonster(21011, 104.2f, 1));
    monsters->addObject(addmonster(21004, 105.4f, 1));
    monsters->addObject(addmonster(21012, 109.3f, 1));
    monsters->addObject(addmonster(21004, 117.2f, 1));
    monsters->addObject(addmonster(21013, 121.8f, 1));
    monsters->addObject(addmonster(21011, 130.0f, 1));
    monsters->addObject(addmonster(21004, 134.8f, 1));
    monsters->addObject(addmonster(21004, 148.9f, 1));
    monsters->addObject(addmonster(21004, 160.6f, 1));
    monsters->addObject(addmonster(21012, 164.4f, 1));
    monsters->addObject(addmonster(21004, 170.8f, 1));
    monsters->addObject(addmonster(21014, 152.0f, 1));
    monsters->addObject(addmonster(21013, 178.1f, 1));
    monsters->addObject(addmonster(21004, 182.7f, 1));
    // The 170.4 here comes just ahead of the 21004 row at 170.8 by value, although four rows
    // separate them in the list.
    monsters->addObject(addmonster(21011, 170.4f, 1));
    monsters->addObject(addmonster(21012, 184.4f, 1));
    monsters->addObject(addmonster(21004, 188.0f, 1));
    monsters->addObject(addmonster(21004, 193.0f, 1));
    monsters->addObject(addmonster(21013, 196.3f, 1));
    // Together with the 193.0, 196.3 and 196.6 rows around it, this 193.5 makes a group of four
    // entries within 3.6.
    monsters->addObject(addmonster(21011, 193.5f, 1));
    monsters->addObject(addmonster(21014, 196.6f, 1));
    monsters->addObject(addmonster(21012, 207.0f, 1));
    monsters->addObject(addmonster(21004, 206.0f, 1));
    monsters->addObject(addmonster(21004, 212.5f, 1));
    monsters->addObject(addmonster(21011, 227.3f, 1));
    // Until this call the new rows are reachable only through the local pointer; leaving it out
    // would give a plan with an empty monster list.
    setMonsterArray(monsters);
}
