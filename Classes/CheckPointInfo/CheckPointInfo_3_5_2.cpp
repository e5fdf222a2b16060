// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_5_2.h"

// Generates a wave plan by running a fixed series of steps behind one factory call. The factory
// constructs the object and asks init() to prepare it; init() relies on the base class first,
// installs two empty arrays and lets initCheckPointInfo() replace the monster one with the
// finished list. Failure is passed up as false and becomes nullptr at the factory. On success the
// caller gets an autoreleased plan and must retain it to keep it.
CheckPointInfo_352* CheckPointInfo_352::create()
{
    auto* plan = new CheckPointInfo_352();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Releases the lists of a finished plan and equally copes with one whose init() stopped before
// assigning them.
CheckPointInfo_352::~CheckPointInfo_352()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_352::init()
{
    // Comes first because the later steps store data in a plan whose base part must already be set
    // up.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Its position after the two setters decides which monster list survives: the filled one.
    initCheckPointInfo();
    return true;
}

// Lists 49 rows and stores them in a single call. Rows are kept as written, so anyone needing them
// by ascending second argument has to sort a copy or scan the full array.
void CheckPointInfo_352::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32107, 0.2f, 1));
    monsters->addObject(addmonster(32101, 3.8f, 1));
    monsters->addObject(addmonster(32105, 8.9f, 1));
    monsters->addObject(addmonster(32103, 10.5f, 1));
    monsters->addObject(addmonster(32101, 11.6f, 1));
    monsters->addObject(addmonster(32106, 16.1f, 1));
    monsters->addObject(addmonster(32104, 20.1f, 1));
    monsters->addObject(addmonster(32105, 25.3f, 1));
    monsters->addObject(addmonster(32103, 31.1f, 1));
    monsters->addObject(addmonster(32102, 27.4f, 1));
    monsters->addObject(addmonster(32107, 37.4f, 1));
    // The 32154 rows are spread through the list from here on, at 38.7, 81.1, 118.5, 133.5 and
    // 156.3, so changing this id means visiting each place.
    monsters->addObject(addmonster(32154, 38.7f, 1));
    monsters->addObject(addmonster(32105, 44.9f, 1));
    monsters->addObject(addmonster(32101, 54.8f, 1));
    monsters->addObject(addmonster(32119, 58.1f, 1));
    monsters->addObject(addmonster(32103, 59.4f, 1));
    monsters->addObject(addmonster(32104, 63.5f, 1));
    monsters->addObject(addmonster(32102, 72.8f, 1));
    monsters->addObject(addmonster(32105, 70.9f, 1));
    monsters->addObject(addmonster(32107, 77.9f, 1));
    monsters->addObject(addmonster(32105, 79.3f, 1));
    monsters->addObject(addmonster(32154, 81.1f, 1));
    monsters->addObject(addmonster(32101, 84.8f, 1));
    monsters->addObject(addmonster(32103, 85.9f, 1));
    monsters->addObject(addmonster(32106, 87.2f, 1));
    monsters->addObject(addmonster(32104, 94.7f, 1));
    monsters->addObject(addmonster(32105, 103.5f, 1));
    monsters->addObject(addmonster(32107, 108.5f, 1));
    monsters->addObject(addmonster(32119, 111.0f, 1));
    monsters->addObject(addmonster(32102, 112.5f, 1));
    monsters->addObject(addmonster(32103, 116.0f, 1));
    monsters->addObject(addmonster(32154, 118.5f, 1));
    monsters->addObject(addmonster(32105, 125.4f, 1));
    monsters->addObject(addmonster(32154, 133.5f, 1));
    monsters->addObject(addmonster(32102, 138.7f, 1));
    monsters->addObject(addmonster(32105, 140.5f, 1));
    monsters->addObject(addmonster(32103, 142.7f, 1));
    // Drops from 142.7 to 129.1, a value between the earlier 125.4 and 133.5 rows.
    monsters->addObject(addmonster(32104, 129.1f, 1));
    monsters->addObject(addmonster(32107, 146.3f, 1));
    monsters->addObject(addmonster(32104, 148.2f, 1));
    monsters->addObject(addmonster(32106, 150.0f, 1));
    monsters->addObject(addmonster(32154, 156.3f, 1));
    monsters->addObject(addmonster(32105, 153.3f, 1));
    monsters->addObject(addmonster(32101, 158.8f, 1));
    monsters->addObject(addmonster(32103, 163.7f, 1));
    monsters->addObject(addmonster(32105, 170.4f, 1));
    monsters->addObject(addmonster(32119, 176.6f, 1));
    monsters->addObject(addmonster(32104, 178.6f, 1));
    // Ends the list on 169.3, below the 178.6 of the row before it. By value it sits between 163.7
    // and 170.4, so the last index does not mark the highest value.
    monsters->addObject(addmonster(32102, 169.3f, 1));
    setMonsterArray(monsters);
}
