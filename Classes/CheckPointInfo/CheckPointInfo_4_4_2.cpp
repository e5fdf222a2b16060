// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_4_2.h"

// Assembles a stage plan of 90 monster entries, the longest table among these classes. create()
// allocates the object and relies on init() to prepare the base class, put empty arrays in place
// and call initCheckPointInfo() for the contents. The filled list then takes the place of the
// empty monster array, while the boss array remains empty. Callers get an autoreleased object on
// success and nullptr if the base class could not be initialised, never a partly filled plan.
CheckPointInfo_442* CheckPointInfo_442::create()
{
    auto* plan = new CheckPointInfo_442();
    if (!plan->init()) {
        // Runs before any autorelease, so this delete is the only release the failed object gets.
        delete plan;
        return nullptr;
    }
    // Placed after the init() check on purpose: an object already in the pool could not be deleted
    // by hand without being released twice.
    plan->autorelease();
    return plan;
}

// Gives up the references to both arrays. It is reached from normal release and from the failure
// branch of create(), where the arrays may never have been set.
CheckPointInfo_442::~CheckPointInfo_442()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_442::init()
{
    // Base set-up comes first because the array setters act on the object it prepares. This is
    // also the single failure exit, as the steps below have no check of their own.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must come last. It installs a new monster array, which the empty one above would otherwise
    // replace.
    initCheckPointInfo();
    return true;
}

