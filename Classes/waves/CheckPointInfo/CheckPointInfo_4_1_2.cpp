// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_1_2.h"

// Produces a plan with 65 monster entries and an empty boss list. The factory and init work as a
// pair: init reports failure through its return value, and the factory answers by deleting the
// object and returning nullptr. On success the monster array has been installed twice, first empty
// and then filled, while the boss array is installed once and stays empty. The rows are stored
// exactly as written and their float values are not in ascending order throughout, so a reader of
// the list cannot take the last row as the largest value.
CheckPointInfo_412* CheckPointInfo_412::create()
{
    auto* plan = new CheckPointInfo_412();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_412::~CheckPointInfo_412()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_412::init()
{
    // Nothing after this check can make init return false, so a false result means the base class
    // refused.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must follow the two setters above: called earlier, its filled monster array would be
    // overwritten by the empty one.
    initCheckPointInfo();
    return true;
}

// The same id may appear in many rows, and each row gets its own addmonster call, so repeats are
// separate entries.
void CheckPointInfo_412::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4201, 0.2f, 1));
    monsters->addObject(addmonster(4201, 8.3f, 1));
    monsters->addObject(addmonster(4202, 18.6f, 1));
    // Fourth in the array but second by value, since 5.2 lies between 0.2 and 8.3.
    monsters->addObject(addmonster(4205, 5.2f, 1));
    monsters->addObject(addmonster(4207, 21.1f, 1));
    monsters->addObject(addmonster(4205, 21.5f, 1));
    monsters->addObject(addmonster(4205, 31.6f, 1));
    monsters->addObject(addmonster(4202, 36.7f, 1));
    monsters->addObject(addmonster(4201, 50.2f, 1));
    monsters->addObject(addmonster(4205, 54.4f, 1));
    monsters->addObject(addmonster(4205, 56.0f, 1));
    monsters->addObject(addmonster(4202, 58.0f, 1));
    monsters->addObject(addmonster(4201, 56.4f, 1));
    monsters->addObject(addmonster(4207, 60.0f, 1));
    monsters->addObject(addmonster(4205, 68.9f, 1));
    monsters->addObject(addmonster(4205, 71.0f, 1));
    monsters->addObject(addmonster(4205, 72.0f, 1));
    monsters->addObject(addmonster(4201, 75.0f, 1));
    monsters->addObject(addmonster(4202, 88.0f, 1));
    monsters->addObject(addmonster(4205, 99.9f, 1));
    monsters->addObject(addmonster(4204, 104.0f, 1));
    monsters->addObject(addmonster(4205, 105.5f, 1));
    monsters->addObject(addmonster(4207, 107.6f, 1));
    monsters->addObject(addmonster(4202, 108.8f, 1));
    monsters->addObject(addmonster(4205, 111.2f, 1));
    // First of three 4254 rows, at 108.5, 131.7 and 241.9. This one is stored after 111.2, though
    // by value it belongs just before 108.8.
    monsters->addObject(addmonster(4254, 108.5f, 1));
    monsters->addObject(addmonster(4205, 114.8f, 1));
    monsters->addObject(addmonster(4201, 119.9f, 1));
    monsters->addObject(addmonster(4205, 121.7f, 1));
    monsters->addObject(addmonster(4207, 124.0f, 1));
    monsters->addObject(addmonster(4202, 130.9f, 1));
    monsters->addObject(addmonster(4254, 131.7f, 1));
    monsters->addObject(addmonster(4205, 136.0f, 1));
    monsters->addObject(addmonster(4205, 140.2f, 1));
    monsters->addObject(addmonster(4201, 143.0f, 1));
    monsters->addObject(addmonster(4205, 144.2f, 1));
    monsters->addObject(addmonster(4202, 146.2f, 1));
    monsters->addObject(addmonster(4205, 153.5f, 1));
    monsters->addObject(addmonster(4201, 160.5f, 1));
    monsters->addObject(addmonster(4205, 164.9f, 1));
    monsters->addObject(addmonster(4207, 165.7f, 1));
    monsters->addObject(addmonster(4202, 166.5f, 1));
    monsters->addObject(addmonster(4204, 168.0f, 1));
    monsters->addObject(addmonster(4205, 177.1f, 1));
    monsters->addObject(addmonster(4205, 178.6f, 1));
    monsters->addObject(addmonster(4201, 180.0f, 1));
    monsters->addObject(addmonster(4205, 189.1f, 1));
    monsters->addObject(addmonster(4202, 189.9f, 1));
    monsters->addObject(addmonster(4207, 190.6f, 1));
    monsters->addObject(addmonster(4205, 191.0f, 1));
    monsters->addObject(addmonster(4201, 196.9f, 1));
    monsters->addObject(addmonster(4205, 209.9f, 1));
    monsters->addObject(addmonster(4202, 211.1f, 1));
    monsters->addObject(addmonster(4205, 213.7f, 1));
    monsters->addObject(addmonster(4201, 215.6f, 1));
    monsters->addObject(addmonster(4205, 218.8f, 1));
    monsters->addObject(addmonster(4207, 226.7f, 1));
    monsters->addObject(addmonster(4205, 236.3f, 1));
    monsters->addObject(addmonster(4207, 241.9f, 1));
    // Shares 241.9 with the 4207 row above; the two differ only in id, and their array order is
    // the order of these lines.
    monsters->addObject(addmonster(4254, 241.9f, 1));
    monsters->addObject(addmonster(4205, 256.3f, 1));
    monsters->addObject(addmonster(4201, 255.7f, 1));
    monsters->addObject(addmonster(4205, 257.6f, 1));
    monsters->addObject(addmonster(4204, 259.1f, 1));
    // The last row is not the latest value: 247.3 follows 259.1, which is the largest in this
    // list.
    monsters->addObject(addmonster(4202, 247.3f, 1));
    setMonsterArray(monsters);
}
