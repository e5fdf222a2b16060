// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_1_3.h"

// Defines a fixed plan of 52 monster rows whose second argument runs from 0.2 to 210.3, with an
// empty boss list. create() is the entry point: it constructs the object, and init() chains the
// base setup, the empty containers and initCheckPointInfo(). That last step collects the rows in a
// local array and passes it to the inherited setter, which puts it in place of the empty one.
CheckPointInfo_313* CheckPointInfo_313::create()
{
    auto* plan = new CheckPointInfo_313();
    // A false result means the base setup failed and the lists were not touched, so the half-built
    // object is deleted here and the caller sees nullptr.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_313::~CheckPointInfo_313()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_313::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // This must come after the two setters above. Run earlier, its filled monster array would be
    // overwritten by the empty one.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_313::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(3301, 0.2f, 1));
    monsters->addObject(addmonster(3302, 2.2f, 1));
    monsters->addObject(addmonster(3301, 8.6f, 1));
    monsters->addObject(addmonster(3305, 9.8f, 1));
    monsters->addObject(addmonster(3305, 13.1f, 1));
    monsters->addObject(addmonster(3305, 15.7f, 1));
    monsters->addObject(addmonster(3304, 19.5f, 1));
    monsters->addObject(addmonster(3301, 27.8f, 1));
    monsters->addObject(addmonster(3302, 29.4f, 1));
    monsters->addObject(addmonster(3305, 37.7f, 1));
    monsters->addObject(addmonster(3353, 38.7f, 1));
    monsters->addObject(addmonster(3302, 39.8f, 1));
    monsters->addObject(addmonster(3301, 44.1f, 1));
    monsters->addObject(addmonster(3301, 49.8f, 1));
    monsters->addObject(addmonster(3353, 59.5f, 1));
    monsters->addObject(addmonster(3305, 63.4f, 1));
    monsters->addObject(addmonster(3301, 65.9f, 1));
    monsters->addObject(addmonster(3302, 71.0f, 1));
    monsters->addObject(addmonster(3305, 72.7f, 1));
    // 64.5 follows 72.7, the first of five backward steps in this list; the others are 90.8,
    // 132.2, 149.1 and 202.8. Sorting by the second argument would move these rows but add or drop
    // none.
    monsters->addObject(addmonster(3304, 64.5f, 1));
    monsters->addObject(addmonster(3302, 73.5f, 1));
    monsters->addObject(addmonster(3301, 76.7f, 1));
    monsters->addObject(addmonster(3304, 85.6f, 1));
    monsters->addObject(addmonster(3301, 87.1f, 1));
    monsters->addObject(addmonster(3353, 91.4f, 1));
    monsters->addObject(addmonster(3302, 90.8f, 1));
    monsters->addObject(addmonster(3302, 92.9f, 1));
    monsters->addObject(addmonster(3301, 101.0f, 1));
    monsters->addObject(addmonster(3305, 101.2f, 1));
    monsters->addObject(addmonster(3305, 103.2f, 1));
    monsters->addObject(addmonster(3301, 109.1f, 1));
    monsters->addObject(addmonster(3305, 113.2f, 1));
    monsters->addObject(addmonster(3302, 119.3f, 1));
    monsters->addObject(addmonster(3305, 119.9f, 1));
    monsters->addObject(addmonster(3301, 120.8f, 1));
    monsters->addObject(addmonster(3305, 127.4f, 1));
    monsters->addObject(addmonster(3302, 129.1f, 1));
    monsters->addObject(addmonster(3301, 132.9f, 1));
    monsters->addObject(addmonster(3301, 133.3f, 1));
    monsters->addObject(addmonster(3301, 138.3f, 1));
    monsters->addObject(addmonster(3305, 146.0f, 1));
    monsters->addObject(addmonster(3302, 132.2f, 1));
    monsters->addObject(addmonster(3305, 148.1f, 1));
    monsters->addObject(addmonster(3301, 161.1f, 1));
    monsters->addObject(addmonster(3305, 149.1f, 1));
    // The rows thin out from here on. In sorted order the widest gap of the plan is 12.3, between
    // 190.5 and 202.8.
    monsters->addObject(addmonster(3353, 173.3f, 1));
    monsters->addObject(addmonster(3305, 174.5f, 1));
    monsters->addObject(addmonster(3302, 176.3f, 1));
    monsters->addObject(addmonster(3353, 183.8f, 1));
    monsters->addObject(addmonster(3301, 190.5f, 1));
    monsters->addObject(addmonster(3305, 210.3f, 1));
    // The last row is not the latest by value, since 210.3 stands just above it.
    monsters->addObject(addmonster(3304, 202.8f, 1));
    setMonsterArray(monsters);
}
