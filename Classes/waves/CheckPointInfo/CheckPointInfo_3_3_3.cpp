// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_3_3.h"

// Assembles a wave plan whose monster list mixes eight ids over values from 0.2 to 204.1. The
// object is created empty, initialised through its base class, given two empty arrays and then
// filled, all inside one create call. The finished list reaches the object in a single setter call
// at the end of the fill step. Nothing here adds to the boss array, so it is present but has no
// elements.
CheckPointInfo_333* CheckPointInfo_333::create()
{
    auto* plan = new CheckPointInfo_333();
    // A null return therefore means that the base class refused to initialise; callers need to
    // test for it before using the plan.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_333::~CheckPointInfo_333()
{
    // Drops the plan's hold on its monster list; entries that something else has retained live on
    // after the plan is gone.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_333::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Stores an empty array in place of null, so code that asks for the boss list of an
    // initialised plan gets a container with zero elements.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_333::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33005, 0.2f, 1));
    monsters->addObject(addmonster(33001, 9.4f, 1));
    monsters->addObject(addmonster(33007, 13.3f, 1));
    monsters->addObject(addmonster(33005, 16.6f, 1));
    monsters->addObject(addmonster(33004, 17.2f, 1));
    // 2.3 sits sixth in the list although it is the second smallest value, after 0.2. Taking
    // entries strictly from the front and waiting on each value would reach it only after 17.2.
    monsters->addObject(addmonster(33001, 2.3f, 1));
    monsters->addObject(addmonster(33002, 17.8f, 1));
    monsters->addObject(addmonster(33005, 33.7f, 1));
    monsters->addObject(addmonster(33001, 31.7f, 1));
    monsters->addObject(addmonster(33007, 35.2f, 1));
    monsters->addObject(addmonster(33054, 40.9f, 1));
    monsters->addObject(addmonster(33053, 58.2f, 1));
    monsters->addObject(addmonster(33005, 48.0f, 1));
    monsters->addObject(addmonster(33001, 58.5f, 1));
    monsters->addObject(addmonster(33002, 62.0f, 1));
    monsters->addObject(addmonster(33004, 60.3f, 1));
    monsters->addObject(addmonster(33005, 62.9f, 1));
    monsters->addObject(addmonster(33007, 64.5f, 1));
    monsters->addObject(addmonster(33001, 71.7f, 1));
    monsters->addObject(addmonster(33002, 72.6f, 1));
    monsters->addObject(addmonster(33005, 73.1f, 1));
    // Belongs by value between 64.5 and 71.7 above. The list steps back like this nine times in
    // all, mostly by a few units.
    monsters->addObject(addmonster(33005, 67.5f, 1));
    monsters->addObject(addmonster(33054, 74.3f, 1));
    monsters->addObject(addmonster(33007, 86.1f, 1));
    monsters->addObject(addmonster(33001, 91.2f, 1));
    monsters->addObject(addmonster(33003, 93.2f, 1));
    monsters->addObject(addmonster(33005, 96.4f, 1));
    monsters->addObject(addmonster(33002, 98.4f, 1));
    monsters->addObject(addmonster(33004, 99.3f, 1));
    monsters->addObject(addmonster(33001, 101.1f, 1));
    monsters->addObject(addmonster(33005, 106.4f, 1));
    monsters->addObject(addmonster(33007, 111.3f, 1));
    monsters->addObject(addmonster(33005, 112.9f, 1));
    monsters->addObject(addmonster(33054, 122.2f, 1));
    monsters->addObject(addmonster(33053, 124.0f, 1));
    monsters->addObject(addmonster(33054, 132.9f, 1));
    monsters->addObject(addmonster(33002, 136.8f, 1));
    monsters->addObject(addmonster(33005, 137.8f, 1));
    monsters->addObject(addmonster(33004, 139.3f, 1));
    monsters->addObject(addmonster(33007, 139.6f, 1));
    monsters->addObject(addmonster(33001, 142.4f, 1));
    monsters->addObject(addmonster(33005, 144.0f, 1));
    monsters->addObject(addmonster(33002, 148.8f, 1));
    monsters->addObject(addmonster(33005, 151.6f, 1));
    monsters->addObject(addmonster(33001, 157.2f, 1));
    monsters->addObject(addmonster(33007, 160.2f, 1));
    monsters->addObject(addmonster(33005, 160.8f, 1));
    monsters->addObject(addmonster(33054, 170.6f, 1));
    monsters->addObject(addmonster(33001, 175.5f, 1));
    monsters->addObject(addmonster(33004, 171.3f, 1));
    monsters->addObject(addmonster(33002, 182.1f, 1));
    monsters->addObject(addmonster(33005, 183.9f, 1));
    monsters->addObject(addmonster(33053, 196.3f, 1));
    monsters->addObject(addmonster(33007, 191.6f, 1));
    monsters->addObject(addmonster(33001, 199.5f, 1));
    // The highest value, 204.1, is third from the end; 200.3 and 197.3 come after it. A total
    // length taken from the last element would give 197.3 and fall short by 6.8.
    monsters->addObject(addmonster(33002, 204.1f, 1));
    monsters->addObject(addmonster(33005, 200.3f, 1));
    monsters->addObject(addmonster(33003, 197.3f, 1));
    // Replaces the empty array that init stored, so until this line runs the plan still shows no
    // monsters.
    setMonsterArray(monsters);
}
