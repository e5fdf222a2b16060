// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_8_2.h"

// Provides a wave plan made of 44 monster entries and a single boss entry, held in separate
// arrays. The object is usable once create() has returned it, because init() has by then run the
// base set-up and the table code. That table code overwrites both empty arrays with filled ones,
// and the destructor clears them again.
CheckPointInfo_382* CheckPointInfo_382::create()
{
    auto* plan = new CheckPointInfo_382();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_382::~CheckPointInfo_382()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_382::init()
{
    // Comes first so that the arrays are installed on a base that is already set up. On failure
    // neither the arrays nor the table are touched.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_382::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(32301, 0.2f, 1));
    monsters->addObject(addmonster(32305, 4.2f, 1));
    monsters->addObject(addmonster(32301, 9.5f, 1));
    monsters->addObject(addmonster(32301, 14.5f, 1));
    monsters->addObject(addmonster(32354, 15.9f, 1));
    monsters->addObject(addmonster(32307, 17.7f, 1));
    monsters->addObject(addmonster(32304, 23.0f, 1));
    monsters->addObject(addmonster(32305, 25.1f, 1));
    monsters->addObject(addmonster(32301, 30.5f, 1));
    // Much lower than its neighbours: 11.1 stands between 30.5 and 32.2, though by value it
    // belongs between 9.5 and 14.5.
    monsters->addObject(addmonster(32304, 11.1f, 1));
    monsters->addObject(addmonster(32307, 32.2f, 1));
    monsters->addObject(addmonster(32307, 33.6f, 1));
    monsters->addObject(addmonster(32303, 35.8f, 1));
    monsters->addObject(addmonster(32305, 40.4f, 1));
    monsters->addObject(addmonster(32354, 43.0f, 1));
    monsters->addObject(addmonster(32301, 46.8f, 1));
    monsters->addObject(addmonster(32354, 49.7f, 1));
    monsters->addObject(addmonster(32307, 54.4f, 1));
    monsters->addObject(addmonster(32319, 57.9f, 1));
    monsters->addObject(addmonster(32301, 59.9f, 1));
    monsters->addObject(addmonster(32305, 61.3f, 1));
    // The only 32306 entry in the plan, so removing it drops that id altogether.
    monsters->addObject(addmonster(32306, 62.7f, 1));
    monsters->addObject(addmonster(32304, 71.6f, 1));
    monsters->addObject(addmonster(32305, 79.1f, 1));
    monsters->addObject(addmonster(32307, 84.1f, 1));
    monsters->addObject(addmonster(32354, 85.9f, 1));
    monsters->addObject(addmonster(32303, 87.9f, 1));
    monsters->addObject(addmonster(32354, 89.1f, 1));
    monsters->addObject(addmonster(32305, 90.4f, 1));
    monsters->addObject(addmonster(32305, 93.3f, 1));
    monsters->addObject(addmonster(32305, 98.5f, 1));
    monsters->addObject(addmonster(32301, 102.8f, 1));
    monsters->addObject(addmonster(32301, 104.7f, 1));
    monsters->addObject(addmonster(32303, 109.1f, 1));
    monsters->addObject(addmonster(32304, 110.2f, 1));
    monsters->addObject(addmonster(32307, 113.7f, 1));
    monsters->addObject(addmonster(32301, 116.8f, 1));
    monsters->addObject(addmonster(32301, 129.4f, 1));
    // Second and last step back, 125.8 after 129.4. The values rise from here to 145.4, the
    // highest in the list.
    monsters->addObject(addmonster(32305, 125.8f, 1));
    monsters->addObject(addmonster(32307, 134.4f, 1));
    monsters->addObject(addmonster(32354, 135.8f, 1));
    monsters->addObject(addmonster(32307, 137.7f, 1));
    monsters->addObject(addmonster(32319, 143.8f, 1));
    monsters->addObject(addmonster(32305, 145.4f, 1));
    setMonsterArray(monsters);
    auto* bosses = e2d::__Array::create();
    // Sole boss entry. Its second value, 2.0, lies between those of the first two monster entries,
    // 0.2 and 4.2, yet it is stored apart from them.
    bosses->addObject(addmonster(9942, 2.0f, 1));
    setBossArray(bosses);
}
