// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_4_1.h"

// Produces a ready-to-use stage plan holding 78 monster entries and an empty boss array. The work
// is split in two phases: construction with new, then init(), which can report failure through its
// return value. init() prepares the base class and both arrays before initCheckPointInfo() fills
// the monster list. create() ties these together and returns an autoreleased object, or nullptr
// when initialisation fails.
CheckPointInfo_441* CheckPointInfo_441::create()
{
    auto* plan = new CheckPointInfo_441();
    if (!plan->init()) {
        // Frees the object directly, as the failed plan was never given to the pool and no caller
        // has seen it.
        delete plan;
        return nullptr;
    }
    // Balances the reference gained from new, so create() hands back an object the caller does not
    // own. Anyone storing it beyond the current pool needs a retain.
    plan->autorelease();
    return plan;
}

// The monster array is dropped through the member's own reset() and the boss array through its
// setter, so a change to how either is stored has to be matched here.
CheckPointInfo_441::~CheckPointInfo_441()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_441::init()
{
    // Nothing below may run on a base that did not initialise. Stopping here means the object is
    // discarded by create() with no list built.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No entry is ever added to this array in the class, so users of the plan get an empty boss
    // list and not one left unset.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Writes the table into a new array and then installs it, which makes the method repeatable:
// another call yields 78 entries again, not 156. The order of the calls is the order in the list.
void CheckPointInfo_441::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41006, 0.2f, 1));
    monsters->addObject(addmonster(41005, 2.7f, 1));
    monsters->addObject(addmonster(41002, 5.0f, 1));
    monsters->addObject(addmonster(41001, 15.0f, 1));
    monsters->addObject(addmonster(41005, 17.2f, 1));
    // 7.3 is listed after 15.0 and 17.2, though by value it falls between 5.0 and 15.0. An
    // insertion here should not rely on the neighbouring rows for order.
    monsters->addObject(addmonster(41005, 7.3f, 1));
    monsters->addObject(addmonster(41004, 21.0f, 1));
    monsters->addObject(addmonster(41002, 23.6f, 1));
    monsters->addObject(addmonster(41007, 29.1f, 1));
    monsters->addObject(addmonster(41001, 31.1f, 1));
    monsters->addObject(addmonster(41005, 38.9f, 1));
    monsters->addObject(addmonster(41002, 40.7f, 1));
    monsters->addObject(addmonster(41005, 47.9f, 1));
    monsters->addObject(addmonster(41006, 51.1f, 1));
    monsters->addObject(addmonster(41005, 52.6f, 1));
    monsters->addObject(addmonster(41001, 53.9f, 1));
    monsters->addObject(addmonster(41002, 58.3f, 1));
    monsters->addObject(addmonster(41005, 64.0f, 1));
    monsters->addObject(addmonster(41004, 71.4f, 1));
    monsters->addObject(addmonster(41005, 72.9f, 1));
    monsters->addObject(addmonster(41008, 74.9f, 1));
    monsters->addObject(addmonster(41002, 79.1f, 1));
    monsters->addObject(addmonster(41001, 80.2f, 1));
    monsters->addObject(addmonster(41005, 84.5f, 1));
    monsters->addObject(addmonster(41002, 88.8f, 1));
    monsters->addObject(addmonster(41006, 93.6f, 1));
    monsters->addObject(addmonster(41007, 103.8f, 1));
    monsters->addObject(addmonster(41005, 96.7f, 1));
    monsters->addObject(addmonster(41005, 111.6f, 1));
    monsters->addObject(addmonster(41002, 117.1f, 1));
    monsters->addObject(addmonster(41005, 118.9f, 1));
    monsters->addObject(addmonster(41004, 120.2f, 1));
    monsters->addObject(addmonster(41001, 109.4f, 1));
    monsters->addObject(addmonster(41005, 125.6f, 1));
    monsters->addObject(addmonster(41001, 134.4f, 1));
    monsters->addObject(addmonster(41002, 139.0f, 1));
    monsters->addObject(addmonster(41005, 140.9f, 1));
    monsters->addObject(addmonster(41006, 143.0f, 1));
    monsters->addObject(addmonster(41001, 144.3f, 1));
    monsters->addObject(addmonster(41005, 150.7f, 1));
    monsters->addObject(addmonster(41002, 152.7f, 1));
    monsters->addObject(addmonster(41008, 160.7f, 1));
    monsters->addObject(addmonster(41005, 165.7f, 1));
    monsters->addObject(addmonster(41002, 169.2f, 1));
    monsters->addObject(addmonster(41004, 171.7f, 1));
    monsters->addObject(addmonster(41005, 180.9f, 1));
    monsters->addObject(addmonster(41001, 184.4f, 1));
    monsters->addObject(addmonster(41005, 190.8f, 1));
    monsters->addObject(addmonster(41007, 200.1f, 1));
    monsters->addObject(addmonster(41002, 195.5f, 1));
    monsters->addObject(addmonster(41005, 203.9f, 1));
    monsters->addObject(addmonster(41001, 205.7f, 1));
    monsters->addObject(addmonster(41006, 212.6f, 1));
    monsters->addObject(addmonster(41002, 214.2f, 1));
    monsters->addObject(addmonster(41005, 217.8f, 1));
    monsters->addObject(addmonster(41005, 223.2f, 1));
    monsters->addObject(addmonster(41008, 229.8f, 1));
    monsters->addObject(addmonster(41002, 230.9f, 1));
    monsters->addObject(addmonster(41004, 238.2f, 1));
    monsters->addObject(addmonster(41001, 241.2f, 1));
    monsters->addObject(addmonster(41005, 244.0f, 1));
    monsters->addObject(addmonster(41002, 245.3f, 1));
    monsters->addObject(addmonster(41005, 246.9f, 1));
    monsters->addObject(addmonster(41001, 249.6f, 1));
    monsters->addObject(addmonster(41006, 251.6f, 1));
    monsters->addObject(addmonster(41005, 253.8f, 1));
    monsters->addObject(addmonster(41002, 254.9f, 1));
    monsters->addObject(addmonster(41007, 259.5f, 1));
    monsters->addObject(addmonster(41005, 266.6f, 1));
    monsters->addObject(addmonster(41005, 283.1f, 1));
    // The tail zigzags: 283.1, 277.4, 288.4, 279.5. By value the run after 266.6 is 277.4, 279.5,
    // 283.1, 288.4, which leaves a gap of 10.8 before 277.4.
    monsters->addObject(addmonster(41001, 277.4f, 1));
    monsters->addObject(addmonster(41002, 288.4f, 1));
    monsters->addObject(addmonster(41004, 279.5f, 1));
    monsters->addObject(addmonster(41005, 292.9f, 1));
    monsters->addObject(addmonster(41001, 294.7f, 1));
    monsters->addObject(addmonster(41005, 299.8f, 1));
    monsters->addObject(addmonster(41002, 296.9f, 1));
    // Holds the largest second value in the table, 306.1, so here the last entry also ends the
    // plan by value.
    monsters->addObject(addmonster(41008, 306.1f, 1));
    setMonsterArray(monsters);
}
