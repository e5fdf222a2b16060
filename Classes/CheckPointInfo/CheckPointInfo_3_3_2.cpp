// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_3_2.h"

// Produces a ready-filled wave plan whose monster entries are written out as literal rows. Control
// runs from the factory to init(), which prepares the base class and two empty arrays, and then to
// initCheckPointInfo(), which swaps in the real monster list. The boss list remains empty after
// this sequence. Callers receive either a completed, autoreleased plan or nullptr, never one whose
// init() reported failure.
CheckPointInfo_332* CheckPointInfo_332::create()
{
    auto* plan = new CheckPointInfo_332();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Empties the monster holder directly and the boss holder through its setter. Both calls must
// tolerate arrays this class never assigned, because a failed base init leads here through the
// delete in create().
CheckPointInfo_332::~CheckPointInfo_332()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_332::init()
{
    // Has to come before the setters, so that the base part is initialised before this class
    // stores anything in the plan.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must follow the setters: run earlier, its filled list would be overwritten by the empty
    // array.
    initCheckPointInfo();
    return true;
}

// Appends 57 rows to a fresh array and then installs it. The order of the rows is the order of the
// array, so moving a row changes its index even though its own values stay the same.
void CheckPointInfo_332::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32001, 0.2f, 1));
    monsters->addObject(addmonster(32005, 2.1f, 1));
    monsters->addObject(addmonster(32003, 7.1f, 1));
    monsters->addObject(addmonster(32007, 9.0f, 1));
    monsters->addObject(addmonster(32002, 18.1f, 1));
    monsters->addObject(addmonster(32004, 28.1f, 1));
    monsters->addObject(addmonster(32001, 30.6f, 1));
    monsters->addObject(addmonster(32019, 39.2f, 1));
    monsters->addObject(addmonster(32005, 24.1f, 1));
    monsters->addObject(addmonster(32005, 41.3f, 1));
    monsters->addObject(addmonster(32002, 44.7f, 1));
    monsters->addObject(addmonster(32001, 54.0f, 1));
    monsters->addObject(addmonster(32005, 56.2f, 1));
    monsters->addObject(addmonster(32007, 62.7f, 1));
    monsters->addObject(addmonster(32005, 64.8f, 1));
    monsters->addObject(addmonster(32001, 70.7f, 1));
    monsters->addObject(addmonster(32004, 73.6f, 1));
    monsters->addObject(addmonster(32002, 76.2f, 1));
    monsters->addObject(addmonster(32005, 78.0f, 1));
    monsters->addObject(addmonster(32005, 82.8f, 1));
    monsters->addObject(addmonster(32002, 91.9f, 1));
    monsters->addObject(addmonster(32005, 94.9f, 1));
    monsters->addObject(addmonster(32001, 97.6f, 1));
    monsters->addObject(addmonster(32007, 87.0f, 1));
    monsters->addObject(addmonster(32004, 100.9f, 1));
    monsters->addObject(addmonster(32005, 103.1f, 1));
    monsters->addObject(addmonster(32001, 105.1f, 1));
    monsters->addObject(addmonster(32002, 110.8f, 1));
    monsters->addObject(addmonster(32005, 107.8f, 1));
    monsters->addObject(addmonster(32019, 114.5f, 1));
    // Drops from 114.5 to 80.9; by value this row belongs between 78.0 and 82.8, well above its
    // place here.
    monsters->addObject(addmonster(32001, 80.9f, 1));
    monsters->addObject(addmonster(32007, 125.4f, 1));
    monsters->addObject(addmonster(32003, 126.9f, 1));
    monsters->addObject(addmonster(32005, 130.7f, 1));
    monsters->addObject(addmonster(32001, 135.1f, 1));
    monsters->addObject(addmonster(32005, 137.1f, 1));
    monsters->addObject(addmonster(32002, 140.3f, 1));
    // The seven 32054 rows sit together as a block and run from 30.1 to 167.1, overlapping the
    // rows around them. For example, 30.1 is just below the 30.6 of a 32001 row added much
    // earlier. The id appears nowhere else in this list, so a change to its values is confined to
    // this block.
    monsters->addObject(addmonster(32054, 30.1f, 1));
    monsters->addObject(addmonster(32054, 36.1f, 1));
    monsters->addObject(addmonster(32054, 58.1f, 1));
    monsters->addObject(addmonster(32054, 118.1f, 1));
    monsters->addObject(addmonster(32054, 122.1f, 1));
    monsters->addObject(addmonster(32054, 150.1f, 1));
    monsters->addObject(addmonster(32054, 167.1f, 1));
    // Picks up the main run again at 141.8, following on from the 140.3 that precedes the 32054
    // block.
    monsters->addObject(addmonster(32004, 141.8f, 1));
    monsters->addObject(addmonster(32001, 142.8f, 1));
    monsters->addObject(addmonster(32007, 145.4f, 1));
    monsters->addObject(addmonster(32005, 156.9f, 1));
    monsters->addObject(addmonster(32002, 160.5f, 1));
    monsters->addObject(addmonster(32001, 164.0f, 1));
    monsters->addObject(addmonster(32005, 170.1f, 1));
    monsters->addObject(addmonster(32005, 177.4f, 1));
    monsters->addObject(addmonster(32004, 174.4f, 1));
    monsters->addObject(addmonster(32007, 183.0f, 1));
    monsters->addObject(addmonster(32001, 194.7f, 1));
    monsters->addObject(addmonster(32005, 199.9f, 1));
    monsters->addObject(addmonster(32002, 204.1f, 1));
    setMonsterArray(monsters);
}
