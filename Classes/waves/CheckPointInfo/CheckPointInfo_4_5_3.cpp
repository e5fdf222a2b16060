// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_5_3.h"

// Holds a plan of 78 monster entries drawn from ids 43101 to 43108 without 43103, plus 43153 and
// 43154. create() drives the set-up: init() runs the base class, gives the plan two empty arrays
// and calls initCheckPointInfo(), which builds the real monster list and puts it in place of the
// empty one. The boss array is created but gets no entries here. The caller receives either
// nullptr, when init() fails, or an autoreleased plan to retain if it must outlive the pool.
CheckPointInfo_453* CheckPointInfo_453::create()
{
    auto* plan = new CheckPointInfo_453();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // From here the pool holds the reference made by new, so the plan must not be deleted by hand
    // any more.
    plan->autorelease();
    return plan;
}

// Lets go of both arrays. After a failed base init() neither was set by this class, and the same
// two lines still run.
CheckPointInfo_453::~CheckPointInfo_453()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_453::init()
{
    if (!GameWaveInfo::init()) return false;
    // Gives the plan an empty list to start with; initCheckPointInfo() replaces this array object
    // and does not add to it, so rows put in here would be lost.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_453::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43107, 0.2f, 1));
    monsters->addObject(addmonster(43107, 1.5f, 1));
    monsters->addObject(addmonster(43105, 8.7f, 1));
    monsters->addObject(addmonster(43101, 16.0f, 1));
    // 9.9 is listed after 16.0, the first of thirteen places where the second argument steps back.
    monsters->addObject(addmonster(43104, 9.9f, 1));
    monsters->addObject(addmonster(43154, 21.3f, 1));
    monsters->addObject(addmonster(43107, 26.6f, 1));
    monsters->addObject(addmonster(43108, 30.9f, 1));
    // The widest step back: 11.8 comes after 30.9, a drop of 19.1. Sorted by value this row would
    // be fourth from the top after 8.7 and 9.9 are counted, in fifth place, ahead of 16.0.
    monsters->addObject(addmonster(43106, 11.8f, 1));
    monsters->addObject(addmonster(43105, 35.6f, 1));
    monsters->addObject(addmonster(43101, 39.3f, 1));
    monsters->addObject(addmonster(43106, 42.8f, 1));
    monsters->addObject(addmonster(43105, 51.4f, 1));
    monsters->addObject(addmonster(43102, 52.0f, 1));
    monsters->addObject(addmonster(43105, 56.9f, 1));
    monsters->addObject(addmonster(43108, 55.3f, 1));
    monsters->addObject(addmonster(43104, 60.4f, 1));
    monsters->addObject(addmonster(43105, 66.4f, 1));
    monsters->addObject(addmonster(43102, 69.1f, 1));
    monsters->addObject(addmonster(43106, 71.8f, 1));
    monsters->addObject(addmonster(43104, 76.4f, 1));
    monsters->addObject(addmonster(43107, 82.0f, 1));
    monsters->addObject(addmonster(43101, 85.1f, 1));
    monsters->addObject(addmonster(43105, 86.1f, 1));
    // First of four rows with id 43153, at 91.2, 135.7, 189.1 and 238.4. Id 43154 has three, at
    // 21.3, 111.0 and 244.3.
    monsters->addObject(addmonster(43153, 91.2f, 1));
    monsters->addObject(addmonster(43105, 98.2f, 1));
    monsters->addObject(addmonster(43106, 102.8f, 1));
    monsters->addObject(addmonster(43101, 100.4f, 1));
    monsters->addObject(addmonster(43101, 105.5f, 1));
    monsters->addObject(addmonster(43102, 106.4f, 1));
    monsters->addObject(addmonster(43102, 108.9f, 1));
    monsters->addObject(addmonster(43154, 111.0f, 1));
    monsters->addObject(addmonster(43101, 113.2f, 1));
    monsters->addObject(addmonster(43105, 116.7f, 1));
    monsters->addObject(addmonster(43107, 115.1f, 1));
    monsters->addObject(addmonster(43101, 118.2f, 1));
    monsters->addObject(addmonster(43105, 120.4f, 1));
    monsters->addObject(addmonster(43104, 123.4f, 1));
    monsters->addObject(addmonster(43107, 133.1f, 1));
    monsters->addObject(addmonster(43153, 135.7f, 1));
    monsters->addObject(addmonster(43102, 138.8f, 1));
    monsters->addObject(addmonster(43106, 135.4f, 1));
    monsters->addObject(addmonster(43102, 142.8f, 1));
    monsters->addObject(addmonster(43106, 146.9f, 1));
    monsters->addObject(addmonster(43101, 143.2f, 1));
    monsters->addObject(addmonster(43104, 151.3f, 1));
    monsters->addObject(addmonster(43105, 156.8f, 1));
    monsters->addObject(addmonster(43104, 166.2f, 1));
    monsters->addObject(addmonster(43102, 163.6f, 1));
    monsters->addObject(addmonster(43108, 174.4f, 1));
    monsters->addObject(addmonster(43101, 174.7f, 1));
    monsters->addObject(addmonster(43105, 177.0f, 1));
    monsters->addObject(addmonster(43108, 175.3f, 1));
    monsters->addObject(addmonster(43102, 179.6f, 1));
    monsters->addObject(addmonster(43101, 187.4f, 1));
    monsters->addObject(addmonster(43106, 183.2f, 1));
    monsters->addObject(addmonster(43105, 188.5f, 1));
    monsters->addObject(addmonster(43153, 189.1f, 1));
    monsters->addObject(addmonster(43106, 192.6f, 1));
    monsters->addObject(addmonster(43101, 197.5f, 1));
    monsters->addObject(addmonster(43105, 199.9f, 1));
    monsters->addObject(addmonster(43101, 200.8f, 1));
    monsters->addObject(addmonster(43102, 203.5f, 1));
    monsters->addObject(addmonster(43107, 208.2f, 1));
    monsters->addObject(addmonster(43106, 198.7f, 1));
    monsters->addObject(addmonster(43102, 211.4f, 1));
    monsters->addObject(addmonster(43101, 212.4f, 1));
    monsters->addObject(addmonster(43106, 219.3f, 1));
    monsters->addObject(addmonster(43102, 223.6f, 1));
    monsters->addObject(addmonster(43105, 224.6f, 1));
    monsters->addObject(addmonster(43104, 228.3f, 1));
    // 213.8 follows 228.3 here, though by value it falls between 212.4 and 219.3.
    monsters->addObject(addmonster(43105, 213.8f, 1));
    monsters->addObject(addmonster(43107, 237.8f, 1));
    monsters->addObject(addmonster(43153, 238.4f, 1));
    monsters->addObject(addmonster(43105, 248.1f, 1));
    monsters->addObject(addmonster(43104, 253.4f, 1));
    monsters->addObject(addmonster(43102, 256.1f, 1));
    // Ends the list on 244.3, while the highest value, 256.1, is one row up; a search for the
    // maximum has to look at more than the last row.
    monsters->addObject(addmonster(43154, 244.3f, 1));
    setMonsterArray(monsters);
}
