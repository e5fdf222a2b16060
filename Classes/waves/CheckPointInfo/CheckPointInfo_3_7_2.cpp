// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_7_2.h"

// Sets up a wave plan with 62 monster records, spread from 0.2 to 250.4 in their second argument,
// and an empty boss list. The static factory is the route that pairs construction with init() and
// autorelease; an object made directly with the public constructor has had none of its lists
// filled until init() is called. Within init(), the filled monster array replaces an empty one, so
// the records can be built in a local array first and handed over in one step.
CheckPointInfo_372* CheckPointInfo_372::create()
{
    auto* plan = new CheckPointInfo_372();
    if (!plan->init()) {
        delete plan;
        // Reached when init() reports failure; callers must test for this before they use the
        // plan.
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_372::~CheckPointInfo_372()
{
    // Needs no check for a filled list, since the same destructor serves complete plans and those
    // deleted in create() after a failed init().
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_372::init()
{
    // Leaving early here skips the setters and the record table, so a failed plan never holds a
    // partly built list.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Uses the same nine ids as the table in CheckPointInfo_362, with other values and another order,
// so a change to what one of these ids means touches both plans.
void CheckPointInfo_372::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32207, 0.2f, 1));
    monsters->addObject(addmonster(32204, 1.6f, 1));
    monsters->addObject(addmonster(32202, 4.6f, 1));
    // The same id twice in a row, at 4.6 and 6.7, gives two separate records; repeats are not
    // merged into one record with a higher third argument.
    monsters->addObject(addmonster(32202, 6.7f, 1));
    monsters->addObject(addmonster(32201, 7.1f, 1));
    monsters->addObject(addmonster(32206, 11.5f, 1));
    monsters->addObject(addmonster(32219, 18.4f, 1));
    monsters->addObject(addmonster(32203, 21.9f, 1));
    monsters->addObject(addmonster(32205, 22.6f, 1));
    monsters->addObject(addmonster(32254, 28.0f, 1));
    monsters->addObject(addmonster(32204, 28.4f, 1));
    monsters->addObject(addmonster(32203, 34.1f, 1));
    monsters->addObject(addmonster(32202, 38.5f, 1));
    monsters->addObject(addmonster(32206, 39.7f, 1));
    monsters->addObject(addmonster(32203, 47.9f, 1));
    monsters->addObject(addmonster(32205, 56.0f, 1));
    monsters->addObject(addmonster(32204, 58.0f, 1));
    monsters->addObject(addmonster(32202, 61.0f, 1));
    monsters->addObject(addmonster(32254, 63.0f, 1));
    monsters->addObject(addmonster(32206, 63.9f, 1));
    monsters->addObject(addmonster(32201, 67.0f, 1));
    monsters->addObject(addmonster(32254, 77.1f, 1));
    monsters->addObject(addmonster(32201, 81.2f, 1));
    monsters->addObject(addmonster(32201, 84.2f, 1));
    monsters->addObject(addmonster(32202, 85.7f, 1));
    monsters->addObject(addmonster(32207, 90.4f, 1));
    monsters->addObject(addmonster(32205, 103.7f, 1));
    monsters->addObject(addmonster(32203, 105.3f, 1));
    monsters->addObject(addmonster(32202, 109.4f, 1));
    monsters->addObject(addmonster(32201, 120.5f, 1));
    monsters->addObject(addmonster(32206, 127.8f, 1));
    monsters->addObject(addmonster(32219, 129.8f, 1));
    monsters->addObject(addmonster(32203, 130.6f, 1));
    // Falls back from 130.6 to 116.6; by value it belongs between 109.4 and 120.5.
    monsters->addObject(addmonster(32204, 116.6f, 1));
    monsters->addObject(addmonster(32205, 132.5f, 1));
    // The other step back in this table: 131.1 is written after 132.5, so the two neighbours are
    // in reverse order by value.
    monsters->addObject(addmonster(32207, 131.1f, 1));
    monsters->addObject(addmonster(32207, 135.2f, 1));
    monsters->addObject(addmonster(32205, 142.6f, 1));
    monsters->addObject(addmonster(32207, 148.2f, 1));
    monsters->addObject(addmonster(32204, 155.2f, 1));
    monsters->addObject(addmonster(32254, 160.2f, 1));
    monsters->addObject(addmonster(32202, 160.6f, 1));
    monsters->addObject(addmonster(32203, 161.8f, 1));
    monsters->addObject(addmonster(32201, 163.6f, 1));
    monsters->addObject(addmonster(32204, 165.2f, 1));
    monsters->addObject(addmonster(32254, 169.5f, 1));
    monsters->addObject(addmonster(32206, 172.8f, 1));
    monsters->addObject(addmonster(32219, 174.6f, 1));
    monsters->addObject(addmonster(32205, 176.5f, 1));
    monsters->addObject(addmonster(32202, 182.3f, 1));
    monsters->addObject(addmonster(32201, 190.5f, 1));
    monsters->addObject(addmonster(32206, 193.9f, 1));
    monsters->addObject(addmonster(32203, 201.5f, 1));
    monsters->addObject(addmonster(32205, 207.4f, 1));
    monsters->addObject(addmonster(32206, 213.5f, 1));
    monsters->addObject(addmonster(32201, 214.4f, 1));
    monsters->addObject(addmonster(32203, 225.4f, 1));
    monsters->addObject(addmonster(32201, 226.1f, 1));
    monsters->addObject(addmonster(32202, 237.5f, 1));
    monsters->addObject(addmonster(32207, 241.0f, 1));
    monsters->addObject(addmonster(32201, 245.5f, 1));
    monsters->addObject(addmonster(32201, 250.4f, 1));
    setMonsterArray(monsters);
}
