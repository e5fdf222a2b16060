// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_7_2.h"

CheckPointInfo_172* CheckPointInfo_172::create()
{
    auto* plan = new CheckPointInfo_172();
    if (!plan->init()) {
        // Without this delete a plan that failed to initialise would leak, because it never
        // reaches autorelease() and no pointer to it is returned.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Both arrays are let go here, so code that still needs one after the plan is gone must hold its
// own reference.
CheckPointInfo_172::~CheckPointInfo_172()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_172::init()
{
    // Leaving here skips the setters, so on this path the destructor runs without this class
    // having assigned either array.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_172::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12103, 0.2f, 1));
    monsters->addObject(addmonster(12106, 5.5f, 1));
    // Id 12107 dominates this plan with 22 of the 77 entries, so a change to how that id is
    // handled affects this list more than one to any other id.
    monsters->addObject(addmonster(12107, 10.0f, 1));
    monsters->addObject(addmonster(12102, 14.0f, 1));
    monsters->addObject(addmonster(12107, 15.0f, 1));
    monsters->addObject(addmonster(12103, 17.0f, 1));
    monsters->addObject(addmonster(12109, 20.0f, 1));
    monsters->addObject(addmonster(12105, 21.0f, 1));
    monsters->addObject(addmonster(12107, 22.0f, 1));
    monsters->addObject(addmonster(12106, 24.0f, 1));
    monsters->addObject(addmonster(12101, 30.0f, 1));
    monsters->addObject(addmonster(12102, 34.0f, 1));
    monsters->addObject(addmonster(12103, 40.0f, 1));
    monsters->addObject(addmonster(12107, 46.0f, 1));
    monsters->addObject(addmonster(12104, 48.0f, 1));
    monsters->addObject(addmonster(12107, 54.0f, 1));
    monsters->addObject(addmonster(12103, 60.0f, 1));
    monsters->addObject(addmonster(12106, 62.0f, 1));
    monsters->addObject(addmonster(12102, 66.0f, 1));
    monsters->addObject(addmonster(12105, 68.0f, 1));
    monsters->addObject(addmonster(12107, 70.0f, 1));
    monsters->addObject(addmonster(12101, 78.0f, 1));
    monsters->addObject(addmonster(12103, 82.6f, 1));
    monsters->addObject(addmonster(12102, 88.0f, 1));
    // 84.0 is listed after 88.0 but falls between 82.6 and 88.0 by value. Only two other entries
    // step back like this, 120.0 and 194.0.
    monsters->addObject(addmonster(12107, 84.0f, 1));
    monsters->addObject(addmonster(12106, 92.0f, 1));
    monsters->addObject(addmonster(12107, 96.0f, 1));
    monsters->addObject(addmonster(12103, 97.0f, 1));
    monsters->addObject(addmonster(12101, 100.0f, 1));
    monsters->addObject(addmonster(12102, 102.0f, 1));
    monsters->addObject(addmonster(12107, 104.0f, 1));
    monsters->addObject(addmonster(12105, 110.0f, 1));
    monsters->addObject(addmonster(12107, 116.0f, 1));
    monsters->addObject(addmonster(12103, 122.0f, 1));
    monsters->addObject(addmonster(12106, 120.0f, 1));
    monsters->addObject(addmonster(12107, 126.0f, 1));
    monsters->addObject(addmonster(12109, 132.0f, 1));
    monsters->addObject(addmonster(12102, 135.0f, 1));
    monsters->addObject(addmonster(12101, 140.0f, 1));
    monsters->addObject(addmonster(12103, 148.0f, 1));
    monsters->addObject(addmonster(12107, 152.0f, 1));
    monsters->addObject(addmonster(12106, 156.0f, 1));
    monsters->addObject(addmonster(12102, 162.0f, 1));
    monsters->addObject(addmonster(12103, 165.0f, 1));
    monsters->addObject(addmonster(12107, 168.0f, 1));
    monsters->addObject(addmonster(12105, 172.0f, 1));
    monsters->addObject(addmonster(12104, 174.0f, 1));
    monsters->addObject(addmonster(12101, 176.0f, 1));
    monsters->addObject(addmonster(12107, 182.0f, 1));
    monsters->addObject(addmonster(12106, 188.0f, 1));
    monsters->addObject(addmonster(12102, 189.0f, 1));
    monsters->addObject(addmonster(12107, 190.0f, 1));
    monsters->addObject(addmonster(12103, 192.0f, 1));
    // Two entries in a row use id 12103, with 192.0 and 196.0. By value they are not adjacent,
    // because the 194.0 added three lines further down falls between them.
    monsters->addObject(addmonster(12103, 196.0f, 1));
    monsters->addObject(addmonster(12102, 199.0f, 1));
    monsters->addObject(addmonster(12106, 202.0f, 1));
    monsters->addObject(addmonster(12107, 194.0f, 1));
    monsters->addObject(addmonster(12101, 204.0f, 1));
    monsters->addObject(addmonster(12105, 205.0f, 1));
    monsters->addObject(addmonster(12107, 208.0f, 1));
    monsters->addObject(addmonster(12109, 212.0f, 1));
    monsters->addObject(addmonster(12103, 216.0f, 1));
    monsters->addObject(addmonster(12107, 220.0f, 1));
    monsters->addObject(addmonster(12102, 226.0f, 1));
    monsters->addObject(addmonster(12106, 228.0f, 1));
    monsters->addObject(addmonster(12107, 230.0f, 1));
    monsters->addObject(addmonster(12103, 232.0f, 1));
    monsters->addObject(addmonster(12102, 234.0f, 1));
    monsters->addObject(addmonster(12107, 236.0f, 1));
    monsters->addObject(addmonster(12101, 238.0f, 1));
    monsters->addObject(addmonster(12105, 244.0f, 1));
    monsters->addObject(addmonster(12107, 246.0f, 1));
    monsters->addObject(addmonster(12106, 248.0f, 1));
    monsters->addObject(addmonster(12103, 252.0f, 1));
    monsters->addObject(addmonster(12102, 254.0f, 1));
    monsters->addObject(addmonster(12107, 260.0f, 1));
    // 262.0 is the largest value in the list, so any entry meant to close the plan needs a float
    // argument above it and not just a later position.
    monsters->addObject(addmonster(12101, 262.0f, 1));
    // Until this call the plan still carries the empty array from init(), as the entries above
    // exist only in the local list.
    setMonsterArray(monsters);
}
