// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_7_2.h"

// Supplies a stage's monster plan as 57 hard-coded entries, each made by addmonster() from an id,
// a decimal value and a count-like 1. The object is built in two steps: the constructor runs
// first, then init() does the work that can fail and reports it through its result. Once the base
// init() has succeeded, the entry list is built locally and stored in one go. The boss list is
// created but left empty, since this plan adds nothing to it.
CheckPointInfo_272* CheckPointInfo_272::create()
{
    auto* plan = new CheckPointInfo_272();
    // A false result can only come from the base init(), because the later steps in init() return
    // nothing that is checked.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops both lists by different routes: the monster member is reset directly, while the boss list
// is cleared through its setter.
CheckPointInfo_272::~CheckPointInfo_272()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The base must be initialised first, and if that fails neither array is assigned.
bool CheckPointInfo_272::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Starts from a new array on each call, so calling it again replaces the monster list instead of
// doubling it.
void CheckPointInfo_272::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22115, 0.2f, 1));
    monsters->addObject(addmonster(22105, 1.6f, 1));
    monsters->addObject(addmonster(22112, 3.3f, 1));
    monsters->addObject(addmonster(22104, 11.6f, 1));
    monsters->addObject(addmonster(22105, 14.2f, 1));
    monsters->addObject(addmonster(22111, 21.7f, 1));
    monsters->addObject(addmonster(22113, 22.8f, 1));
    monsters->addObject(addmonster(22104, 27.9f, 1));
    monsters->addObject(addmonster(22112, 29.3f, 1));
    monsters->addObject(addmonster(22115, 34.1f, 1));
    monsters->addObject(addmonster(22105, 40.5f, 1));
    monsters->addObject(addmonster(22115, 44.1f, 1));
    monsters->addObject(addmonster(22114, 45.4f, 1));
    monsters->addObject(addmonster(22114, 50.4f, 1));
    monsters->addObject(addmonster(22104, 53.2f, 1));
    monsters->addObject(addmonster(22113, 55.0f, 1));
    monsters->addObject(addmonster(22104, 58.1f, 1));
    monsters->addObject(addmonster(22119, 60.9f, 1));
    monsters->addObject(addmonster(22105, 65.4f, 1));
    monsters->addObject(addmonster(22111, 70.7f, 1));
    monsters->addObject(addmonster(22105, 71.7f, 1));
    monsters->addObject(addmonster(22104, 73.6f, 1));
    monsters->addObject(addmonster(22104, 78.6f, 1));
    monsters->addObject(addmonster(22114, 80.8f, 1));
    monsters->addObject(addmonster(22112, 84.5f, 1));
    monsters->addObject(addmonster(22104, 91.8f, 1));
    monsters->addObject(addmonster(22120, 93.2f, 1));
    monsters->addObject(addmonster(22111, 94.0f, 1));
    monsters->addObject(addmonster(22115, 96.3f, 1));
    // The list order is not the order of the second argument: this 88.8 stands after 96.3, and
    // 109.8 further down stands after 121.5.
    monsters->addObject(addmonster(22112, 88.8f, 1));
    monsters->addObject(addmonster(22104, 101.7f, 1));
    monsters->addObject(addmonster(22105, 105.4f, 1));
    monsters->addObject(addmonster(22113, 108.6f, 1));
    monsters->addObject(addmonster(22104, 117.4f, 1));
    monsters->addObject(addmonster(22105, 120.0f, 1));
    monsters->addObject(addmonster(22114, 121.5f, 1));
    monsters->addObject(addmonster(22113, 109.8f, 1));
    monsters->addObject(addmonster(22119, 127.7f, 1));
    monsters->addObject(addmonster(22115, 133.7f, 1));
    monsters->addObject(addmonster(22104, 137.2f, 1));
    monsters->addObject(addmonster(22111, 143.0f, 1));
    monsters->addObject(addmonster(22105, 148.6f, 1));
    monsters->addObject(addmonster(22112, 151.1f, 1));
    // Two entries may share a value; 22105 and 22104 both use 162.0, so the value cannot serve as
    // a unique key.
    monsters->addObject(addmonster(22105, 162.0f, 1));
    monsters->addObject(addmonster(22104, 162.0f, 1));
    monsters->addObject(addmonster(22111, 165.2f, 1));
    monsters->addObject(addmonster(22104, 168.2f, 1));
    monsters->addObject(addmonster(22120, 171.1f, 1));
    monsters->addObject(addmonster(22115, 175.3f, 1));
    monsters->addObject(addmonster(22104, 185.8f, 1));
    monsters->addObject(addmonster(22105, 187.3f, 1));
    monsters->addObject(addmonster(22114, 188.9f, 1));
    monsters->addObject(addmonster(22113, 190.4f, 1));
    monsters->addObject(addmonster(22119, 192.2f, 1));
    monsters->addObject(addmonster(22112, 194.4f, 1));
    monsters->addObject(addmonster(22104, 202.6f, 1));
    monsters->addObject(addmonster(22111, 208.0f, 1));
    setMonsterArray(monsters);
}
