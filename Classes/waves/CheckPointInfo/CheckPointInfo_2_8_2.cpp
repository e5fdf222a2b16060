// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_8_2.h"

// Supplies a fixed plan of 50 monster rows and one boss row. create() allocates, init() prepares
// the base class and the two containers, and initCheckPointInfo() fills fresh arrays and hands
// them to the setters inherited from GameWaveInfo. A plan that comes back from create() is
// therefore complete, with no further setup call needed from this class. The destructor lets go of
// both lists.
CheckPointInfo_282* CheckPointInfo_282::create()
{
    auto* plan = new CheckPointInfo_282();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Autorelease comes after init() has succeeded; had it come first, the delete in the failure
    // branch would leave the pool with a dangling pointer. The caller gets a pointer it does not
    // own and must retain it to keep it past the pool's next drain.
    plan->autorelease();
    return plan;
}

CheckPointInfo_282::~CheckPointInfo_282()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_282::init()
{
    // The base goes first because the setters below work on state inherited from it. Its failure
    // is the one way this method returns false.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_282::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22204, 0.2f, 1));
    monsters->addObject(addmonster(22213, 4.1f, 1));
    monsters->addObject(addmonster(22204, 4.7f, 1));
    monsters->addObject(addmonster(22205, 12.1f, 1));
    monsters->addObject(addmonster(22212, 15.5f, 1));
    monsters->addObject(addmonster(22204, 19.0f, 1));
    monsters->addObject(addmonster(22215, 22.5f, 1));
    monsters->addObject(addmonster(22211, 27.1f, 1));
    monsters->addObject(addmonster(22205, 29.9f, 1));
    monsters->addObject(addmonster(22214, 31.5f, 1));
    monsters->addObject(addmonster(22204, 35.2f, 1));
    monsters->addObject(addmonster(22212, 41.0f, 1));
    monsters->addObject(addmonster(22213, 41.7f, 1));
    monsters->addObject(addmonster(22219, 45.1f, 1));
    monsters->addObject(addmonster(22205, 49.9f, 1));
    monsters->addObject(addmonster(22212, 55.1f, 1));
    monsters->addObject(addmonster(22204, 58.1f, 1));
    monsters->addObject(addmonster(22215, 59.7f, 1));
    monsters->addObject(addmonster(22205, 66.6f, 1));
    // The densest stretch starts here: eleven rows run from 70.8 to 84.3, a span of 13.5, while
    // the eleven rows before it span 35.2 to 66.6 with wider gaps.
    monsters->addObject(addmonster(22204, 70.8f, 1));
    monsters->addObject(addmonster(22204, 73.3f, 1));
    monsters->addObject(addmonster(22204, 74.3f, 1));
    monsters->addObject(addmonster(22205, 74.9f, 1));
    monsters->addObject(addmonster(22214, 75.9f, 1));
    monsters->addObject(addmonster(22204, 77.8f, 1));
    monsters->addObject(addmonster(22215, 78.8f, 1));
    monsters->addObject(addmonster(22220, 80.2f, 1));
    // This row has the same 80.2 as the one above, so the second argument cannot serve as a unique
    // key. Elsewhere the list rises strictly, and a new row should keep that order if the list is
    // to stay sorted.
    monsters->addObject(addmonster(22204, 80.2f, 1));
    monsters->addObject(addmonster(22211, 82.1f, 1));
    monsters->addObject(addmonster(22213, 84.3f, 1));
    monsters->addObject(addmonster(22213, 89.1f, 1));
    monsters->addObject(addmonster(22204, 93.9f, 1));
    monsters->addObject(addmonster(22204, 99.1f, 1));
    monsters->addObject(addmonster(22205, 99.8f, 1));
    monsters->addObject(addmonster(22212, 103.3f, 1));
    monsters->addObject(addmonster(22215, 106.6f, 1));
    monsters->addObject(addmonster(22204, 109.0f, 1));
    monsters->addObject(addmonster(22214, 112.4f, 1));
    monsters->addObject(addmonster(22205, 115.5f, 1));
    monsters->addObject(addmonster(22219, 118.2f, 1));
    monsters->addObject(addmonster(22204, 124.4f, 1));
    monsters->addObject(addmonster(22212, 127.1f, 1));
    monsters->addObject(addmonster(22205, 128.9f, 1));
    monsters->addObject(addmonster(22204, 130.0f, 1));
    monsters->addObject(addmonster(22220, 137.1f, 1));
    monsters->addObject(addmonster(22213, 142.6f, 1));
    monsters->addObject(addmonster(22214, 147.3f, 1));
    monsters->addObject(addmonster(22219, 150.3f, 1));
    monsters->addObject(addmonster(22204, 157.8f, 1));
    monsters->addObject(addmonster(22211, 159.0f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9932, 2.0f, 1));
    setBossArray(bosses);
}
