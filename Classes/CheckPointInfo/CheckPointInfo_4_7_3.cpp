// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_7_3.h"

// Makes a fixed plan of 86 monster entries with ids 43201 to 43208 plus 43253 and 43254. create()
// drives the setup and reports failure as nullptr, while init() runs the stages in a set order:
// base class, empty arrays, entry list. initCheckPointInfo() does not add to the array that init()
// installed but builds its own and replaces it. The boss array remains empty.
CheckPointInfo_473* CheckPointInfo_473::create()
{
    auto* plan = new CheckPointInfo_473();
    if (!plan->init()) {
        // Balances the new above on the failure path, where autorelease() is never called.
        delete plan;
        return nullptr;
    }
    // Keeping the returned pointer needs a retain by the caller, otherwise the plan goes away once
    // the pool drains.
    plan->autorelease();
    return plan;
}

// Releases the arrays for complete plans and for ones abandoned by create() after a failed init(),
// so it may find members that this class never set.
CheckPointInfo_473::~CheckPointInfo_473()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Returns false solely when the base init() fails. The array creation and the entry list are not
// checked, so true means those steps were run, not that their results were verified.
bool CheckPointInfo_473::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Relies on addmonster() to turn an id, a float and a count-like integer, here 1 throughout, into
// the object that is stored. The array keeps the order of the calls below.
void CheckPointInfo_473::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43207, 0.2f, 1));
    monsters->addObject(addmonster(43208, 3.2f, 1));
    // The order is already broken at the third entry: 1.9 comes after 3.2.
    monsters->addObject(addmonster(43206, 1.9f, 1));
    monsters->addObject(addmonster(43201, 11.0f, 1));
    monsters->addObject(addmonster(43205, 11.9f, 1));
    monsters->addObject(addmonster(43253, 14.0f, 1));
    monsters->addObject(addmonster(43207, 19.2f, 1));
    monsters->addObject(addmonster(43204, 22.7f, 1));
    monsters->addObject(addmonster(43208, 24.7f, 1));
    monsters->addObject(addmonster(43206, 28.2f, 1));
    monsters->addObject(addmonster(43205, 30.1f, 1));
    monsters->addObject(addmonster(43203, 31.9f, 1));
    monsters->addObject(addmonster(43206, 33.1f, 1));
    monsters->addObject(addmonster(43201, 38.2f, 1));
    monsters->addObject(addmonster(43205, 41.1f, 1));
    monsters->addObject(addmonster(43206, 44.4f, 1));
    monsters->addObject(addmonster(43202, 50.7f, 1));
    monsters->addObject(addmonster(43205, 53.6f, 1));
    // 49.1 is appended after 50.7 and 53.6, though by value it follows 44.4.
    monsters->addObject(addmonster(43205, 49.1f, 1));
    monsters->addObject(addmonster(43204, 56.5f, 1));
    monsters->addObject(addmonster(43202, 58.2f, 1));
    monsters->addObject(addmonster(43201, 59.3f, 1));
    monsters->addObject(addmonster(43205, 60.9f, 1));
    monsters->addObject(addmonster(43206, 61.9f, 1));
    monsters->addObject(addmonster(43201, 66.6f, 1));
    monsters->addObject(addmonster(43202, 69.2f, 1));
    monsters->addObject(addmonster(43204, 72.4f, 1));
    monsters->addObject(addmonster(43206, 73.8f, 1));
    monsters->addObject(addmonster(43208, 77.4f, 1));
    monsters->addObject(addmonster(43205, 82.1f, 1));
    monsters->addObject(addmonster(43206, 78.9f, 1));
    monsters->addObject(addmonster(43207, 85.5f, 1));
    monsters->addObject(addmonster(43253, 91.8f, 1));
    monsters->addObject(addmonster(43206, 92.3f, 1));
    monsters->addObject(addmonster(43254, 94.4f, 1));
    monsters->addObject(addmonster(43202, 101.3f, 1));
    monsters->addObject(addmonster(43201, 104.9f, 1));
    monsters->addObject(addmonster(43205, 111.3f, 1));
    monsters->addObject(addmonster(43204, 117.3f, 1));
    monsters->addObject(addmonster(43206, 121.1f, 1));
    monsters->addObject(addmonster(43207, 125.1f, 1));
    monsters->addObject(addmonster(43201, 127.0f, 1));
    monsters->addObject(addmonster(43202, 131.3f, 1));
    monsters->addObject(addmonster(43205, 136.0f, 1));
    monsters->addObject(addmonster(43205, 138.0f, 1));
    monsters->addObject(addmonster(43206, 141.0f, 1));
    monsters->addObject(addmonster(43201, 141.5f, 1));
    monsters->addObject(addmonster(43253, 142.4f, 1));
    // Two rising runs are interleaved from here. The values go 148.0, 143.5, 149.7, 145.2, whereas
    // ascending order is 143.5, 145.2, 148.0, 149.7.
    monsters->addObject(addmonster(43202, 148.0f, 1));
    monsters->addObject(addmonster(43201, 143.5f, 1));
    monsters->addObject(addmonster(43203, 149.7f, 1));
    monsters->addObject(addmonster(43206, 145.2f, 1));
    monsters->addObject(addmonster(43204, 152.2f, 1));
    monsters->addObject(addmonster(43206, 158.9f, 1));
    monsters->addObject(addmonster(43205, 161.0f, 1));
    monsters->addObject(addmonster(43206, 162.4f, 1));
    monsters->addObject(addmonster(43208, 165.2f, 1));
    monsters->addObject(addmonster(43202, 171.1f, 1));
    monsters->addObject(addmonster(43206, 172.7f, 1));
    monsters->addObject(addmonster(43205, 177.1f, 1));
    monsters->addObject(addmonster(43206, 183.1f, 1));
    monsters->addObject(addmonster(43204, 189.9f, 1));
    monsters->addObject(addmonster(43205, 191.9f, 1));
    // 200.6 follows 191.9, a step of 8.7 and the widest gap between neighbouring values in this
    // list.
    monsters->addObject(addmonster(43206, 200.6f, 1));
    monsters->addObject(addmonster(43202, 203.4f, 1));
    monsters->addObject(addmonster(43207, 206.1f, 1));
    monsters->addObject(addmonster(43205, 207.8f, 1));
    monsters->addObject(addmonster(43206, 209.9f, 1));
    monsters->addObject(addmonster(43201, 211.5f, 1));
    monsters->addObject(addmonster(43206, 215.1f, 1));
    monsters->addObject(addmonster(43202, 216.7f, 1));
    monsters->addObject(addmonster(43202, 220.1f, 1));
    monsters->addObject(addmonster(43204, 222.4f, 1));
    monsters->addObject(addmonster(43206, 224.4f, 1));
    monsters->addObject(addmonster(43202, 226.6f, 1));
    monsters->addObject(addmonster(43207, 229.8f, 1));
    monsters->addObject(addmonster(43205, 234.1f, 1));
    monsters->addObject(addmonster(43202, 236.8f, 1));
    monsters->addObject(addmonster(43206, 238.5f, 1));
    monsters->addObject(addmonster(43206, 241.0f, 1));
    monsters->addObject(addmonster(43207, 244.3f, 1));
    monsters->addObject(addmonster(43205, 248.3f, 1));
    monsters->addObject(addmonster(43202, 256.1f, 1));
    monsters->addObject(addmonster(43204, 247.0f, 1));
    monsters->addObject(addmonster(43201, 258.1f, 1));
    // The list ends on 253.6, but the maximum is 258.1 one entry earlier. The length of the plan
    // has to come from a search over the values, not from the last element.
    monsters->addObject(addmonster(43201, 253.6f, 1));
    // Replaces the empty array that init() installed, so it must stay after the last addObject()
    // call for the member to receive a complete list.
    setMonsterArray(monsters);
}
