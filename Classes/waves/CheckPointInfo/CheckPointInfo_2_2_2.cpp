// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_2_2.h"

// Builds the plan object for one stage: a fixed list of 46 monster entries plus a boss list that
// stays empty here. create() allocates the object and runs init(), which first lets the base class
// set itself up, then installs two empty arrays and calls initCheckPointInfo() to swap the monster
// one for the filled list. The rows are literals, so each instance gets the same plan. The
// destructor lets go of both arrays.
CheckPointInfo_222* CheckPointInfo_222::create()
{
    auto* plan = new CheckPointInfo_222();
    if (!plan->init()) {
        // Plain delete is right here because autorelease() has not run yet; once the pool holds
        // the object, deleting it by hand would leave the pool with a dangling pointer.
        delete plan;
        return nullptr;
    }
    // From here the autorelease pool owns the creation reference, so a caller that wants to keep
    // the plan has to retain it.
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
    // The base part must be ready before the setters and addmonster() are used. This is also the
    // one path on which init() returns false.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_222::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22011, 0.2f, 1));
    monsters->addObject(addmonster(22015, 9.8f, 1));
    monsters->addObject(addmonster(22012, 15.4f, 1));
    monsters->addObject(addmonster(22005, 16.6f, 1));
    // Rows are not sorted by the second argument: 16.5 follows 16.6 here, and further down 84.9
    // comes after 107.7.
    monsters->addObject(addmonster(22004, 16.5f, 1));
    monsters->addObject(addmonster(22015, 26.3f, 1));
    monsters->addObject(addmonster(22014, 28.3f, 1));
    monsters->addObject(addmonster(22015, 41.9f, 1));
    monsters->addObject(addmonster(22011, 42.6f, 1));
    monsters->addObject(addmonster(22004, 39.4f, 1));
    monsters->addObject(addmonster(22012, 47.4f, 1));
    monsters->addObject(addmonster(22005, 56.4f, 1));
    monsters->addObject(addmonster(22013, 59.5f, 1));
    monsters->addObject(addmonster(22020, 57.5f, 1));
    monsters->addObject(addmonster(22015, 63.2f, 1));
    monsters->addObject(addmonster(22004, 70.2f, 1));
    monsters->addObject(addmonster(22015, 72.2f, 1));
    monsters->addObject(addmonster(22012, 74.2f, 1));
    monsters->addObject(addmonster(22004, 89.3f, 1));
    monsters->addObject(addmonster(22014, 102.8f, 1));
    monsters->addObject(addmonster(22011, 95.1f, 1));
    monsters->addObject(addmonster(22015, 103.8f, 1));
    monsters->addObject(addmonster(22004, 105.5f, 1));
    monsters->addObject(addmonster(22005, 107.7f, 1));
    monsters->addObject(addmonster(22005, 84.9f, 1));
    monsters->addObject(addmonster(22012, 114.7f, 1));
    monsters->addObject(addmonster(22015, 122.1f, 1));
    monsters->addObject(addmonster(22004, 127.3f, 1));
    monsters->addObject(addmonster(22011, 141.8f, 1));
    monsters->addObject(addmonster(22015, 143.5f, 1));
    monsters->addObject(addmonster(22005, 147.7f, 1));
    monsters->addObject(addmonster(22004, 148.0f, 1));
    monsters->addObject(addmonster(22012, 157.1f, 1));
    monsters->addObject(addmonster(22015, 158.0f, 1));
    monsters->addObject(addmonster(22020, 158.8f, 1));
    monsters->addObject(addmonster(22005, 164.1f, 1));
    monsters->addObject(addmonster(22004, 178.0f, 1));
    monsters->addObject(addmonster(22013, 181.8f, 1));
    monsters->addObject(addmonster(22014, 192.7f, 1));
    monsters->addObject(addmonster(22015, 198.9f, 1));
    monsters->addObject(addmonster(22011, 199.0f, 1));
    monsters->addObject(addmonster(22012, 209.8f, 1));
    monsters->addObject(addmonster(22004, 210.5f, 1));
    monsters->addObject(addmonster(22015, 217.3f, 1));
    monsters->addObject(addmonster(22005, 225.3f, 1));
    monsters->addObject(addmonster(22004, 233.2f, 1));
    // The finished list takes the place of the empty array set in init(), so calling this method
    // again replaces the plan and does not append to it.
    setMonsterArray(monsters);
}
