// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_4_2.h"

// Holds a fixed plan of 76 monster rows and wraps it in a GameWaveInfo object. create() allocates,
// runs init() and either returns the plan autoreleased or deletes it and returns nullptr. init()
// stops at once if the base fails; otherwise it assigns two empty arrays and calls
// initCheckPointInfo(), which replaces the monster array with the filled one. The boss array keeps
// no entries, and the plan must be retained by whoever needs it later.
CheckPointInfo_142* CheckPointInfo_142::create()
{
    auto* plan = new CheckPointInfo_142();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Releases the plan's hold on both arrays. It also serves the failure path in create(), where this
// class has assigned neither of them yet.
CheckPointInfo_142::~CheckPointInfo_142()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_142::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to stay behind the two setter calls, since it ends by setting the monster array itself.
    // It returns nothing, so a problem while filling the list would not reach create().
    initCheckPointInfo();
    return true;
}

// Rows are strictly ascending by second argument, with no ties, from 0.2 to 260.0. Appending in
// that order is what keeps the array sorted, so a new row has to go in at its proper place.
void CheckPointInfo_142::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12004, 0.2f, 1));
    monsters->addObject(addmonster(12009, 2.0f, 1));
    monsters->addObject(addmonster(12003, 5.5f, 1));
    monsters->addObject(addmonster(12007, 10.0f, 1));
    monsters->addObject(addmonster(12002, 12.0f, 1));
    // Same id in this row and the next, at 15.0 and 20.0. This happens twice more, with 12002 at
    // 222.0 and 226.0 and again at 256.0 and 259.0.
    monsters->addObject(addmonster(12003, 15.0f, 1));
    monsters->addObject(addmonster(12003, 20.0f, 1));
    monsters->addObject(addmonster(12007, 24.0f, 1));
    monsters->addObject(addmonster(12001, 27.0f, 1));
    monsters->addObject(addmonster(12004, 30.0f, 1));
    monsters->addObject(addmonster(12005, 34.0f, 1));
    // Starts after a gap of 12.0 from the 34.0 row. The widest gap in the list is this one,
    // matched by the step from 196.0 to 208.0.
    monsters->addObject(addmonster(12003, 46.0f, 1));
    monsters->addObject(addmonster(12009, 48.0f, 1));
    monsters->addObject(addmonster(12002, 50.0f, 1));
    monsters->addObject(addmonster(12007, 54.0f, 1));
    monsters->addObject(addmonster(12003, 60.0f, 1));
    monsters->addObject(addmonster(12007, 62.0f, 1));
    monsters->addObject(addmonster(12001, 66.0f, 1));
    monsters->addObject(addmonster(12002, 70.0f, 1));
    monsters->addObject(addmonster(12003, 76.0f, 1));
    monsters->addObject(addmonster(12009, 78.0f, 1));
    monsters->addObject(addmonster(12004, 82.0f, 1));
    monsters->addObject(addmonster(12007, 84.0f, 1));
    monsters->addObject(addmonster(12002, 88.0f, 1));
    monsters->addObject(addmonster(12003, 92.0f, 1));
    monsters->addObject(addmonster(12002, 93.0f, 1));
    monsters->addObject(addmonster(12001, 96.0f, 1));
    monsters->addObject(addmonster(12004, 98.0f, 1));
    monsters->addObject(addmonster(12009, 100.0f, 1));
    monsters->addObject(addmonster(12007, 102.0f, 1));
    monsters->addObject(addmonster(12003, 104.0f, 1));
    monsters->addObject(addmonster(12007, 110.0f, 1));
    monsters->addObject(addmonster(12002, 116.0f, 1));
    monsters->addObject(addmonster(12001, 120.0f, 1));
    monsters->addObject(addmonster(12004, 122.0f, 1));
    monsters->addObject(addmonster(12003, 126.0f, 1));
    monsters->addObject(addmonster(12009, 129.0f, 1));
    monsters->addObject(addmonster(12005, 132.0f, 1));
    monsters->addObject(addmonster(12007, 135.0f, 1));
    monsters->addObject(addmonster(12002, 137.0f, 1));
    monsters->addObject(addmonster(12001, 140.0f, 1));
    monsters->addObject(addmonster(12007, 148.0f, 1));
    monsters->addObject(addmonster(12002, 152.0f, 1));
    monsters->addObject(addmonster(12003, 156.0f, 1));
    monsters->addObject(addmonster(12004, 159.0f, 1));
    monsters->addObject(addmonster(12009, 162.0f, 1));
    monsters->addObject(addmonster(12002, 168.0f, 1));
    monsters->addObject(addmonster(12007, 172.0f, 1));
    monsters->addObject(addmonster(12003, 174.0f, 1));
    monsters->addObject(addmonster(12001, 176.0f, 1));
    monsters->addObject(addmonster(12004, 182.0f, 1));
    monsters->addObject(addmonster(12002, 188.0f, 1));
    monsters->addObject(addmonster(12003, 190.0f, 1));
    monsters->addObject(addmonster(12007, 194.0f, 1));
    monsters->addObject(addmonster(12009, 196.0f, 1));
    monsters->addObject(addmonster(12007, 208.0f, 1));
    monsters->addObject(addmonster(12001, 212.0f, 1));
    monsters->addObject(addmonster(12003, 216.0f, 1));
    monsters->addObject(addmonster(12004, 220.0f, 1));
    monsters->addObject(addmonster(12002, 222.0f, 1));
    monsters->addObject(addmonster(12002, 226.0f, 1));
    // The tightest stretch: this row and the next three run 229.0, 230.0, 231.0 and 232.0, each
    // with a different id.
    monsters->addObject(addmonster(12009, 229.0f, 1));
    monsters->addObject(addmonster(12007, 230.0f, 1));
    monsters->addObject(addmonster(12005, 231.0f, 1));
    monsters->addObject(addmonster(12003, 232.0f, 1));
    monsters->addObject(addmonster(12002, 234.0f, 1));
    monsters->addObject(addmonster(12004, 238.0f, 1));
    monsters->addObject(addmonster(12001, 244.0f, 1));
    monsters->addObject(addmonster(12002, 246.0f, 1));
    monsters->addObject(addmonster(12007, 248.0f, 1));
    monsters->addObject(addmonster(12009, 249.0f, 1));
    monsters->addObject(addmonster(12003, 252.0f, 1));
    monsters->addObject(addmonster(12007, 254.0f, 1));
    monsters->addObject(addmonster(12002, 256.0f, 1));
    monsters->addObject(addmonster(12002, 259.0f, 1));
    monsters->addObject(addmonster(12001, 260.0f, 1));
    setMonsterArray(monsters);
}
