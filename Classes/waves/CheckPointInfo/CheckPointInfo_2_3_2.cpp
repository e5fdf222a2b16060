// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_3_2.h"

// Creates a stage plan holding 49 monster entries and an empty boss array. The work is chained:
// create() allocates and calls init(), init() depends on the base class succeeding, and
// initCheckPointInfo() then writes the fixed rows and installs them. Nine first arguments occur,
// and some rows share the same second argument. The object handed back belongs to the autorelease
// pool until someone retains it.
CheckPointInfo_232* CheckPointInfo_232::create()
{
    auto* plan = new CheckPointInfo_232();
    // init() is called here and not in the constructor because it reports failure by return value,
    // which a constructor cannot do.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_232::~CheckPointInfo_232()
{
    // This lets go of the plan's hold on the array; entries still held elsewhere stay alive under
    // reference counting.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_232::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to come after the setMonsterArray() call above; run the other way round, the empty array
    // would overwrite the filled one.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_232::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22011, 0.2f, 1));
    monsters->addObject(addmonster(22012, 3.4f, 1));
    monsters->addObject(addmonster(22020, 10.8f, 1));
    monsters->addObject(addmonster(22005, 22.8f, 1));
    monsters->addObject(addmonster(22019, 17.6f, 1));
    monsters->addObject(addmonster(22004, 24.0f, 1));
    monsters->addObject(addmonster(22014, 29.6f, 1));
    monsters->addObject(addmonster(22013, 32.6f, 1));
    monsters->addObject(addmonster(22005, 41.3f, 1));
    monsters->addObject(addmonster(22004, 43.4f, 1));
    monsters->addObject(addmonster(22012, 50.6f, 1));
    monsters->addObject(addmonster(22014, 51.3f, 1));
    monsters->addObject(addmonster(22005, 52.0f, 1));
    monsters->addObject(addmonster(22004, 56.6f, 1));
    monsters->addObject(addmonster(22014, 60.2f, 1));
    monsters->addObject(addmonster(22004, 66.3f, 1));
    // Placed after 66.3, yet its 51.7 belongs by value between the 51.3 and 52.0 rows above.
    monsters->addObject(addmonster(22015, 51.7f, 1));
    monsters->addObject(addmonster(22012, 68.8f, 1));
    // This row and the next both use 70.2 with different first arguments, so the second argument
    // cannot serve as a unique key.
    monsters->addObject(addmonster(22005, 70.2f, 1));
    monsters->addObject(addmonster(22011, 70.2f, 1));
    monsters->addObject(addmonster(22019, 78.6f, 1));
    monsters->addObject(addmonster(22013, 85.4f, 1));
    monsters->addObject(addmonster(22004, 88.9f, 1));
    monsters->addObject(addmonster(22014, 79.1f, 1));
    monsters->addObject(addmonster(22005, 94.0f, 1));
    monsters->addObject(addmonster(22015, 108.4f, 1));
    monsters->addObject(addmonster(22012, 100.1f, 1));
    monsters->addObject(addmonster(22014, 109.8f, 1));
    monsters->addObject(addmonster(22004, 110.2f, 1));
    monsters->addObject(addmonster(22005, 114.1f, 1));
    monsters->addObject(addmonster(22014, 116.9f, 1));
    monsters->addObject(addmonster(22011, 119.2f, 1));
    // Repeats the 110.2 of the 22004 row four places up; equal values need not be neighbours in
    // this list.
    monsters->addObject(addmonster(22020, 110.2f, 1));
    monsters->addObject(addmonster(22004, 120.3f, 1));
    monsters->addObject(addmonster(22012, 123.3f, 1));
    monsters->addObject(addmonster(22005, 133.0f, 1));
    monsters->addObject(addmonster(22015, 146.3f, 1));
    monsters->addObject(addmonster(22004, 149.5f, 1));
    monsters->addObject(addmonster(22014, 151.3f, 1));
    monsters->addObject(addmonster(22019, 155.1f, 1));
    monsters->addObject(addmonster(22013, 156.2f, 1));
    monsters->addObject(addmonster(22005, 163.6f, 1));
    monsters->addObject(addmonster(22012, 168.4f, 1));
    monsters->addObject(addmonster(22004, 172.3f, 1));
    monsters->addObject(addmonster(22014, 174.5f, 1));
    monsters->addObject(addmonster(22005, 186.5f, 1));
    // The last three rows run downwards: 200.4, 193.0, 189.2. Sorted, the plan would end 186.5,
    // 189.2, 193.0, 200.4, so the maximum is the third row from the end.
    monsters->addObject(addmonster(22015, 200.4f, 1));
    monsters->addObject(addmonster(22014, 193.0f, 1));
    monsters->addObject(addmonster(22004, 189.2f, 1));
    setMonsterArray(monsters);
}
