// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_7_1.h"

// Assembles a wave plan of 57 monster entries, nearly sorted by their second argument, and leaves
// its boss array empty. create() is the entry point and pairs construction with init(), so callers
// do not meet a half-built plan. The entries are collected in a local array and installed in one
// step at the end, replacing the empty array that init() had put there.
CheckPointInfo_371* CheckPointInfo_371::create()
{
    auto* plan = new CheckPointInfo_371();
    // The constructor alone does not fill the plan. An object made with new and not passed through
    // init() would lack both the base set-up and the monster list.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_371::~CheckPointInfo_371()
{
    m_MonsterArray.reset();
    // Goes through the setter, while the monster array is cleared on the member itself. Either way
    // this plan lets go of its array before the base destructor runs.
    setBossArray(nullptr);
}

bool CheckPointInfo_371::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_371::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31305, 0.2f, 1));
    monsters->addObject(addmonster(31306, 1.5f, 1));
    monsters->addObject(addmonster(31303, 6.8f, 1));
    monsters->addObject(addmonster(31302, 7.8f, 1));
    monsters->addObject(addmonster(31354, 10.1f, 1));
    monsters->addObject(addmonster(31301, 12.1f, 1));
    monsters->addObject(addmonster(31307, 18.1f, 1));
    monsters->addObject(addmonster(31304, 21.3f, 1));
    monsters->addObject(addmonster(31301, 23.3f, 1));
    monsters->addObject(addmonster(31305, 28.2f, 1));
    monsters->addObject(addmonster(31302, 34.6f, 1));
    monsters->addObject(addmonster(31306, 38.1f, 1));
    monsters->addObject(addmonster(31301, 42.7f, 1));
    monsters->addObject(addmonster(31305, 46.1f, 1));
    monsters->addObject(addmonster(31307, 47.4f, 1));
    monsters->addObject(addmonster(31303, 50.8f, 1));
    monsters->addObject(addmonster(31304, 51.9f, 1));
    monsters->addObject(addmonster(31301, 58.9f, 1));
    monsters->addObject(addmonster(31305, 60.1f, 1));
    monsters->addObject(addmonster(31307, 69.1f, 1));
    monsters->addObject(addmonster(31306, 74.2f, 1));
    // Out of sequence: 66.3 follows 74.2, but by value it falls between 60.1 and 69.1.
    monsters->addObject(addmonster(31302, 66.3f, 1));
    monsters->addObject(addmonster(31305, 78.6f, 1));
    monsters->addObject(addmonster(31301, 80.1f, 1));
    monsters->addObject(addmonster(31303, 83.5f, 1));
    monsters->addObject(addmonster(31304, 87.0f, 1));
    monsters->addObject(addmonster(31302, 88.4f, 1));
    monsters->addObject(addmonster(31307, 93.3f, 1));
    monsters->addObject(addmonster(31354, 96.1f, 1));
    monsters->addObject(addmonster(31306, 96.5f, 1));
    monsters->addObject(addmonster(31305, 98.3f, 1));
    monsters->addObject(addmonster(31301, 103.1f, 1));
    monsters->addObject(addmonster(31305, 105.9f, 1));
    monsters->addObject(addmonster(31301, 109.8f, 1));
    monsters->addObject(addmonster(31304, 112.9f, 1));
    monsters->addObject(addmonster(31306, 114.1f, 1));
    monsters->addObject(addmonster(31307, 116.6f, 1));
    monsters->addObject(addmonster(31303, 122.0f, 1));
    monsters->addObject(addmonster(31302, 125.1f, 1));
    monsters->addObject(addmonster(31305, 127.2f, 1));
    monsters->addObject(addmonster(31301, 131.3f, 1));
    monsters->addObject(addmonster(31306, 134.3f, 1));
    monsters->addObject(addmonster(31305, 135.7f, 1));
    monsters->addObject(addmonster(31301, 141.1f, 1));
    monsters->addObject(addmonster(31307, 144.0f, 1));
    monsters->addObject(addmonster(31304, 145.4f, 1));
    // Jumps from 145.4 to 169.0. The gap is smaller once the list is ordered by value, because the
    // 161.0 entry three places further down falls inside it, leaving 15.6 as the widest gap.
    monsters->addObject(addmonster(31303, 169.0f, 1));
    monsters->addObject(addmonster(31305, 171.4f, 1));
    monsters->addObject(addmonster(31301, 173.3f, 1));
    // The second entry out of sequence, and like the first it has id 31302. By value it comes
    // before the 169.0 entry that starts this group.
    monsters->addObject(addmonster(31302, 161.0f, 1));
    monsters->addObject(addmonster(31306, 179.1f, 1));
    // Last of three 31354 entries, after those at 10.1 and 96.1.
    monsters->addObject(addmonster(31354, 187.1f, 1));
    monsters->addObject(addmonster(31307, 199.1f, 1));
    monsters->addObject(addmonster(31302, 205.0f, 1));
    monsters->addObject(addmonster(31304, 206.2f, 1));
    monsters->addObject(addmonster(31305, 209.7f, 1));
    monsters->addObject(addmonster(31301, 220.4f, 1));
    setMonsterArray(monsters);
}
