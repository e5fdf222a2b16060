// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_Endless_11.h"

// Supplies a fixed plan of 23 monster entries, ten of them with id 90606. The object is usable
// only after init() has run the base setup, set both arrays and called initCheckPointInfo(), which
// is why create() does all of it before returning. The list keeps its written order, which differs
// from rising order in three places.
CheckPointInfo_Endless_11* CheckPointInfo_Endless_11::create()
{
    auto* plan = new CheckPointInfo_Endless_11();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_Endless_11::~CheckPointInfo_Endless_11()
{
    // The monster array is let go through the member itself, the boss array through its setter.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_Endless_11::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_Endless_11::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(90606, 2.0f, 1));
    monsters->addObject(addmonster(90601, 3.0f, 1));
    monsters->addObject(addmonster(90606, 5.5f, 1));
    monsters->addObject(addmonster(90654, 12.0f, 1));
    monsters->addObject(addmonster(90606, 15.0f, 1));
    monsters->addObject(addmonster(90602, 17.0f, 1));
    monsters->addObject(addmonster(90606, 21.0f, 1));
    monsters->addObject(addmonster(90606, 33.0f, 1));
    monsters->addObject(addmonster(90606, 40.0f, 1));
    // 37.0 comes after 40.0 here; the same happens with 59.0 after 64.0 and 79.0 after 80.0
    // further down. Sorting the list would change its index order at these places.
    monsters->addObject(addmonster(90606, 37.0f, 1));
    monsters->addObject(addmonster(90605, 50.0f, 1));
    monsters->addObject(addmonster(90605, 53.0f, 1));
    monsters->addObject(addmonster(90654, 55.0f, 1));
    monsters->addObject(addmonster(90608, 58.0f, 1));
    monsters->addObject(addmonster(90606, 64.0f, 1));
    monsters->addObject(addmonster(90602, 59.0f, 1));
    monsters->addObject(addmonster(90606, 70.0f, 1));
    monsters->addObject(addmonster(90601, 80.0f, 1));
    monsters->addObject(addmonster(90606, 79.0f, 1));
    monsters->addObject(addmonster(90653, 89.0f, 1));
    monsters->addObject(addmonster(90654, 99.0f, 1));
    monsters->addObject(addmonster(90601, 107.0f, 1));
    monsters->addObject(addmonster(90605, 108.0f, 1));
    setMonsterArray(monsters);
}
