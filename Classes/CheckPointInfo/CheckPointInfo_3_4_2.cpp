// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_4_2.h"

// Sets up a wave plan with a hard-coded monster list and an empty boss list. All the work happens
// during creation: the factory calls init(), init() calls the base version and then the row
// builder, and nothing needs to be called afterwards to load the entries. A false from init()
// makes the factory delete the object and return nullptr, so callers have one value to check. The
// returned plan belongs to the autorelease pool until someone retains it.
CheckPointInfo_342* CheckPointInfo_342::create()
{
    auto* plan = new CheckPointInfo_342();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops the plan's hold on both lists. It may run without either having been set here, since
// create() deletes the plan when the base init fails.
CheckPointInfo_342::~CheckPointInfo_342()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_342::init()
{
    // Nothing below runs if the base fails, so the false result always means that this class has
    // added no rows.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Kept last so that the list it stores is the one that stays in the plan.
    initCheckPointInfo();
    return true;
}

// Adds 64 rows to a new array and stores it at the end. Row order and the order of the second
// argument differ here, most strongly around the 32154 rows, so neither can be derived from the
// other.
void CheckPointInfo_342::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32107, 0.2f, 1));
    monsters->addObject(addmonster(32102, 3.9f, 1));
    monsters->addObject(addmonster(32101, 10.8f, 1));
    monsters->addObject(addmonster(32103, 13.1f, 1));
    monsters->addObject(addmonster(32105, 18.0f, 1));
    monsters->addObject(addmonster(32106, 20.9f, 1));
    monsters->addObject(addmonster(32101, 21.8f, 1));
    monsters->addObject(addmonster(32102, 22.8f, 1));
    monsters->addObject(addmonster(32105, 31.4f, 1));
    monsters->addObject(addmonster(32107, 34.6f, 1));
    monsters->addObject(addmonster(32104, 44.9f, 1));
    monsters->addObject(addmonster(32103, 43.3f, 1));
    monsters->addObject(addmonster(32101, 46.2f, 1));
    monsters->addObject(addmonster(32102, 49.4f, 1));
    // Groups the five 32154 rows, with values 63.0, 83.0, 160.0, 221.0 and 236.0, in the middle of
    // the list. In ascending order they would be scattered: 63.0 falls between 61.5 and 68.0, and
    // 221.0 between 209.3 and 223.5. No other row uses this id.
    monsters->addObject(addmonster(32154, 63.0f, 1));
    monsters->addObject(addmonster(32154, 83.0f, 1));
    monsters->addObject(addmonster(32154, 160.0f, 1));
    monsters->addObject(addmonster(32154, 221.0f, 1));
    monsters->addObject(addmonster(32154, 236.0f, 1));
    // Returns from 236.0 to 51.6, which carries on from the 49.4 before the block. This is the
    // largest step back in the list, 184.4.
    monsters->addObject(addmonster(32106, 51.6f, 1));
    monsters->addObject(addmonster(32101, 60.0f, 1));
    monsters->addObject(addmonster(32103, 61.5f, 1));
    monsters->addObject(addmonster(32105, 57.4f, 1));
    monsters->addObject(addmonster(32107, 68.0f, 1));
    monsters->addObject(addmonster(32104, 72.3f, 1));
    monsters->addObject(addmonster(32119, 79.5f, 1));
    monsters->addObject(addmonster(32102, 84.4f, 1));
    monsters->addObject(addmonster(32106, 89.8f, 1));
    monsters->addObject(addmonster(32105, 93.9f, 1));
    monsters->addObject(addmonster(32101, 98.6f, 1));
    monsters->addObject(addmonster(32103, 102.6f, 1));
    monsters->addObject(addmonster(32107, 107.2f, 1));
    monsters->addObject(addmonster(32102, 113.4f, 1));
    monsters->addObject(addmonster(32101, 118.4f, 1));
    monsters->addObject(addmonster(32106, 121.7f, 1));
    monsters->addObject(addmonster(32105, 123.7f, 1));
    monsters->addObject(addmonster(32103, 131.4f, 1));
    monsters->addObject(addmonster(32104, 132.6f, 1));
    monsters->addObject(addmonster(32101, 138.1f, 1));
    monsters->addObject(addmonster(32102, 144.0f, 1));
    // Lower than the 144.0 before it; by value it follows the 138.1 row.
    monsters->addObject(addmonster(32105, 139.9f, 1));
    monsters->addObject(addmonster(32107, 146.2f, 1));
    monsters->addObject(addmonster(32106, 149.5f, 1));
    monsters->addObject(addmonster(32119, 152.9f, 1));
    monsters->addObject(addmonster(32103, 154.4f, 1));
    monsters->addObject(addmonster(32101, 156.5f, 1));
    monsters->addObject(addmonster(32102, 164.8f, 1));
    monsters->addObject(addmonster(32105, 174.1f, 1));
    monsters->addObject(addmonster(32107, 178.2f, 1));
    monsters->addObject(addmonster(32101, 180.8f, 1));
    monsters->addObject(addmonster(32106, 191.7f, 1));
    monsters->addObject(addmonster(32104, 196.2f, 1));
    monsters->addObject(addmonster(32103, 201.2f, 1));
    monsters->addObject(addmonster(32105, 204.4f, 1));
    monsters->addObject(addmonster(32102, 209.3f, 1));
    monsters->addObject(addmonster(32101, 223.5f, 1));
    monsters->addObject(addmonster(32107, 227.8f, 1));
    monsters->addObject(addmonster(32102, 232.2f, 1));
    monsters->addObject(addmonster(32105, 233.8f, 1));
    monsters->addObject(addmonster(32103, 238.7f, 1));
    monsters->addObject(addmonster(32101, 241.2f, 1));
    monsters->addObject(addmonster(32106, 244.4f, 1));
    monsters->addObject(addmonster(32104, 249.4f, 1));
    // Holds the largest second argument, 250.4, so in this list the last row and the maximum
    // coincide. That is a property of the present data, and nothing in the code enforces it.
    monsters->addObject(addmonster(32119, 250.4f, 1));
    setMonsterArray(monsters);
}
