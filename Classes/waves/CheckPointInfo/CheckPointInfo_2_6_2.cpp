// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_6_2.h"

// Creates a plan with 51 hard-coded monster entries and no boss entries. The work is split in two
// phases: the constructor does nothing beyond default construction, and init() can report failure,
// which create() turns into nullptr. Inside init() the base comes first, then the two empty
// arrays, then initCheckPointInfo(), which stores the real monster list. A successful plan is
// autoreleased and must be retained by whoever keeps it.
CheckPointInfo_262* CheckPointInfo_262::create()
{
    auto* plan = new CheckPointInfo_262();
    // Failure can only come from the base init(), since the later steps of init() have no failing
    // return.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_262::~CheckPointInfo_262()
{
    // Only this object's hold on the arrays is dropped; with reference counting, an array retained
    // elsewhere outlives the plan.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_262::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The float argument starts at 0.2 and ends at its largest value, 199.0, but steps back in several
// places between. Inserting an entry anywhere is therefore possible without breaking an ordering,
// as there is none to keep.
void CheckPointInfo_262::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22111, 0.2f, 1));
    monsters->addObject(addmonster(22105, 3.2f, 1));
    monsters->addObject(addmonster(22115, 5.9f, 1));
    monsters->addObject(addmonster(22114, 10.6f, 1));
    monsters->addObject(addmonster(22113, 19.8f, 1));
    monsters->addObject(addmonster(22112, 23.1f, 1));
    monsters->addObject(addmonster(22104, 28.0f, 1));
    monsters->addObject(addmonster(22115, 29.3f, 1));
    // 18.2 stands after 29.3, although it would fall before 19.8 if the list were sorted.
    monsters->addObject(addmonster(22104, 18.2f, 1));
    monsters->addObject(addmonster(22105, 35.0f, 1));
    monsters->addObject(addmonster(22112, 39.9f, 1));
    monsters->addObject(addmonster(22111, 40.2f, 1));
    monsters->addObject(addmonster(22114, 43.9f, 1));
    monsters->addObject(addmonster(22104, 45.8f, 1));
    monsters->addObject(addmonster(22105, 49.2f, 1));
    monsters->addObject(addmonster(22115, 54.1f, 1));
    // 22119 and 22120 are placed among the other ids here, not in a block of their own: 54.9 and
    // 55.5, then 125.4, 167.7 and 193.6 further down.
    monsters->addObject(addmonster(22119, 54.9f, 1));
    monsters->addObject(addmonster(22120, 55.5f, 1));
    monsters->addObject(addmonster(22112, 56.5f, 1));
    monsters->addObject(addmonster(22104, 59.5f, 1));
    monsters->addObject(addmonster(22113, 61.4f, 1));
    monsters->addObject(addmonster(22105, 62.2f, 1));
    monsters->addObject(addmonster(22115, 75.2f, 1));
    monsters->addObject(addmonster(22104, 79.2f, 1));
    monsters->addObject(addmonster(22114, 78.2f, 1));
    monsters->addObject(addmonster(22112, 88.8f, 1));
    monsters->addObject(addmonster(22111, 74.1f, 1));
    monsters->addObject(addmonster(22104, 93.0f, 1));
    monsters->addObject(addmonster(22105, 100.8f, 1));
    monsters->addObject(addmonster(22115, 110.1f, 1));
    monsters->addObject(addmonster(22111, 112.1f, 1));
    monsters->addObject(addmonster(22112, 122.4f, 1));
    monsters->addObject(addmonster(22119, 125.4f, 1));
    monsters->addObject(addmonster(22113, 128.8f, 1));
    monsters->addObject(addmonster(22104, 140.1f, 1));
    monsters->addObject(addmonster(22114, 140.5f, 1));
    monsters->addObject(addmonster(22105, 148.6f, 1));
    monsters->addObject(addmonster(22115, 150.0f, 1));
    monsters->addObject(addmonster(22112, 160.6f, 1));
    monsters->addObject(addmonster(22104, 162.8f, 1));
    monsters->addObject(addmonster(22120, 167.7f, 1));
    monsters->addObject(addmonster(22112, 169.0f, 1));
    monsters->addObject(addmonster(22104, 174.8f, 1));
    monsters->addObject(addmonster(22115, 178.2f, 1));
    // 167.3 lies just below the 167.7 of the 22120 entry four lines up, so by value this entry
    // precedes it.
    monsters->addObject(addmonster(22111, 167.3f, 1));
    monsters->addObject(addmonster(22105, 189.2f, 1));
    monsters->addObject(addmonster(22114, 185.5f, 1));
    monsters->addObject(addmonster(22113, 190.7f, 1));
    monsters->addObject(addmonster(22119, 193.6f, 1));
    monsters->addObject(addmonster(22104, 194.6f, 1));
    monsters->addObject(addmonster(22112, 199.0f, 1));
    setMonsterArray(monsters);
}
