// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_4_1.h"

// Produces a plan of 78 literal addmonster rows, with second arguments from 0.2 up to 306.1, and
// no boss entries. Control runs from create() to init() to initCheckPointInfo(); each step relies
// on the one before, as the base class must be set up before its helpers are used and the empty
// arrays must be set before the filled list replaces one of them. The finished object is
// autoreleased, while a failed one is deleted on the spot.
CheckPointInfo_441* CheckPointInfo_441::create()
{
    auto* plan = new CheckPointInfo_441();
    // Checked before the object is given to the pool, so at this point create() is still its sole
    // owner and may delete it.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Undoes what init() set up. The member and the setter are both reached through the base class,
// whose own destructor runs after this body.
CheckPointInfo_441::~CheckPointInfo_441()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Safe to rely on for order, not for content: true means that the base setup worked, and says
// nothing about the number of rows.
bool CheckPointInfo_441::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Gives the boss side an empty array instead of leaving it unset; no later step in this class
    // adds to it.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Every row passes 1 as the third argument, so rows differ in the first two. Seven first arguments
// occur, from 41001 to 41008 with 41003 absent.
void CheckPointInfo_441::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41006, 0.2f, 1));
    monsters->addObject(addmonster(41005, 1.2f, 1));
    monsters->addObject(addmonster(41002, 2.2f, 1));
    monsters->addObject(addmonster(41001, 11.5f, 1));
    monsters->addObject(addmonster(41005, 14.7f, 1));
    // 6.7 stands after 14.7, so even the start of the list is out of order by value, and a reader
    // that stops at the first value still ahead would pass over this row.
    monsters->addObject(addmonster(41005, 6.7f, 1));
    monsters->addObject(addmonster(41004, 23.4f, 1));
    monsters->addObject(addmonster(41002, 25.4f, 1));
    monsters->addObject(addmonster(41007, 38.8f, 1));
    monsters->addObject(addmonster(41001, 40.6f, 1));
    monsters->addObject(addmonster(41005, 45.3f, 1));
    monsters->addObject(addmonster(41002, 45.8f, 1));
    monsters->addObject(addmonster(41005, 53.0f, 1));
    monsters->addObject(addmonster(41006, 53.5f, 1));
    monsters->addObject(addmonster(41005, 55.8f, 1));
    monsters->addObject(addmonster(41001, 59.9f, 1));
    monsters->addObject(addmonster(41002, 64.0f, 1));
    monsters->addObject(addmonster(41005, 66.2f, 1));
    monsters->addObject(addmonster(41004, 70.2f, 1));
    monsters->addObject(addmonster(41005, 72.7f, 1));
    monsters->addObject(addmonster(41008, 77.7f, 1));
    monsters->addObject(addmonster(41002, 80.1f, 1));
    monsters->addObject(addmonster(41001, 80.5f, 1));
    monsters->addObject(addmonster(41005, 84.6f, 1));
    monsters->addObject(addmonster(41002, 88.7f, 1));
    monsters->addObject(addmonster(41006, 91.7f, 1));
    monsters->addObject(addmonster(41007, 103.6f, 1));
    monsters->addObject(addmonster(41005, 95.7f, 1));
    monsters->addObject(addmonster(41005, 113.5f, 1));
    monsters->addObject(addmonster(41002, 114.8f, 1));
    monsters->addObject(addmonster(41005, 115.4f, 1));
    monsters->addObject(addmonster(41004, 121.5f, 1));
    // 106.3 follows 121.5, a step back of 15.2.
    monsters->addObject(addmonster(41001, 106.3f, 1));
    monsters->addObject(addmonster(41005, 125.7f, 1));
    monsters->addObject(addmonster(41001, 135.2f, 1));
    monsters->addObject(addmonster(41002, 138.4f, 1));
    monsters->addObject(addmonster(41005, 143.3f, 1));
    monsters->addObject(addmonster(41006, 144.1f, 1));
    monsters->addObject(addmonster(41001, 145.7f, 1));
    monsters->addObject(addmonster(41005, 150.6f, 1));
    monsters->addObject(addmonster(41002, 161.1f, 1));
    monsters->addObject(addmonster(41008, 165.9f, 1));
    monsters->addObject(addmonster(41005, 169.5f, 1));
    monsters->addObject(addmonster(41002, 171.8f, 1));
    monsters->addObject(addmonster(41004, 180.8f, 1));
    monsters->addObject(addmonster(41005, 183.7f, 1));
    monsters->addObject(addmonster(41001, 190.8f, 1));
    monsters->addObject(addmonster(41005, 195.8f, 1));
    monsters->addObject(addmonster(41007, 202.1f, 1));
    monsters->addObject(addmonster(41002, 200.4f, 1));
    monsters->addObject(addmonster(41005, 213.4f, 1));
    monsters->addObject(addmonster(41001, 216.3f, 1));
    monsters->addObject(addmonster(41006, 219.1f, 1));
    monsters->addObject(addmonster(41002, 223.6f, 1));
    monsters->addObject(addmonster(41005, 229.7f, 1));
    monsters->addObject(addmonster(41005, 230.1f, 1));
    monsters->addObject(addmonster(41008, 231.3f, 1));
    monsters->addObject(addmonster(41002, 231.7f, 1));
    monsters->addObject(addmonster(41004, 241.9f, 1));
    monsters->addObject(addmonster(41001, 245.1f, 1));
    monsters->addObject(addmonster(41005, 245.8f, 1));
    monsters->addObject(addmonster(41002, 247.3f, 1));
    monsters->addObject(addmonster(41005, 248.0f, 1));
    monsters->addObject(addmonster(41001, 251.1f, 1));
    monsters->addObject(addmonster(41006, 252.0f, 1));
    monsters->addObject(addmonster(41005, 255.2f, 1));
    monsters->addObject(addmonster(41002, 259.4f, 1));
    monsters->addObject(addmonster(41007, 260.5f, 1));
    monsters->addObject(addmonster(41005, 261.5f, 1));
    // After 261.5 the next value by size is 278.3, one row further down. That step of 16.8 is the
    // widest in the plan.
    monsters->addObject(addmonster(41005, 283.1f, 1));
    monsters->addObject(addmonster(41001, 278.3f, 1));
    monsters->addObject(addmonster(41002, 289.1f, 1));
    monsters->addObject(addmonster(41004, 279.8f, 1));
    monsters->addObject(addmonster(41005, 294.0f, 1));
    monsters->addObject(addmonster(41001, 295.7f, 1));
    monsters->addObject(addmonster(41005, 300.4f, 1));
    monsters->addObject(addmonster(41002, 298.0f, 1));
    // Here the last row does carry the largest value, 306.1, although 298.0 and 300.4 just above
    // are swapped.
    monsters->addObject(addmonster(41008, 306.1f, 1));
    setMonsterArray(monsters);
}
