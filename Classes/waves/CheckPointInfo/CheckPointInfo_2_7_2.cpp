// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_2_7_2.h"

// Provides a plan of 57 monster entries drawn from the same nine ids as CheckPointInfo_262, in a
// different arrangement. create() drives everything: it allocates, calls init(), and on success
// gives the object to the autorelease pool. init() stops at once if the base fails; otherwise it
// stores empty arrays and lets initCheckPointInfo() replace the monster one. Nothing fills the
// boss array, so it is empty when the plan is returned.
CheckPointInfo_272* CheckPointInfo_272::create()
{
    auto* plan = new CheckPointInfo_272();
    // The false result from init() is the only way this function returns nullptr, because a
    // failing plain new throws.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_272::~CheckPointInfo_272()
{
    // Runs before the GameWaveInfo destructor, while the base members used here are still alive.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_272::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Several float arguments match those in CheckPointInfo_261, such as 74.3 for 22114 here and for
// 21014 there. The two lists are separate literals, so changing one leaves the other as it is.
void CheckPointInfo_272::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(22104, 0.2f, 1));
    monsters->addObject(addmonster(22113, 4.1f, 1));
    monsters->addObject(addmonster(22105, 12.9f, 1));
    monsters->addObject(addmonster(22119, 13.8f, 1));
    monsters->addObject(addmonster(22111, 25.7f, 1));
    monsters->addObject(addmonster(22114, 26.2f, 1));
    monsters->addObject(addmonster(22111, 27.1f, 1));
    monsters->addObject(addmonster(22114, 31.5f, 1));
    monsters->addObject(addmonster(22104, 35.2f, 1));
    monsters->addObject(addmonster(22104, 41.2f, 1));
    monsters->addObject(addmonster(22115, 45.1f, 1));
    monsters->addObject(addmonster(22112, 53.0f, 1));
    monsters->addObject(addmonster(22112, 55.1f, 1));
    monsters->addObject(addmonster(22104, 58.1f, 1));
    monsters->addObject(addmonster(22115, 59.7f, 1));
    monsters->addObject(addmonster(22105, 66.6f, 1));
    monsters->addObject(addmonster(22113, 72.5f, 1));
    monsters->addObject(addmonster(22104, 73.1f, 1));
    monsters->addObject(addmonster(22104, 70.8f, 1));
    monsters->addObject(addmonster(22114, 74.3f, 1));
    monsters->addObject(addmonster(22112, 74.9f, 1));
    monsters->addObject(addmonster(22105, 75.9f, 1));
    // The largest step back in the list: 41.7 comes straight after 75.9. By value it belongs
    // between 41.2 and 45.1, some thirteen entries earlier.
    monsters->addObject(addmonster(22105, 41.7f, 1));
    monsters->addObject(addmonster(22104, 77.8f, 1));
    monsters->addObject(addmonster(22105, 76.8f, 1));
    monsters->addObject(addmonster(22111, 82.9f, 1));
    monsters->addObject(addmonster(22115, 78.8f, 1));
    monsters->addObject(addmonster(22113, 84.3f, 1));
    monsters->addObject(addmonster(22105, 89.1f, 1));
    monsters->addObject(addmonster(22114, 103.3f, 1));
    monsters->addObject(addmonster(22115, 106.6f, 1));
    monsters->addObject(addmonster(22104, 83.6f, 1));
    monsters->addObject(addmonster(22119, 109.0f, 1));
    monsters->addObject(addmonster(22104, 113.2f, 1));
    monsters->addObject(addmonster(22112, 114.7f, 1));
    monsters->addObject(addmonster(22120, 115.5f, 1));
    monsters->addObject(addmonster(22113, 118.2f, 1));
    monsters->addObject(addmonster(22104, 124.4f, 1));
    monsters->addObject(addmonster(22111, 127.1f, 1));
    monsters->addObject(addmonster(22105, 128.3f, 1));
    monsters->addObject(addmonster(22115, 128.9f, 1));
    monsters->addObject(addmonster(22104, 137.1f, 1));
    monsters->addObject(addmonster(22105, 147.3f, 1));
    monsters->addObject(addmonster(22112, 150.3f, 1));
    monsters->addObject(addmonster(22119, 157.8f, 1));
    // 22104 and 22111 both have 162.0, so a sort on this value alone would not fix their relative
    // order unless it is stable.
    monsters->addObject(addmonster(22104, 162.0f, 1));
    monsters->addObject(addmonster(22111, 162.0f, 1));
    monsters->addObject(addmonster(22105, 165.5f, 1));
    monsters->addObject(addmonster(22113, 170.0f, 1));
    monsters->addObject(addmonster(22114, 174.6f, 1));
    monsters->addObject(addmonster(22111, 184.0f, 1));
    monsters->addObject(addmonster(22104, 176.9f, 1));
    monsters->addObject(addmonster(22105, 187.8f, 1));
    monsters->addObject(addmonster(22115, 189.4f, 1));
    monsters->addObject(addmonster(22104, 205.5f, 1));
    monsters->addObject(addmonster(22120, 194.2f, 1));
    monsters->addObject(addmonster(22112, 208.0f, 1));
    // Hands over the complete array in one call, so the plan never holds a partly filled list.
    setMonsterArray(monsters);
}
