// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_5_3.h"

// Builds a wave plan of 51 monster entries and hands it out through an autoreleasing factory.
// After the base class and the two empty arrays are in place, the fill step gathers the entries in
// a local array and stores that array as the plan's monster list. The entries form a main run, two
// blocks that each hold one id, and a closing run, so list position and value differ widely in the
// middle. The boss array is left empty.
CheckPointInfo_353* CheckPointInfo_353::create()
{
    auto* plan = new CheckPointInfo_353();
    // Filling happens inside this call, so a plan that passes the test already has its entries.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_353::~CheckPointInfo_353()
{
    // The destructor handles the monster array first and the boss array second; neither step
    // depends on the other.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_353::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_353::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33105, 0.2f, 1));
    monsters->addObject(addmonster(33102, 8.6f, 1));
    monsters->addObject(addmonster(33101, 11.8f, 1));
    monsters->addObject(addmonster(33106, 13.1f, 1));
    monsters->addObject(addmonster(33107, 14.2f, 1));
    monsters->addObject(addmonster(33105, 16.4f, 1));
    monsters->addObject(addmonster(33104, 22.9f, 1));
    monsters->addObject(addmonster(33102, 27.6f, 1));
    monsters->addObject(addmonster(33101, 28.7f, 1));
    monsters->addObject(addmonster(33107, 34.8f, 1));
    monsters->addObject(addmonster(33105, 43.8f, 1));
    monsters->addObject(addmonster(33106, 44.1f, 1));
    monsters->addObject(addmonster(33104, 45.0f, 1));
    monsters->addObject(addmonster(33103, 49.8f, 1));
    monsters->addObject(addmonster(33102, 56.0f, 1));
    monsters->addObject(addmonster(33105, 59.1f, 1));
    monsters->addObject(addmonster(33104, 60.4f, 1));
    monsters->addObject(addmonster(33102, 60.9f, 1));
    monsters->addObject(addmonster(33107, 61.5f, 1));
    monsters->addObject(addmonster(33106, 67.4f, 1));
    monsters->addObject(addmonster(33101, 73.1f, 1));
    monsters->addObject(addmonster(33103, 79.9f, 1));
    monsters->addObject(addmonster(33105, 84.3f, 1));
    monsters->addObject(addmonster(33104, 88.2f, 1));
    monsters->addObject(addmonster(33105, 90.2f, 1));
    monsters->addObject(addmonster(33102, 96.2f, 1));
    monsters->addObject(addmonster(33101, 98.3f, 1));
    monsters->addObject(addmonster(33107, 103.1f, 1));
    monsters->addObject(addmonster(33106, 103.8f, 1));
    monsters->addObject(addmonster(33105, 109.9f, 1));
    monsters->addObject(addmonster(33104, 122.3f, 1));
    monsters->addObject(addmonster(33102, 133.1f, 1));
    monsters->addObject(addmonster(33103, 135.5f, 1));
    monsters->addObject(addmonster(33107, 135.8f, 1));
    monsters->addObject(addmonster(33106, 150.7f, 1));
    monsters->addObject(addmonster(33101, 153.8f, 1));
    // 153.0 follows 153.8, a small step back just before the blocks.
    monsters->addObject(addmonster(33105, 153.0f, 1));
    // Four entries for 33153 at 44.3, 74.3, 124.3 and 164.3. The first would fall between 44.1 and
    // 45.0 if the list were sorted.
    monsters->addObject(addmonster(33153, 44.3f, 1));
    monsters->addObject(addmonster(33153, 74.3f, 1));
    monsters->addObject(addmonster(33153, 124.3f, 1));
    monsters->addObject(addmonster(33153, 164.3f, 1));
    // The value drops again, from 164.3 to 22.3, as a second block starts: three entries for
    // 33154, ending at 174.3. Both ids occur only in their blocks.
    monsters->addObject(addmonster(33154, 22.3f, 1));
    monsters->addObject(addmonster(33154, 114.3f, 1));
    monsters->addObject(addmonster(33154, 174.3f, 1));
    // Returns to the main run at 154.8, after the 153.8 and 153.0 that preceded the blocks, and
    // rises from here to 207.1, the highest value.
    monsters->addObject(addmonster(33104, 154.8f, 1));
    monsters->addObject(addmonster(33102, 157.1f, 1));
    monsters->addObject(addmonster(33107, 178.1f, 1));
    monsters->addObject(addmonster(33105, 188.1f, 1));
    monsters->addObject(addmonster(33106, 196.8f, 1));
    monsters->addObject(addmonster(33104, 200.2f, 1));
    monsters->addObject(addmonster(33103, 207.1f, 1));
    // Without this call the local array would be dropped and the plan would keep the empty list
    // from init.
    setMonsterArray(monsters);
}
