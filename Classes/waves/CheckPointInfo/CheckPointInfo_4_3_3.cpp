// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_3_3.h"

// Holds a hand-listed plan of 79 addmonster rows whose second argument runs from 0.2 to 259.1,
// next to a boss array that is left empty. create() drives the whole setup: init() readies the
// base class, installs two empty arrays and calls initCheckPointInfo(), which builds the list
// apart and then sets it. When the base setup fails, the object is deleted and the caller receives
// nullptr, so callers need to test the result.
CheckPointInfo_433* CheckPointInfo_433::create()
{
    // Plain new reports lack of memory by throwing, which is why the pointer is used without a
    // null test.
    auto* plan = new CheckPointInfo_433();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Hands the creation reference to the pool. Deleting the plan by hand after this point would
    // leave the pool with a dangling pointer.
    plan->autorelease();
    return plan;
}

CheckPointInfo_433::~CheckPointInfo_433()
{
    m_MonsterArray.reset();
    // Passes nullptr through the setter instead of resetting a member, so the boss array is
    // released in whatever way the base class handles a replacement.
    setBossArray(nullptr);
}

bool CheckPointInfo_433::init()
{
    // Returning here skips both arrays and the row list, and makes create() throw the object away.
    if (!GameWaveInfo::init()) return false;
    // A placeholder that lasts until initCheckPointInfo() sets the filled list.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Expects the base class to be initialised already, as init() ensures. The rows follow the second
// argument in rising order except for one block of six and one swapped pair.
void CheckPointInfo_433::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43019, 0.2f, 1));
    monsters->addObject(addmonster(43005, 1.6f, 1));
    monsters->addObject(addmonster(43001, 2.6f, 1));
    monsters->addObject(addmonster(43004, 8.6f, 1));
    monsters->addObject(addmonster(43005, 9.0f, 1));
    monsters->addObject(addmonster(43002, 13.8f, 1));
    monsters->addObject(addmonster(43005, 14.6f, 1));
    monsters->addObject(addmonster(43007, 15.1f, 1));
    monsters->addObject(addmonster(43002, 25.3f, 1));
    monsters->addObject(addmonster(43005, 27.9f, 1));
    monsters->addObject(addmonster(43001, 31.3f, 1));
    monsters->addObject(addmonster(43005, 37.3f, 1));
    monsters->addObject(addmonster(43002, 39.0f, 1));
    monsters->addObject(addmonster(43005, 41.6f, 1));
    monsters->addObject(addmonster(43019, 45.2f, 1));
    monsters->addObject(addmonster(43002, 46.5f, 1));
    monsters->addObject(addmonster(43004, 50.8f, 1));
    monsters->addObject(addmonster(43001, 64.7f, 1));
    monsters->addObject(addmonster(43005, 67.3f, 1));
    monsters->addObject(addmonster(43005, 74.4f, 1));
    monsters->addObject(addmonster(43002, 81.1f, 1));
    monsters->addObject(addmonster(43005, 82.5f, 1));
    monsters->addObject(addmonster(43004, 85.1f, 1));
    monsters->addObject(addmonster(43002, 88.7f, 1));
    monsters->addObject(addmonster(43001, 95.7f, 1));
    monsters->addObject(addmonster(43005, 106.7f, 1));
    monsters->addObject(addmonster(43019, 107.7f, 1));
    monsters->addObject(addmonster(43007, 108.2f, 1));
    monsters->addObject(addmonster(43005, 111.3f, 1));
    monsters->addObject(addmonster(43002, 116.0f, 1));
    monsters->addObject(addmonster(43005, 116.6f, 1));
    monsters->addObject(addmonster(43001, 118.4f, 1));
    monsters->addObject(addmonster(43005, 120.0f, 1));
    monsters->addObject(addmonster(43002, 123.2f, 1));
    monsters->addObject(addmonster(43004, 125.5f, 1));
    monsters->addObject(addmonster(43005, 126.8f, 1));
    monsters->addObject(addmonster(43002, 133.7f, 1));
    monsters->addObject(addmonster(43005, 136.5f, 1));
    monsters->addObject(addmonster(43001, 137.9f, 1));
    monsters->addObject(addmonster(43019, 140.0f, 1));
    monsters->addObject(addmonster(43005, 141.7f, 1));
    // These six rows are grouped by first argument, not by value. Merged by the second argument
    // they would be spread over the list: 54.2 falls between 50.8 and 64.7, 122.2 between 120.0
    // and 123.2, and 244.2 between 243.5 and 248.4.
    monsters->addObject(addmonster(43053, 54.2f, 1));
    monsters->addObject(addmonster(43053, 144.2f, 1));
    monsters->addObject(addmonster(43053, 218.2f, 1));
    monsters->addObject(addmonster(43054, 68.2f, 1));
    monsters->addObject(addmonster(43054, 122.2f, 1));
    monsters->addObject(addmonster(43054, 244.2f, 1));
    // The rising sequence picks up again from 141.7, the last value before the block.
    monsters->addObject(addmonster(43002, 147.1f, 1));
    monsters->addObject(addmonster(43007, 147.3f, 1));
    monsters->addObject(addmonster(43005, 147.7f, 1));
    monsters->addObject(addmonster(43002, 152.3f, 1));
    monsters->addObject(addmonster(43004, 153.6f, 1));
    monsters->addObject(addmonster(43001, 157.1f, 1));
    monsters->addObject(addmonster(43005, 161.8f, 1));
    monsters->addObject(addmonster(43005, 165.4f, 1));
    monsters->addObject(addmonster(43002, 170.4f, 1));
    monsters->addObject(addmonster(43019, 175.1f, 1));
    monsters->addObject(addmonster(43005, 186.2f, 1));
    monsters->addObject(addmonster(43002, 188.2f, 1));
    monsters->addObject(addmonster(43005, 188.5f, 1));
    monsters->addObject(addmonster(43001, 192.6f, 1));
    monsters->addObject(addmonster(43005, 200.7f, 1));
    monsters->addObject(addmonster(43002, 201.6f, 1));
    monsters->addObject(addmonster(43004, 205.6f, 1));
    monsters->addObject(addmonster(43005, 213.3f, 1));
    monsters->addObject(addmonster(43001, 213.9f, 1));
    monsters->addObject(addmonster(43002, 214.9f, 1));
    monsters->addObject(addmonster(43005, 215.8f, 1));
    monsters->addObject(addmonster(43007, 221.7f, 1));
    monsters->addObject(addmonster(43019, 223.5f, 1));
    monsters->addObject(addmonster(43004, 234.5f, 1));
    // 229.6 comes after 234.5, the one place outside the block where the value steps back.
    monsters->addObject(addmonster(43005, 229.6f, 1));
    monsters->addObject(addmonster(43002, 241.0f, 1));
    monsters->addObject(addmonster(43005, 243.5f, 1));
    monsters->addObject(addmonster(43001, 248.4f, 1));
    monsters->addObject(addmonster(43005, 248.8f, 1));
    monsters->addObject(addmonster(43002, 250.1f, 1));
    monsters->addObject(addmonster(43005, 257.7f, 1));
    monsters->addObject(addmonster(43002, 259.1f, 1));
    // The list is set once it is complete, so the plan never exposes a half-filled one.
    setMonsterArray(monsters);
}
