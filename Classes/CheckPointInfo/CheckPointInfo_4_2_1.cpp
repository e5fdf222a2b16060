// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_2_1.h"

// Builds a fixed plan of 49 monster entries, with no boss entries. The factory allocates the
// object and runs init(), which sets up both arrays before initCheckPointInfo() installs the real
// monster list. The rows are in strictly ascending order of their float argument, with no ties,
// though no code here enforces that. A null result has to be handled by the caller, and a plan
// kept beyond the current autorelease cycle has to be retained.
CheckPointInfo_421* CheckPointInfo_421::create()
{
    auto* plan = new CheckPointInfo_421();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_421::~CheckPointInfo_421()
{
    // Both members are cleared even if init() stopped early, because create() deletes a failed
    // plan through this same destructor.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_421::init()
{
    // The base result decides whether the plan is built at all; returning false here is what turns
    // into null in create().
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Stays empty for the life of the plan unless other code calls the setter, as the filling step
    // does not touch bosses.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_421::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4102, 0.2f, 1));
    monsters->addObject(addmonster(4101, 9.5f, 1));
    monsters->addObject(addmonster(4104, 12.8f, 1));
    monsters->addObject(addmonster(4108, 17.8f, 1));
    monsters->addObject(addmonster(4107, 26.5f, 1));
    monsters->addObject(addmonster(4102, 34.6f, 1));
    monsters->addObject(addmonster(4101, 40.2f, 1));
    monsters->addObject(addmonster(4102, 46.9f, 1));
    monsters->addObject(addmonster(4106, 49.0f, 1));
    monsters->addObject(addmonster(4101, 50.4f, 1));
    monsters->addObject(addmonster(4107, 51.8f, 1));
    monsters->addObject(addmonster(4102, 56.8f, 1));
    monsters->addObject(addmonster(4101, 62.7f, 1));
    monsters->addObject(addmonster(4102, 65.8f, 1));
    monsters->addObject(addmonster(4108, 67.0f, 1));
    monsters->addObject(addmonster(4104, 72.5f, 1));
    monsters->addObject(addmonster(4102, 81.7f, 1));
    monsters->addObject(addmonster(4107, 85.1f, 1));
    monsters->addObject(addmonster(4101, 88.4f, 1));
    monsters->addObject(addmonster(4102, 97.4f, 1));
    monsters->addObject(addmonster(4101, 98.5f, 1));
    monsters->addObject(addmonster(4108, 100.0f, 1));
    // The widest gap in the list lies just before this row: 113.2 minus 100.0 is 13.2.
    monsters->addObject(addmonster(4107, 113.2f, 1));
    monsters->addObject(addmonster(4102, 119.7f, 1));
    monsters->addObject(addmonster(4104, 124.2f, 1));
    monsters->addObject(addmonster(4101, 125.7f, 1));
    monsters->addObject(addmonster(4102, 131.2f, 1));
    monsters->addObject(addmonster(4106, 134.0f, 1));
    monsters->addObject(addmonster(4101, 135.7f, 1));
    monsters->addObject(addmonster(4102, 137.6f, 1));
    monsters->addObject(addmonster(4107, 142.4f, 1));
    monsters->addObject(addmonster(4102, 149.4f, 1));
    monsters->addObject(addmonster(4108, 150.4f, 1));
    // The narrowest gap is here, 0.6 from 150.4 to 151.0. A row inserted nearby needs a value
    // between its neighbours to keep the list ascending.
    monsters->addObject(addmonster(4101, 151.0f, 1));
    monsters->addObject(addmonster(4102, 152.5f, 1));
    monsters->addObject(addmonster(4107, 159.1f, 1));
    monsters->addObject(addmonster(4101, 162.7f, 1));
    monsters->addObject(addmonster(4104, 165.1f, 1));
    monsters->addObject(addmonster(4102, 174.7f, 1));
    monsters->addObject(addmonster(4101, 177.3f, 1));
    monsters->addObject(addmonster(4107, 179.1f, 1));
    monsters->addObject(addmonster(4102, 185.5f, 1));
    monsters->addObject(addmonster(4108, 187.2f, 1));
    monsters->addObject(addmonster(4106, 194.7f, 1));
    monsters->addObject(addmonster(4101, 201.3f, 1));
    monsters->addObject(addmonster(4102, 204.5f, 1));
    monsters->addObject(addmonster(4102, 207.5f, 1));
    monsters->addObject(addmonster(4101, 209.7f, 1));
    monsters->addObject(addmonster(4107, 214.3f, 1));
    // Replaces the empty array from init() in one step, so the member never holds a partly built
    // list.
    setMonsterArray(monsters);
}
