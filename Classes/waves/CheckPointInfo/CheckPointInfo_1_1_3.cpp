// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_1_3.h"

// Creation has two steps because init can report failure and a constructor here cannot. On failure
// the object is deleted at once; on success the autorelease pool owns it, so a caller that keeps
// the plan must retain it.
CheckPointInfo_113* CheckPointInfo_113::create()
{
    auto* plan = new CheckPointInfo_113();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Lets go of both lists before the base class is destroyed: the monster list directly through its
// holder, the boss list through its setter.
CheckPointInfo_113::~CheckPointInfo_113()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The order matters: the base class first, then the two empty lists, then the filling, which swaps
// in its own monster array. No boss is added, so that list is present but empty.
bool CheckPointInfo_113::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects 60 entries from eight ids in a local array and hands it over at the end, so the member
// never holds a half-filled plan. A second call would replace the list, not lengthen it.
void CheckPointInfo_113::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1301, 0.2f, 1));
    monsters->addObject(addmonster(1303, 2.0f, 1));
    monsters->addObject(addmonster(1307, 9.0f, 1));
    monsters->addObject(addmonster(1302, 10.0f, 1));
    monsters->addObject(addmonster(1309, 11.0f, 1));
    monsters->addObject(addmonster(1303, 16.0f, 1));
    monsters->addObject(addmonster(1306, 19.0f, 1));
    monsters->addObject(addmonster(1302, 21.0f, 1));
    monsters->addObject(addmonster(1305, 24.0f, 1));
    monsters->addObject(addmonster(1307, 30.0f, 1));
    monsters->addObject(addmonster(1301, 32.0f, 1));
    // This entry's 37.0 precedes the 34.0 after it, so the list is not strictly ascending in the
    // second argument.
    monsters->addObject(addmonster(1303, 37.0f, 1));
    monsters->addObject(addmonster(1354, 34.0f, 1));
    monsters->addObject(addmonster(1302, 40.0f, 1));
    monsters->addObject(addmonster(1309, 48.0f, 1));
    monsters->addObject(addmonster(1305, 50.0f, 1));
    monsters->addObject(addmonster(1306, 56.0f, 1));
    monsters->addObject(addmonster(1307, 61.0f, 1));
    monsters->addObject(addmonster(1303, 66.0f, 1));
    monsters->addObject(addmonster(1302, 70.0f, 1));
    monsters->addObject(addmonster(1307, 74.0f, 1));
    monsters->addObject(addmonster(1303, 76.0f, 1));
    monsters->addObject(addmonster(1302, 79.0f, 1));
    monsters->addObject(addmonster(1301, 81.0f, 1));
    monsters->addObject(addmonster(1305, 82.0f, 1));
    monsters->addObject(addmonster(1309, 85.0f, 1));
    monsters->addObject(addmonster(1303, 87.0f, 1));
    monsters->addObject(addmonster(1302, 88.0f, 1));
    // Two entries share 96.0 with different ids; equal values are allowed, so the second argument
    // cannot serve as a unique key. The same occurs at 144.0 with 1302 and 1309.
    monsters->addObject(addmonster(1307, 96.0f, 1));
    monsters->addObject(addmonster(1306, 96.0f, 1));
    monsters->addObject(addmonster(1354, 100.0f, 1));
    monsters->addObject(addmonster(1303, 101.0f, 1));
    monsters->addObject(addmonster(1305, 102.0f, 1));
    monsters->addObject(addmonster(1302, 107.0f, 1));
    monsters->addObject(addmonster(1309, 112.0f, 1));
    monsters->addObject(addmonster(1307, 115.0f, 1));
    monsters->addObject(addmonster(1301, 118.0f, 1));
    monsters->addObject(addmonster(1303, 119.0f, 1));
    monsters->addObject(addmonster(1302, 122.0f, 1));
    monsters->addObject(addmonster(1306, 126.0f, 1));
    monsters->addObject(addmonster(1303, 129.0f, 1));
    monsters->addObject(addmonster(1307, 135.0f, 1));
    monsters->addObject(addmonster(1305, 142.0f, 1));
    monsters->addObject(addmonster(1302, 144.0f, 1));
    monsters->addObject(addmonster(1309, 144.0f, 1));
    // The last of three entries with id 1354, which appears at 34.0, 100.0 and 145.0.
    monsters->addObject(addmonster(1354, 145.0f, 1));
    monsters->addObject(addmonster(1303, 148.0f, 1));
    monsters->addObject(addmonster(1302, 156.0f, 1));
    // The second place out of ascending order: 163.0 comes before 159.0.
    monsters->addObject(addmonster(1301, 163.0f, 1));
    monsters->addObject(addmonster(1306, 159.0f, 1));
    monsters->addObject(addmonster(1307, 166.0f, 1));
    monsters->addObject(addmonster(1305, 168.0f, 1));
    monsters->addObject(addmonster(1303, 172.0f, 1));
    monsters->addObject(addmonster(1302, 177.0f, 1));
    monsters->addObject(addmonster(1307, 180.0f, 1));
    monsters->addObject(addmonster(1303, 187.0f, 1));
    monsters->addObject(addmonster(1309, 191.0f, 1));
    monsters->addObject(addmonster(1306, 192.0f, 1));
    monsters->addObject(addmonster(1302, 194.0f, 1));
    monsters->addObject(addmonster(1305, 196.0f, 1));
    setMonsterArray(monsters);
}
