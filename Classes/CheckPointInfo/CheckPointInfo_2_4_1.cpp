// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_4_1.h"

// Builds a fixed plan of 37 monster entries beside an empty boss list. create() allocates the
// object and calls init(), which runs the base init, sets two empty arrays and lets
// initCheckPointInfo() swap in the filled monster array. The result is autoreleased, so a caller
// that keeps it must retain it, and must handle null when the base init fails.
CheckPointInfo_241* CheckPointInfo_241::create()
{
    auto* plan = new CheckPointInfo_241();
    if (!plan->init()) {
        // The object has not been autoreleased yet, so a direct delete frees it exactly once.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_241::~CheckPointInfo_241()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_241::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Runs after both setters, because it replaces the empty monster array; the boss array stays
    // empty.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_241::initCheckPointInfo()
{
    // Filling a new local array means that a second call would replace the list instead of
    // doubling it.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21011, 0.2f, 1));
    monsters->addObject(addmonster(21004, 8.3f, 1));
    monsters->addObject(addmonster(21012, 11.3f, 1));
    monsters->addObject(addmonster(21004, 14.3f, 1));
    monsters->addObject(addmonster(21004, 24.0f, 1));
    monsters->addObject(addmonster(21013, 36.2f, 1));
    monsters->addObject(addmonster(21012, 49.3f, 1));
    monsters->addObject(addmonster(21004, 54.9f, 1));
    monsters->addObject(addmonster(21011, 61.7f, 1));
    monsters->addObject(addmonster(21004, 67.7f, 1));
    monsters->addObject(addmonster(21014, 76.7f, 1));
    monsters->addObject(addmonster(21004, 86.3f, 1));
    monsters->addObject(addmonster(21012, 87.4f, 1));
    monsters->addObject(addmonster(21013, 104.3f, 1));
    monsters->addObject(addmonster(21011, 109.7f, 1));
    monsters->addObject(addmonster(21004, 117.6f, 1));
    // List order is not numeric order: 93.0 follows 117.6 here, though by value it falls between
    // 87.4 and 104.3.
    monsters->addObject(addmonster(21004, 93.0f, 1));
    monsters->addObject(addmonster(21004, 130.0f, 1));
    monsters->addObject(addmonster(21012, 134.4f, 1));
    monsters->addObject(addmonster(21011, 148.7f, 1));
    monsters->addObject(addmonster(21013, 152.9f, 1));
    monsters->addObject(addmonster(21004, 160.6f, 1));
    monsters->addObject(addmonster(21014, 164.8f, 1));
    monsters->addObject(addmonster(21004, 165.9f, 1));
    monsters->addObject(addmonster(21012, 173.0f, 1));
    monsters->addObject(addmonster(21004, 175.6f, 1));
    monsters->addObject(addmonster(21004, 182.4f, 1));
    // Another step back, 179.0 after 182.4. The rest of the list climbs to 227.3.
    monsters->addObject(addmonster(21011, 179.0f, 1));
    monsters->addObject(addmonster(21013, 186.0f, 1));
    monsters->addObject(addmonster(21004, 187.8f, 1));
    monsters->addObject(addmonster(21004, 191.7f, 1));
    monsters->addObject(addmonster(21012, 193.0f, 1));
    monsters->addObject(addmonster(21011, 194.0f, 1));
    monsters->addObject(addmonster(21004, 203.8f, 1));
    monsters->addObject(addmonster(21013, 212.4f, 1));
    monsters->addObject(addmonster(21014, 221.1f, 1));
    monsters->addObject(addmonster(21004, 227.3f, 1));
    setMonsterArray(monsters);
}
