// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_7_3.h"

// Prepares a monster plan of 53 entries that mixes a mostly rising sequence with a block grouped
// by id. The factory returns either a fully filled, autoreleased plan or nullptr, so callers never
// see one that is half built. Filling happens inside init(), after the base class is ready and
// both arrays exist. Only the monster list receives entries; the boss list remains the empty array
// set in init().
CheckPointInfo_273* CheckPointInfo_273::create()
{
    auto* plan = new CheckPointInfo_273();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Hands the reference from new to the autorelease pool; the caller receives a pointer it does
    // not own.
    plan->autorelease();
    return plan;
}

// Runs for a plan deleted inside create() as well as for one released in normal use.
CheckPointInfo_273::~CheckPointInfo_273()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_273::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must stay after the two setters above, since it replaces the monster array they put in
    // place.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_273::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23011, 0.2f, 1));
    monsters->addObject(addmonster(23005, 1.6f, 1));
    monsters->addObject(addmonster(23005, 8.3f, 1));
    monsters->addObject(addmonster(23012, 11.3f, 1));
    monsters->addObject(addmonster(23004, 14.3f, 1));
    monsters->addObject(addmonster(23004, 19.5f, 1));
    monsters->addObject(addmonster(23004, 24.0f, 1));
    // From here eight entries are grouped by id: 23020 at 32.6, 65.6, 95.6, 115.6 and 175.6, then
    // 23019 at 55.6, 95.6 and 155.6. The general sequence resumes at 36.2, so code reading this
    // list in order meets 175.6 long before that.
    monsters->addObject(addmonster(23020, 32.6f, 1));
    monsters->addObject(addmonster(23020, 65.6f, 1));
    monsters->addObject(addmonster(23020, 95.6f, 1));
    monsters->addObject(addmonster(23020, 115.6f, 1));
    monsters->addObject(addmonster(23020, 175.6f, 1));
    monsters->addObject(addmonster(23019, 55.6f, 1));
    monsters->addObject(addmonster(23019, 95.6f, 1));
    monsters->addObject(addmonster(23019, 155.6f, 1));
    monsters->addObject(addmonster(23013, 36.2f, 1));
    monsters->addObject(addmonster(23005, 44.6f, 1));
    monsters->addObject(addmonster(23011, 46.3f, 1));
    monsters->addObject(addmonster(23012, 49.3f, 1));
    monsters->addObject(addmonster(23004, 54.9f, 1));
    monsters->addObject(addmonster(23011, 61.7f, 1));
    // Another step back, 48.0 after 61.7; 67.7 and 186.0 below do the same.
    monsters->addObject(addmonster(23005, 48.0f, 1));
    monsters->addObject(addmonster(23004, 73.0f, 1));
    monsters->addObject(addmonster(23014, 76.7f, 1));
    monsters->addObject(addmonster(23004, 86.3f, 1));
    monsters->addObject(addmonster(23004, 87.4f, 1));
    monsters->addObject(addmonster(23004, 67.7f, 1));
    monsters->addObject(addmonster(23013, 93.0f, 1));
    monsters->addObject(addmonster(23012, 100.6f, 1));
    monsters->addObject(addmonster(23013, 104.3f, 1));
    monsters->addObject(addmonster(23005, 109.7f, 1));
    monsters->addObject(addmonster(23004, 111.9f, 1));
    monsters->addObject(addmonster(23005, 114.0f, 1));
    monsters->addObject(addmonster(23004, 117.6f, 1));
    monsters->addObject(addmonster(23004, 130.0f, 1));
    monsters->addObject(addmonster(23012, 134.4f, 1));
    monsters->addObject(addmonster(23005, 135.5f, 1));
    monsters->addObject(addmonster(23015, 139.0f, 1));
    monsters->addObject(addmonster(23011, 148.7f, 1));
    monsters->addObject(addmonster(23013, 152.9f, 1));
    monsters->addObject(addmonster(23004, 160.6f, 1));
    monsters->addObject(addmonster(23014, 164.8f, 1));
    monsters->addObject(addmonster(23012, 173.0f, 1));
    monsters->addObject(addmonster(23005, 176.0f, 1));
    monsters->addObject(addmonster(23005, 187.8f, 1));
    monsters->addObject(addmonster(23013, 186.0f, 1));
    monsters->addObject(addmonster(23005, 191.7f, 1));
    monsters->addObject(addmonster(23011, 194.0f, 1));
    monsters->addObject(addmonster(23004, 203.8f, 1));
    monsters->addObject(addmonster(23012, 212.4f, 1));
    monsters->addObject(addmonster(23005, 217.3f, 1));
    monsters->addObject(addmonster(23014, 221.1f, 1));
    monsters->addObject(addmonster(23004, 225.0f, 1));
    // Stores the list only once it is complete, so the member never holds a partly filled one.
    setMonsterArray(monsters);
}
