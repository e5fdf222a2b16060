// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_4_3.h"

// Creates a stage plan whose monster list holds 89 entries and whose boss list stays empty. The
// table lives in initCheckPointInfo(), which init() calls once the base class and the two starting
// arrays are in place. create() wraps the sequence and converts a failed init() into nullptr. On
// success the object is autoreleased, so its lifetime depends on whoever retains it.
CheckPointInfo_443* CheckPointInfo_443::create()
{
    auto* plan = new CheckPointInfo_443();
    if (!plan->init()) {
        // Cleans up at the one point where this method is still the sole owner. Returning nullptr
        // without it would leak the object.
        delete plan;
        return nullptr;
    }
    // After this call the object is released when the pool drains unless somebody has retained it,
    // so callers must not delete it.
    plan->autorelease();
    return plan;
}

// Clears the two arrays without touching their elements one by one, leaving those to the arrays'
// own reference handling.
CheckPointInfo_443::~CheckPointInfo_443()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_443::init()
{
    // On failure the object keeps whatever array state its constructor gave it, since neither
    // setter has run.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Installed empty and not filled later in this class, so the boss list is present with no
    // entries.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a fresh array and installs it at the end. Many second values also appear in
// CheckPointInfo_441, for example 47.9 with 41005 there and 43005 here, but the two tables are
// separate and a change to one does not reach the other.
void CheckPointInfo_443::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43006, 0.2f, 1));
    monsters->addObject(addmonster(43002, 5.0f, 1));
    // 3.4 follows 5.0, the first of ten places where the second value drops from one row to the
    // next.
    monsters->addObject(addmonster(43002, 3.4f, 1));
    monsters->addObject(addmonster(43003, 5.8f, 1));
    monsters->addObject(addmonster(43001, 12.9f, 1));
    monsters->addObject(addmonster(43005, 7.3f, 1));
    monsters->addObject(addmonster(43001, 15.0f, 1));
    monsters->addObject(addmonster(43003, 18.4f, 1));
    monsters->addObject(addmonster(43004, 21.0f, 1));
    monsters->addObject(addmonster(43002, 23.6f, 1));
    monsters->addObject(addmonster(43007, 29.1f, 1));
    monsters->addObject(addmonster(43001, 31.1f, 1));
    monsters->addObject(addmonster(43054, 35.6f, 1));
    monsters->addObject(addmonster(43002, 40.7f, 1));
    monsters->addObject(addmonster(43005, 47.9f, 1));
    monsters->addObject(addmonster(43005, 52.6f, 1));
    monsters->addObject(addmonster(43002, 58.3f, 1));
    // 38.9 is placed after 58.3, four rows later than its value suggests. It belongs between 40.7
    // and the 35.6 of the 43054 entry above.
    monsters->addObject(addmonster(43005, 38.9f, 1));
    monsters->addObject(addmonster(43001, 61.4f, 1));
    monsters->addObject(addmonster(43019, 62.6f, 1));
    monsters->addObject(addmonster(43005, 64.0f, 1));
    monsters->addObject(addmonster(43003, 66.3f, 1));
    monsters->addObject(addmonster(43004, 71.4f, 1));
    monsters->addObject(addmonster(43005, 72.9f, 1));
    monsters->addObject(addmonster(43002, 79.1f, 1));
    monsters->addObject(addmonster(43005, 84.5f, 1));
    monsters->addObject(addmonster(43002, 88.8f, 1));
    monsters->addObject(addmonster(43006, 93.6f, 1));
    monsters->addObject(addmonster(43005, 96.7f, 1));
    monsters->addObject(addmonster(43002, 99.3f, 1));
    monsters->addObject(addmonster(43007, 103.8f, 1));
    monsters->addObject(addmonster(43001, 109.4f, 1));
    monsters->addObject(addmonster(43002, 117.1f, 1));
    monsters->addObject(addmonster(43005, 111.6f, 1));
    monsters->addObject(addmonster(43004, 119.1f, 1));
    monsters->addObject(addmonster(43053, 122.7f, 1));
    monsters->addObject(addmonster(43004, 120.2f, 1));
    monsters->addObject(addmonster(43005, 125.6f, 1));
    monsters->addObject(addmonster(43003, 130.6f, 1));
    monsters->addObject(addmonster(43001, 134.4f, 1));
    monsters->addObject(addmonster(43002, 139.0f, 1));
    monsters->addObject(addmonster(43006, 143.0f, 1));
    monsters->addObject(addmonster(43001, 144.3f, 1));
    monsters->addObject(addmonster(43019, 145.3f, 1));
    monsters->addObject(addmonster(43005, 150.7f, 1));
    monsters->addObject(addmonster(43002, 152.7f, 1));
    monsters->addObject(addmonster(43054, 163.0f, 1));
    monsters->addObject(addmonster(43002, 169.2f, 1));
    monsters->addObject(addmonster(43004, 171.7f, 1));
    monsters->addObject(addmonster(43005, 180.9f, 1));
    monsters->addObject(addmonster(43001, 184.4f, 1));
    monsters->addObject(addmonster(43005, 165.7f, 1));
    monsters->addObject(addmonster(43005, 190.8f, 1));
    monsters->addObject(addmonster(43002, 195.5f, 1));
    monsters->addObject(addmonster(43001, 196.6f, 1));
    monsters->addObject(addmonster(43007, 200.1f, 1));
    // Same id as the row before, 1.2 higher. The two stay separate entries because each carries
    // its own second value, so they are not duplicates to merge.
    monsters->addObject(addmonster(43007, 201.3f, 1));
    monsters->addObject(addmonster(43005, 203.9f, 1));
    monsters->addObject(addmonster(43001, 205.7f, 1));
    monsters->addObject(addmonster(43003, 208.7f, 1));
    monsters->addObject(addmonster(43006, 212.6f, 1));
    monsters->addObject(addmonster(43005, 217.8f, 1));
    monsters->addObject(addmonster(43005, 223.2f, 1));
    monsters->addObject(addmonster(43006, 228.0f, 1));
    monsters->addObject(addmonster(43002, 229.7f, 1));
    monsters->addObject(addmonster(43002, 230.9f, 1));
    monsters->addObject(addmonster(43019, 232.0f, 1));
    monsters->addObject(addmonster(43004, 238.2f, 1));
    monsters->addObject(addmonster(43005, 244.0f, 1));
    monsters->addObject(addmonster(43001, 249.6f, 1));
    monsters->addObject(addmonster(43005, 253.8f, 1));
    monsters->addObject(addmonster(43001, 241.2f, 1));
    monsters->addObject(addmonster(43002, 254.9f, 1));
    monsters->addObject(addmonster(43007, 259.5f, 1));
    monsters->addObject(addmonster(43054, 261.1f, 1));
    monsters->addObject(addmonster(43005, 266.6f, 1));
    monsters->addObject(addmonster(43053, 271.8f, 1));
    monsters->addObject(addmonster(43001, 277.4f, 1));
    // Pairs with the 43053 entry at 271.8 two rows up. The 277.4 row between them is higher than
    // both, so by value these two are neighbours.
    monsters->addObject(addmonster(43053, 274.4f, 1));
    monsters->addObject(addmonster(43004, 279.5f, 1));
    monsters->addObject(addmonster(43002, 288.4f, 1));
    monsters->addObject(addmonster(43001, 289.6f, 1));
    monsters->addObject(addmonster(43005, 283.1f, 1));
    monsters->addObject(addmonster(43002, 296.9f, 1));
    monsters->addObject(addmonster(43005, 299.8f, 1));
    monsters->addObject(addmonster(43054, 302.3f, 1));
    monsters->addObject(addmonster(43019, 303.3f, 1));
    monsters->addObject(addmonster(43003, 306.1f, 1));
    // The last row has 294.3, below the 306.1 of the row before it. Finding the highest value
    // takes a scan of the list and not a look at its end.
    monsters->addObject(addmonster(43003, 294.3f, 1));
    setMonsterArray(monsters);
}
