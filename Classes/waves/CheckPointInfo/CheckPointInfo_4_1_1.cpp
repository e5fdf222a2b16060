// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_1_1.h"

// Supplies a wave plan of 54 monster entries drawn from four ids, with no boss entries. Creation
// runs init, where the base class is set up first, both arrays are given empty values and the
// monster array is then replaced by the filled one. The boss array keeps the empty one from init,
// so code reading it finds an array with no elements. Failure of the base init is the one path on
// which the factory returns nullptr; otherwise the plan is returned autoreleased.
CheckPointInfo_411* CheckPointInfo_411::create()
{
    auto* plan = new CheckPointInfo_411();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both arrays before the base class destructor runs, the monster array directly through
// its member and the boss array through its setter.
CheckPointInfo_411::~CheckPointInfo_411()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_411::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // This empty array is the final boss list for this plan, since initCheckPointInfo sets only
    // the monster array.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Each row passes an id, a float and the count-like last argument, which is 1 throughout; rows are
// appended to a local array first.
void CheckPointInfo_411::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4101, 0.2f, 1));
    monsters->addObject(addmonster(4102, 5.5f, 1));
    monsters->addObject(addmonster(4101, 6.4f, 1));
    monsters->addObject(addmonster(4106, 15.3f, 1));
    monsters->addObject(addmonster(4102, 21.3f, 1));
    monsters->addObject(addmonster(4101, 25.4f, 1));
    monsters->addObject(addmonster(4106, 37.5f, 1));
    monsters->addObject(addmonster(4102, 39.1f, 1));
    monsters->addObject(addmonster(4101, 39.5f, 1));
    monsters->addObject(addmonster(4106, 42.1f, 1));
    monsters->addObject(addmonster(4102, 44.5f, 1));
    monsters->addObject(addmonster(4101, 46.6f, 1));
    monsters->addObject(addmonster(4102, 61.3f, 1));
    // One of only two 4104 rows, the other being at 169.4. It follows 61.3 in the array although
    // 48.5 is smaller, so list position does not give the order of the floats.
    monsters->addObject(addmonster(4104, 48.5f, 1));
    monsters->addObject(addmonster(4106, 62.4f, 1));
    monsters->addObject(addmonster(4101, 66.7f, 1));
    monsters->addObject(addmonster(4102, 74.8f, 1));
    monsters->addObject(addmonster(4101, 77.7f, 1));
    monsters->addObject(addmonster(4106, 79.4f, 1));
    monsters->addObject(addmonster(4102, 79.8f, 1));
    monsters->addObject(addmonster(4101, 80.4f, 1));
    monsters->addObject(addmonster(4106, 82.9f, 1));
    monsters->addObject(addmonster(4102, 87.7f, 1));
    monsters->addObject(addmonster(4101, 91.0f, 1));
    monsters->addObject(addmonster(4106, 97.0f, 1));
    monsters->addObject(addmonster(4102, 107.7f, 1));
    monsters->addObject(addmonster(4101, 113.4f, 1));
    monsters->addObject(addmonster(4101, 114.9f, 1));
    monsters->addObject(addmonster(4106, 123.3f, 1));
    // Another step back in value: 121.3 is stored between 123.3 and 123.8.
    monsters->addObject(addmonster(4102, 121.3f, 1));
    monsters->addObject(addmonster(4102, 123.8f, 1));
    monsters->addObject(addmonster(4101, 135.4f, 1));
    monsters->addObject(addmonster(4106, 137.2f, 1));
    monsters->addObject(addmonster(4101, 145.3f, 1));
    monsters->addObject(addmonster(4102, 156.6f, 1));
    monsters->addObject(addmonster(4106, 157.2f, 1));
    monsters->addObject(addmonster(4102, 157.6f, 1));
    monsters->addObject(addmonster(4101, 162.4f, 1));
    monsters->addObject(addmonster(4104, 169.4f, 1));
    monsters->addObject(addmonster(4106, 184.1f, 1));
    monsters->addObject(addmonster(4101, 185.9f, 1));
    monsters->addObject(addmonster(4102, 193.8f, 1));
    monsters->addObject(addmonster(4101, 198.2f, 1));
    monsters->addObject(addmonster(4106, 199.7f, 1));
    monsters->addObject(addmonster(4102, 204.0f, 1));
    monsters->addObject(addmonster(4101, 206.9f, 1));
    monsters->addObject(addmonster(4102, 211.4f, 1));
    monsters->addObject(addmonster(4106, 214.4f, 1));
    monsters->addObject(addmonster(4101, 222.2f, 1));
    monsters->addObject(addmonster(4102, 224.4f, 1));
    monsters->addObject(addmonster(4106, 232.6f, 1));
    monsters->addObject(addmonster(4101, 243.7f, 1));
    monsters->addObject(addmonster(4102, 245.2f, 1));
    monsters->addObject(addmonster(4106, 259.1f, 1));
    // Replaces the empty array from init once the last row is in, so the plan never holds a partly
    // filled list.
    setMonsterArray(monsters);
}
