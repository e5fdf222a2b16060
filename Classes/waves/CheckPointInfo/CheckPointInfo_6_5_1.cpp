// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_5_1.h"

// Supplies a fixed plan of 23 monster entries, set up in full before create() returns it. init()
// gives the object two empty arrays, and initCheckPointInfo() then exchanges the monster one for
// the filled list. Entries are stored in the order written, which is not always the order of their
// second arguments.
CheckPointInfo_651* CheckPointInfo_651::create()
{
    auto* plan = new CheckPointInfo_651();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs when create() deletes a plan whose base init() failed, so it must cope with arrays
// that init() never set.
CheckPointInfo_651::~CheckPointInfo_651()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_651::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_651::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 3.8f, 1));
    monsters->addObject(addmonster(28, 5.4f, 1));
    monsters->addObject(addmonster(26, 11.8f, 1));
    monsters->addObject(addmonster(27, 12.9f, 1));
    monsters->addObject(addmonster(26, 16.7f, 1));
    monsters->addObject(addmonster(25, 18.4f, 1));
    monsters->addObject(addmonster(24, 24.1f, 1));
    monsters->addObject(addmonster(27, 26.9f, 1));
    monsters->addObject(addmonster(28, 30.6f, 1));
    monsters->addObject(addmonster(21, 31.6f, 1));
    monsters->addObject(addmonster(28, 34.2f, 1));
    monsters->addObject(addmonster(27, 42.1f, 1));
    monsters->addObject(addmonster(26, 42.7f, 1));
    monsters->addObject(addmonster(28, 46.2f, 1));
    monsters->addObject(addmonster(25, 47.9f, 1));
    monsters->addObject(addmonster(28, 51.0f, 1));
    monsters->addObject(addmonster(22, 55.3f, 1));
    // From here the second argument stops rising steadily: 72.3 precedes 63.2, 84.1 precedes 71.9
    // and 89.1 precedes 77.3. The last entry therefore does not hold the largest value.
    monsters->addObject(addmonster(24, 72.3f, 1));
    monsters->addObject(addmonster(25, 63.2f, 1));
    monsters->addObject(addmonster(28, 84.1f, 1));
    monsters->addObject(addmonster(27, 71.9f, 1));
    monsters->addObject(addmonster(26, 89.1f, 1));
    monsters->addObject(addmonster(27, 77.3f, 1));
    setMonsterArray(monsters);
}
