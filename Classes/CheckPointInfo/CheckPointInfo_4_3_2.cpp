// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_3_2.h"

// Builds the monster list for one stage as a fixed table of 78 addmonster() entries. create()
// makes the object and runs init(), which sets up the base class, installs two empty arrays and
// then calls initCheckPointInfo() to swap the filled list in for the empty monster array. The boss
// array gets no entries here and stays empty. A caller receives either a fully filled,
// autoreleased object or nullptr, so the result needs a null check, and a retain if it must
// outlive the current pool.
CheckPointInfo_432* CheckPointInfo_432::create()
{
    auto* plan = new CheckPointInfo_432();
    if (!plan->init()) {
        // Plain delete is right here because autorelease() has not run yet, so no pool holds a
        // pointer to the object. The destructor still runs, even if init() stopped before the
        // arrays were set.
        delete plan;
        return nullptr;
    }
    // Passes the reference that came from new to the autorelease pool. Doing this only after
    // init() succeeds keeps the failure path free to delete.
    plan->autorelease();
    return plan;
}

// Lets go of both arrays, the monster one by resetting the member itself and the boss one by
// passing null through its setter.
CheckPointInfo_432::~CheckPointInfo_432()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_432::init()
{
    // The base class must be ready before the setters are used. Its failure is the one way init()
    // returns false, and in that case neither array is created.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the entries in a local array and installs it at the end, so a second call would replace
// the list and not append duplicates. Entries keep insertion order, which is not ascending order
// of the second argument.
void CheckPointInfo_432::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4208, 0.2f, 1));
    monsters->addObject(addmonster(4202, 3.3f, 1));
    monsters->addObject(addmonster(4204, 10.9f, 1));
    monsters->addObject(addmonster(4201, 12.0f, 1));
    // 6.5 comes after 12.0, so position in the list says nothing certain about the order of these
    // values. Sorted, the first five would be 0.2, 3.3, 6.5, 10.9 and 12.0.
    monsters->addObject(addmonster(4205, 6.5f, 1));
    monsters->addObject(addmonster(4202, 16.1f, 1));
    monsters->addObject(addmonster(4205, 18.9f, 1));
    monsters->addObject(addmonster(4205, 21.3f, 1));
    monsters->addObject(addmonster(4202, 31.4f, 1));
    monsters->addObject(addmonster(4205, 32.9f, 1));
    monsters->addObject(addmonster(4201, 36.2f, 1));
    monsters->addObject(addmonster(4204, 39.7f, 1));
    monsters->addObject(addmonster(4205, 41.0f, 1));
    monsters->addObject(addmonster(4202, 44.2f, 1));
    monsters->addObject(addmonster(4208, 45.5f, 1));
    monsters->addObject(addmonster(4205, 48.5f, 1));
    monsters->addObject(addmonster(4207, 51.6f, 1));
    monsters->addObject(addmonster(4201, 54.5f, 1));
    monsters->addObject(addmonster(4202, 56.2f, 1));
    monsters->addObject(addmonster(4208, 60.0f, 1));
    monsters->addObject(addmonster(4205, 61.5f, 1));
    monsters->addObject(addmonster(4205, 64.9f, 1));
    monsters->addObject(addmonster(4202, 68.3f, 1));
    monsters->addObject(addmonster(4204, 71.7f, 1));
    monsters->addObject(addmonster(4201, 82.1f, 1));
    monsters->addObject(addmonster(4205, 77.3f, 1));
    monsters->addObject(addmonster(4205, 86.4f, 1));
    monsters->addObject(addmonster(4202, 91.5f, 1));
    monsters->addObject(addmonster(4208, 97.3f, 1));
    monsters->addObject(addmonster(4254, 101.8f, 1));
    monsters->addObject(addmonster(4205, 107.4f, 1));
    monsters->addObject(addmonster(4202, 116.6f, 1));
    monsters->addObject(addmonster(4201, 119.4f, 1));
    monsters->addObject(addmonster(4205, 120.8f, 1));
    monsters->addObject(addmonster(4204, 122.0f, 1));
    monsters->addObject(addmonster(4205, 111.9f, 1));
    monsters->addObject(addmonster(4202, 123.6f, 1));
    monsters->addObject(addmonster(4207, 126.3f, 1));
    monsters->addObject(addmonster(4205, 127.3f, 1));
    monsters->addObject(addmonster(4202, 139.1f, 1));
    monsters->addObject(addmonster(4254, 141.9f, 1));
    monsters->addObject(addmonster(4205, 135.2f, 1));
    monsters->addObject(addmonster(4205, 147.3f, 1));
    monsters->addObject(addmonster(4201, 133.2f, 1));
    monsters->addObject(addmonster(4202, 151.4f, 1));
    monsters->addObject(addmonster(4204, 156.6f, 1));
    monsters->addObject(addmonster(4205, 160.3f, 1));
    monsters->addObject(addmonster(4202, 163.6f, 1));
    monsters->addObject(addmonster(4205, 166.6f, 1));
    monsters->addObject(addmonster(4205, 155.5f, 1));
    monsters->addObject(addmonster(4208, 168.1f, 1));
    monsters->addObject(addmonster(4201, 170.9f, 1));
    monsters->addObject(addmonster(4205, 174.9f, 1));
    monsters->addObject(addmonster(4202, 178.8f, 1));
    monsters->addObject(addmonster(4207, 184.4f, 1));
    monsters->addObject(addmonster(4204, 180.5f, 1));
    monsters->addObject(addmonster(4205, 192.4f, 1));
    monsters->addObject(addmonster(4201, 194.6f, 1));
    monsters->addObject(addmonster(4202, 197.9f, 1));
    monsters->addObject(addmonster(4205, 202.1f, 1));
    monsters->addObject(addmonster(4205, 190.2f, 1));
    monsters->addObject(addmonster(4205, 213.9f, 1));
    monsters->addObject(addmonster(4208, 214.9f, 1));
    monsters->addObject(addmonster(4201, 219.3f, 1));
    monsters->addObject(addmonster(4254, 222.7f, 1));
    monsters->addObject(addmonster(4205, 226.9f, 1));
    monsters->addObject(addmonster(4202, 229.1f, 1));
    monsters->addObject(addmonster(4202, 237.3f, 1));
    monsters->addObject(addmonster(4204, 238.6f, 1));
    monsters->addObject(addmonster(4202, 207.0f, 1));
    monsters->addObject(addmonster(4205, 240.6f, 1));
    monsters->addObject(addmonster(4254, 241.9f, 1));
    // Shares the value 241.9 with the entry before it, so the second argument cannot serve as a
    // unique key.
    monsters->addObject(addmonster(4207, 241.9f, 1));
    monsters->addObject(addmonster(4202, 249.4f, 1));
    monsters->addObject(addmonster(4205, 251.9f, 1));
    monsters->addObject(addmonster(4201, 256.7f, 1));
    monsters->addObject(addmonster(4205, 259.1f, 1));
    // The final entry holds 247.3, while the largest value, 259.1, sits one entry earlier. Code
    // that needs the end of the plan cannot read it from the last element.
    monsters->addObject(addmonster(4254, 247.3f, 1));
    setMonsterArray(monsters);
}
