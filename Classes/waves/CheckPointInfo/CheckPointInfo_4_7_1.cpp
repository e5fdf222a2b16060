// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_7_1.h"

// Prepares a plan of 90 monster entries, ids 41201 to 41208 plus 41254, with a second argument
// from 0.2 to 269.3. create() makes the object and passes it through init(), which runs the base
// class, sets two empty arrays and lets initCheckPointInfo() store the filled monster list over
// the empty one. Nothing is added to the boss array. Callers have to check for nullptr, the result
// of a failed init(), and must retain the autoreleased plan if they keep it.
CheckPointInfo_471* CheckPointInfo_471::create()
{
    auto* plan = new CheckPointInfo_471();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Placed after the failure check so that a plan has one owner at a time: create() until here,
    // the pool from here on.
    plan->autorelease();
    return plan;
}

// Clears the monster array through its member and the boss array through its setter, whether or
// not init() got as far as setting them.
CheckPointInfo_471::~CheckPointInfo_471()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_471::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Needs the base class to be initialised and the empty arrays to be in place first; the list
    // it stores then stays, since nothing after it touches the monster array.
    initCheckPointInfo();
    return true;
}

// Each row becomes one addmonster() result added to a local array, and the third argument is 1 in
// every row. Calling this again would swap in a new list of the same length.
void CheckPointInfo_471::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41207, 0.2f, 1));
    monsters->addObject(addmonster(41205, 6.7f, 1));
    monsters->addObject(addmonster(41254, 12.8f, 1));
    monsters->addObject(addmonster(41202, 16.9f, 1));
    monsters->addObject(addmonster(41204, 22.2f, 1));
    monsters->addObject(addmonster(41254, 24.7f, 1));
    monsters->addObject(addmonster(41206, 25.7f, 1));
    monsters->addObject(addmonster(41205, 32.0f, 1));
    monsters->addObject(addmonster(41201, 39.5f, 1));
    monsters->addObject(addmonster(41201, 44.1f, 1));
    // Eleventh in the list but second by value: 2.2 follows 44.1, a step back of 41.9. Code that
    // stops at the first row above some limit would miss it; with a limit of 10, such a scan ends
    // at 12.8 and never gets here.
    monsters->addObject(addmonster(41207, 2.2f, 1));
    monsters->addObject(addmonster(41204, 46.1f, 1));
    monsters->addObject(addmonster(41206, 50.6f, 1));
    monsters->addObject(addmonster(41202, 60.1f, 1));
    monsters->addObject(addmonster(41206, 60.8f, 1));
    monsters->addObject(addmonster(41206, 63.7f, 1));
    monsters->addObject(addmonster(41207, 56.2f, 1));
    monsters->addObject(addmonster(41203, 64.0f, 1));
    monsters->addObject(addmonster(41205, 67.1f, 1));
    monsters->addObject(addmonster(41202, 70.8f, 1));
    monsters->addObject(addmonster(41205, 71.7f, 1));
    monsters->addObject(addmonster(41206, 77.1f, 1));
    monsters->addObject(addmonster(41208, 80.0f, 1));
    monsters->addObject(addmonster(41201, 84.9f, 1));
    monsters->addObject(addmonster(41205, 86.1f, 1));
    monsters->addObject(addmonster(41254, 95.2f, 1));
    // Four rows fall within 1.5 of each other from here: 103.0, 104.1, 104.4 and 104.5.
    monsters->addObject(addmonster(41208, 103.0f, 1));
    monsters->addObject(addmonster(41205, 104.1f, 1));
    monsters->addObject(addmonster(41204, 104.4f, 1));
    monsters->addObject(addmonster(41206, 104.5f, 1));
    monsters->addObject(addmonster(41205, 111.2f, 1));
    monsters->addObject(addmonster(41202, 112.7f, 1));
    monsters->addObject(addmonster(41207, 113.4f, 1));
    monsters->addObject(addmonster(41203, 118.9f, 1));
    monsters->addObject(addmonster(41205, 126.4f, 1));
    monsters->addObject(addmonster(41206, 129.2f, 1));
    monsters->addObject(addmonster(41205, 133.0f, 1));
    monsters->addObject(addmonster(41254, 134.5f, 1));
    monsters->addObject(addmonster(41201, 135.1f, 1));
    monsters->addObject(addmonster(41205, 138.9f, 1));
    monsters->addObject(addmonster(41206, 141.3f, 1));
    monsters->addObject(addmonster(41202, 142.8f, 1));
    monsters->addObject(addmonster(41202, 146.2f, 1));
    monsters->addObject(addmonster(41204, 148.6f, 1));
    monsters->addObject(addmonster(41201, 149.1f, 1));
    monsters->addObject(addmonster(41207, 151.2f, 1));
    monsters->addObject(addmonster(41206, 153.3f, 1));
    monsters->addObject(addmonster(41205, 157.9f, 1));
    monsters->addObject(addmonster(41207, 158.7f, 1));
    monsters->addObject(addmonster(41201, 163.5f, 1));
    monsters->addObject(addmonster(41205, 160.5f, 1));
    monsters->addObject(addmonster(41208, 164.6f, 1));
    monsters->addObject(addmonster(41201, 168.6f, 1));
    monsters->addObject(addmonster(41205, 169.9f, 1));
    monsters->addObject(addmonster(41206, 172.5f, 1));
    monsters->addObject(addmonster(41206, 177.1f, 1));
    monsters->addObject(addmonster(41202, 180.3f, 1));
    monsters->addObject(addmonster(41204, 181.4f, 1));
    monsters->addObject(addmonster(41205, 184.4f, 1));
    monsters->addObject(addmonster(41204, 178.1f, 1));
    monsters->addObject(addmonster(41202, 185.4f, 1));
    monsters->addObject(addmonster(41201, 185.8f, 1));
    monsters->addObject(addmonster(41205, 186.5f, 1));
    monsters->addObject(addmonster(41203, 189.0f, 1));
    monsters->addObject(addmonster(41205, 190.2f, 1));
    monsters->addObject(addmonster(41201, 193.6f, 1));
    monsters->addObject(addmonster(41207, 194.1f, 1));
    // 176.4 stands after 194.1, though by value it belongs between 172.5 and 177.1. The list has
    // five backward steps in all.
    monsters->addObject(addmonster(41254, 176.4f, 1));
    monsters->addObject(addmonster(41206, 194.6f, 1));
    monsters->addObject(addmonster(41208, 199.1f, 1));
    monsters->addObject(addmonster(41201, 200.8f, 1));
    monsters->addObject(addmonster(41205, 214.0f, 1));
    monsters->addObject(addmonster(41254, 214.9f, 1));
    monsters->addObject(addmonster(41201, 217.9f, 1));
    monsters->addObject(addmonster(41206, 222.3f, 1));
    monsters->addObject(addmonster(41204, 226.4f, 1));
    monsters->addObject(addmonster(41202, 226.8f, 1));
    monsters->addObject(addmonster(41205, 227.4f, 1));
    monsters->addObject(addmonster(41201, 228.8f, 1));
    monsters->addObject(addmonster(41206, 231.3f, 1));
    monsters->addObject(addmonster(41207, 233.8f, 1));
    monsters->addObject(addmonster(41205, 235.9f, 1));
    // The widest gap in the plan comes just before this row, 16.1, from 235.9 to 252.0.
    monsters->addObject(addmonster(41204, 252.0f, 1));
    monsters->addObject(addmonster(41201, 255.6f, 1));
    monsters->addObject(addmonster(41206, 255.9f, 1));
    monsters->addObject(addmonster(41254, 256.2f, 1));
    monsters->addObject(addmonster(41202, 257.2f, 1));
    monsters->addObject(addmonster(41205, 261.5f, 1));
    monsters->addObject(addmonster(41201, 265.6f, 1));
    // In this list the last row does hold the highest value, 269.3. That follows from the data
    // alone, as no code here sorts the rows or checks their order.
    monsters->addObject(addmonster(41206, 269.3f, 1));
    setMonsterArray(monsters);
}
