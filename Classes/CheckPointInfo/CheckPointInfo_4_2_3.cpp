// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_2_3.h"

// Builds a fixed plan of 69 monster entries and no boss entries. Creation goes through init(),
// which first installs empty arrays and then has initCheckPointInfo() swap in the filled monster
// list. The float argument mostly rises down the list, but it drops in four places and three pairs
// of neighbouring rows share a value, so neither position nor value alone identifies a row.
// Failure of init() gives null; success gives an autoreleased plan that a long-term holder must
// retain.
CheckPointInfo_423* CheckPointInfo_423::create()
{
    auto* plan = new CheckPointInfo_423();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_423::~CheckPointInfo_423()
{
    // Runs for discarded plans too, where init() may have returned before either array was set.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_423::init()
{
    // Checked before anything is built, so a base failure leaves no monster or boss list behind.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Remains the boss list of this plan, because only the monster array is replaced later.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_423::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4302, 0.2f, 1));
    monsters->addObject(addmonster(4304, 1.9f, 1));
    monsters->addObject(addmonster(4301, 9.5f, 1));
    monsters->addObject(addmonster(4304, 12.8f, 1));
    monsters->addObject(addmonster(4308, 17.8f, 1));
    monsters->addObject(addmonster(4353, 23.8f, 1));
    monsters->addObject(addmonster(4307, 26.5f, 1));
    monsters->addObject(addmonster(4305, 31.8f, 1));
    monsters->addObject(addmonster(4302, 34.6f, 1));
    monsters->addObject(addmonster(4301, 40.2f, 1));
    monsters->addObject(addmonster(4302, 46.9f, 1));
    monsters->addObject(addmonster(4307, 51.8f, 1));
    monsters->addObject(addmonster(4305, 59.2f, 1));
    monsters->addObject(addmonster(4301, 62.7f, 1));
    monsters->addObject(addmonster(4308, 67.0f, 1));
    monsters->addObject(addmonster(4304, 72.5f, 1));
    monsters->addObject(addmonster(4305, 73.9f, 1));
    monsters->addObject(addmonster(4319, 76.7f, 1));
    monsters->addObject(addmonster(4302, 81.7f, 1));
    monsters->addObject(addmonster(4305, 83.4f, 1));
    monsters->addObject(addmonster(4305, 86.9f, 1));
    monsters->addObject(addmonster(4305, 89.8f, 1));
    // 88.4 comes after 89.8; in ascending order it would stand between 86.9 and 89.8.
    monsters->addObject(addmonster(4301, 88.4f, 1));
    monsters->addObject(addmonster(4353, 94.2f, 1));
    // Has the same 94.2 as the 4353 row above. The same pairing occurs at 204.2, there with 4354,
    // and the last two rows share 217.2.
    monsters->addObject(addmonster(4319, 94.2f, 1));
    monsters->addObject(addmonster(4302, 97.4f, 1));
    monsters->addObject(addmonster(4301, 98.5f, 1));
    monsters->addObject(addmonster(4308, 100.0f, 1));
    monsters->addObject(addmonster(4305, 104.2f, 1));
    monsters->addObject(addmonster(4305, 105.7f, 1));
    monsters->addObject(addmonster(4305, 109.3f, 1));
    monsters->addObject(addmonster(4305, 112.9f, 1));
    monsters->addObject(addmonster(4305, 114.8f, 1));
    monsters->addObject(addmonster(4302, 119.7f, 1));
    monsters->addObject(addmonster(4319, 124.4f, 1));
    monsters->addObject(addmonster(4301, 125.7f, 1));
    monsters->addObject(addmonster(4302, 131.2f, 1));
    monsters->addObject(addmonster(4305, 132.5f, 1));
    monsters->addObject(addmonster(4301, 135.7f, 1));
    monsters->addObject(addmonster(4302, 137.6f, 1));
    monsters->addObject(addmonster(4304, 140.2f, 1));
    monsters->addObject(addmonster(4353, 144.8f, 1));
    monsters->addObject(addmonster(4305, 147.5f, 1));
    monsters->addObject(addmonster(4302, 149.4f, 1));
    monsters->addObject(addmonster(4308, 150.4f, 1));
    monsters->addObject(addmonster(4302, 152.5f, 1));
    monsters->addObject(addmonster(4305, 155.6f, 1));
    monsters->addObject(addmonster(4307, 159.1f, 1));
    // The row furthest out of place: 149.8 fits between 149.4 and 150.4, yet four rows with larger
    // values come before it.
    monsters->addObject(addmonster(4305, 149.8f, 1));
    monsters->addObject(addmonster(4301, 162.7f, 1));
    monsters->addObject(addmonster(4304, 165.1f, 1));
    monsters->addObject(addmonster(4307, 179.1f, 1));
    monsters->addObject(addmonster(4302, 174.7f, 1));
    monsters->addObject(addmonster(4305, 181.8f, 1));
    monsters->addObject(addmonster(4305, 183.9f, 1));
    // 183.0 follows 183.9, a drop of just 0.9 that is easy to miss when reading down the list.
    monsters->addObject(addmonster(4305, 183.0f, 1));
    monsters->addObject(addmonster(4308, 187.2f, 1));
    monsters->addObject(addmonster(4319, 192.6f, 1));
    monsters->addObject(addmonster(4301, 201.3f, 1));
    monsters->addObject(addmonster(4305, 202.4f, 1));
    // From here on the list uses 4354; the three 4353 rows all come earlier, at 23.8, 94.2 and
    // 144.8.
    monsters->addObject(addmonster(4354, 204.2f, 1));
    monsters->addObject(addmonster(4319, 204.2f, 1));
    monsters->addObject(addmonster(4305, 205.2f, 1));
    monsters->addObject(addmonster(4302, 207.5f, 1));
    monsters->addObject(addmonster(4301, 209.7f, 1));
    monsters->addObject(addmonster(4305, 210.7f, 1));
    monsters->addObject(addmonster(4302, 213.6f, 1));
    monsters->addObject(addmonster(4354, 217.2f, 1));
    monsters->addObject(addmonster(4305, 217.2f, 1));
    setMonsterArray(monsters);
}
