// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_4_1.h"

// Creates a self-contained wave plan: the factory constructs it, init() sets up the base state and
// the two arrays, and initCheckPointInfo() supplies the monster rows. The order matters, because
// the empty arrays go in first and the finished monster list then takes the place of one of them.
// The factory checks the result of init() before registering the object for autorelease, so a
// failed plan can be deleted directly without the pool still referring to it.
CheckPointInfo_341* CheckPointInfo_341::create()
{
    auto* plan = new CheckPointInfo_341();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears the two array members before the base destructor runs. It serves fully built plans as
// well as those that create() abandons after a failed init().
CheckPointInfo_341::~CheckPointInfo_341()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_341::init()
{
    // The only check in this method: once the base init has passed, the remaining steps run
    // unconditionally and the result is true.
    if (!GameWaveInfo::init()) return false;
    // Gives the plan a valid, empty list until the call below installs the one with the rows.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Fills a local array with 60 rows and only then hands it to the plan, so the member never holds a
// half-built list. The second argument runs from 0.2 to 250.4, mostly rising but with a few steps
// back.
void CheckPointInfo_341::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31107, 0.2f, 1));
    monsters->addObject(addmonster(31102, 7.0f, 1));
    monsters->addObject(addmonster(31101, 9.3f, 1));
    monsters->addObject(addmonster(31101, 11.8f, 1));
    monsters->addObject(addmonster(31105, 21.8f, 1));
    monsters->addObject(addmonster(31104, 30.6f, 1));
    monsters->addObject(addmonster(31107, 36.8f, 1));
    monsters->addObject(addmonster(31103, 45.1f, 1));
    monsters->addObject(addmonster(31102, 46.9f, 1));
    monsters->addObject(addmonster(31107, 53.8f, 1));
    monsters->addObject(addmonster(31101, 56.5f, 1));
    monsters->addObject(addmonster(31105, 59.3f, 1));
    monsters->addObject(addmonster(3104, 58.0f, 1));
    monsters->addObject(addmonster(31107, 70.2f, 1));
    monsters->addObject(addmonster(31154, 74.1f, 1));
    monsters->addObject(addmonster(31103, 79.5f, 1));
    monsters->addObject(addmonster(31101, 82.0f, 1));
    monsters->addObject(addmonster(31104, 93.4f, 1));
    // Comes after the 93.4 row with the smaller value 89.9, so sorting by the second argument
    // would swap these two neighbours.
    monsters->addObject(addmonster(31102, 89.9f, 1));
    monsters->addObject(addmonster(31107, 95.3f, 1));
    monsters->addObject(addmonster(31105, 105.6f, 1));
    monsters->addObject(addmonster(31103, 108.0f, 1));
    monsters->addObject(addmonster(31101, 110.9f, 1));
    monsters->addObject(addmonster(31102, 114.9f, 1));
    monsters->addObject(addmonster(31107, 118.4f, 1));
    monsters->addObject(addmonster(31154, 121.6f, 1));
    monsters->addObject(addmonster(31101, 123.3f, 1));
    monsters->addObject(addmonster(31107, 126.8f, 1));
    monsters->addObject(addmonster(31103, 128.9f, 1));
    monsters->addObject(addmonster(31105, 130.3f, 1));
    monsters->addObject(addmonster(31102, 133.6f, 1));
    monsters->addObject(addmonster(31107, 138.8f, 1));
    monsters->addObject(addmonster(31101, 145.6f, 1));
    monsters->addObject(addmonster(31104, 151.5f, 1));
    monsters->addObject(addmonster(31107, 155.0f, 1));
    monsters->addObject(addmonster(31102, 158.7f, 1));
    monsters->addObject(addmonster(31154, 161.9f, 1));
    monsters->addObject(addmonster(31103, 164.0f, 1));
    monsters->addObject(addmonster(31101, 165.4f, 1));
    monsters->addObject(addmonster(31105, 169.9f, 1));
    monsters->addObject(addmonster(31107, 176.8f, 1));
    monsters->addObject(addmonster(31102, 179.8f, 1));
    monsters->addObject(addmonster(31101, 182.3f, 1));
    monsters->addObject(addmonster(31107, 185.3f, 1));
    monsters->addObject(addmonster(31103, 191.4f, 1));
    monsters->addObject(addmonster(31105, 202.9f, 1));
    // Another step back, from 202.9 to 200.2; the next row resumes above both at 205.7.
    monsters->addObject(addmonster(31154, 200.2f, 1));
    monsters->addObject(addmonster(31107, 205.7f, 1));
    monsters->addObject(addmonster(31104, 210.7f, 1));
    monsters->addObject(addmonster(31101, 209.1f, 1));
    monsters->addObject(addmonster(31102, 212.0f, 1));
    monsters->addObject(addmonster(31103, 219.2f, 1));
    monsters->addObject(addmonster(31107, 225.3f, 1));
    // The last two 31154 rows are close together, 226.8 and 233.0, with a single 31105 row at
    // 231.7 between them. Earlier rows with this id are roughly 40 apart, such as 121.6 and 161.9.
    monsters->addObject(addmonster(31154, 226.8f, 1));
    monsters->addObject(addmonster(31105, 231.7f, 1));
    monsters->addObject(addmonster(31154, 233.0f, 1));
    monsters->addObject(addmonster(31102, 237.6f, 1));
    monsters->addObject(addmonster(31107, 241.0f, 1));
    monsters->addObject(addmonster(31103, 242.7f, 1));
    monsters->addObject(addmonster(31101, 250.4f, 1));
    // Replaces the empty array from init(); without this call the rows would exist only in the
    // local array and the plan would keep an empty list.
    setMonsterArray(monsters);
}
