// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_5_3.h"

// Assembles a fixed plan of 53 monster entries, in which a block of 23020 and 23019 entries sits
// between two parts of an otherwise mostly rising list. The boss array exists but stays empty.
// create() either returns a fully built, autoreleased object or null, because init() builds the
// list before returning true. The arguments are all literals, so the plan does not depend on any
// earlier state.
CheckPointInfo_253* CheckPointInfo_253::create()
{
    auto* plan = new CheckPointInfo_253();
    if (!plan->init()) {
        // delete is used instead of release because the object is still owned by this function
        // alone.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_253::~CheckPointInfo_253()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_253::init()
{
    if (!GameWaveInfo::init()) return false;
    // This empty array is only a placeholder; initCheckPointInfo() sets a filled one before init()
    // returns.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_253::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23004, 0.2f, 1));
    monsters->addObject(addmonster(23005, 6.3f, 1));
    monsters->addObject(addmonster(23012, 8.6f, 1));
    monsters->addObject(addmonster(23004, 15.6f, 1));
    monsters->addObject(addmonster(23011, 19.7f, 1));
    monsters->addObject(addmonster(23004, 27.0f, 1));
    monsters->addObject(addmonster(23005, 33.4f, 1));
    // The block starts at 55.6, ahead of the 37.6 with which the main run continues. Its 23020
    // values are 55.6, 75.6, 95.6, 155.6 and 175.6, so the steps of 20 break off between 95.6 and
    // 155.6.
    monsters->addObject(addmonster(23020, 55.6f, 1));
    monsters->addObject(addmonster(23020, 75.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 155.6f, 1));
    monsters->addObject(addmonster(23020, 175.6f, 1));
    // Each 23019 entry shares its value with a 23020 entry: 55.6, 95.6 and 155.6. The 23020
    // entries at 75.6 and 175.6 have no such partner.
    monsters->addObject(addmonster(23019, 55.6f, 1));
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 155.6f, 1));
    // Picks up from the 33.4 that came before the block.
    monsters->addObject(addmonster(23013, 37.6f, 1));
    monsters->addObject(addmonster(23014, 42.2f, 1));
    monsters->addObject(addmonster(23004, 51.7f, 1));
    monsters->addObject(addmonster(23012, 61.2f, 1));
    monsters->addObject(addmonster(23005, 63.5f, 1));
    monsters->addObject(addmonster(23011, 69.0f, 1));
    monsters->addObject(addmonster(23004, 81.5f, 1));
    monsters->addObject(addmonster(23004, 88.3f, 1));
    // 83.7 follows 88.3 here, and 199.5 follows 201.3 near the end; apart from these two, the run
    // rises to 227.3.
    monsters->addObject(addmonster(23005, 83.7f, 1));
    monsters->addObject(addmonster(23013, 97.9f, 1));
    monsters->addObject(addmonster(23012, 104.4f, 1));
    monsters->addObject(addmonster(23011, 107.6f, 1));
    monsters->addObject(addmonster(23004, 110.1f, 1));
    monsters->addObject(addmonster(23005, 115.2f, 1));
    monsters->addObject(addmonster(23004, 118.5f, 1));
    monsters->addObject(addmonster(23005, 120.1f, 1));
    monsters->addObject(addmonster(23014, 123.0f, 1));
    monsters->addObject(addmonster(23013, 128.4f, 1));
    monsters->addObject(addmonster(23011, 135.0f, 1));
    monsters->addObject(addmonster(23004, 144.0f, 1));
    monsters->addObject(addmonster(23012, 145.2f, 1));
    monsters->addObject(addmonster(23004, 152.7f, 1));
    monsters->addObject(addmonster(23005, 157.5f, 1));
    monsters->addObject(addmonster(23004, 162.8f, 1));
    monsters->addObject(addmonster(23012, 173.8f, 1));
    monsters->addObject(addmonster(23011, 179.3f, 1));
    monsters->addObject(addmonster(23005, 185.4f, 1));
    monsters->addObject(addmonster(23014, 190.5f, 1));
    monsters->addObject(addmonster(23013, 192.9f, 1));
    monsters->addObject(addmonster(23004, 197.0f, 1));
    monsters->addObject(addmonster(23005, 201.3f, 1));
    monsters->addObject(addmonster(23004, 199.5f, 1));
    monsters->addObject(addmonster(23004, 205.2f, 1));
    monsters->addObject(addmonster(23012, 210.7f, 1));
    monsters->addObject(addmonster(23005, 211.9f, 1));
    monsters->addObject(addmonster(23004, 219.5f, 1));
    monsters->addObject(addmonster(23011, 222.0f, 1));
    monsters->addObject(addmonster(23013, 227.3f, 1));
    setMonsterArray(monsters);
}
