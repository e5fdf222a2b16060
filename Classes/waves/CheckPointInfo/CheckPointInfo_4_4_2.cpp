// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_4_2.h"

// Defines a plan of 90 addmonster rows spanning second arguments from 0.2 to 306.9, with the boss
// array left empty. create() is the entry point and returns nullptr if setup fails. init() first
// lets the base class set itself up, then installs empty arrays, and finally initCheckPointInfo()
// swaps its finished list in for the empty one. Rows are stored in the order written, and one
// first argument, 42054, has its rows gathered near the end instead of placed by value.
CheckPointInfo_442* CheckPointInfo_442::create()
{
    auto* plan = new CheckPointInfo_442();
    // A false result means that the base init failed before any row was built, so the delete has
    // no finished list to discard.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Lets callers use the plan without deleting it. It lives on past the pool's next drain only
    // if something has retained it by then.
    plan->autorelease();
    return plan;
}

// Releases both arrays explicitly before the base destructor runs. A plan deleted by create()
// passes through here too, with neither array set by init().
CheckPointInfo_442::~CheckPointInfo_442()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// The steps depend on their order: base setup, then empty arrays, then the rows. Moving the array
// setup below the rows would wipe out the list.
bool CheckPointInfo_442::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Makes the rows in one pass with no condition or lookup, so each call gives the same entries. It
// sets the monster list and leaves the boss array alone.
void CheckPointInfo_442::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42005, 0.2f, 1));
    monsters->addObject(addmonster(42001, 8.8f, 1));
    // 5.1 follows 8.8, one of two swaps outside the 42054 block; the other is 248.9 after 255.7.
    monsters->addObject(addmonster(42002, 5.1f, 1));
    monsters->addObject(addmonster(42005, 11.4f, 1));
    monsters->addObject(addmonster(42006, 12.4f, 1));
    monsters->addObject(addmonster(42002, 16.1f, 1));
    monsters->addObject(addmonster(42005, 17.1f, 1));
    monsters->addObject(addmonster(42004, 20.4f, 1));
    monsters->addObject(addmonster(42001, 24.9f, 1));
    monsters->addObject(addmonster(42005, 25.7f, 1));
    monsters->addObject(addmonster(42002, 28.1f, 1));
    monsters->addObject(addmonster(42005, 31.6f, 1));
    monsters->addObject(addmonster(42007, 32.6f, 1));
    monsters->addObject(addmonster(42001, 35.6f, 1));
    monsters->addObject(addmonster(42002, 37.2f, 1));
    monsters->addObject(addmonster(42005, 39.7f, 1));
    monsters->addObject(addmonster(42006, 40.1f, 1));
    monsters->addObject(addmonster(42004, 43.0f, 1));
    monsters->addObject(addmonster(42005, 46.7f, 1));
    monsters->addObject(addmonster(42001, 49.5f, 1));
    monsters->addObject(addmonster(42008, 52.4f, 1));
    monsters->addObject(addmonster(42002, 57.3f, 1));
    monsters->addObject(addmonster(42005, 65.2f, 1));
    monsters->addObject(addmonster(42002, 66.2f, 1));
    monsters->addObject(addmonster(42005, 70.6f, 1));
    monsters->addObject(addmonster(42001, 82.6f, 1));
    monsters->addObject(addmonster(42004, 84.6f, 1));
    monsters->addObject(addmonster(42005, 86.0f, 1));
    monsters->addObject(addmonster(42002, 95.2f, 1));
    monsters->addObject(addmonster(42005, 96.2f, 1));
    monsters->addObject(addmonster(42007, 97.0f, 1));
    monsters->addObject(addmonster(42001, 97.7f, 1));
    monsters->addObject(addmonster(42006, 108.4f, 1));
    monsters->addObject(addmonster(42002, 110.3f, 1));
    monsters->addObject(addmonster(42005, 116.0f, 1));
    monsters->addObject(addmonster(42008, 122.3f, 1));
    monsters->addObject(addmonster(42005, 125.4f, 1));
    monsters->addObject(addmonster(42001, 126.1f, 1));
    monsters->addObject(addmonster(42004, 127.1f, 1));
    monsters->addObject(addmonster(42002, 130.9f, 1));
    monsters->addObject(addmonster(42005, 137.4f, 1));
    monsters->addObject(addmonster(42005, 139.4f, 1));
    monsters->addObject(addmonster(42002, 142.8f, 1));
    monsters->addObject(addmonster(42001, 150.5f, 1));
    monsters->addObject(addmonster(42006, 157.5f, 1));
    monsters->addObject(addmonster(42005, 160.2f, 1));
    monsters->addObject(addmonster(42002, 161.2f, 1));
    monsters->addObject(addmonster(42005, 163.8f, 1));
    monsters->addObject(addmonster(42004, 166.1f, 1));
    monsters->addObject(addmonster(42007, 169.9f, 1));
    monsters->addObject(addmonster(42001, 171.6f, 1));
    monsters->addObject(addmonster(42005, 185.0f, 1));
    monsters->addObject(addmonster(42002, 191.5f, 1));
    monsters->addObject(addmonster(42005, 200.6f, 1));
    monsters->addObject(addmonster(42001, 211.6f, 1));
    monsters->addObject(addmonster(42005, 212.2f, 1));
    monsters->addObject(addmonster(42002, 217.6f, 1));
    monsters->addObject(addmonster(42004, 218.7f, 1));
    monsters->addObject(addmonster(42005, 220.6f, 1));
    monsters->addObject(addmonster(42006, 223.3f, 1));
    monsters->addObject(addmonster(42008, 225.4f, 1));
    monsters->addObject(addmonster(42002, 228.7f, 1));
    monsters->addObject(addmonster(42001, 230.3f, 1));
    monsters->addObject(addmonster(42005, 235.6f, 1));
    monsters->addObject(addmonster(42007, 236.7f, 1));
    monsters->addObject(addmonster(42005, 240.1f, 1));
    monsters->addObject(addmonster(42002, 247.1f, 1));
    monsters->addObject(addmonster(42004, 254.8f, 1));
    monsters->addObject(addmonster(42005, 255.7f, 1));
    monsters->addObject(addmonster(42001, 248.9f, 1));
    monsters->addObject(addmonster(42002, 257.3f, 1));
    monsters->addObject(addmonster(42005, 259.0f, 1));
    monsters->addObject(addmonster(42001, 265.5f, 1));
    monsters->addObject(addmonster(42006, 266.7f, 1));
    monsters->addObject(addmonster(42005, 267.8f, 1));
    monsters->addObject(addmonster(42002, 270.6f, 1));
    monsters->addObject(addmonster(42005, 274.1f, 1));
    monsters->addObject(addmonster(42001, 281.0f, 1));
    // Start of the seven 42054 rows, which rise from 48.9 to 306.9 on their own scale while the
    // rows around them stand at 281.0 and 283.5. By value 48.9 belongs between 46.7 and 49.5, and
    // 241.9 between 240.1 and 247.1.
    monsters->addObject(addmonster(42054, 48.9f, 1));
    monsters->addObject(addmonster(42054, 71.9f, 1));
    monsters->addObject(addmonster(42054, 141.9f, 1));
    monsters->addObject(addmonster(42054, 213.9f, 1));
    monsters->addObject(addmonster(42054, 241.9f, 1));
    monsters->addObject(addmonster(42054, 300.9f, 1));
    // The largest second argument of the plan. It lies above the 304.5 of the final row, so taking
    // the last entry as the end would fall short by 2.4.
    monsters->addObject(addmonster(42054, 306.9f, 1));
    // Back to the main sequence, which continues from 281.0.
    monsters->addObject(addmonster(42004, 283.5f, 1));
    monsters->addObject(addmonster(42007, 286.6f, 1));
    monsters->addObject(addmonster(42002, 290.8f, 1));
    monsters->addObject(addmonster(42005, 301.6f, 1));
    monsters->addObject(addmonster(42008, 304.5f, 1));
    // Until this call the plan still holds the empty array from init().
    setMonsterArray(monsters);
}
