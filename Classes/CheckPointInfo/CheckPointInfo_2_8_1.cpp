// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_2_8_1.h"

// Defines a stage plan with both a monster list of 42 entries and a boss list of one. create()
// drives the whole setup through init(), which creates empty arrays and then lets
// initCheckPointInfo() replace both with filled ones. A failed base init() stops this before any
// list is made, and the caller gets nullptr.
CheckPointInfo_281* CheckPointInfo_281::create()
{
    auto* plan = new CheckPointInfo_281();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both lists, including the boss list with its single entry.
CheckPointInfo_281::~CheckPointInfo_281()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Returns true once the base init() has passed; the number of entries added does not affect the
// result.
bool CheckPointInfo_281::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_281::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    // Five-digit and four-digit ids are mixed in one list, so an id's length says nothing about
    // which list it belongs to.
    monsters->addObject(addmonster(21017, 0.2f, 1));
    monsters->addObject(addmonster(2115, 7.8f, 1));
    monsters->addObject(addmonster(2104, 8.9f, 1));
    monsters->addObject(addmonster(21016, 11.8f, 1));
    monsters->addObject(addmonster(2108, 14.0f, 1));
    monsters->addObject(addmonster(2104, 16.5f, 1));
    monsters->addObject(addmonster(21018, 20.9f, 1));
    monsters->addObject(addmonster(21016, 33.8f, 1));
    monsters->addObject(addmonster(2104, 34.8f, 1));
    monsters->addObject(addmonster(2108, 36.6f, 1));
    monsters->addObject(addmonster(21017, 39.3f, 1));
    monsters->addObject(addmonster(2104, 45.8f, 1));
    monsters->addObject(addmonster(2115, 48.3f, 1));
    monsters->addObject(addmonster(21016, 52.2f, 1));
    monsters->addObject(addmonster(2104, 54.2f, 1));
    monsters->addObject(addmonster(2108, 55.6f, 1));
    monsters->addObject(addmonster(2104, 56.7f, 1));
    monsters->addObject(addmonster(2119, 60.0f, 1));
    monsters->addObject(addmonster(2119, 73.0f, 1));
    monsters->addObject(addmonster(21016, 77.5f, 1));
    monsters->addObject(addmonster(21017, 75.3f, 1));
    monsters->addObject(addmonster(2104, 81.4f, 1));
    monsters->addObject(addmonster(2115, 83.1f, 1));
    monsters->addObject(addmonster(2104, 89.9f, 1));
    // Goes back to 68.9 after 89.9. The values 75.3, 143.0 and 150.5 also follow larger ones, so
    // neighbouring entries cannot be subtracted to get a gap that is sure to be positive.
    monsters->addObject(addmonster(21018, 68.9f, 1));
    monsters->addObject(addmonster(21016, 93.2f, 1));
    monsters->addObject(addmonster(2104, 97.8f, 1));
    monsters->addObject(addmonster(2108, 101.5f, 1));
    monsters->addObject(addmonster(21017, 104.8f, 1));
    monsters->addObject(addmonster(21018, 111.6f, 1));
    monsters->addObject(addmonster(2104, 115.0f, 1));
    monsters->addObject(addmonster(2119, 118.0f, 1));
    monsters->addObject(addmonster(21016, 125.2f, 1));
    monsters->addObject(addmonster(2115, 127.0f, 1));
    monsters->addObject(addmonster(2104, 129.2f, 1));
    monsters->addObject(addmonster(2119, 136.5f, 1));
    monsters->addObject(addmonster(2108, 144.5f, 1));
    monsters->addObject(addmonster(2104, 146.6f, 1));
    monsters->addObject(addmonster(21017, 143.0f, 1));
    monsters->addObject(addmonster(21018, 151.7f, 1));
    monsters->addObject(addmonster(21016, 150.5f, 1));
    monsters->addObject(addmonster(2104, 156.3f, 1));
    setMonsterArray(monsters);
    // Bosses use the same addmonster() entries as monsters; only the array they are stored in sets
    // them apart.
    auto* bosses = e2d::__Array::create();
    // The 2.0 lies between the first two monster values, 0.2 and 7.8, although the entry is kept
    // in a separate list.
    bosses->addObject(addmonster(993, 2.0f, 1));
    setBossArray(bosses);
}
