// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_6_2.h"

// Produces a wave plan whose 55 monster entries are written out as literals, with the boss array
// left empty. Control runs from create() through init() to initCheckPointInfo(), and data returns
// through the array setters into state inherited from GameWaveInfo. A caller sees the plan only
// when every step of init() has passed; otherwise it receives nullptr.
CheckPointInfo_362* CheckPointInfo_362::create()
{
    auto* plan = new CheckPointInfo_362();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears both arrays before the base destructor runs. It is reached by a normal release and also
// by the delete in create() after a failed init().
CheckPointInfo_362::~CheckPointInfo_362()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_362::init()
{
    if (!GameWaveInfo::init()) return false;
    // Placeholder that lasts until initCheckPointInfo() installs the real list. It has to come
    // before that call, since running it afterwards would replace the filled array with an empty
    // one.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// The second argument rises from entry to entry, from 0.2 up to 205.6, and each entry passes 1 as
// its third argument. Repeated ids are separate entries, each with its own second value.
void CheckPointInfo_362::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // Id 32219 occurs twice, here and at 88.4.
    monsters->addObject(addmonster(32219, 0.2f, 1));
    monsters->addObject(addmonster(32205, 1.5f, 1));
    monsters->addObject(addmonster(32254, 6.6f, 1));
    monsters->addObject(addmonster(32201, 7.8f, 1));
    monsters->addObject(addmonster(32204, 12.1f, 1));
    monsters->addObject(addmonster(32207, 18.1f, 1));
    monsters->addObject(addmonster(32203, 21.3f, 1));
    monsters->addObject(addmonster(32205, 23.3f, 1));
    monsters->addObject(addmonster(32201, 28.2f, 1));
    monsters->addObject(addmonster(32254, 32.0f, 1));
    monsters->addObject(addmonster(32207, 35.3f, 1));
    monsters->addObject(addmonster(32206, 38.1f, 1));
    monsters->addObject(addmonster(32205, 42.7f, 1));
    monsters->addObject(addmonster(32204, 46.1f, 1));
    monsters->addObject(addmonster(32207, 49.2f, 1));
    monsters->addObject(addmonster(32201, 50.8f, 1));
    monsters->addObject(addmonster(32205, 51.9f, 1));
    monsters->addObject(addmonster(32202, 58.9f, 1));
    monsters->addObject(addmonster(32203, 60.1f, 1));
    monsters->addObject(addmonster(32205, 62.7f, 1));
    monsters->addObject(addmonster(32204, 66.3f, 1));
    monsters->addObject(addmonster(32207, 69.1f, 1));
    monsters->addObject(addmonster(32201, 74.2f, 1));
    monsters->addObject(addmonster(32205, 77.0f, 1));
    monsters->addObject(addmonster(32207, 78.6f, 1));
    monsters->addObject(addmonster(32201, 83.5f, 1));
    monsters->addObject(addmonster(32254, 85.3f, 1));
    monsters->addObject(addmonster(32219, 88.4f, 1));
    monsters->addObject(addmonster(32204, 91.8f, 1));
    monsters->addObject(addmonster(32206, 93.3f, 1));
    monsters->addObject(addmonster(32205, 98.3f, 1));
    monsters->addObject(addmonster(32203, 103.1f, 1));
    monsters->addObject(addmonster(32207, 109.8f, 1));
    monsters->addObject(addmonster(32201, 114.1f, 1));
    monsters->addObject(addmonster(32205, 116.6f, 1));
    monsters->addObject(addmonster(32202, 122.0f, 1));
    monsters->addObject(addmonster(32204, 125.1f, 1));
    monsters->addObject(addmonster(32207, 127.2f, 1));
    monsters->addObject(addmonster(32205, 131.3f, 1));
    monsters->addObject(addmonster(32201, 134.3f, 1));
    monsters->addObject(addmonster(32205, 135.7f, 1));
    monsters->addObject(addmonster(32207, 141.1f, 1));
    // Only 0.2 above the entry before it (141.1 to 141.3), the closest pair in the list. Changing
    // either value by more than that can reverse their order.
    monsters->addObject(addmonster(32254, 141.3f, 1));
    monsters->addObject(addmonster(32204, 144.0f, 1));
    monsters->addObject(addmonster(32203, 144.8f, 1));
    monsters->addObject(addmonster(32201, 145.4f, 1));
    monsters->addObject(addmonster(32205, 152.8f, 1));
    monsters->addObject(addmonster(32206, 162.0f, 1));
    monsters->addObject(addmonster(32207, 167.0f, 1));
    monsters->addObject(addmonster(32204, 172.2f, 1));
    monsters->addObject(addmonster(32201, 179.2f, 1));
    monsters->addObject(addmonster(32205, 185.0f, 1));
    monsters->addObject(addmonster(32202, 189.7f, 1));
    monsters->addObject(addmonster(32207, 193.0f, 1));
    // Highest second value in the plan and the fifth 32254 entry. It follows the widest gap in the
    // list, 12.6 after 193.0.
    monsters->addObject(addmonster(32254, 205.6f, 1));
    setMonsterArray(monsters);
}
