// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_5_3.h"

// Builds the fixed monster list of one wave plan and hands the plan out as an autoreleased object.
// create() allocates and calls init(), which runs the base set-up, installs two empty arrays and
// then lets initCheckPointInfo() swap the monster array for a filled one. The boss array is left
// empty. If init() fails the caller gets nullptr, so the result needs a check before use.
CheckPointInfo_353* CheckPointInfo_353::create()
{
    auto* plan = new CheckPointInfo_353();
    if (!plan->init()) {
        // The plan is not in the autorelease pool yet, so it is deleted directly. Had
        // autorelease() come first, the pool would later release an object that was already gone.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs for a plan whose init() returned false, so it can meet arrays that this class has not
// filled or even installed.
CheckPointInfo_353::~CheckPointInfo_353()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_353::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Stays as the final boss array, because initCheckPointInfo() sets monsters only. Readers get
    // an array with no entries rather than one this class left unset.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_353::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33103, 0.2f, 1));
    monsters->addObject(addmonster(33102, 1.8f, 1));
    monsters->addObject(addmonster(33104, 4.1f, 1));
    monsters->addObject(addmonster(33106, 8.1f, 1));
    monsters->addObject(addmonster(33105, 12.2f, 1));
    monsters->addObject(addmonster(33107, 17.6f, 1));
    monsters->addObject(addmonster(33101, 19.5f, 1));
    monsters->addObject(addmonster(33105, 25.1f, 1));
    monsters->addObject(addmonster(33104, 26.4f, 1));
    monsters->addObject(addmonster(33102, 28.0f, 1));
    monsters->addObject(addmonster(33106, 30.3f, 1));
    monsters->addObject(addmonster(33107, 32.7f, 1));
    monsters->addObject(addmonster(33103, 44.1f, 1));
    monsters->addObject(addmonster(33105, 45.4f, 1));
    monsters->addObject(addmonster(33101, 51.2f, 1));
    monsters->addObject(addmonster(33104, 55.8f, 1));
    monsters->addObject(addmonster(33102, 63.1f, 1));
    monsters->addObject(addmonster(33106, 67.8f, 1));
    monsters->addObject(addmonster(33105, 74.0f, 1));
    monsters->addObject(addmonster(33107, 81.5f, 1));
    monsters->addObject(addmonster(33102, 82.7f, 1));
    monsters->addObject(addmonster(33104, 86.0f, 1));
    monsters->addObject(addmonster(33105, 95.3f, 1));
    monsters->addObject(addmonster(33101, 98.9f, 1));
    monsters->addObject(addmonster(33103, 100.2f, 1));
    monsters->addObject(addmonster(33106, 105.8f, 1));
    monsters->addObject(addmonster(33107, 107.1f, 1));
    monsters->addObject(addmonster(33104, 112.7f, 1));
    monsters->addObject(addmonster(33105, 117.2f, 1));
    monsters->addObject(addmonster(33102, 122.6f, 1));
    monsters->addObject(addmonster(33106, 123.3f, 1));
    monsters->addObject(addmonster(33101, 133.1f, 1));
    monsters->addObject(addmonster(33107, 135.7f, 1));
    monsters->addObject(addmonster(33105, 141.1f, 1));
    monsters->addObject(addmonster(33104, 147.7f, 1));
    monsters->addObject(addmonster(33103, 149.6f, 1));
    monsters->addObject(addmonster(33102, 155.0f, 1));
    // The second argument falls back here from 155.0 to 44.3. The 33153 and 33154 entries are
    // grouped by id after the main run instead of being merged into it, so list order is not
    // ascending order: 44.3 would sort between 44.1 and 45.4.
    monsters->addObject(addmonster(33153, 44.3f, 1));
    monsters->addObject(addmonster(33153, 74.3f, 1));
    monsters->addObject(addmonster(33153, 124.3f, 1));
    monsters->addObject(addmonster(33153, 164.3f, 1));
    monsters->addObject(addmonster(33154, 22.3f, 1));
    monsters->addObject(addmonster(33154, 114.3f, 1));
    monsters->addObject(addmonster(33154, 174.3f, 1));
    // The main run picks up again at 157.1, although the entry before it has 174.3. The last
    // entry, 207.1, is the highest value in the list.
    monsters->addObject(addmonster(33105, 157.1f, 1));
    monsters->addObject(addmonster(33106, 183.8f, 1));
    monsters->addObject(addmonster(33101, 194.4f, 1));
    monsters->addObject(addmonster(33104, 200.1f, 1));
    monsters->addObject(addmonster(33107, 203.7f, 1));
    monsters->addObject(addmonster(33102, 204.7f, 1));
    monsters->addObject(addmonster(33105, 207.1f, 1));
    setMonsterArray(monsters);
}
