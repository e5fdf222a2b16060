// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_6_2.h"

// Assembles a plan of 73 monster entries with float arguments from 0.2 to 260.0, plus a boss array
// left empty. create() drives the sequence and is where failure becomes visible, as nullptr.
// Inside init() the base comes first, then two empty arrays, then initCheckPointInfo(), whose
// finished list replaces the empty monster array. The resulting object belongs to the autorelease
// pool, so holding it for longer takes a retain.
CheckPointInfo_162* CheckPointInfo_162::create()
{
    auto* plan = new CheckPointInfo_162();
    if (!plan->init()) {
        // The failed plan is still owned by this function alone, so it is destroyed at once and
        // the destructor runs on whatever init() had set up.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_162::~CheckPointInfo_162()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// True is returned only after the entries have been handed over, so a plan that create() returns
// has its monster list in place.
bool CheckPointInfo_162::init()
{
    if (!GameWaveInfo::init()) return false;
    // This array gives the plan an empty list until the last line of initCheckPointInfo() sets the
    // filled one; no entry is added to this first array.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_162::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12106, 0.2f, 1));
    monsters->addObject(addmonster(12102, 5.5f, 1));
    monsters->addObject(addmonster(12104, 10.0f, 1));
    monsters->addObject(addmonster(12105, 15.0f, 1));
    // Values need not be whole numbers: 17.6 sits between 15.0 and 20.0, and 169.6 and 179.6 are
    // used further down.
    monsters->addObject(addmonster(12103, 17.6f, 1));
    monsters->addObject(addmonster(12107, 20.0f, 1));
    monsters->addObject(addmonster(12106, 24.0f, 1));
    monsters->addObject(addmonster(12101, 29.0f, 1));
    monsters->addObject(addmonster(12102, 30.0f, 1));
    monsters->addObject(addmonster(12103, 34.0f, 1));
    monsters->addObject(addmonster(12104, 35.0f, 1));
    monsters->addObject(addmonster(12102, 40.0f, 1));
    monsters->addObject(addmonster(12107, 44.0f, 1));
    monsters->addObject(addmonster(12106, 46.0f, 1));
    monsters->addObject(addmonster(12105, 48.0f, 1));
    monsters->addObject(addmonster(12103, 54.0f, 1));
    monsters->addObject(addmonster(12101, 57.0f, 1));
    monsters->addObject(addmonster(12109, 60.0f, 1));
    monsters->addObject(addmonster(12104, 66.0f, 1));
    monsters->addObject(addmonster(12103, 70.0f, 1));
    // 62.0 follows 70.0 but falls between 60.0 and 66.0 by value. The same kind of step back
    // occurs at 96.0, 104.0, 116.0 and 188.0.
    monsters->addObject(addmonster(12102, 62.0f, 1));
    monsters->addObject(addmonster(12107, 77.0f, 1));
    monsters->addObject(addmonster(12102, 82.0f, 1));
    monsters->addObject(addmonster(12106, 84.0f, 1));
    monsters->addObject(addmonster(12101, 88.0f, 1));
    monsters->addObject(addmonster(12105, 90.0f, 1));
    monsters->addObject(addmonster(12103, 92.0f, 1));
    monsters->addObject(addmonster(12102, 100.0f, 1));
    monsters->addObject(addmonster(12107, 96.0f, 1));
    monsters->addObject(addmonster(12106, 102.0f, 1));
    monsters->addObject(addmonster(12103, 110.0f, 1));
    monsters->addObject(addmonster(12104, 104.0f, 1));
    monsters->addObject(addmonster(12101, 120.0f, 1));
    monsters->addObject(addmonster(12102, 116.0f, 1));
    monsters->addObject(addmonster(12107, 122.0f, 1));
    monsters->addObject(addmonster(12103, 126.0f, 1));
    monsters->addObject(addmonster(12105, 132.0f, 1));
    monsters->addObject(addmonster(12106, 135.0f, 1));
    monsters->addObject(addmonster(12102, 140.0f, 1));
    monsters->addObject(addmonster(12104, 148.0f, 1));
    monsters->addObject(addmonster(12103, 152.0f, 1));
    monsters->addObject(addmonster(12107, 154.0f, 1));
    monsters->addObject(addmonster(12106, 156.0f, 1));
    monsters->addObject(addmonster(12102, 160.0f, 1));
    monsters->addObject(addmonster(12105, 162.0f, 1));
    monsters->addObject(addmonster(12101, 168.0f, 1));
    monsters->addObject(addmonster(12103, 169.6f, 1));
    monsters->addObject(addmonster(12104, 172.0f, 1));
    monsters->addObject(addmonster(12107, 174.0f, 1));
    monsters->addObject(addmonster(12102, 176.0f, 1));
    monsters->addObject(addmonster(12106, 179.6f, 1));
    monsters->addObject(addmonster(12103, 182.0f, 1));
    monsters->addObject(addmonster(12105, 190.0f, 1));
    monsters->addObject(addmonster(12102, 196.0f, 1));
    monsters->addObject(addmonster(12104, 202.0f, 1));
    monsters->addObject(addmonster(12107, 204.0f, 1));
    // This is the entry furthest from its sorted place: 188.0 lies between 182.0 and 190.0, four
    // positions earlier than where it is added.
    monsters->addObject(addmonster(12101, 188.0f, 1));
    monsters->addObject(addmonster(12103, 208.0f, 1));
    monsters->addObject(addmonster(12106, 209.0f, 1));
    monsters->addObject(addmonster(12102, 212.0f, 1));
    // Id 12109 is used twice in this plan, with 60.0 and with 216.0, while each other id occurs
    // more often.
    monsters->addObject(addmonster(12109, 216.0f, 1));
    monsters->addObject(addmonster(12103, 220.0f, 1));
    monsters->addObject(addmonster(12101, 226.0f, 1));
    monsters->addObject(addmonster(12107, 228.0f, 1));
    monsters->addObject(addmonster(12102, 232.0f, 1));
    monsters->addObject(addmonster(12106, 234.0f, 1));
    monsters->addObject(addmonster(12105, 238.0f, 1));
    monsters->addObject(addmonster(12104, 244.0f, 1));
    monsters->addObject(addmonster(12103, 246.0f, 1));
    monsters->addObject(addmonster(12102, 247.0f, 1));
    monsters->addObject(addmonster(12107, 248.0f, 1));
    monsters->addObject(addmonster(12101, 252.0f, 1));
    monsters->addObject(addmonster(12103, 260.0f, 1));
    // Entries added to the local array before this call are part of the plan; an addObject()
    // placed after it would depend on the setter sharing the same array.
    setMonsterArray(monsters);
}
