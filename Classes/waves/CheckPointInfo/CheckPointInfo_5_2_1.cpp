// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_5_2_1.h"

// Builds a plan of 70 monster entries whose second arguments rise without a break from 2.0 to
// 286.0, with an empty boss list. create() leads through init() to initCheckPointInfo(), and the
// filled array then replaces the empty one that init() installed. The class adds no fields, so the
// plan is held in the state of GameWaveInfo. The caller gets nullptr if the base class cannot be
// initialised, and otherwise an autoreleased object that it must retain to keep.
CheckPointInfo_521* CheckPointInfo_521::create()
{
    auto* plan = new CheckPointInfo_521();
    // Deleting is correct only on this side of autorelease(). Afterwards the pool would release
    // the object as well, and it would be freed twice.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears both arrays while the base class part is still alive. A virtual call made from here
// cannot reach an override in a further derived class, because that part has already been
// destroyed.
CheckPointInfo_521::~CheckPointInfo_521()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Sets the boss array once and leaves it empty, so a reader of this plan finds an array with no
// elements. The monster array set here is empty only until initCheckPointInfo() returns.
bool CheckPointInfo_521::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The ids are 1, 2, 5, 7, 9 and 99, and neighbouring values are between 1.5 and 8 apart. The
// rising order comes from the order of the lines alone, so an entry put in the wrong place would
// break it without any error.
void CheckPointInfo_521::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(9, 2.0f, 1));
    monsters->addObject(addmonster(9, 3.5f, 1));
    monsters->addObject(addmonster(9, 5.0f, 1));
    monsters->addObject(addmonster(5, 8.0f, 1));
    monsters->addObject(addmonster(1, 10.0f, 1));
    monsters->addObject(addmonster(5, 12.0f, 1));
    monsters->addObject(addmonster(7, 15.0f, 1));
    monsters->addObject(addmonster(2, 20.0f, 1));
    monsters->addObject(addmonster(7, 24.0f, 1));
    monsters->addObject(addmonster(5, 27.0f, 1));
    // First of eight entries with id 99; the others are at 66, 100, 132, 174, 190, 246 and 260, so
    // they are not evenly spaced.
    monsters->addObject(addmonster(99, 30.0f, 1));
    monsters->addObject(addmonster(5, 34.0f, 1));
    monsters->addObject(addmonster(1, 40.0f, 1));
    monsters->addObject(addmonster(9, 46.0f, 1));
    monsters->addObject(addmonster(9, 48.0f, 1));
    monsters->addObject(addmonster(2, 54.0f, 1));
    monsters->addObject(addmonster(9, 60.0f, 1));
    monsters->addObject(addmonster(9, 62.0f, 1));
    monsters->addObject(addmonster(99, 66.0f, 1));
    monsters->addObject(addmonster(1, 70.0f, 1));
    monsters->addObject(addmonster(1, 78.0f, 1));
    monsters->addObject(addmonster(7, 84.0f, 1));
    monsters->addObject(addmonster(5, 88.0f, 1));
    monsters->addObject(addmonster(7, 92.0f, 1));
    monsters->addObject(addmonster(1, 96.0f, 1));
    monsters->addObject(addmonster(99, 100.0f, 1));
    monsters->addObject(addmonster(7, 102.0f, 1));
    monsters->addObject(addmonster(5, 104.0f, 1));
    monsters->addObject(addmonster(7, 106.0f, 1));
    monsters->addObject(addmonster(5, 108.0f, 1));
    monsters->addObject(addmonster(2, 116.0f, 1));
    monsters->addObject(addmonster(5, 120.0f, 1));
    monsters->addObject(addmonster(5, 122.0f, 1));
    monsters->addObject(addmonster(2, 126.0f, 1));
    monsters->addObject(addmonster(99, 132.0f, 1));
    monsters->addObject(addmonster(7, 135.0f, 1));
    monsters->addObject(addmonster(2, 140.0f, 1));
    monsters->addObject(addmonster(1, 148.0f, 1));
    monsters->addObject(addmonster(5, 152.0f, 1));
    monsters->addObject(addmonster(7, 156.0f, 1));
    monsters->addObject(addmonster(2, 162.0f, 1));
    monsters->addObject(addmonster(7, 168.0f, 1));
    monsters->addObject(addmonster(5, 172.0f, 1));
    monsters->addObject(addmonster(99, 174.0f, 1));
    monsters->addObject(addmonster(5, 176.0f, 1));
    monsters->addObject(addmonster(2, 182.0f, 1));
    // Last use of id 9, at 188.0. The remaining entries draw on the other five ids.
    monsters->addObject(addmonster(9, 188.0f, 1));
    monsters->addObject(addmonster(99, 190.0f, 1));
    monsters->addObject(addmonster(2, 196.0f, 1));
    monsters->addObject(addmonster(5, 202.0f, 1));
    monsters->addObject(addmonster(5, 204.0f, 1));
    monsters->addObject(addmonster(7, 208.0f, 1));
    monsters->addObject(addmonster(1, 212.0f, 1));
    monsters->addObject(addmonster(7, 216.0f, 1));
    monsters->addObject(addmonster(2, 220.0f, 1));
    monsters->addObject(addmonster(7, 226.0f, 1));
    monsters->addObject(addmonster(1, 228.0f, 1));
    monsters->addObject(addmonster(5, 232.0f, 1));
    monsters->addObject(addmonster(5, 234.0f, 1));
    monsters->addObject(addmonster(2, 238.0f, 1));
    monsters->addObject(addmonster(7, 244.0f, 1));
    monsters->addObject(addmonster(99, 246.0f, 1));
    monsters->addObject(addmonster(7, 248.0f, 1));
    monsters->addObject(addmonster(2, 252.0f, 1));
    monsters->addObject(addmonster(5, 256.0f, 1));
    monsters->addObject(addmonster(99, 260.0f, 1));
    monsters->addObject(addmonster(2, 266.0f, 1));
    monsters->addObject(addmonster(1, 274.0f, 1));
    monsters->addObject(addmonster(2, 282.0f, 1));
    monsters->addObject(addmonster(7, 286.0f, 1));
    // Hands over the list as a whole. In this plan the last element also has the largest second
    // argument, 286.0.
    setMonsterArray(monsters);
}
