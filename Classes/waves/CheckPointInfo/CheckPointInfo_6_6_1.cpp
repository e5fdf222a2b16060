// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_6_6_1.h"

// Supplies a fixed plan of 25 monster entries, handed out autoreleased once init() has succeeded.
// The first 19 rise steadily in their second argument, from 2.9 to 60.0, and the last six jump
// back and forth. initCheckPointInfo() keeps them in the written order and does no sorting.
CheckPointInfo_661* CheckPointInfo_661::create()
{
    auto* plan = new CheckPointInfo_661();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_661::~CheckPointInfo_661()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_661::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to follow the base init() and the empty monster array set above, since setting that
    // array afterwards would discard the filled list.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_661::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21, 2.9f, 1));
    monsters->addObject(addmonster(28, 8.0f, 1));
    monsters->addObject(addmonster(22, 8.9f, 1));
    monsters->addObject(addmonster(27, 11.1f, 1));
    monsters->addObject(addmonster(26, 14.7f, 1));
    monsters->addObject(addmonster(27, 15.9f, 1));
    monsters->addObject(addmonster(26, 18.7f, 1));
    monsters->addObject(addmonster(25, 21.3f, 1));
    monsters->addObject(addmonster(24, 27.1f, 1));
    monsters->addObject(addmonster(27, 29.8f, 1));
    monsters->addObject(addmonster(28, 33.6f, 1));
    monsters->addObject(addmonster(22, 34.3f, 1));
    monsters->addObject(addmonster(28, 37.2f, 1));
    monsters->addObject(addmonster(25, 42.1f, 1));
    monsters->addObject(addmonster(26, 48.4f, 1));
    monsters->addObject(addmonster(27, 50.7f, 1));
    monsters->addObject(addmonster(28, 55.4f, 1));
    monsters->addObject(addmonster(22, 58.3f, 1));
    monsters->addObject(addmonster(28, 60.0f, 1));
    // The six entries from here carry the same ids as the last six of CheckPointInfo_651, each
    // with a second argument 3.0 lower: 72.3 there is 69.3 here, and 77.3 there is 74.3 at the
    // end.
    monsters->addObject(addmonster(24, 69.3f, 1));
    monsters->addObject(addmonster(25, 60.2f, 1));
    monsters->addObject(addmonster(28, 81.1f, 1));
    monsters->addObject(addmonster(27, 68.9f, 1));
    monsters->addObject(addmonster(26, 86.1f, 1));
    monsters->addObject(addmonster(27, 74.3f, 1));
    setMonsterArray(monsters);
}
