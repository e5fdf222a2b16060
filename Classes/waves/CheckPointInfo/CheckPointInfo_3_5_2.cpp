// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_3_5_2.h"

// Puts together a wave plan of 49 monster entries that reuse the nine ids of CheckPointInfo_342 on
// a shorter range, 0.2 to 178.6. The path is create, init, then the fill step, and each stage
// relies on the one before: no arrays without the base class, no final list without the arrays
// being set first. The caller receives a complete autoreleased plan or null. The boss list exists
// but stays empty.
CheckPointInfo_352* CheckPointInfo_352::create()
{
    auto* plan = new CheckPointInfo_352();
    if (!plan->init()) {
        // Frees the object at once, since nothing else holds a reference to it at this point.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_352::~CheckPointInfo_352()
{
    m_MonsterArray.reset();
    // Matches the setBossArray call in init, so a plan does not outlive its claim on that array.
    setBossArray(nullptr);
}

bool CheckPointInfo_352::init()
{
    // Leaves before any array is created, so a failed plan costs nothing beyond the object itself.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_352::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32107, 0.2f, 1));
    monsters->addObject(addmonster(32101, 8.9f, 1));
    monsters->addObject(addmonster(32105, 10.5f, 1));
    monsters->addObject(addmonster(32103, 10.7f, 1));
    monsters->addObject(addmonster(32101, 10.9f, 1));
    monsters->addObject(addmonster(32106, 15.7f, 1));
    monsters->addObject(addmonster(32104, 20.2f, 1));
    monsters->addObject(addmonster(32105, 26.6f, 1));
    monsters->addObject(addmonster(32103, 31.7f, 1));
    monsters->addObject(addmonster(32102, 28.4f, 1));
    monsters->addObject(addmonster(32107, 36.8f, 1));
    monsters->addObject(addmonster(32154, 37.5f, 1));
    monsters->addObject(addmonster(32105, 44.8f, 1));
    monsters->addObject(addmonster(32101, 45.2f, 1));
    monsters->addObject(addmonster(32119, 47.8f, 1));
    monsters->addObject(addmonster(32103, 60.7f, 1));
    monsters->addObject(addmonster(32104, 64.2f, 1));
    monsters->addObject(addmonster(32102, 70.8f, 1));
    // 70.0 follows 70.8, one of five places where the value drops from one entry to the next.
    monsters->addObject(addmonster(32105, 70.0f, 1));
    monsters->addObject(addmonster(32107, 76.8f, 1));
    monsters->addObject(addmonster(32105, 80.8f, 1));
    monsters->addObject(addmonster(32154, 81.5f, 1));
    monsters->addObject(addmonster(32101, 82.7f, 1));
    monsters->addObject(addmonster(32103, 85.9f, 1));
    monsters->addObject(addmonster(32106, 87.5f, 1));
    monsters->addObject(addmonster(32104, 88.1f, 1));
    monsters->addObject(addmonster(32105, 95.4f, 1));
    monsters->addObject(addmonster(32107, 95.9f, 1));
    monsters->addObject(addmonster(32119, 111.5f, 1));
    monsters->addObject(addmonster(32102, 112.8f, 1));
    monsters->addObject(addmonster(32103, 121.1f, 1));
    monsters->addObject(addmonster(32154, 122.0f, 1));
    monsters->addObject(addmonster(32105, 124.2f, 1));
    // Comes 5.8 after the 122.0 entry for the same id, much closer than the other gaps for 32154,
    // which range from 27.6 to 44.0. Unlike in CheckPointInfo_342, the five entries for this id
    // are spread through the list.
    monsters->addObject(addmonster(32154, 127.8f, 1));
    monsters->addObject(addmonster(32102, 129.4f, 1));
    monsters->addObject(addmonster(32105, 131.4f, 1));
    monsters->addObject(addmonster(32103, 136.3f, 1));
    // 125.3 stands after 136.3 but belongs by value between 124.2 and 127.8.
    monsters->addObject(addmonster(32104, 125.3f, 1));
    monsters->addObject(addmonster(32107, 142.2f, 1));
    monsters->addObject(addmonster(32104, 143.8f, 1));
    monsters->addObject(addmonster(32106, 147.1f, 1));
    monsters->addObject(addmonster(32154, 155.4f, 1));
    monsters->addObject(addmonster(32105, 153.7f, 1));
    monsters->addObject(addmonster(32101, 156.0f, 1));
    monsters->addObject(addmonster(32103, 156.5f, 1));
    monsters->addObject(addmonster(32102, 162.4f, 1));
    monsters->addObject(addmonster(32119, 176.8f, 1));
    monsters->addObject(addmonster(32104, 178.6f, 1));
    // The list ends on 169.3, while the highest value is the 178.6 just before it. Find the end of
    // the plan by searching for the maximum.
    monsters->addObject(addmonster(32105, 169.3f, 1));
    setMonsterArray(monsters);
}
