// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_1_2.h"

// Carries a fixed plan of 40 monster rows without bosses. create() allocates and runs init(),
// which prepares the base, sets two empty arrays and lets initCheckPointInfo() replace the monster
// one. The monster rows jump back and forth in their second argument, so they have to be read as a
// set of entries and not as a sorted timeline.
CheckPointInfo_312* CheckPointInfo_312::create()
{
    auto* plan = new CheckPointInfo_312();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_312::~CheckPointInfo_312()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_312::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // No boss rows are added later, so code that reads the boss list of this plan has to cope with
    // zero entries.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_312::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3201, 0.2f, 1));
    monsters->addObject(addmonster(3202, 2.2f, 1));
    monsters->addObject(addmonster(3201, 8.6f, 1));
    monsters->addObject(addmonster(3205, 15.7f, 1));
    monsters->addObject(addmonster(3204, 19.5f, 1));
    monsters->addObject(addmonster(3201, 27.8f, 1));
    // The three 3219 rows stand together and out of order, at 35.6, 125.6 and 75.6; the next row
    // returns to 39.8.
    monsters->addObject(addmonster(3219, 35.6f, 1));
    monsters->addObject(addmonster(3219, 125.6f, 1));
    monsters->addObject(addmonster(3219, 75.6f, 1));
    monsters->addObject(addmonster(3202, 39.8f, 1));
    monsters->addObject(addmonster(3201, 44.1f, 1));
    monsters->addObject(addmonster(3201, 49.8f, 1));
    monsters->addObject(addmonster(3205, 37.7f, 1));
    monsters->addObject(addmonster(3205, 63.4f, 1));
    monsters->addObject(addmonster(3204, 64.5f, 1));
    monsters->addObject(addmonster(3202, 73.5f, 1));
    monsters->addObject(addmonster(3201, 76.7f, 1));
    monsters->addObject(addmonster(3201, 87.1f, 1));
    monsters->addObject(addmonster(3254, 54.0f, 1));
    monsters->addObject(addmonster(3205, 92.4f, 1));
    monsters->addObject(addmonster(3202, 92.9f, 1));
    monsters->addObject(addmonster(3201, 101.0f, 1));
    monsters->addObject(addmonster(3201, 112.0f, 1));
    monsters->addObject(addmonster(3205, 119.9f, 1));
    monsters->addObject(addmonster(3201, 120.8f, 1));
    monsters->addObject(addmonster(3205, 127.4f, 1));
    // The values rewind here from 127.4 to 90.8, and the remaining rows weave in between earlier
    // ones. For example, 98.6 falls between 92.9 and 101.0 above. The largest value, 149.1, is
    // third from the end, while the final row has 138.3.
    monsters->addObject(addmonster(3202, 90.8f, 1));
    monsters->addObject(addmonster(3204, 98.6f, 1));
    monsters->addObject(addmonster(3205, 101.2f, 1));
    monsters->addObject(addmonster(3201, 109.1f, 1));
    monsters->addObject(addmonster(3205, 113.2f, 1));
    monsters->addObject(addmonster(3202, 114.9f, 1));
    monsters->addObject(addmonster(3205, 146.0f, 1));
    monsters->addObject(addmonster(3254, 122.0f, 1));
    monsters->addObject(addmonster(3202, 119.3f, 1));
    monsters->addObject(addmonster(3201, 133.3f, 1));
    monsters->addObject(addmonster(3202, 132.2f, 1));
    monsters->addObject(addmonster(3205, 149.1f, 1));
    monsters->addObject(addmonster(3201, 132.9f, 1));
    monsters->addObject(addmonster(3201, 138.3f, 1));
    setMonsterArray(monsters);
}
