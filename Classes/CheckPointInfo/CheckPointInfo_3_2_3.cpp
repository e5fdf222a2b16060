// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_2_3.h"

// Sets up a stage plan holding 53 monster entries and no boss entries. create() returns the plan
// only after init() has prepared the base, both arrays and the monster list, and otherwise frees
// it and returns nullptr. The entries are mostly in rising order of their second argument, but one
// group of four is placed by id, so position in the list and value are separate things.
CheckPointInfo_323* CheckPointInfo_323::create()
{
    auto* plan = new CheckPointInfo_323();
    // Tests the result before autorelease, so a failed plan can still be deleted directly.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Empties both members on destruction; nothing else in this class removes the lists.
CheckPointInfo_323::~CheckPointInfo_323()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Success means that both arrays were assigned and the monster list filled, with the boss array
// left empty.
bool CheckPointInfo_323::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_323::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3305, 0.2f, 1));
    monsters->addObject(addmonster(3302, 10.8f, 1));
    monsters->addObject(addmonster(3301, 12.5f, 1));
    monsters->addObject(addmonster(3305, 17.0f, 1));
    monsters->addObject(addmonster(3301, 26.3f, 1));
    monsters->addObject(addmonster(3302, 38.6f, 1));
    monsters->addObject(addmonster(3305, 40.2f, 1));
    monsters->addObject(addmonster(3307, 42.9f, 1));
    // Starts a group of four placed by id: 3353 at 28.3 and 191.3, then 3354 at 57.3 and 120.3.
    // The ordinary run, which stopped at 42.9, goes on at 48.7 after them. A loop that stops at
    // the first value above, say, 60 would end at 191.3 and miss both 57.3 and 48.7.
    monsters->addObject(addmonster(3353, 28.3f, 1));
    monsters->addObject(addmonster(3353, 191.3f, 1));
    monsters->addObject(addmonster(3354, 57.3f, 1));
    monsters->addObject(addmonster(3354, 120.3f, 1));
    monsters->addObject(addmonster(3304, 48.7f, 1));
    monsters->addObject(addmonster(3301, 52.1f, 1));
    monsters->addObject(addmonster(3302, 62.2f, 1));
    monsters->addObject(addmonster(3305, 67.0f, 1));
    monsters->addObject(addmonster(3301, 72.9f, 1));
    monsters->addObject(addmonster(3305, 74.7f, 1));
    monsters->addObject(addmonster(3302, 76.7f, 1));
    monsters->addObject(addmonster(3307, 82.6f, 1));
    monsters->addObject(addmonster(3305, 89.1f, 1));
    // A smaller step back, 87.6 after 89.1; 136.4 after 137.6 is another.
    monsters->addObject(addmonster(3301, 87.6f, 1));
    monsters->addObject(addmonster(3302, 90.6f, 1));
    monsters->addObject(addmonster(3301, 92.0f, 1));
    monsters->addObject(addmonster(3305, 99.9f, 1));
    monsters->addObject(addmonster(3304, 105.3f, 1));
    monsters->addObject(addmonster(3307, 106.4f, 1));
    monsters->addObject(addmonster(3301, 107.8f, 1));
    monsters->addObject(addmonster(3302, 113.7f, 1));
    monsters->addObject(addmonster(3305, 117.6f, 1));
    monsters->addObject(addmonster(3301, 121.8f, 1));
    monsters->addObject(addmonster(3305, 128.7f, 1));
    monsters->addObject(addmonster(3301, 137.6f, 1));
    monsters->addObject(addmonster(3302, 136.4f, 1));
    monsters->addObject(addmonster(3305, 141.3f, 1));
    monsters->addObject(addmonster(3307, 146.1f, 1));
    monsters->addObject(addmonster(3304, 148.1f, 1));
    monsters->addObject(addmonster(3302, 150.1f, 1));
    monsters->addObject(addmonster(3301, 155.6f, 1));
    monsters->addObject(addmonster(3305, 162.4f, 1));
    monsters->addObject(addmonster(3302, 169.5f, 1));
    monsters->addObject(addmonster(3301, 171.7f, 1));
    monsters->addObject(addmonster(3305, 180.0f, 1));
    monsters->addObject(addmonster(3307, 181.1f, 1));
    monsters->addObject(addmonster(3301, 184.5f, 1));
    monsters->addObject(addmonster(3302, 195.1f, 1));
    monsters->addObject(addmonster(3305, 196.8f, 1));
    monsters->addObject(addmonster(3301, 199.4f, 1));
    monsters->addObject(addmonster(3304, 202.6f, 1));
    monsters->addObject(addmonster(3305, 205.2f, 1));
    monsters->addObject(addmonster(3302, 211.8f, 1));
    monsters->addObject(addmonster(3301, 216.2f, 1));
    monsters->addObject(addmonster(3307, 224.4f, 1));
    // Makes the local list the plan's monster list, in place of the empty array that init()
    // stored.
    setMonsterArray(monsters);
}
