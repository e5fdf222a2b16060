// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_5_2.h"

// Lays out a fixed plan of 63 monster entries, the longest list here, with no boss entries. Its
// list is made of parts: a short opening run, a block for 22020 and 22019, then the main run,
// which starts again from a low value. create() drives init(), which calls initCheckPointInfo()
// once the base init has succeeded and both arrays exist. The caller receives an autoreleased
// object, or null if the base init failed.
CheckPointInfo_252* CheckPointInfo_252::create()
{
    auto* plan = new CheckPointInfo_252();
    if (!plan->init()) {
        // The failed object never reached the pool, so this is its only release.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_252::~CheckPointInfo_252()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_252::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must stay after the setters above: if the empty monster array were set later, it would
    // replace the 63 entries.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_252::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22004, 0.2f, 1));
    monsters->addObject(addmonster(22012, 1.0f, 1));
    monsters->addObject(addmonster(22004, 5.0f, 1));
    monsters->addObject(addmonster(22005, 7.3f, 1));
    monsters->addObject(addmonster(22015, 10.7f, 1));
    // The opening run stops at 10.7 and a separate block begins. The 22020 values are mostly 20
    // apart: 35.6, 55.6, 75.6, then 96.6, 115.6 and 135.6, and last 175.6 after a gap of 40.
    monsters->addObject(addmonster(22020, 35.6f, 1));
    monsters->addObject(addmonster(22020, 55.6f, 1));
    monsters->addObject(addmonster(22020, 75.6f, 1));
    monsters->addObject(addmonster(22020, 96.6f, 1));
    monsters->addObject(addmonster(22020, 115.6f, 1));
    monsters->addObject(addmonster(22020, 135.6f, 1));
    monsters->addObject(addmonster(22020, 175.6f, 1));
    // Both 22019 entries reuse a 22020 value, 96.6 and 175.6, so a change to one of those numbers
    // needs the matching line changed too if the pair is to stay together.
    monsters->addObject(addmonster(22019, 96.6f, 1));
    monsters->addObject(addmonster(22019, 175.6f, 1));
    // The main run resumes at 15.4, right after 175.6. By value, the block above is interleaved
    // with the entries that follow.
    monsters->addObject(addmonster(22013, 15.4f, 1));
    monsters->addObject(addmonster(22004, 17.7f, 1));
    monsters->addObject(addmonster(22014, 19.3f, 1));
    monsters->addObject(addmonster(22004, 21.3f, 1));
    monsters->addObject(addmonster(22004, 24.6f, 1));
    monsters->addObject(addmonster(22005, 28.6f, 1));
    monsters->addObject(addmonster(22012, 32.5f, 1));
    monsters->addObject(addmonster(22013, 37.1f, 1));
    monsters->addObject(addmonster(22004, 42.4f, 1));
    monsters->addObject(addmonster(22015, 44.5f, 1));
    monsters->addObject(addmonster(22004, 48.3f, 1));
    monsters->addObject(addmonster(22011, 51.0f, 1));
    monsters->addObject(addmonster(22005, 56.6f, 1));
    monsters->addObject(addmonster(22014, 59.3f, 1));
    monsters->addObject(addmonster(22012, 62.7f, 1));
    monsters->addObject(addmonster(22004, 64.8f, 1));
    monsters->addObject(addmonster(22013, 67.1f, 1));
    monsters->addObject(addmonster(22004, 72.3f, 1));
    monsters->addObject(addmonster(22004, 81.7f, 1));
    monsters->addObject(addmonster(22014, 82.7f, 1));
    monsters->addObject(addmonster(22004, 87.6f, 1));
    monsters->addObject(addmonster(22012, 92.9f, 1));
    monsters->addObject(addmonster(22005, 99.3f, 1));
    monsters->addObject(addmonster(22013, 104.3f, 1));
    monsters->addObject(addmonster(22004, 105.9f, 1));
    monsters->addObject(addmonster(22004, 107.5f, 1));
    // The main run jumps from 107.5 to 125.7; the one entry between them is the 22020 at 115.6 in
    // the block above.
    monsters->addObject(addmonster(22015, 125.7f, 1));
    monsters->addObject(addmonster(22004, 129.3f, 1));
    // 22012 and 22005 share 131.0, the only tie inside the main run.
    monsters->addObject(addmonster(22012, 131.0f, 1));
    monsters->addObject(addmonster(22005, 131.0f, 1));
    monsters->addObject(addmonster(22013, 132.3f, 1));
    monsters->addObject(addmonster(22014, 133.7f, 1));
    monsters->addObject(addmonster(22004, 140.0f, 1));
    monsters->addObject(addmonster(22004, 146.4f, 1));
    monsters->addObject(addmonster(22004, 149.3f, 1));
    monsters->addObject(addmonster(22005, 156.0f, 1));
    monsters->addObject(addmonster(22012, 162.6f, 1));
    monsters->addObject(addmonster(22013, 173.5f, 1));
    monsters->addObject(addmonster(22004, 166.7f, 1));
    monsters->addObject(addmonster(22014, 176.8f, 1));
    monsters->addObject(addmonster(22004, 180.9f, 1));
    monsters->addObject(addmonster(22004, 184.0f, 1));
    monsters->addObject(addmonster(22012, 188.1f, 1));
    monsters->addObject(addmonster(22013, 189.0f, 1));
    monsters->addObject(addmonster(22015, 178.2f, 1));
    monsters->addObject(addmonster(22005, 198.8f, 1));
    monsters->addObject(addmonster(22004, 202.5f, 1));
    monsters->addObject(addmonster(22014, 204.3f, 1));
    // The last entry is not the largest: 199.9 closes the list, but the maximum is 204.3 on the
    // line before. Finding the end of the plan takes a scan of the values, not a look at the last
    // element.
    monsters->addObject(addmonster(22004, 199.9f, 1));
    setMonsterArray(monsters);
}
