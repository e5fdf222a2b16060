// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_6_3.h"

// Makes a plan holding 49 monster entries, built in code with no input data to load. create() is
// the entry point that runs allocation, init() and the handover to the autorelease pool in the
// needed order; using the constructor alone gives an object without its lists. init() depends on
// GameWaveInfo::init() succeeding and ends with initCheckPointInfo(), which swaps the empty
// monster array for the filled one. The boss array remains empty.
CheckPointInfo_263* CheckPointInfo_263::create()
{
    auto* plan = new CheckPointInfo_263();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // From here the pool holds the reference made by new, so the caller must not delete the plan
    // itself.
    plan->autorelease();
    return plan;
}

CheckPointInfo_263::~CheckPointInfo_263()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_263::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Setting an empty array gives the boss list a real object with zero entries instead of
    // leaving it unset by this class.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_263::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23004, 0.2f, 1));
    monsters->addObject(addmonster(23014, 10.8f, 1));
    monsters->addObject(addmonster(23005, 17.6f, 1));
    monsters->addObject(addmonster(23011, 22.8f, 1));
    monsters->addObject(addmonster(23012, 21.6f, 1));
    monsters->addObject(addmonster(23015, 40.2f, 1));
    monsters->addObject(addmonster(23005, 45.1f, 1));
    // The eight entries for 23020 and 23019 follow their own sequences. Only 95.6 is common to
    // both ids; the others differ, for example 65.6 against 55.6.
    monsters->addObject(addmonster(23020, 32.6f, 1));
    monsters->addObject(addmonster(23020, 65.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 115.6f, 1));
    // 5.6 is the second lowest value in the whole list, yet it is the twelfth entry, so taking
    // entries by index would reach it late.
    monsters->addObject(addmonster(23019, 5.6f, 1));
    monsters->addObject(addmonster(23019, 55.6f, 1));
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 135.6f, 1));
    monsters->addObject(addmonster(23004, 48.1f, 1));
    monsters->addObject(addmonster(23013, 49.4f, 1));
    monsters->addObject(addmonster(23012, 60.2f, 1));
    monsters->addObject(addmonster(23005, 73.9f, 1));
    monsters->addObject(addmonster(23011, 78.6f, 1));
    monsters->addObject(addmonster(23012, 84.2f, 1));
    monsters->addObject(addmonster(23005, 92.3f, 1));
    monsters->addObject(addmonster(23004, 100.1f, 1));
    monsters->addObject(addmonster(23013, 102.9f, 1));
    monsters->addObject(addmonster(23014, 104.6f, 1));
    monsters->addObject(addmonster(23011, 109.8f, 1));
    monsters->addObject(addmonster(23012, 114.1f, 1));
    monsters->addObject(addmonster(23005, 115.0f, 1));
    monsters->addObject(addmonster(23012, 120.3f, 1));
    monsters->addObject(addmonster(23013, 127.7f, 1));
    monsters->addObject(addmonster(23004, 120.9f, 1));
    monsters->addObject(addmonster(23011, 133.0f, 1));
    monsters->addObject(addmonster(23005, 134.5f, 1));
    monsters->addObject(addmonster(23012, 139.0f, 1));
    monsters->addObject(addmonster(23015, 141.3f, 1));
    monsters->addObject(addmonster(23004, 146.3f, 1));
    monsters->addObject(addmonster(23014, 148.8f, 1));
    monsters->addObject(addmonster(23005, 149.5f, 1));
    monsters->addObject(addmonster(23012, 151.3f, 1));
    // 117.9 comes after 151.3; by value it belongs between 115.6 and 120.3.
    monsters->addObject(addmonster(23005, 117.9f, 1));
    monsters->addObject(addmonster(23013, 155.9f, 1));
    monsters->addObject(addmonster(23011, 159.7f, 1));
    monsters->addObject(addmonster(23005, 163.7f, 1));
    monsters->addObject(addmonster(23004, 169.3f, 1));
    monsters->addObject(addmonster(23012, 172.2f, 1));
    monsters->addObject(addmonster(23011, 177.2f, 1));
    monsters->addObject(addmonster(23005, 184.2f, 1));
    monsters->addObject(addmonster(23012, 186.5f, 1));
    monsters->addObject(addmonster(23013, 190.0f, 1));
    setMonsterArray(monsters);
}