// Builds the list locally, then swaps it in whole, so the object holds either the earlier array or
// the complete table. Apart from two early values out of sequence and a late block of 42054
// entries, the second argument rises from row to row.
void CheckPointInfo_442::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42005, 0.2f, 1));
    monsters->addObject(addmonster(42001, 6.6f, 1));
    // 3.8 is listed after 6.6, so even the first few rows are not sorted by value.
    monsters->addObject(addmonster(42002, 3.8f, 1));
    monsters->addObject(addmonster(42005, 9.1f, 1));
    monsters->addObject(addmonster(42006, 11.8f, 1));
    monsters->addObject(addmonster(42002, 13.6f, 1));
    monsters->addObject(addmonster(42005, 18.2f, 1));
    monsters->addObject(addmonster(42004, 22.1f, 1));
    monsters->addObject(addmonster(42001, 25.0f, 1));
    monsters->addObject(addmonster(42005, 26.2f, 1));
    monsters->addObject(addmonster(42002, 28.1f, 1));
    monsters->addObject(addmonster(42005, 34.2f, 1));
    monsters->addObject(addmonster(42007, 37.8f, 1));
    monsters->addObject(addmonster(42001, 38.9f, 1));
    monsters->addObject(addmonster(42002, 41.3f, 1));
    monsters->addObject(addmonster(42005, 42.6f, 1));
    monsters->addObject(addmonster(42006, 50.6f, 1));
    monsters->addObject(addmonster(42004, 52.7f, 1));
    monsters->addObject(addmonster(42005, 58.5f, 1));
    monsters->addObject(addmonster(42001, 62.1f, 1));
    monsters->addObject(addmonster(42008, 63.6f, 1));
    monsters->addObject(addmonster(42002, 68.8f, 1));
    monsters->addObject(addmonster(42005, 74.2f, 1));
    monsters->addObject(addmonster(42002, 80.0f, 1));
    monsters->addObject(addmonster(42005, 82.4f, 1));
    monsters->addObject(addmonster(42001, 84.2f, 1));
    monsters->addObject(addmonster(42004, 89.5f, 1));
    monsters->addObject(addmonster(42005, 93.2f, 1));
    monsters->addObject(addmonster(42002, 97.5f, 1));
    monsters->addObject(addmonster(42005, 99.0f, 1));
    monsters->addObject(addmonster(42007, 104.2f, 1));
    monsters->addObject(addmonster(42001, 105.1f, 1));
    monsters->addObject(addmonster(42006, 105.9f, 1));
    monsters->addObject(addmonster(42002, 108.3f, 1));
    monsters->addObject(addmonster(42005, 110.0f, 1));
    monsters->addObject(addmonster(42008, 114.2f, 1));
    monsters->addObject(addmonster(42005, 122.4f, 1));
    monsters->addObject(addmonster(42001, 127.5f, 1));
    monsters->addObject(addmonster(42004, 130.4f, 1));
    monsters->addObject(addmonster(42002, 133.3f, 1));
    monsters->addObject(addmonster(42005, 135.0f, 1));
    monsters->addObject(addmonster(42005, 138.0f, 1));
    monsters->addObject(addmonster(42002, 143.5f, 1));
    monsters->addObject(addmonster(42001, 151.1f, 1));
    monsters->addObject(addmonster(42006, 153.9f, 1));
    monsters->addObject(addmonster(42005, 159.3f, 1));
    monsters->addObject(addmonster(42002, 162.0f, 1));
    monsters->addObject(addmonster(42005, 166.0f, 1));
    monsters->addObject(addmonster(42004, 169.1f, 1));
    monsters->addObject(addmonster(42007, 171.4f, 1));
    // The step from 171.4 to 184.3 is 12.9, the widest gap between neighbouring values in this
    // table, even with the separately listed 42054 entries counted in. An entry added here changes
    // the longest pause in the values.
    monsters->addObject(addmonster(42001, 184.3f, 1));
    monsters->addObject(addmonster(42005, 189.2f, 1));
    monsters->addObject(addmonster(42002, 190.9f, 1));
    monsters->addObject(addmonster(42005, 193.0f, 1));
    monsters->addObject(addmonster(42001, 200.2f, 1));
    monsters->addObject(addmonster(42005, 202.6f, 1));
    monsters->addObject(addmonster(42002, 205.1f, 1));
    monsters->addObject(addmonster(42004, 208.6f, 1));
    monsters->addObject(addmonster(42005, 210.2f, 1));
    monsters->addObject(addmonster(42006, 212.2f, 1));
    monsters->addObject(addmonster(42008, 219.0f, 1));
    monsters->addObject(addmonster(42002, 226.5f, 1));
    monsters->addObject(addmonster(42001, 228.6f, 1));
    monsters->addObject(addmonster(42005, 235.5f, 1));
    monsters->addObject(addmonster(42007, 239.5f, 1));
    monsters->addObject(addmonster(42005, 246.4f, 1));
    monsters->addObject(addmonster(42002, 247.7f, 1));
    monsters->addObject(addmonster(42004, 252.0f, 1));
    monsters->addObject(addmonster(42005, 257.3f, 1));
    // 250.2 stands after 257.3, although by value it belongs between 247.7 and 252.0.
    monsters->addObject(addmonster(42001, 250.2f, 1));
    monsters->addObject(addmonster(42002, 258.7f, 1));
    monsters->addObject(addmonster(42005, 259.5f, 1));
    monsters->addObject(addmonster(42001, 264.5f, 1));
    monsters->addObject(addmonster(42006, 267.0f, 1));
    monsters->addObject(addmonster(42005, 269.2f, 1));
    monsters->addObject(addmonster(42002, 272.8f, 1));
    monsters->addObject(addmonster(42005, 276.7f, 1));
    monsters->addObject(addmonster(42001, 280.8f, 1));
    // Opens a block with all seven 42054 entries, grouped by id and not by value. They interleave
    // with the rest of the table: 48.9 falls between 42.6 and 50.6, and 300.9 between 295.3 and
    // 302.2 in the rows below. To see what surrounds one of them, look up its value, not its
    // neighbours.
    monsters->addObject(addmonster(42054, 48.9f, 1));
    monsters->addObject(addmonster(42054, 71.9f, 1));
    monsters->addObject(addmonster(42054, 141.9f, 1));
    monsters->addObject(addmonster(42054, 213.9f, 1));
    monsters->addObject(addmonster(42054, 241.9f, 1));
    monsters->addObject(addmonster(42054, 300.9f, 1));
    // 306.9 is the largest value in the table, yet five entries follow it and the last of those
    // has 304.7. The last element therefore does not mark the highest value.
    monsters->addObject(addmonster(42054, 306.9f, 1));
    monsters->addObject(addmonster(42004, 285.7f, 1));
    monsters->addObject(addmonster(42007, 290.9f, 1));
    monsters->addObject(addmonster(42002, 295.3f, 1));
    monsters->addObject(addmonster(42005, 302.2f, 1));
    monsters->addObject(addmonster(42008, 304.7f, 1));
    setMonsterArray(monsters);
}
