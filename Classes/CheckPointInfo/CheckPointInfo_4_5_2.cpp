// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_5_2.h"

// Builds a fixed plan of 83 monster entries and hands it out as an autoreleased object. create()
// is the entry point: it constructs the object, runs init() and returns either a filled plan or
// nullptr. init() prepares the base class, installs empty monster and boss arrays, then calls
// initCheckPointInfo(), which fills a separate array and puts it in place of the empty monster
// one. No boss entries are added here, so the boss array stays empty after init().
CheckPointInfo_452* CheckPointInfo_452::create()
{
    auto* plan = new CheckPointInfo_452();
    if (!plan->init()) {
        // The object has not been given to the autorelease pool yet, so a plain delete is the
        // right way to drop it. Deleting it after autorelease() would leave the pool holding a
        // dead pointer.
        delete plan;
        return nullptr;
    }
    // From here the pool owns the creation reference, so a caller that wants the plan beyond the
    // current pool cycle must retain it.
    plan->autorelease();
    return plan;
}

// Also runs from the delete in create(), where a failed base init() means neither array was set by
// this class, so both calls have to cope with that state.
CheckPointInfo_452::~CheckPointInfo_452()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_452::init()
{
    // Nothing is allocated before this check, so a base failure leaves no half-built list behind.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Gathers the entries in a local array and installs it as the last step. Calling it again would
// replace the monster array with a fresh list instead of appending a second copy.
void CheckPointInfo_452::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42007, 0.2f, 1));
    monsters->addObject(addmonster(42006, 1.9f, 1));
    monsters->addObject(addmonster(42007, 5.2f, 1));
    monsters->addObject(addmonster(42007, 9.7f, 1));
    monsters->addObject(addmonster(42005, 11.9f, 1));
    monsters->addObject(addmonster(42006, 16.9f, 1));
    monsters->addObject(addmonster(42002, 21.3f, 1));
    monsters->addObject(addmonster(42008, 24.7f, 1));
    monsters->addObject(addmonster(42006, 28.6f, 1));
    monsters->addObject(addmonster(42005, 30.1f, 1));
    monsters->addObject(addmonster(42007, 19.2f, 1));
    monsters->addObject(addmonster(42007, 33.8f, 1));
    monsters->addObject(addmonster(42004, 22.7f, 1));
    monsters->addObject(addmonster(42005, 41.1f, 1));
    // Entries are not in ascending order of the second argument. This 11.0 is appended fifteenth,
    // yet by value it is fifth, between 9.7 and 11.9. Nothing here sorts the list, so code reading
    // it must not take append order for ascending order.
    monsters->addObject(addmonster(42001, 11.0f, 1));
    monsters->addObject(addmonster(42002, 42.7f, 1));
    monsters->addObject(addmonster(42005, 49.1f, 1));
    monsters->addObject(addmonster(42006, 44.4f, 1));
    monsters->addObject(addmonster(42054, 54.5f, 1));
    monsters->addObject(addmonster(42004, 56.5f, 1));
    monsters->addObject(addmonster(42005, 60.9f, 1));
    monsters->addObject(addmonster(42002, 58.2f, 1));
    monsters->addObject(addmonster(42006, 61.9f, 1));
    monsters->addObject(addmonster(42007, 64.5f, 1));
    monsters->addObject(addmonster(42002, 69.2f, 1));
    monsters->addObject(addmonster(42004, 72.4f, 1));
    monsters->addObject(addmonster(42001, 66.6f, 1));
    monsters->addObject(addmonster(42006, 73.8f, 1));
    monsters->addObject(addmonster(42008, 77.4f, 1));
    monsters->addObject(addmonster(42005, 82.1f, 1));
    monsters->addObject(addmonster(42007, 85.5f, 1));
    monsters->addObject(addmonster(42054, 88.5f, 1));
    monsters->addObject(addmonster(42006, 90.0f, 1));
    monsters->addObject(addmonster(42054, 94.4f, 1));
    monsters->addObject(addmonster(42002, 101.3f, 1));
    monsters->addObject(addmonster(42001, 104.9f, 1));
    monsters->addObject(addmonster(42005, 111.3f, 1));
    monsters->addObject(addmonster(42007, 113.6f, 1));
    monsters->addObject(addmonster(42006, 121.1f, 1));
    monsters->addObject(addmonster(42007, 125.1f, 1));
    monsters->addObject(addmonster(42002, 131.3f, 1));
    monsters->addObject(addmonster(42005, 136.0f, 1));
    monsters->addObject(addmonster(42004, 117.3f, 1));
    monsters->addObject(addmonster(42005, 138.0f, 1));
    monsters->addObject(addmonster(42007, 139.5f, 1));
    monsters->addObject(addmonster(42001, 127.0f, 1));
    monsters->addObject(addmonster(42006, 141.0f, 1));
    monsters->addObject(addmonster(42002, 148.0f, 1));
    monsters->addObject(addmonster(42004, 152.2f, 1));
    monsters->addObject(addmonster(42007, 155.0f, 1));
    monsters->addObject(addmonster(42054, 158.8f, 1));
    monsters->addObject(addmonster(42005, 161.0f, 1));
    monsters->addObject(addmonster(42008, 165.2f, 1));
    monsters->addObject(addmonster(42054, 169.7f, 1));
    monsters->addObject(addmonster(42002, 171.1f, 1));
    monsters->addObject(addmonster(42006, 172.7f, 1));
    monsters->addObject(addmonster(42005, 177.1f, 1));
    monsters->addObject(addmonster(42007, 178.7f, 1));
    monsters->addObject(addmonster(42006, 183.1f, 1));
    monsters->addObject(addmonster(42005, 185.8f, 1));
    monsters->addObject(addmonster(42006, 162.4f, 1));
    monsters->addObject(addmonster(42004, 189.9f, 1));
    monsters->addObject(addmonster(42005, 191.9f, 1));
    monsters->addObject(addmonster(42054, 194.1f, 1));
    monsters->addObject(addmonster(42006, 200.6f, 1));
    monsters->addObject(addmonster(42007, 206.1f, 1));
    monsters->addObject(addmonster(42005, 207.8f, 1));
    monsters->addObject(addmonster(42001, 211.5f, 1));
    monsters->addObject(addmonster(42002, 203.4f, 1));
    monsters->addObject(addmonster(42006, 215.1f, 1));
    monsters->addObject(addmonster(42002, 220.1f, 1));
    monsters->addObject(addmonster(42007, 221.3f, 1));
    monsters->addObject(addmonster(42004, 222.4f, 1));
    monsters->addObject(addmonster(42006, 224.4f, 1));
    monsters->addObject(addmonster(42008, 225.7f, 1));
    monsters->addObject(addmonster(42007, 229.8f, 1));
    monsters->addObject(addmonster(42005, 234.1f, 1));
    monsters->addObject(addmonster(42002, 236.8f, 1));
    monsters->addObject(addmonster(42006, 238.5f, 1));
    monsters->addObject(addmonster(42005, 248.3f, 1));
    monsters->addObject(addmonster(42004, 247.0f, 1));
    monsters->addObject(addmonster(42002, 256.1f, 1));
    // The last entry appended is not the latest by value: 244.3 follows 256.1, which is the
    // maximum. Taking the plan's end from the final element would give a figure 11.8 too low.
    monsters->addObject(addmonster(42007, 244.3f, 1));
    setMonsterArray(monsters);
}
