// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_7_1.h"

// Builds a plan of 51 monster entries that uses four-digit ids, 2104 to 2119, where the other
// plans here use five digits. The call chain is create(), init(), initCheckPointInfo(), with the
// base initialized before any array is set. The caller gets an autoreleased object with a filled
// monster array and an empty boss array, or nullptr if the base fails.
CheckPointInfo_271* CheckPointInfo_271::create()
{
    auto* plan = new CheckPointInfo_271();
    // Deleting here runs the destructor on a plan whose lists were never filled, which is why the
    // cleanup there cannot count on init() having finished.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_271::~CheckPointInfo_271()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_271::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must come after the two setters above: run earlier, its filled array would be overwritten by
    // the empty one.
    initCheckPointInfo();
    return true;
}

// Eight ids share the list, and 2104 alone accounts for 18 of the 51 entries. All entries pass 1
// as the last argument.
void CheckPointInfo_271::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(2116, 0.2f, 1));
    monsters->addObject(addmonster(2104, 15.1f, 1));
    monsters->addObject(addmonster(2108, 16.7f, 1));
    monsters->addObject(addmonster(2104, 23.9f, 1));
    monsters->addObject(addmonster(2115, 25.6f, 1));
    monsters->addObject(addmonster(2117, 28.2f, 1));
    monsters->addObject(addmonster(2104, 35.9f, 1));
    monsters->addObject(addmonster(2116, 40.6f, 1));
    monsters->addObject(addmonster(2118, 42.9f, 1));
    monsters->addObject(addmonster(2104, 42.5f, 1));
    monsters->addObject(addmonster(2119, 43.4f, 1));
    monsters->addObject(addmonster(2104, 52.1f, 1));
    monsters->addObject(addmonster(2116, 55.1f, 1));
    monsters->addObject(addmonster(2108, 57.3f, 1));
    monsters->addObject(addmonster(2104, 58.5f, 1));
    // 46.0 follows 58.5, one of several steps back in the float argument.
    monsters->addObject(addmonster(2111, 46.0f, 1));
    monsters->addObject(addmonster(2117, 65.0f, 1));
    monsters->addObject(addmonster(2115, 70.2f, 1));
    // This entry and the next both use 83.0 and differ only in id, so a lookup by that value has
    // to expect more than one match.
    monsters->addObject(addmonster(2116, 83.0f, 1));
    monsters->addObject(addmonster(2104, 83.0f, 1));
    monsters->addObject(addmonster(2104, 98.4f, 1));
    monsters->addObject(addmonster(2108, 102.7f, 1));
    monsters->addObject(addmonster(2118, 103.3f, 1));
    monsters->addObject(addmonster(2104, 103.8f, 1));
    monsters->addObject(addmonster(2116, 106.6f, 1));
    monsters->addObject(addmonster(2119, 104.5f, 1));
    monsters->addObject(addmonster(2104, 112.0f, 1));
    monsters->addObject(addmonster(2104, 113.4f, 1));
    monsters->addObject(addmonster(2117, 115.6f, 1));
    monsters->addObject(addmonster(2111, 120.0f, 1));
    monsters->addObject(addmonster(2115, 120.7f, 1));
    monsters->addObject(addmonster(2116, 122.7f, 1));
    monsters->addObject(addmonster(2108, 126.5f, 1));
    monsters->addObject(addmonster(2104, 128.1f, 1));
    monsters->addObject(addmonster(2118, 133.6f, 1));
    monsters->addObject(addmonster(2104, 131.9f, 1));
    monsters->addObject(addmonster(2116, 134.6f, 1));
    monsters->addObject(addmonster(2104, 137.8f, 1));
    monsters->addObject(addmonster(2119, 143.1f, 1));
    monsters->addObject(addmonster(2108, 146.7f, 1));
    monsters->addObject(addmonster(2104, 149.3f, 1));
    monsters->addObject(addmonster(2117, 159.1f, 1));
    monsters->addObject(addmonster(2104, 169.7f, 1));
    monsters->addObject(addmonster(2116, 175.7f, 1));
    monsters->addObject(addmonster(2104, 185.6f, 1));
    monsters->addObject(addmonster(2115, 176.1f, 1));
    monsters->addObject(addmonster(2108, 186.1f, 1));
    monsters->addObject(addmonster(2111, 191.3f, 1));
    monsters->addObject(addmonster(2104, 193.6f, 1));
    monsters->addObject(addmonster(2119, 199.8f, 1));
    // The last entry is not the largest: 186.9 stands after 199.8. Code that wants the highest
    // float argument has to scan the list instead of reading its final element.
    monsters->addObject(addmonster(2118, 186.9f, 1));
    setMonsterArray(monsters);
}
