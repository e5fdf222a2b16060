// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_5_1.h"

// Provides a stage plan of 40 monster entries over a range from 0.2 to 160.3, with an empty boss
// list. create() is the way to obtain a ready plan: it runs init(), which needs the base class to
// succeed before it installs the arrays and has initCheckPointInfo() fill the monster list. Of the
// seven first arguments, 21004 accounts for 16 rows. Ownership of the returned object rests with
// the autorelease pool.
CheckPointInfo_251* CheckPointInfo_251::create()
{
    auto* plan = new CheckPointInfo_251();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_251::~CheckPointInfo_251()
{
    // Runs for plans released in normal use and for those deleted in create() after a failed
    // init().
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_251::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_251::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(21005, 0.2f, 1));
    monsters->addObject(addmonster(21004, 17.6f, 1));
    // Its 11.9 puts it second by value, before the 17.6 row listed above it.
    monsters->addObject(addmonster(21012, 11.9f, 1));
    monsters->addObject(addmonster(21015, 25.2f, 1));
    monsters->addObject(addmonster(21004, 27.6f, 1));
    monsters->addObject(addmonster(21013, 29.7f, 1));
    monsters->addObject(addmonster(21004, 38.4f, 1));
    monsters->addObject(addmonster(21012, 38.9f, 1));
    monsters->addObject(addmonster(21014, 46.8f, 1));
    monsters->addObject(addmonster(21004, 51.5f, 1));
    monsters->addObject(addmonster(21011, 52.2f, 1));
    monsters->addObject(addmonster(21015, 64.5f, 1));
    monsters->addObject(addmonster(21005, 65.1f, 1));
    monsters->addObject(addmonster(21004, 69.9f, 1));
    monsters->addObject(addmonster(21004, 80.5f, 1));
    monsters->addObject(addmonster(21013, 74.7f, 1));
    monsters->addObject(addmonster(21004, 84.4f, 1));
    monsters->addObject(addmonster(21004, 89.0f, 1));
    monsters->addObject(addmonster(21005, 90.5f, 1));
    monsters->addObject(addmonster(21013, 92.4f, 1));
    // Set back from 92.4 to 88.1, which by value is just below the 89.0 row three places up.
    monsters->addObject(addmonster(21012, 88.1f, 1));
    // Start of the tightest stretch: six rows in sequence from 95.1 to 100.9, less than 6 from
    // first to last.
    monsters->addObject(addmonster(21015, 95.1f, 1));
    monsters->addObject(addmonster(21004, 97.1f, 1));
    monsters->addObject(addmonster(21014, 98.4f, 1));
    monsters->addObject(addmonster(21004, 99.3f, 1));
    monsters->addObject(addmonster(21012, 100.4f, 1));
    monsters->addObject(addmonster(21013, 100.9f, 1));
    monsters->addObject(addmonster(21004, 107.5f, 1));
    monsters->addObject(addmonster(21004, 107.9f, 1));
    monsters->addObject(addmonster(21005, 111.1f, 1));
    monsters->addObject(addmonster(21015, 115.2f, 1));
    monsters->addObject(addmonster(21004, 120.6f, 1));
    monsters->addObject(addmonster(21013, 126.0f, 1));
    monsters->addObject(addmonster(21012, 127.7f, 1));
    monsters->addObject(addmonster(21011, 130.1f, 1));
    // From here rows alternate between higher and lower values: 144.4, 135.7, 155.0, 145.1, 160.3.
    // In ascending order they are 135.7, 144.4, 145.1, 155.0, 160.3.
    monsters->addObject(addmonster(21014, 144.4f, 1));
    monsters->addObject(addmonster(21004, 135.7f, 1));
    monsters->addObject(addmonster(21013, 155.0f, 1));
    monsters->addObject(addmonster(21004, 145.1f, 1));
    monsters->addObject(addmonster(21004, 160.3f, 1));
    setMonsterArray(monsters);
}
