// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_4_1.h"

// Creates a plan object and loads it with 60 monster entries whose values run from 0.2 to 250.4.
// Construction has two phases: new makes the bare object, then init calls the base class, installs
// empty arrays and runs the fill step. When init fails, the object is destroyed and null is
// returned; otherwise the caller gets an autoreleased plan. The monster array is set twice along
// the way, first empty and then filled, while the boss array is set once and left empty.
CheckPointInfo_341* CheckPointInfo_341::create()
{
    auto* plan = new CheckPointInfo_341();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Comes last on purpose: the pool takes ownership of a plan only once it is fully initialised,
    // and the failure branch above can still delete its own.
    plan->autorelease();
    return plan;
}

CheckPointInfo_341::~CheckPointInfo_341()
{
    // Clears the member directly, while the boss array goes through its setter; both leave the
    // plan without a reference to the array.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_341::init()
{
    // Returning here leaves both arrays unset, which is harmless to callers of create because it
    // discards the object.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_341::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(31107, 0.2f, 1));
    monsters->addObject(addmonster(31102, 5.2f, 1));
    monsters->addObject(addmonster(31101, 7.1f, 1));
    monsters->addObject(addmonster(31101, 21.6f, 1));
    monsters->addObject(addmonster(31105, 22.6f, 1));
    monsters->addObject(addmonster(31104, 27.2f, 1));
    monsters->addObject(addmonster(31107, 33.4f, 1));
    monsters->addObject(addmonster(31103, 47.9f, 1));
    monsters->addObject(addmonster(31102, 61.0f, 1));
    monsters->addObject(addmonster(31107, 61.8f, 1));
    monsters->addObject(addmonster(31101, 67.0f, 1));
    monsters->addObject(addmonster(31105, 67.3f, 1));
    monsters->addObject(addmonster(3104, 58.0f, 1));
    monsters->addObject(addmonster(31107, 68.7f, 1));
    monsters->addObject(addmonster(31154, 77.1f, 1));
    monsters->addObject(addmonster(31103, 79.7f, 1));
    monsters->addObject(addmonster(31101, 80.6f, 1));
    monsters->addObject(addmonster(31104, 87.3f, 1));
    // 85.7 comes after 87.3. Two more such swaps lie further down, 206.8 after 208.7 and 214.4
    // after 215.4, so adding an entry by value means checking its neighbours and not just the last
    // line.
    monsters->addObject(addmonster(31102, 85.7f, 1));
    monsters->addObject(addmonster(31107, 90.4f, 1));
    monsters->addObject(addmonster(31105, 103.7f, 1));
    monsters->addObject(addmonster(31103, 105.3f, 1));
    monsters->addObject(addmonster(31101, 120.5f, 1));
    monsters->addObject(addmonster(31102, 130.3f, 1));
    monsters->addObject(addmonster(31107, 131.1f, 1));
    monsters->addObject(addmonster(31154, 134.2f, 1));
    monsters->addObject(addmonster(31101, 134.7f, 1));
    monsters->addObject(addmonster(31107, 135.2f, 1));
    monsters->addObject(addmonster(31103, 138.2f, 1));
    monsters->addObject(addmonster(31105, 142.7f, 1));
    monsters->addObject(addmonster(31102, 144.3f, 1));
    monsters->addObject(addmonster(31107, 148.2f, 1));
    monsters->addObject(addmonster(31101, 150.0f, 1));
    monsters->addObject(addmonster(31104, 155.2f, 1));
    monsters->addObject(addmonster(31107, 159.7f, 1));
    monsters->addObject(addmonster(31102, 168.0f, 1));
    monsters->addObject(addmonster(31154, 169.5f, 1));
    monsters->addObject(addmonster(31103, 169.8f, 1));
    monsters->addObject(addmonster(31101, 170.0f, 1));
    monsters->addObject(addmonster(31105, 176.5f, 1));
    monsters->addObject(addmonster(31107, 181.5f, 1));
    monsters->addObject(addmonster(31102, 182.3f, 1));
    monsters->addObject(addmonster(31101, 190.5f, 1));
    monsters->addObject(addmonster(31107, 196.9f, 1));
    monsters->addObject(addmonster(31103, 201.5f, 1));
    monsters->addObject(addmonster(31105, 208.7f, 1));
    // One of six entries for 31154, at 77.1, 134.2, 169.5, 206.8, 226.9 and 232.4. The gaps shrink
    // from 57.1 at the start to 5.5 at the end, so the id grows denser late in the plan.
    monsters->addObject(addmonster(31154, 206.8f, 1));
    monsters->addObject(addmonster(31107, 211.4f, 1));
    monsters->addObject(addmonster(31104, 215.4f, 1));
    monsters->addObject(addmonster(31101, 214.4f, 1));
    monsters->addObject(addmonster(31102, 219.4f, 1));
    monsters->addObject(addmonster(31103, 225.4f, 1));
    monsters->addObject(addmonster(31107, 226.0f, 1));
    monsters->addObject(addmonster(31154, 226.9f, 1));
    monsters->addObject(addmonster(31105, 231.7f, 1));
    monsters->addObject(addmonster(31154, 232.4f, 1));
    monsters->addObject(addmonster(31102, 237.5f, 1));
    monsters->addObject(addmonster(31107, 241.0f, 1));
    monsters->addObject(addmonster(31103, 242.2f, 1));
    // Here the final element does hold the highest value, 250.4.
    monsters->addObject(addmonster(31101, 250.4f, 1));
    setMonsterArray(monsters);
}
