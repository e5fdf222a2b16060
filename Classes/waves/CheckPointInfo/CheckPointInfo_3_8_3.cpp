// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_8_3.h"

// Builds one fixed wave plan: a list of 49 monster entries and a list holding a single boss entry.
// The factory allocates the plan and runs init, which calls the base init, installs two empty
// arrays and then lets initCheckPointInfo swap in the filled ones. A plan whose init fails is
// deleted on the spot and the caller gets nullptr, so the result must be checked. A successful
// plan is autoreleased, so a caller that keeps it needs its own reference.
CheckPointInfo_383* CheckPointInfo_383::create()
{
    auto* plan = new CheckPointInfo_383();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs for a plan that create deletes after a failed init, when this class has not yet set
// either array.
CheckPointInfo_383::~CheckPointInfo_383()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_383::init()
{
    // Base setup comes first; if it fails, neither array is installed and create turns the false
    // into nullptr.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills fresh local arrays and installs them at the end, so a second call would replace the lists
// rather than double them.
void CheckPointInfo_383::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33203, 0.2f, 1));
    monsters->addObject(addmonster(33205, 4.0f, 1));
    monsters->addObject(addmonster(33202, 5.7f, 1));
    monsters->addObject(addmonster(33204, 7.5f, 1));
    monsters->addObject(addmonster(33201, 14.3f, 1));
    monsters->addObject(addmonster(33206, 18.9f, 1));
    monsters->addObject(addmonster(33202, 20.5f, 1));
    monsters->addObject(addmonster(33205, 30.3f, 1));
    monsters->addObject(addmonster(33201, 32.6f, 1));
    monsters->addObject(addmonster(33207, 34.5f, 1));
    monsters->addObject(addmonster(33207, 35.0f, 1));
    monsters->addObject(addmonster(33203, 36.5f, 1));
    monsters->addObject(addmonster(33205, 39.5f, 1));
    monsters->addObject(addmonster(33254, 44.2f, 1));
    monsters->addObject(addmonster(33253, 45.8f, 1));
    monsters->addObject(addmonster(33201, 46.1f, 1));
    monsters->addObject(addmonster(33207, 46.9f, 1));
    monsters->addObject(addmonster(33201, 50.4f, 1));
    monsters->addObject(addmonster(33202, 51.0f, 1));
    monsters->addObject(addmonster(33205, 54.3f, 1));
    monsters->addObject(addmonster(33206, 55.2f, 1));
    monsters->addObject(addmonster(33204, 56.7f, 1));
    monsters->addObject(addmonster(33204, 57.3f, 1));
    monsters->addObject(addmonster(33201, 68.0f, 1));
    monsters->addObject(addmonster(33202, 70.1f, 1));
    // Entries keep the order in which they are added, because nothing here sorts them: 69.1 stays
    // behind 70.1.
    monsters->addObject(addmonster(33205, 69.1f, 1));
    monsters->addObject(addmonster(33253, 73.4f, 1));
    monsters->addObject(addmonster(33207, 73.8f, 1));
    monsters->addObject(addmonster(33201, 76.4f, 1));
    monsters->addObject(addmonster(33205, 77.5f, 1));
    monsters->addObject(addmonster(33203, 80.4f, 1));
    monsters->addObject(addmonster(33254, 81.3f, 1));
    monsters->addObject(addmonster(33205, 81.9f, 1));
    monsters->addObject(addmonster(33202, 93.7f, 1));
    monsters->addObject(addmonster(33201, 98.5f, 1));
    monsters->addObject(addmonster(33204, 102.8f, 1));
    monsters->addObject(addmonster(33207, 107.4f, 1));
    monsters->addObject(addmonster(33206, 107.8f, 1));
    monsters->addObject(addmonster(33207, 110.4f, 1));
    // Sits after 110.4 although its value, 100.9, falls between the 98.5 and 102.8 entries above.
    monsters->addObject(addmonster(33206, 100.9f, 1));
    monsters->addObject(addmonster(33205, 118.8f, 1));
    monsters->addObject(addmonster(33202, 121.1f, 1));
    monsters->addObject(addmonster(33201, 122.3f, 1));
    monsters->addObject(addmonster(33201, 116.1f, 1));
    monsters->addObject(addmonster(33205, 132.8f, 1));
    monsters->addObject(addmonster(33207, 134.3f, 1));
    monsters->addObject(addmonster(33201, 141.7f, 1));
    monsters->addObject(addmonster(33253, 138.4f, 1));
    monsters->addObject(addmonster(33205, 145.4f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // The boss entry is built by the same addmonster call as the monsters; only the array it goes
    // into sets it apart.
    bosses->addObject(addmonster(9943, 2.0f, 1));
    setBossArray(bosses);
}
