// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_5_3.h"

// Produces a self-contained plan of 53 monster entries and an empty boss array. Control runs from
// create() through init() to initCheckPointInfo(), and that order matters because the arrays are
// set only after GameWaveInfo::init() has succeeded. The finished object is handed out
// autoreleased, so a caller that wants it beyond the current pool cycle must retain it. If
// initialization fails, the caller gets nullptr and nothing is left allocated by create().
CheckPointInfo_253* CheckPointInfo_253::create()
{
    auto* plan = new CheckPointInfo_253();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both arrays before the base destructor runs: the monster array directly through its
// member, the boss array by passing nullptr to its setter.
CheckPointInfo_253::~CheckPointInfo_253()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_253::init()
{
    if (!GameWaveInfo::init()) return false;
    // This empty array only stands in until initCheckPointInfo() sets the filled one; the boss
    // array below is never replaced during init().
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_253::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23012, 0.2f, 1));
    monsters->addObject(addmonster(23004, 10.3f, 1));
    monsters->addObject(addmonster(23005, 14.1f, 1));
    monsters->addObject(addmonster(23011, 26.9f, 1));
    monsters->addObject(addmonster(23013, 35.2f, 1));
    monsters->addObject(addmonster(23004, 37.9f, 1));
    monsters->addObject(addmonster(23005, 44.9f, 1));
    // Eight entries for 23020 and 23019 sit together out of sequence. Each 23019 value, 55.6, 95.6
    // and 155.6, also occurs for 23020, so those ids come in pairs at three points. The entry
    // after the group goes back to 50.1.
    monsters->addObject(addmonster(23020, 55.6f, 1));
    monsters->addObject(addmonster(23020, 75.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 155.6f, 1));
    monsters->addObject(addmonster(23020, 175.6f, 1));
    monsters->addObject(addmonster(23019, 55.6f, 1));
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 155.6f, 1));
    monsters->addObject(addmonster(23004, 50.1f, 1));
    monsters->addObject(addmonster(23014, 63.2f, 1));
    monsters->addObject(addmonster(23011, 66.1f, 1));
    monsters->addObject(addmonster(23012, 69.8f, 1));
    monsters->addObject(addmonster(23004, 70.4f, 1));
    monsters->addObject(addmonster(23013, 80.9f, 1));
    monsters->addObject(addmonster(23005, 85.6f, 1));
    monsters->addObject(addmonster(23005, 94.5f, 1));
    monsters->addObject(addmonster(23004, 90.4f, 1));
    monsters->addObject(addmonster(23012, 98.1f, 1));
    monsters->addObject(addmonster(23004, 102.3f, 1));
    monsters->addObject(addmonster(23005, 109.4f, 1));
    monsters->addObject(addmonster(23004, 114.3f, 1));
    monsters->addObject(addmonster(23011, 115.0f, 1));
    monsters->addObject(addmonster(23012, 121.7f, 1));
    // 105.0 follows 121.7, so a reader of the array must compare the values and not stop at the
    // first larger one.
    monsters->addObject(addmonster(23004, 105.0f, 1));
    monsters->addObject(addmonster(23005, 123.0f, 1));
    monsters->addObject(addmonster(23013, 132.8f, 1));
    monsters->addObject(addmonster(23004, 125.5f, 1));
    monsters->addObject(addmonster(23014, 134.8f, 1));
    monsters->addObject(addmonster(23004, 142.3f, 1));
    monsters->addObject(addmonster(23011, 145.1f, 1));
    monsters->addObject(addmonster(23005, 148.1f, 1));
    monsters->addObject(addmonster(23012, 149.6f, 1));
    monsters->addObject(addmonster(23004, 157.8f, 1));
    monsters->addObject(addmonster(23013, 166.7f, 1));
    monsters->addObject(addmonster(23011, 190.8f, 1));
    monsters->addObject(addmonster(23005, 176.3f, 1));
    monsters->addObject(addmonster(23004, 192.2f, 1));
    monsters->addObject(addmonster(23004, 193.1f, 1));
    monsters->addObject(addmonster(23012, 203.5f, 1));
    monsters->addObject(addmonster(23005, 204.5f, 1));
    monsters->addObject(addmonster(23004, 214.8f, 1));
    monsters->addObject(addmonster(23013, 217.3f, 1));
    monsters->addObject(addmonster(23011, 221.2f, 1));
    monsters->addObject(addmonster(23014, 222.9f, 1));
    monsters->addObject(addmonster(23005, 223.2f, 1));
    monsters->addObject(addmonster(23004, 227.3f, 1));
    // Until this call the object still holds the empty array from init().
    setMonsterArray(monsters);
}
