// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_4_3.h"

// Prepares a wave plan of 62 monster entries and returns it through a factory that yields null on
// failure. The base class must initialise first, because the arrays and the entries are set on top
// of it. The fill step then builds its own array and stores it, displacing the empty one, and
// leaves the boss array untouched. Its ids are the eight used by CheckPointInfo_333 plus 33006 and
// 33019, so a change to what a shared id stands for reaches both plans, whereas an edit to this
// list stays local.
CheckPointInfo_343* CheckPointInfo_343::create()
{
    auto* plan = new CheckPointInfo_343();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // The returned pointer carries no ownership for the caller, who must not delete it and should
    // retain it to keep it.
    plan->autorelease();
    return plan;
}

CheckPointInfo_343::~CheckPointInfo_343()
{
    // The array's own release lowers the reference count on its entries, so they need no separate
    // clean-up here.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_343::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Runs after the base init has succeeded, so addmonster is called on a plan whose base part is
    // ready.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_343::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33007, 0.2f, 1));
    monsters->addObject(addmonster(33002, 6.7f, 1));
    monsters->addObject(addmonster(33006, 11.5f, 1));
    monsters->addObject(addmonster(33001, 7.1f, 1));
    monsters->addObject(addmonster(33019, 18.4f, 1));
    monsters->addObject(addmonster(33001, 21.6f, 1));
    monsters->addObject(addmonster(33005, 22.6f, 1));
    monsters->addObject(addmonster(33004, 27.2f, 1));
    monsters->addObject(addmonster(33004, 28.4f, 1));
    monsters->addObject(addmonster(33006, 39.7f, 1));
    monsters->addObject(addmonster(33003, 47.9f, 1));
    monsters->addObject(addmonster(33005, 56.0f, 1));
    monsters->addObject(addmonster(33004, 58.0f, 1));
    monsters->addObject(addmonster(33002, 61.0f, 1));
    monsters->addObject(addmonster(33005, 63.0f, 1));
    // Shares the value 63.0 with the entry before it but has a different id, so a value alone does
    // not identify an entry; code that keyed entries by value would lose one of the two.
    monsters->addObject(addmonster(33054, 63.0f, 1));
    monsters->addObject(addmonster(33006, 63.9f, 1));
    monsters->addObject(addmonster(33001, 67.0f, 1));
    monsters->addObject(addmonster(33053, 67.6f, 1));
    monsters->addObject(addmonster(33054, 77.1f, 1));
    monsters->addObject(addmonster(33001, 81.2f, 1));
    monsters->addObject(addmonster(33002, 85.7f, 1));
    monsters->addObject(addmonster(33004, 87.3f, 1));
    monsters->addObject(addmonster(33007, 90.4f, 1));
    monsters->addObject(addmonster(33003, 105.3f, 1));
    monsters->addObject(addmonster(33002, 109.4f, 1));
    monsters->addObject(addmonster(33001, 120.5f, 1));
    monsters->addObject(addmonster(33006, 127.8f, 1));
    monsters->addObject(addmonster(33019, 129.8f, 1));
    monsters->addObject(addmonster(33007, 131.1f, 1));
    monsters->addObject(addmonster(33007, 135.2f, 1));
    monsters->addObject(addmonster(33005, 142.6f, 1));
    // The largest step back in this list: 103.7 comes after 142.6, and by value it would stand
    // between 90.4 and 105.3.
    monsters->addObject(addmonster(33005, 103.7f, 1));
    monsters->addObject(addmonster(33002, 144.3f, 1));
    monsters->addObject(addmonster(33007, 148.2f, 1));
    monsters->addObject(addmonster(33004, 155.2f, 1));
    monsters->addObject(addmonster(33053, 155.5f, 1));
    monsters->addObject(addmonster(33001, 163.6f, 1));
    monsters->addObject(addmonster(33006, 164.5f, 1));
    monsters->addObject(addmonster(33004, 165.2f, 1));
    // 157.1 follows 165.2. Together with 155.5 and 175.8 it makes three of the four entries for
    // 33053; the first is at 67.6.
    monsters->addObject(addmonster(33053, 157.1f, 1));
    monsters->addObject(addmonster(33002, 168.0f, 1));
    monsters->addObject(addmonster(33019, 168.6f, 1));
    monsters->addObject(addmonster(33054, 169.5f, 1));
    monsters->addObject(addmonster(33001, 170.0f, 1));
    monsters->addObject(addmonster(33002, 174.4f, 1));
    monsters->addObject(addmonster(33053, 175.8f, 1));
    monsters->addObject(addmonster(33005, 176.5f, 1));
    monsters->addObject(addmonster(33002, 182.3f, 1));
    monsters->addObject(addmonster(33001, 190.5f, 1));
    monsters->addObject(addmonster(33003, 201.5f, 1));
    // 193.9 belongs before the 201.5 above it by value.
    monsters->addObject(addmonster(33006, 193.9f, 1));
    monsters->addObject(addmonster(33054, 206.8f, 1));
    monsters->addObject(addmonster(33005, 207.4f, 1));
    monsters->addObject(addmonster(33006, 213.5f, 1));
    monsters->addObject(addmonster(33001, 214.4f, 1));
    monsters->addObject(addmonster(33003, 225.4f, 1));
    monsters->addObject(addmonster(33002, 237.5f, 1));
    monsters->addObject(addmonster(33007, 241.0f, 1));
    monsters->addObject(addmonster(33003, 242.2f, 1));
    monsters->addObject(addmonster(33001, 245.5f, 1));
    monsters->addObject(addmonster(33001, 250.4f, 1));
    setMonsterArray(monsters);
}
