// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_5_2.h"

// Fills a plan with 83 monster entries whose second argument runs from 0.2 to 256.1, using ids
// 42001 to 42008 without 42003, plus 42054. Control goes from create() to init() and on to
// initCheckPointInfo(), which collects the rows in a local array and stores it in one step at the
// end. No boss entries are added, so the boss array stays as empty as init() made it. create()
// gives back nullptr when init() fails, and otherwise an autoreleased plan that the caller does
// not own.
CheckPointInfo_452* CheckPointInfo_452::create()
{
    auto* plan = new CheckPointInfo_452();
    if (!plan->init()) {
        // The plan is not in the autorelease pool yet, so a plain delete is the only release it
        // gets, and the destructor runs on a plan that may be only partly set up.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops both arrays the plan refers to; the monster array is cleared through the member itself,
// the boss array through its setter.
CheckPointInfo_452::~CheckPointInfo_452()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_452::init()
{
    // The base class goes first, and its failure ends init() before either array is created, which
    // makes create() return nullptr.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Starts from a new array on each call, so a second call would replace the list with the same 83
// rows rather than append to it.
void CheckPointInfo_452::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42007, 0.2f, 1));
    monsters->addObject(addmonster(42007, 1.5f, 1));
    monsters->addObject(addmonster(42006, 5.1f, 1));
    monsters->addObject(addmonster(42005, 8.7f, 1));
    monsters->addObject(addmonster(42004, 9.9f, 1));
    monsters->addObject(addmonster(42006, 11.8f, 1));
    monsters->addObject(addmonster(42007, 17.7f, 1));
    monsters->addObject(addmonster(42054, 21.3f, 1));
    monsters->addObject(addmonster(42002, 22.2f, 1));
    monsters->addObject(addmonster(42005, 24.0f, 1));
    monsters->addObject(addmonster(42007, 26.6f, 1));
    monsters->addObject(addmonster(42004, 27.8f, 1));
    monsters->addObject(addmonster(42006, 30.1f, 1));
    monsters->addObject(addmonster(42008, 30.9f, 1));
    monsters->addObject(addmonster(42002, 33.2f, 1));
    monsters->addObject(addmonster(42005, 35.6f, 1));
    monsters->addObject(addmonster(42001, 39.3f, 1));
    monsters->addObject(addmonster(42006, 42.8f, 1));
    monsters->addObject(addmonster(42007, 46.8f, 1));
    monsters->addObject(addmonster(42008, 55.3f, 1));
    // Goes back from 55.3 to 51.4. The list has twelve such backward steps, so code that walks it
    // must not take the first larger value as the end of the smaller ones.
    monsters->addObject(addmonster(42005, 51.4f, 1));
    monsters->addObject(addmonster(42005, 56.9f, 1));
    monsters->addObject(addmonster(42002, 57.3f, 1));
    monsters->addObject(addmonster(42004, 60.4f, 1));
    monsters->addObject(addmonster(42006, 62.9f, 1));
    monsters->addObject(addmonster(42054, 64.3f, 1));
    monsters->addObject(addmonster(42005, 66.4f, 1));
    monsters->addObject(addmonster(42002, 69.1f, 1));
    monsters->addObject(addmonster(42004, 76.4f, 1));
    monsters->addObject(addmonster(42007, 65.5f, 1));
    monsters->addObject(addmonster(42006, 77.1f, 1));
    monsters->addObject(addmonster(42006, 71.8f, 1));
    monsters->addObject(addmonster(42007, 82.0f, 1));
    monsters->addObject(addmonster(42005, 86.1f, 1));
    monsters->addObject(addmonster(42005, 98.2f, 1));
    monsters->addObject(addmonster(42001, 100.4f, 1));
    monsters->addObject(addmonster(42002, 108.9f, 1));
    monsters->addObject(addmonster(42054, 111.0f, 1));
    monsters->addObject(addmonster(42006, 102.8f, 1));
    monsters->addObject(addmonster(42007, 115.1f, 1));
    monsters->addObject(addmonster(42001, 118.2f, 1));
    monsters->addObject(addmonster(42007, 119.5f, 1));
    monsters->addObject(addmonster(42005, 120.4f, 1));
    monsters->addObject(addmonster(42004, 123.4f, 1));
    monsters->addObject(addmonster(42007, 133.1f, 1));
    monsters->addObject(addmonster(42002, 138.8f, 1));
    monsters->addObject(addmonster(42006, 135.4f, 1));
    monsters->addObject(addmonster(42002, 142.8f, 1));
    monsters->addObject(addmonster(42006, 146.9f, 1));
    monsters->addObject(addmonster(42005, 143.4f, 1));
    monsters->addObject(addmonster(42007, 153.1f, 1));
    monsters->addObject(addmonster(42005, 156.8f, 1));
    // Five rows crowd together from here, 163.6 to 166.7, a span of 3.1; changing one of these
    // values easily changes their relative order.
    monsters->addObject(addmonster(42002, 163.6f, 1));
    monsters->addObject(addmonster(42008, 164.6f, 1));
    monsters->addObject(addmonster(42054, 165.3f, 1));
    monsters->addObject(addmonster(42004, 166.2f, 1));
    monsters->addObject(addmonster(42006, 166.7f, 1));
    monsters->addObject(addmonster(42007, 170.8f, 1));
    monsters->addObject(addmonster(42005, 177.0f, 1));
    monsters->addObject(addmonster(42008, 175.3f, 1));
    monsters->addObject(addmonster(42002, 181.3f, 1));
    monsters->addObject(addmonster(42006, 183.2f, 1));
    monsters->addObject(addmonster(42005, 188.5f, 1));
    monsters->addObject(addmonster(42006, 192.6f, 1));
    monsters->addObject(addmonster(42004, 198.1f, 1));
    monsters->addObject(addmonster(42007, 187.1f, 1));
    monsters->addObject(addmonster(42001, 200.8f, 1));
    monsters->addObject(addmonster(42054, 204.4f, 1));
    monsters->addObject(addmonster(42007, 208.2f, 1));
    monsters->addObject(addmonster(42002, 211.4f, 1));
    // The largest step back in the list: 198.7 follows 211.4, a drop of 12.7. By value this row
    // belongs between 198.1 and 200.8.
    monsters->addObject(addmonster(42006, 198.7f, 1));
    monsters->addObject(addmonster(42005, 213.8f, 1));
    monsters->addObject(addmonster(42001, 214.6f, 1));
    monsters->addObject(addmonster(42006, 219.3f, 1));
    monsters->addObject(addmonster(42002, 223.6f, 1));
    monsters->addObject(addmonster(42007, 223.2f, 1));
    monsters->addObject(addmonster(42005, 224.6f, 1));
    monsters->addObject(addmonster(42007, 237.8f, 1));
    monsters->addObject(addmonster(42004, 228.3f, 1));
    monsters->addObject(addmonster(42006, 239.5f, 1));
    monsters->addObject(addmonster(42005, 248.1f, 1));
    monsters->addObject(addmonster(42002, 256.1f, 1));
    // The last row does not hold the highest value. That is 256.1 in the row above, so the end of
    // the plan can't be read from the last element.
    monsters->addObject(addmonster(42054, 244.3f, 1));
    setMonsterArray(monsters);
}
