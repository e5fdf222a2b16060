// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_6_2.h"

// Produces a ready-made wave plan with 55 monster records and no boss records. Control runs from
// the factory through init() to initCheckPointInfo(), and the object is released to the caller
// only when that chain has succeeded. The monster list starts as an empty array and is then
// replaced as a whole, while the boss list keeps the empty array it got in init(). Failure of the
// base setup is the one case that yields nullptr.
CheckPointInfo_362* CheckPointInfo_362::create()
{
    auto* plan = new CheckPointInfo_362();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Comes after the init() check on purpose: from here on the pool owns the creating reference,
    // and a manual delete would no longer be allowed.
    plan->autorelease();
    return plan;
}

CheckPointInfo_362::~CheckPointInfo_362()
{
    m_MonsterArray.reset();
    // Passing nullptr makes the setter let go of the boss list; this body runs before the base
    // destructor, so the inherited members still exist.
    setBossArray(nullptr);
}

bool CheckPointInfo_362::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No later step in this class replaces this array, so it is what gives the plan an empty boss
    // list in place of an unset one.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Each record goes through the inherited addmonster() with an id, a float and the count-like
// argument 1, and the records keep the order in which they are written.
void CheckPointInfo_362::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32219, 0.2f, 1));
    monsters->addObject(addmonster(32205, 4.4f, 1));
    monsters->addObject(addmonster(32254, 6.6f, 1));
    monsters->addObject(addmonster(32201, 9.0f, 1));
    monsters->addObject(addmonster(32204, 12.1f, 1));
    monsters->addObject(addmonster(32207, 28.4f, 1));
    monsters->addObject(addmonster(32203, 29.7f, 1));
    monsters->addObject(addmonster(32205, 31.0f, 1));
    monsters->addObject(addmonster(32254, 32.0f, 1));
    monsters->addObject(addmonster(32201, 34.0f, 1));
    monsters->addObject(addmonster(32207, 38.1f, 1));
    monsters->addObject(addmonster(32206, 42.2f, 1));
    monsters->addObject(addmonster(32205, 45.8f, 1));
    monsters->addObject(addmonster(32204, 48.4f, 1));
    monsters->addObject(addmonster(32207, 50.5f, 1));
    monsters->addObject(addmonster(32201, 51.7f, 1));
    monsters->addObject(addmonster(32205, 53.5f, 1));
    monsters->addObject(addmonster(32202, 59.7f, 1));
    monsters->addObject(addmonster(32203, 60.1f, 1));
    monsters->addObject(addmonster(32205, 66.7f, 1));
    monsters->addObject(addmonster(32204, 69.1f, 1));
    monsters->addObject(addmonster(32207, 74.7f, 1));
    monsters->addObject(addmonster(32201, 77.4f, 1));
    monsters->addObject(addmonster(32205, 80.1f, 1));
    monsters->addObject(addmonster(32254, 85.3f, 1));
    monsters->addObject(addmonster(32207, 88.5f, 1));
    monsters->addObject(addmonster(32201, 91.1f, 1));
    // Three records sit close together here, at 91.1, 91.3 and 91.6; they stay separate entries
    // because their ids differ.
    monsters->addObject(addmonster(32219, 91.3f, 1));
    monsters->addObject(addmonster(32204, 91.6f, 1));
    monsters->addObject(addmonster(32206, 96.5f, 1));
    monsters->addObject(addmonster(32205, 97.2f, 1));
    monsters->addObject(addmonster(32203, 103.1f, 1));
    monsters->addObject(addmonster(32207, 107.0f, 1));
    monsters->addObject(addmonster(32201, 109.3f, 1));
    monsters->addObject(addmonster(32205, 110.4f, 1));
    monsters->addObject(addmonster(32202, 114.1f, 1));
    monsters->addObject(addmonster(32204, 116.3f, 1));
    monsters->addObject(addmonster(32207, 122.3f, 1));
    monsters->addObject(addmonster(32205, 125.0f, 1));
    monsters->addObject(addmonster(32201, 131.5f, 1));
    monsters->addObject(addmonster(32205, 132.8f, 1));
    monsters->addObject(addmonster(32207, 135.9f, 1));
    monsters->addObject(addmonster(32204, 139.9f, 1));
    monsters->addObject(addmonster(32254, 141.3f, 1));
    monsters->addObject(addmonster(32203, 142.2f, 1));
    monsters->addObject(addmonster(32201, 145.4f, 1));
    // The widest step in this list: 145.4 to 162.2 is 16.8, slightly more than the 16.3 between
    // 12.1 and 28.4 near the start.
    monsters->addObject(addmonster(32205, 162.2f, 1));
    monsters->addObject(addmonster(32206, 166.8f, 1));
    monsters->addObject(addmonster(32207, 167.8f, 1));
    monsters->addObject(addmonster(32204, 171.5f, 1));
    monsters->addObject(addmonster(32201, 178.2f, 1));
    monsters->addObject(addmonster(32205, 183.8f, 1));
    monsters->addObject(addmonster(32202, 188.3f, 1));
    monsters->addObject(addmonster(32207, 195.9f, 1));
    monsters->addObject(addmonster(32254, 205.6f, 1));
    setMonsterArray(monsters);
}
