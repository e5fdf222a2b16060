// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_1_8_1.h"

// Produces a wave plan with 46 monster entries and one boss entry. Both kinds are made by the same
// addmonster helper, and what sets them apart is the list they are put in. init first gives the
// plan two empty lists, and initCheckPointInfo then replaces both with filled ones. create returns
// the plan autoreleased, or null if init failed.
CheckPointInfo_181* CheckPointInfo_181::create()
{
    auto* plan = new CheckPointInfo_181();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_181::~CheckPointInfo_181()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_181::init()
{
    if (!GameWaveInfo::init()) return false;
    // These empty lists are placeholders: the call to initCheckPointInfo below puts new lists in
    // place of both.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Only two monster entries break the rising order of second arguments: 19.5 comes after 25.1, and
// 58.5 comes after 72.3.
void CheckPointInfo_181::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(1101, 0.2f, 1));
    monsters->addObject(addmonster(1105, 1.2f, 1));
    monsters->addObject(addmonster(1102, 3.4f, 1));
    monsters->addObject(addmonster(1101, 7.6f, 1));
    monsters->addObject(addmonster(1103, 8.8f, 1));
    monsters->addObject(addmonster(1102, 13.2f, 1));
    monsters->addObject(addmonster(1104, 14.4f, 1));
    monsters->addObject(addmonster(1101, 18.2f, 1));
    monsters->addObject(addmonster(1102, 18.9f, 1));
    monsters->addObject(addmonster(1101, 25.1f, 1));
    monsters->addObject(addmonster(1105, 19.5f, 1));
    monsters->addObject(addmonster(1103, 29.6f, 1));
    monsters->addObject(addmonster(1102, 30.7f, 1));
    monsters->addObject(addmonster(1101, 33.8f, 1));
    monsters->addObject(addmonster(1102, 35.9f, 1));
    monsters->addObject(addmonster(1105, 38.8f, 1));
    monsters->addObject(addmonster(1101, 41.3f, 1));
    monsters->addObject(addmonster(1102, 45.4f, 1));
    monsters->addObject(addmonster(1104, 48.1f, 1));
    monsters->addObject(addmonster(1103, 49.4f, 1));
    monsters->addObject(addmonster(1101, 51.9f, 1));
    monsters->addObject(addmonster(1105, 53.1f, 1));
    monsters->addObject(addmonster(1102, 55.5f, 1));
    monsters->addObject(addmonster(1101, 56.9f, 1));
    monsters->addObject(addmonster(1103, 62.9f, 1));
    monsters->addObject(addmonster(1101, 64.5f, 1));
    monsters->addObject(addmonster(1102, 65.7f, 1));
    monsters->addObject(addmonster(1105, 66.8f, 1));
    monsters->addObject(addmonster(1101, 68.9f, 1));
    monsters->addObject(addmonster(1102, 70.2f, 1));
    monsters->addObject(addmonster(1104, 72.3f, 1));
    monsters->addObject(addmonster(1102, 58.5f, 1));
    monsters->addObject(addmonster(1102, 73.7f, 1));
    // This entry and the next share the value 77.5 with different ids, so the second argument
    // cannot serve as a unique key. Code that sorts by it needs a stable sort to keep 1103 ahead
    // of 1101.
    monsters->addObject(addmonster(1103, 77.5f, 1));
    monsters->addObject(addmonster(1101, 77.5f, 1));
    monsters->addObject(addmonster(1105, 78.9f, 1));
    monsters->addObject(addmonster(1102, 80.5f, 1));
    monsters->addObject(addmonster(1101, 81.9f, 1));
    monsters->addObject(addmonster(1102, 83.9f, 1));
    monsters->addObject(addmonster(1101, 85.4f, 1));
    monsters->addObject(addmonster(1104, 90.9f, 1));
    monsters->addObject(addmonster(1103, 92.8f, 1));
    monsters->addObject(addmonster(1102, 94.7f, 1));
    monsters->addObject(addmonster(1105, 94.8f, 1));
    monsters->addObject(addmonster(1101, 95.4f, 1));
    monsters->addObject(addmonster(1102, 96.4f, 1));
    setMonsterArray(monsters);
    // The boss entry goes in a list of its own, so its 2.0 has no place in the order of the
    // monster list, where it would fall between 1.2 and 3.4.
    auto* bosses = e2d::__Array::create();
    bosses->addObject(addmonster(992, 2.0f, 1));
    setBossArray(bosses);
}
