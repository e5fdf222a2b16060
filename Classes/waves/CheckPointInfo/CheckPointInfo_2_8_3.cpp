// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_8_3.h"

// Holds a hard-coded plan with 38 monster rows and a single boss row. create() drives two-step
// construction: init() readies the base and installs empty arrays, then initCheckPointInfo()
// builds the real lists and replaces them. Part of the monster list is grouped by first argument
// instead of rising by the second, so position in the array does not give the order of the values.
CheckPointInfo_283* CheckPointInfo_283::create()
{
    auto* plan = new CheckPointInfo_283();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_283::~CheckPointInfo_283()
{
    // The monster list is dropped through the member itself and the boss list through its setter.
    // This also runs when create() deletes a plan whose base init failed, before either array was
    // set here.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_283::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_283::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(23112, 0.2f, 1));
    monsters->addObject(addmonster(23105, 15.6f, 1));
    monsters->addObject(addmonster(23115, 13.5f, 1));
    monsters->addObject(addmonster(23113, 20.6f, 1));
    monsters->addObject(addmonster(23105, 20.7f, 1));
    monsters->addObject(addmonster(23105, 26.0f, 1));
    // The next eight rows form two blocks with their own spacing: 23120 at 32.6, 65.6, 95.6 and
    // 115.6, then 23119 at 5.6, 55.6, 95.6 and 135.6. Both have a row at 95.6, and the list then
    // drops back to 31.3.
    monsters->addObject(addmonster(23120, 32.6f, 1));
    monsters->addObject(addmonster(23120, 65.6f, 1));
    monsters->addObject(addmonster(23120, 95.6f, 1));
    monsters->addObject(addmonster(23120, 115.6f, 1));
    monsters->addObject(addmonster(23119, 5.6f, 1));
    monsters->addObject(addmonster(23119, 55.6f, 1));
    monsters->addObject(addmonster(23119, 95.6f, 1));
    monsters->addObject(addmonster(23119, 135.6f, 1));
    monsters->addObject(addmonster(23111, 31.3f, 1));
    monsters->addObject(addmonster(23113, 48.4f, 1));
    monsters->addObject(addmonster(23105, 51.3f, 1));
    monsters->addObject(addmonster(23112, 67.3f, 1));
    monsters->addObject(addmonster(23105, 67.7f, 1));
    monsters->addObject(addmonster(23111, 80.8f, 1));
    monsters->addObject(addmonster(23112, 75.9f, 1));
    monsters->addObject(addmonster(23105, 78.7f, 1));
    monsters->addObject(addmonster(23111, 91.1f, 1));
    monsters->addObject(addmonster(23113, 88.9f, 1));
    monsters->addObject(addmonster(23112, 102.3f, 1));
    monsters->addObject(addmonster(23105, 105.6f, 1));
    monsters->addObject(addmonster(23112, 117.5f, 1));
    monsters->addObject(addmonster(23104, 110.7f, 1));
    monsters->addObject(addmonster(23104, 113.0f, 1));
    monsters->addObject(addmonster(23113, 121.8f, 1));
    monsters->addObject(addmonster(23112, 136.3f, 1));
    monsters->addObject(addmonster(23105, 117.8f, 1));
    monsters->addObject(addmonster(23111, 142.4f, 1));
    monsters->addObject(addmonster(23104, 133.3f, 1));
    monsters->addObject(addmonster(23104, 135.5f, 1));
    // 151.3 is the largest second argument, yet two rows follow it, so the end of the plan has to
    // be found by a maximum and not by the last row.
    monsters->addObject(addmonster(23111, 151.3f, 1));
    monsters->addObject(addmonster(23105, 139.9f, 1));
    monsters->addObject(addmonster(23105, 149.7f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(9933, 2.0f, 1));
    setBossArray(bosses);
}
