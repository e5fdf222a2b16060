// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_3_2.h"

// Creates a wave plan whose content is a hard-coded list of 70 monster rows. create() owns the new
// object only until init() has answered: on failure it deletes it and returns nullptr, on success
// it passes it to the autorelease pool. init() has to bring up GameWaveInfo first, then place the
// empty arrays, and only then call initCheckPointInfo(), which exchanges the monster array for the
// filled one. No boss is added in this code.
CheckPointInfo_132* CheckPointInfo_132::create()
{
    auto* plan = new CheckPointInfo_132();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears what init() stored. If the base init failed, nothing was stored by this class, and the
// same two calls then run on untouched members.
CheckPointInfo_132::~CheckPointInfo_132()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_132::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Leaves a valid but empty array, so a plan without bosses holds an array with no entries
    // rather than whatever the base left there.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a new local array and swaps it in at the end, so repeated calls do not pile up rows. No
// two rows share the same second argument, though six of them are out of ascending order.
void CheckPointInfo_132::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12002, 0.2f, 1));
    monsters->addObject(addmonster(12006, 5.5f, 1));
    monsters->addObject(addmonster(12003, 15.0f, 1));
    monsters->addObject(addmonster(12007, 10.0f, 1));
    monsters->addObject(addmonster(12002, 20.0f, 1));
    monsters->addObject(addmonster(12001, 27.0f, 1));
    monsters->addObject(addmonster(12007, 30.0f, 1));
    monsters->addObject(addmonster(12003, 34.0f, 1));
    monsters->addObject(addmonster(12006, 44.0f, 1));
    // Drops from 44.0 to 24.0; by value this row belongs between the 20.0 and 27.0 rows above.
    monsters->addObject(addmonster(12005, 24.0f, 1));
    monsters->addObject(addmonster(12002, 46.0f, 1));
    monsters->addObject(addmonster(12007, 48.0f, 1));
    monsters->addObject(addmonster(12003, 54.0f, 1));
    monsters->addObject(addmonster(12006, 60.0f, 1));
    monsters->addObject(addmonster(12002, 57.0f, 1));
    monsters->addObject(addmonster(12007, 61.0f, 1));
    monsters->addObject(addmonster(12003, 62.0f, 1));
    monsters->addObject(addmonster(12002, 70.0f, 1));
    monsters->addObject(addmonster(12001, 74.0f, 1));
    monsters->addObject(addmonster(12006, 76.0f, 1));
    monsters->addObject(addmonster(12007, 84.0f, 1));
    // Same pattern as the other 12005 row above: 66.0 comes after 84.0, and the following row
    // continues at 88.0.
    monsters->addObject(addmonster(12005, 66.0f, 1));
    monsters->addObject(addmonster(12003, 88.0f, 1));
    monsters->addObject(addmonster(12002, 92.0f, 1));
    monsters->addObject(addmonster(12007, 96.0f, 1));
    monsters->addObject(addmonster(12003, 100.0f, 1));
    monsters->addObject(addmonster(12002, 102.0f, 1));
    monsters->addObject(addmonster(12006, 104.0f, 1));
    monsters->addObject(addmonster(12005, 106.0f, 1));
    monsters->addObject(addmonster(12007, 108.0f, 1));
    monsters->addObject(addmonster(12002, 110.0f, 1));
    monsters->addObject(addmonster(12003, 116.0f, 1));
    monsters->addObject(addmonster(12001, 119.0f, 1));
    monsters->addObject(addmonster(12006, 120.0f, 1));
    monsters->addObject(addmonster(12007, 122.0f, 1));
    monsters->addObject(addmonster(12002, 126.0f, 1));
    monsters->addObject(addmonster(12003, 132.0f, 1));
    monsters->addObject(addmonster(12007, 135.0f, 1));
    monsters->addObject(addmonster(12002, 140.0f, 1));
    monsters->addObject(addmonster(12003, 148.0f, 1));
    monsters->addObject(addmonster(12005, 149.0f, 1));
    monsters->addObject(addmonster(12006, 152.0f, 1));
    monsters->addObject(addmonster(12001, 156.0f, 1));
    monsters->addObject(addmonster(12007, 158.0f, 1));
    monsters->addObject(addmonster(12002, 159.0f, 1));
    monsters->addObject(addmonster(12003, 162.0f, 1));
    monsters->addObject(addmonster(12006, 168.0f, 1));
    monsters->addObject(addmonster(12002, 174.0f, 1));
    monsters->addObject(addmonster(12007, 172.0f, 1));
    monsters->addObject(addmonster(12003, 176.0f, 1));
    monsters->addObject(addmonster(12007, 182.0f, 1));
    monsters->addObject(addmonster(12001, 188.0f, 1));
    monsters->addObject(addmonster(12005, 190.0f, 1));
    monsters->addObject(addmonster(12002, 196.0f, 1));
    monsters->addObject(addmonster(12006, 201.0f, 1));
    monsters->addObject(addmonster(12003, 206.0f, 1));
    monsters->addObject(addmonster(12007, 208.0f, 1));
    monsters->addObject(addmonster(12002, 212.0f, 1));
    monsters->addObject(addmonster(12003, 216.0f, 1));
    monsters->addObject(addmonster(12006, 220.0f, 1));
    monsters->addObject(addmonster(12007, 226.0f, 1));
    monsters->addObject(addmonster(12002, 232.0f, 1));
    monsters->addObject(addmonster(12005, 234.0f, 1));
    monsters->addObject(addmonster(12007, 244.0f, 1));
    monsters->addObject(addmonster(12006, 246.0f, 1));
    // The last step back in the list, 246.0 to 238.0. From here to the end the values rise again,
    // up to 260.0.
    monsters->addObject(addmonster(12003, 238.0f, 1));
    monsters->addObject(addmonster(12001, 248.0f, 1));
    monsters->addObject(addmonster(12002, 252.0f, 1));
    monsters->addObject(addmonster(12007, 256.0f, 1));
    monsters->addObject(addmonster(12003, 260.0f, 1));
    setMonsterArray(monsters);
}
