// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_7_1.h"

// Creates a fixed plan of 90 monster entries, the longest list among the plans built this way
// here, with second arguments from 0.2 to 269.3. Control runs from create() to init() and on to
// initCheckPointInfo(), and a failure in the base setup stops the chain and makes create() return
// nullptr. The monster array is set twice on the way, first to an empty default and then to the
// finished list. The boss array is set once and stays empty.
CheckPointInfo_471* CheckPointInfo_471::create()
{
    auto* plan = new CheckPointInfo_471();
    if (!plan->init()) {
        // init() has already reported failure, so the object is destroyed here and the caller has
        // nothing to clean up.
        delete plan;
        return nullptr;
    }
    // Passes the reference made by new to the pool. The caller should neither delete the plan nor
    // release it without a retain of its own.
    plan->autorelease();
    return plan;
}

// Drops this object's hold on both arrays. It also has to work when init() stopped at the base
// class, since create() deletes such an object.
CheckPointInfo_471::~CheckPointInfo_471()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_471::init()
{
    // Returning here skips the arrays and the entry list altogether, and create() turns the false
    // into a nullptr result.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Gives readers an empty boss array to walk after a successful init(), as no later step in
    // this class fills it.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Appends the entries with a third argument of 1 throughout. They vary in the id and the second
// argument alone, so a new entry needs those two values and a place before the final setter call.
void CheckPointInfo_471::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41207, 0.2f, 1));
    monsters->addObject(addmonster(41201, 1.5f, 1));
    monsters->addObject(addmonster(41207, 2.2f, 1));
    monsters->addObject(addmonster(41205, 3.4f, 1));
    monsters->addObject(addmonster(41206, 6.2f, 1));
    monsters->addObject(addmonster(41202, 13.8f, 1));
    monsters->addObject(addmonster(41205, 16.7f, 1));
    // First break in the ascending run: 8.8 comes after 16.7, though by value it falls between 6.2
    // and 13.8.
    monsters->addObject(addmonster(41208, 8.8f, 1));
    monsters->addObject(addmonster(41201, 20.0f, 1));
    monsters->addObject(addmonster(41206, 23.3f, 1));
    monsters->addObject(addmonster(41208, 25.1f, 1));
    monsters->addObject(addmonster(41205, 30.1f, 1));
    monsters->addObject(addmonster(41202, 32.0f, 1));
    monsters->addObject(addmonster(41207, 35.4f, 1));
    monsters->addObject(addmonster(41204, 39.0f, 1));
    monsters->addObject(addmonster(41206, 42.4f, 1));
    monsters->addObject(addmonster(41205, 43.5f, 1));
    monsters->addObject(addmonster(41207, 44.5f, 1));
    monsters->addObject(addmonster(41205, 49.1f, 1));
    monsters->addObject(addmonster(41201, 50.5f, 1));
    monsters->addObject(addmonster(41206, 58.0f, 1));
    monsters->addObject(addmonster(41205, 63.6f, 1));
    monsters->addObject(addmonster(41202, 65.2f, 1));
    monsters->addObject(addmonster(41205, 69.0f, 1));
    monsters->addObject(addmonster(41206, 70.5f, 1));
    monsters->addObject(addmonster(41207, 71.9f, 1));
    monsters->addObject(addmonster(41204, 75.5f, 1));
    monsters->addObject(addmonster(41205, 80.5f, 1));
    monsters->addObject(addmonster(41201, 84.0f, 1));
    monsters->addObject(addmonster(41204, 86.7f, 1));
    monsters->addObject(addmonster(41254, 92.5f, 1));
    monsters->addObject(addmonster(41254, 94.4f, 1));
    monsters->addObject(addmonster(41202, 103.6f, 1));
    monsters->addObject(addmonster(41203, 111.1f, 1));
    // Two entries are displaced close together. The appended values read 103.6, 111.1, 102.5,
    // 113.8, 112.2, while in ascending order they are 102.5, 103.6, 111.1, 112.2, 113.8.
    monsters->addObject(addmonster(41206, 102.5f, 1));
    monsters->addObject(addmonster(41202, 113.8f, 1));
    monsters->addObject(addmonster(41205, 112.2f, 1));
    monsters->addObject(addmonster(41201, 120.1f, 1));
    monsters->addObject(addmonster(41205, 122.2f, 1));
    monsters->addObject(addmonster(41205, 125.0f, 1));
    monsters->addObject(addmonster(41206, 127.5f, 1));
    monsters->addObject(addmonster(41254, 130.9f, 1));
    monsters->addObject(addmonster(41201, 133.3f, 1));
    monsters->addObject(addmonster(41204, 137.8f, 1));
    monsters->addObject(addmonster(41201, 139.6f, 1));
    monsters->addObject(addmonster(41207, 140.8f, 1));
    monsters->addObject(addmonster(41207, 141.4f, 1));
    monsters->addObject(addmonster(41202, 144.8f, 1));
    monsters->addObject(addmonster(41205, 146.1f, 1));
    monsters->addObject(addmonster(41206, 147.4f, 1));
    monsters->addObject(addmonster(41203, 151.5f, 1));
    monsters->addObject(addmonster(41206, 154.7f, 1));
    monsters->addObject(addmonster(41205, 156.3f, 1));
    monsters->addObject(addmonster(41201, 161.7f, 1));
    monsters->addObject(addmonster(41201, 163.2f, 1));
    monsters->addObject(addmonster(41206, 166.3f, 1));
    monsters->addObject(addmonster(41205, 169.3f, 1));
    monsters->addObject(addmonster(41204, 173.1f, 1));
    monsters->addObject(addmonster(41205, 175.1f, 1));
    monsters->addObject(addmonster(41208, 177.8f, 1));
    monsters->addObject(addmonster(41206, 183.1f, 1));
    monsters->addObject(addmonster(41254, 185.5f, 1));
    monsters->addObject(addmonster(41204, 187.4f, 1));
    monsters->addObject(addmonster(41202, 179.3f, 1));
    monsters->addObject(addmonster(41203, 189.1f, 1));
    monsters->addObject(addmonster(41205, 191.9f, 1));
    // Last displaced entry: 190.9 follows 191.9. From the next line to the end the values rise
    // without a break, so the final entry, 269.3, is the maximum.
    monsters->addObject(addmonster(41201, 190.9f, 1));
    monsters->addObject(addmonster(41206, 194.9f, 1));
    monsters->addObject(addmonster(41201, 200.8f, 1));
    monsters->addObject(addmonster(41206, 203.8f, 1));
    monsters->addObject(addmonster(41205, 205.3f, 1));
    monsters->addObject(addmonster(41207, 207.1f, 1));
    monsters->addObject(addmonster(41201, 212.6f, 1));
    monsters->addObject(addmonster(41202, 213.9f, 1));
    monsters->addObject(addmonster(41254, 218.7f, 1));
    monsters->addObject(addmonster(41205, 225.3f, 1));
    monsters->addObject(addmonster(41206, 226.9f, 1));
    monsters->addObject(addmonster(41204, 230.5f, 1));
    monsters->addObject(addmonster(41201, 231.5f, 1));
    monsters->addObject(addmonster(41206, 234.8f, 1));
    monsters->addObject(addmonster(41205, 238.6f, 1));
    monsters->addObject(addmonster(41202, 241.9f, 1));
    monsters->addObject(addmonster(41254, 249.1f, 1));
    monsters->addObject(addmonster(41201, 250.3f, 1));
    monsters->addObject(addmonster(41206, 251.1f, 1));
    monsters->addObject(addmonster(41254, 254.8f, 1));
    monsters->addObject(addmonster(41205, 256.2f, 1));
    monsters->addObject(addmonster(41208, 257.5f, 1));
    monsters->addObject(addmonster(41202, 263.9f, 1));
    monsters->addObject(addmonster(41204, 269.3f, 1));
    // Without this call the local list would go unused and the plan would keep the empty array
    // from init().
    setMonsterArray(monsters);
}
