// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_8_3.h"

// Provides a wave plan made of 58 monster entries and one boss entry, all fixed in the code.
// create() is the way in: it runs init(), which prepares two empty lists and calls
// initCheckPointInfo() to put the full ones in their place. A failed init() ends with the object
// deleted and nullptr returned. A successful one ends with the plan in the autorelease pool, so
// its lifetime past the next drain depends on the caller retaining it.
CheckPointInfo_183* CheckPointInfo_183::create()
{
    auto* plan = new CheckPointInfo_183();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Runs both for a finished plan and for one that create() deletes after a failed init(), so it
// can't count on the lists having been filled.
CheckPointInfo_183::~CheckPointInfo_183()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_183::init()
{
    // Returns before touching the lists, so a false result from the base means that
    // initCheckPointInfo() is not run either.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Takes no input and reports no result, which is why init() returns true straight after calling
// it; the outcome is only visible in the two lists it installs.
void CheckPointInfo_183::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13202, 0.2f, 1));
    monsters->addObject(addmonster(13207, 3.0f, 1));
    monsters->addObject(addmonster(13203, 5.5f, 1));
    monsters->addObject(addmonster(13206, 10.0f, 1));
    monsters->addObject(addmonster(13207, 16.0f, 1));
    monsters->addObject(addmonster(13254, 17.0f, 1));
    monsters->addObject(addmonster(13204, 20.0f, 1));
    monsters->addObject(addmonster(13203, 24.0f, 1));
    monsters->addObject(addmonster(13202, 27.0f, 1));
    monsters->addObject(addmonster(13205, 30.0f, 1));
    monsters->addObject(addmonster(13202, 34.0f, 1));
    monsters->addObject(addmonster(13205, 40.0f, 1));
    monsters->addObject(addmonster(13201, 46.0f, 1));
    monsters->addObject(addmonster(13207, 48.0f, 1));
    monsters->addObject(addmonster(13207, 52.0f, 1));
    monsters->addObject(addmonster(13207, 54.0f, 1));
    monsters->addObject(addmonster(13201, 60.0f, 1));
    monsters->addObject(addmonster(13206, 62.0f, 1));
    monsters->addObject(addmonster(13204, 66.0f, 1));
    monsters->addObject(addmonster(13254, 66.5f, 1));
    monsters->addObject(addmonster(13205, 78.0f, 1));
    monsters->addObject(addmonster(13201, 84.0f, 1));
    monsters->addObject(addmonster(13202, 88.0f, 1));
    // Steps back to 70.0 after 88.0, then the next entry resumes at 92.0. Reading the last value
    // so far as the highest would go wrong at such points.
    monsters->addObject(addmonster(13206, 70.0f, 1));
    monsters->addObject(addmonster(13203, 92.0f, 1));
    monsters->addObject(addmonster(13206, 96.0f, 1));
    monsters->addObject(addmonster(13207, 98.0f, 1));
    monsters->addObject(addmonster(13207, 102.0f, 1));
    monsters->addObject(addmonster(13207, 104.0f, 1));
    monsters->addObject(addmonster(13254, 106.0f, 1));
    monsters->addObject(addmonster(13201, 110.0f, 1));
    monsters->addObject(addmonster(13205, 116.0f, 1));
    monsters->addObject(addmonster(13202, 120.0f, 1));
    monsters->addObject(addmonster(13204, 121.0f, 1));
    monsters->addObject(addmonster(13206, 122.0f, 1));
    monsters->addObject(addmonster(13201, 122.0f, 1));
    monsters->addObject(addmonster(13203, 126.0f, 1));
    monsters->addObject(addmonster(13204, 132.0f, 1));
    monsters->addObject(addmonster(13207, 135.0f, 1));
    monsters->addObject(addmonster(13254, 138.0f, 1));
    monsters->addObject(addmonster(13206, 140.0f, 1));
    monsters->addObject(addmonster(13202, 143.0f, 1));
    monsters->addObject(addmonster(13205, 148.0f, 1));
    monsters->addObject(addmonster(13207, 150.0f, 1));
    monsters->addObject(addmonster(13202, 152.0f, 1));
    monsters->addObject(addmonster(13203, 156.0f, 1));
    monsters->addObject(addmonster(13207, 158.0f, 1));
    monsters->addObject(addmonster(13206, 162.0f, 1));
    monsters->addObject(addmonster(13203, 168.0f, 1));
    monsters->addObject(addmonster(13202, 172.0f, 1));
    monsters->addObject(addmonster(13254, 176.0f, 1));
    monsters->addObject(addmonster(13206, 182.0f, 1));
    monsters->addObject(addmonster(13201, 185.0f, 1));
    // Carries 176.0, the same value as the 13254 entry three lines up, but stands after 185.0, so
    // equal values are not always next to each other.
    monsters->addObject(addmonster(13207, 176.0f, 1));
    monsters->addObject(addmonster(13201, 188.0f, 1));
    monsters->addObject(addmonster(13204, 190.0f, 1));
    monsters->addObject(addmonster(13206, 196.0f, 1));
    monsters->addObject(addmonster(13202, 202.0f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // This one entry makes up the whole boss list, which is kept apart from the 58 monsters.
    bosses->addObject(addmonster(9923, 2.0f, 1));
    setBossArray(bosses);
}
