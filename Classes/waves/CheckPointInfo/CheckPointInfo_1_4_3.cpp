// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_4_3.h"

// Delivers a fixed plan of 76 monster rows with the same second arguments, row for row, as the
// list in CheckPointInfo_142. The ids are those of that list plus 1000, except in seven rows that
// use 13054. create() and init() work as a pair: init() prepares the base, the empty arrays and
// then the list, and create() turns a failure into nullptr and a success into an autoreleased
// plan. The boss array stays empty.
CheckPointInfo_143* CheckPointInfo_143::create()
{
    auto* plan = new CheckPointInfo_143();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Undoes the two assignments made in init(), and has to tolerate a plan on which they were never
// made because the base init failed first.
CheckPointInfo_143::~CheckPointInfo_143()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_143::init()
{
    if (!GameWaveInfo::init()) return false;
    // Gives the plan an empty list until initCheckPointInfo() installs the full one. Moving this
    // line below that call would throw the rows away.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Values rise strictly from 0.2 to 260.0 and no step here sorts them, so the written order is the
// array order. A change to a value in this list or in CheckPointInfo_142 ends the row-for-row
// match between the two.
void CheckPointInfo_143::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13004, 0.2f, 1));
    monsters->addObject(addmonster(13009, 2.0f, 1));
    monsters->addObject(addmonster(13003, 5.5f, 1));
    monsters->addObject(addmonster(13007, 10.0f, 1));
    monsters->addObject(addmonster(13002, 12.0f, 1));
    // First of the seven 13054 rows. The matching row in CheckPointInfo_142 has 12003, which would
    // give 13003 by the plus 1000 pattern; the 46.0 row differs in the same way.
    monsters->addObject(addmonster(13054, 15.0f, 1));
    monsters->addObject(addmonster(13003, 20.0f, 1));
    monsters->addObject(addmonster(13007, 24.0f, 1));
    monsters->addObject(addmonster(13001, 27.0f, 1));
    monsters->addObject(addmonster(13004, 30.0f, 1));
    monsters->addObject(addmonster(13005, 34.0f, 1));
    monsters->addObject(addmonster(13054, 46.0f, 1));
    monsters->addObject(addmonster(13009, 48.0f, 1));
    monsters->addObject(addmonster(13002, 50.0f, 1));
    monsters->addObject(addmonster(13007, 54.0f, 1));
    monsters->addObject(addmonster(13003, 60.0f, 1));
    monsters->addObject(addmonster(13007, 62.0f, 1));
    monsters->addObject(addmonster(13001, 66.0f, 1));
    monsters->addObject(addmonster(13002, 70.0f, 1));
    monsters->addObject(addmonster(13003, 76.0f, 1));
    monsters->addObject(addmonster(13009, 78.0f, 1));
    monsters->addObject(addmonster(13004, 82.0f, 1));
    monsters->addObject(addmonster(13007, 84.0f, 1));
    // Stands where CheckPointInfo_142 has 12002. The same holds for the 13054 rows at 152.0,
    // 226.0, 246.0 and 259.0.
    monsters->addObject(addmonster(13054, 88.0f, 1));
    monsters->addObject(addmonster(13003, 92.0f, 1));
    monsters->addObject(addmonster(13002, 93.0f, 1));
    monsters->addObject(addmonster(13001, 96.0f, 1));
    monsters->addObject(addmonster(13004, 98.0f, 1));
    monsters->addObject(addmonster(13009, 100.0f, 1));
    monsters->addObject(addmonster(13007, 102.0f, 1));
    monsters->addObject(addmonster(13003, 104.0f, 1));
    monsters->addObject(addmonster(13007, 110.0f, 1));
    monsters->addObject(addmonster(13002, 116.0f, 1));
    monsters->addObject(addmonster(13001, 120.0f, 1));
    monsters->addObject(addmonster(13004, 122.0f, 1));
    monsters->addObject(addmonster(13003, 126.0f, 1));
    monsters->addObject(addmonster(13009, 129.0f, 1));
    monsters->addObject(addmonster(13005, 132.0f, 1));
    monsters->addObject(addmonster(13007, 135.0f, 1));
    monsters->addObject(addmonster(13002, 137.0f, 1));
    monsters->addObject(addmonster(13001, 140.0f, 1));
    monsters->addObject(addmonster(13007, 148.0f, 1));
    monsters->addObject(addmonster(13054, 152.0f, 1));
    monsters->addObject(addmonster(13003, 156.0f, 1));
    monsters->addObject(addmonster(13004, 159.0f, 1));
    monsters->addObject(addmonster(13009, 162.0f, 1));
    monsters->addObject(addmonster(13002, 168.0f, 1));
    monsters->addObject(addmonster(13007, 172.0f, 1));
    monsters->addObject(addmonster(13003, 174.0f, 1));
    monsters->addObject(addmonster(13001, 176.0f, 1));
    monsters->addObject(addmonster(13004, 182.0f, 1));
    monsters->addObject(addmonster(13002, 188.0f, 1));
    monsters->addObject(addmonster(13003, 190.0f, 1));
    monsters->addObject(addmonster(13007, 194.0f, 1));
    monsters->addObject(addmonster(13009, 196.0f, 1));
    monsters->addObject(addmonster(13007, 208.0f, 1));
    monsters->addObject(addmonster(13001, 212.0f, 1));
    monsters->addObject(addmonster(13003, 216.0f, 1));
    monsters->addObject(addmonster(13004, 220.0f, 1));
    monsters->addObject(addmonster(13002, 222.0f, 1));
    monsters->addObject(addmonster(13054, 226.0f, 1));
    monsters->addObject(addmonster(13009, 229.0f, 1));
    monsters->addObject(addmonster(13007, 230.0f, 1));
    monsters->addObject(addmonster(13005, 231.0f, 1));
    monsters->addObject(addmonster(13003, 232.0f, 1));
    monsters->addObject(addmonster(13002, 234.0f, 1));
    monsters->addObject(addmonster(13004, 238.0f, 1));
    monsters->addObject(addmonster(13001, 244.0f, 1));
    monsters->addObject(addmonster(13054, 246.0f, 1));
    monsters->addObject(addmonster(13007, 248.0f, 1));
    monsters->addObject(addmonster(13009, 249.0f, 1));
    monsters->addObject(addmonster(13003, 252.0f, 1));
    monsters->addObject(addmonster(13007, 254.0f, 1));
    monsters->addObject(addmonster(13002, 256.0f, 1));
    // With 13054 here, this row differs from the 13002 row before it, so no two neighbouring rows
    // in this list share an id.
    monsters->addObject(addmonster(13054, 259.0f, 1));
    monsters->addObject(addmonster(13001, 260.0f, 1));
    setMonsterArray(monsters);
}
