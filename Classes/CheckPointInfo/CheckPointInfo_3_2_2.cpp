// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_2_2.h"

// Makes a stage plan of 56 monster entries whose second arguments rise strictly from 0.2 to 224.4.
// The factory function wraps allocation, init() and autorelease, so a caller has one call to make
// and one nullptr result to check. Inside init() the base comes first, then two empty arrays, then
// the fill, which replaces the monster array and leaves the boss array empty. The destructor
// clears both members again.
CheckPointInfo_322* CheckPointInfo_322::create()
{
    auto* plan = new CheckPointInfo_322();
    if (!plan->init()) {
        // Ends the failed plan's life at once; it must not also be given to the pool, which would
        // release it a second time.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_322::~CheckPointInfo_322()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Gives the plan its contents in a fixed order: base state, empty lists, then entries. Moving the
// fill ahead of the setters would leave the plan with no monsters.
bool CheckPointInfo_322::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the entries in a local array and stores it at the end. No two entries here share a
// second argument, and none steps back, so the last one also holds the highest value.
void CheckPointInfo_322::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3201, 0.2f, 1));
    monsters->addObject(addmonster(3219, 2.6f, 1));
    monsters->addObject(addmonster(3202, 3.8f, 1));
    monsters->addObject(addmonster(3205, 6.0f, 1));
    monsters->addObject(addmonster(3201, 8.6f, 1));
    monsters->addObject(addmonster(3207, 10.8f, 1));
    monsters->addObject(addmonster(3204, 14.1f, 1));
    monsters->addObject(addmonster(3202, 17.0f, 1));
    monsters->addObject(addmonster(3201, 21.1f, 1));
    monsters->addObject(addmonster(3205, 30.2f, 1));
    // First of four 3254 entries, at 32.7, 111.5, 159.0 and 217.9. They are spread through the
    // rising sequence instead of being grouped together.
    monsters->addObject(addmonster(3254, 32.7f, 1));
    monsters->addObject(addmonster(3219, 43.1f, 1));
    monsters->addObject(addmonster(3202, 46.1f, 1));
    monsters->addObject(addmonster(3207, 53.2f, 1));
    monsters->addObject(addmonster(3201, 59.5f, 1));
    monsters->addObject(addmonster(3205, 64.6f, 1));
    monsters->addObject(addmonster(3205, 72.2f, 1));
    monsters->addObject(addmonster(3202, 73.4f, 1));
    monsters->addObject(addmonster(3201, 77.4f, 1));
    monsters->addObject(addmonster(3201, 79.2f, 1));
    monsters->addObject(addmonster(3204, 89.9f, 1));
    monsters->addObject(addmonster(3205, 94.0f, 1));
    monsters->addObject(addmonster(3202, 95.0f, 1));
    monsters->addObject(addmonster(3219, 95.7f, 1));
    monsters->addObject(addmonster(3205, 100.0f, 1));
    monsters->addObject(addmonster(3201, 103.8f, 1));
    monsters->addObject(addmonster(3205, 108.6f, 1));
    monsters->addObject(addmonster(3254, 111.5f, 1));
    monsters->addObject(addmonster(3202, 115.6f, 1));
    monsters->addObject(addmonster(3207, 121.6f, 1));
    monsters->addObject(addmonster(3201, 123.1f, 1));
    monsters->addObject(addmonster(3205, 128.4f, 1));
    monsters->addObject(addmonster(3204, 129.5f, 1));
    monsters->addObject(addmonster(3219, 132.5f, 1));
    monsters->addObject(addmonster(3207, 139.9f, 1));
    monsters->addObject(addmonster(3201, 142.5f, 1));
    monsters->addObject(addmonster(3202, 147.2f, 1));
    monsters->addObject(addmonster(3205, 151.5f, 1));
    monsters->addObject(addmonster(3201, 153.7f, 1));
    monsters->addObject(addmonster(3202, 157.2f, 1));
    monsters->addObject(addmonster(3254, 159.0f, 1));
    monsters->addObject(addmonster(3202, 162.0f, 1));
    monsters->addObject(addmonster(3205, 166.5f, 1));
    monsters->addObject(addmonster(3202, 171.2f, 1));
    monsters->addObject(addmonster(3201, 172.7f, 1));
    monsters->addObject(addmonster(3219, 173.8f, 1));
    monsters->addObject(addmonster(3204, 181.8f, 1));
    monsters->addObject(addmonster(3201, 185.0f, 1));
    monsters->addObject(addmonster(3205, 190.5f, 1));
    monsters->addObject(addmonster(3202, 192.1f, 1));
    // Follows the widest gap in the list, 11.2, from 192.1 to 203.3.
    monsters->addObject(addmonster(3201, 203.3f, 1));
    monsters->addObject(addmonster(3205, 206.6f, 1));
    monsters->addObject(addmonster(3201, 209.1f, 1));
    monsters->addObject(addmonster(3202, 214.7f, 1));
    monsters->addObject(addmonster(3254, 217.9f, 1));
    monsters->addObject(addmonster(3205, 224.4f, 1));
    setMonsterArray(monsters);
}
