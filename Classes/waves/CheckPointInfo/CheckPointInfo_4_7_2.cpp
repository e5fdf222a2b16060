// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_7_2.h"

// Builds a fixed plan of 84 monster entries and no boss entries. create() runs init(), which sets
// up the base class, installs two empty arrays and then calls initCheckPointInfo() to put a filled
// monster array in place of the first. The destructor lets both arrays go again. A caller gets
// either a fully initialised, autoreleased object or nullptr, so it has to test the result and
// retain the object if it must outlive the current autorelease pool.
CheckPointInfo_472* CheckPointInfo_472::create()
{
    auto* plan = new CheckPointInfo_472();
    // autorelease() has not run yet, so no pool knows the object and it can be deleted directly.
    // If autorelease() came first, a failed init() would leave the pool holding a pointer to freed
    // memory.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs when create() deletes an object whose base init() failed, in which case init() has set
// neither array.
CheckPointInfo_472::~CheckPointInfo_472()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The base class goes first, and its failure ends the setup before an array is made. Both arrays
// are set before initCheckPointInfo(), which replaces only the monster one, so the boss list ends
// up as an empty array and not as a null pointer.
bool CheckPointInfo_472::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the entries in a local array, so calling this again replaces the list and does not
// double it. The entries stand in the order of the calls and nothing here sorts them by their
// second argument.
void CheckPointInfo_472::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42107, 0.2f, 1));
    monsters->addObject(addmonster(42106, 5.1f, 1));
    monsters->addObject(addmonster(42105, 8.7f, 1));
    // First step backwards in the second argument: 6.9 follows 8.7. An entry's position therefore
    // does not give its rank by that value.
    monsters->addObject(addmonster(42104, 6.9f, 1));
    monsters->addObject(addmonster(42107, 15.1f, 1));
    monsters->addObject(addmonster(42106, 11.8f, 1));
    monsters->addObject(addmonster(42154, 15.9f, 1));
    monsters->addObject(addmonster(42102, 22.2f, 1));
    monsters->addObject(addmonster(42107, 17.7f, 1));
    monsters->addObject(addmonster(42107, 26.6f, 1));
    monsters->addObject(addmonster(42104, 27.8f, 1));
    monsters->addObject(addmonster(42101, 28.1f, 1));
    monsters->addObject(addmonster(42106, 29.7f, 1));
    monsters->addObject(addmonster(42102, 33.2f, 1));
    monsters->addObject(addmonster(42105, 35.6f, 1));
    monsters->addObject(addmonster(42107, 37.5f, 1));
    monsters->addObject(addmonster(42101, 39.3f, 1));
    monsters->addObject(addmonster(42104, 41.3f, 1));
    monsters->addObject(addmonster(42106, 42.8f, 1));
    monsters->addObject(addmonster(42107, 46.8f, 1));
    monsters->addObject(addmonster(42106, 50.6f, 1));
    monsters->addObject(addmonster(42108, 55.3f, 1));
    monsters->addObject(addmonster(42105, 56.9f, 1));
    monsters->addObject(addmonster(42102, 57.3f, 1));
    monsters->addObject(addmonster(42104, 60.4f, 1));
    monsters->addObject(addmonster(42154, 64.3f, 1));
    monsters->addObject(addmonster(42102, 69.1f, 1));
    monsters->addObject(addmonster(42106, 71.8f, 1));
    monsters->addObject(addmonster(42104, 76.4f, 1));
    monsters->addObject(addmonster(42106, 77.1f, 1));
    monsters->addObject(addmonster(42107, 82.0f, 1));
    monsters->addObject(addmonster(42105, 86.1f, 1));
    monsters->addObject(addmonster(42105, 94.0f, 1));
    monsters->addObject(addmonster(42105, 98.2f, 1));
    monsters->addObject(addmonster(42105, 104.1f, 1));
    monsters->addObject(addmonster(42101, 100.4f, 1));
    monsters->addObject(addmonster(42102, 108.9f, 1));
    monsters->addObject(addmonster(42101, 106.1f, 1));
    monsters->addObject(addmonster(42154, 111.0f, 1));
    monsters->addObject(addmonster(42107, 115.1f, 1));
    monsters->addObject(addmonster(42105, 120.4f, 1));
    monsters->addObject(addmonster(42104, 123.4f, 1));
    monsters->addObject(addmonster(42107, 122.6f, 1));
    monsters->addObject(addmonster(42107, 133.1f, 1));
    monsters->addObject(addmonster(42106, 134.1f, 1));
    monsters->addObject(addmonster(42106, 135.4f, 1));
    monsters->addObject(addmonster(42102, 138.8f, 1));
    monsters->addObject(addmonster(42102, 142.8f, 1));
    monsters->addObject(addmonster(42107, 150.2f, 1));
    monsters->addObject(addmonster(42107, 153.1f, 1));
    monsters->addObject(addmonster(42101, 154.2f, 1));
    // By value, 146.9 belongs between 142.8 and 150.2, three places earlier.
    monsters->addObject(addmonster(42106, 146.9f, 1));
    monsters->addObject(addmonster(42105, 156.8f, 1));
    monsters->addObject(addmonster(42106, 154.5f, 1));
    monsters->addObject(addmonster(42102, 163.6f, 1));
    monsters->addObject(addmonster(42104, 164.1f, 1));
    monsters->addObject(addmonster(42108, 164.6f, 1));
    monsters->addObject(addmonster(42154, 165.3f, 1));
    monsters->addObject(addmonster(42107, 170.8f, 1));
    monsters->addObject(addmonster(42107, 174.2f, 1));
    monsters->addObject(addmonster(42108, 175.3f, 1));
    // 166.7 comes after 175.3, although by value it falls between 165.3 and 170.8.
    monsters->addObject(addmonster(42106, 166.7f, 1));
    monsters->addObject(addmonster(42105, 177.0f, 1));
    monsters->addObject(addmonster(42106, 183.2f, 1));
    monsters->addObject(addmonster(42105, 188.5f, 1));
    monsters->addObject(addmonster(42106, 192.6f, 1));
    monsters->addObject(addmonster(42106, 198.7f, 1));
    monsters->addObject(addmonster(42101, 200.8f, 1));
    monsters->addObject(addmonster(42107, 208.2f, 1));
    monsters->addObject(addmonster(42102, 211.4f, 1));
    monsters->addObject(addmonster(42154, 204.4f, 1));
    monsters->addObject(addmonster(42105, 213.8f, 1));
    monsters->addObject(addmonster(42101, 214.6f, 1));
    monsters->addObject(addmonster(42107, 223.2f, 1));
    monsters->addObject(addmonster(42102, 223.6f, 1));
    monsters->addObject(addmonster(42104, 228.3f, 1));
    monsters->addObject(addmonster(42106, 219.3f, 1));
    monsters->addObject(addmonster(42107, 237.8f, 1));
    monsters->addObject(addmonster(42101, 246.6f, 1));
    monsters->addObject(addmonster(42154, 244.3f, 1));
    monsters->addObject(addmonster(42105, 248.1f, 1));
    monsters->addObject(addmonster(42105, 249.4f, 1));
    monsters->addObject(addmonster(42106, 253.4f, 1));
    monsters->addObject(addmonster(42102, 256.1f, 1));
    // Takes the place of the empty array from init(). Entries added to the local array have no
    // effect on the plan until this call.
    setMonsterArray(monsters);
}
