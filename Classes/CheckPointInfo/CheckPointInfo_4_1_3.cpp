// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_1_3.h"

// Builds a fixed plan of 68 monster entries and leaves the boss list empty. The factory drives
// init(), which prepares both arrays and then calls initCheckPointInfo() to put the finished
// monster list in place of the empty one. Apart from the 4353 rows, the list closely follows the
// one in CheckPointInfo_412 with each id raised by 100, but the two are separate data and a change
// to one does not reach the other. A failed init() gives the caller null, and a successful one
// gives an autoreleased plan.
CheckPointInfo_413* CheckPointInfo_413::create()
{
    auto* plan = new CheckPointInfo_413();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_413::~CheckPointInfo_413()
{
    // After a failed base init this runs on members that init() never touched, so clearing them
    // has to work without a stored array.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_413::init()
{
    // On failure nothing below runs, which leaves the cleanup to the delete in create().
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Kept as the final boss list, since the rows below go only to the monster array.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_413::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4301, 0.2f, 1));
    monsters->addObject(addmonster(4305, 8.1f, 1));
    monsters->addObject(addmonster(4301, 10.6f, 1));
    monsters->addObject(addmonster(4302, 11.6f, 1));
    monsters->addObject(addmonster(4307, 14.1f, 1));
    monsters->addObject(addmonster(4305, 21.8f, 1));
    monsters->addObject(addmonster(4305, 27.0f, 1));
    monsters->addObject(addmonster(4302, 30.1f, 1));
    monsters->addObject(addmonster(4301, 38.7f, 1));
    monsters->addObject(addmonster(4305, 42.2f, 1));
    // The first of six 4353 rows, at 44.5, 107.3, 123.6, 190.1, 215.7 and 238.0. They have no
    // matching rows in CheckPointInfo_412, which uses 4254 at other values.
    monsters->addObject(addmonster(4353, 44.5f, 1));
    monsters->addObject(addmonster(4305, 49.0f, 1));
    monsters->addObject(addmonster(4301, 51.2f, 1));
    monsters->addObject(addmonster(4302, 56.1f, 1));
    monsters->addObject(addmonster(4307, 57.1f, 1));
    monsters->addObject(addmonster(4305, 61.2f, 1));
    monsters->addObject(addmonster(4305, 66.0f, 1));
    monsters->addObject(addmonster(4305, 72.2f, 1));
    monsters->addObject(addmonster(4301, 73.9f, 1));
    monsters->addObject(addmonster(4305, 88.6f, 1));
    // 77.1 is placed after 88.6, one row later than ascending order would put it.
    monsters->addObject(addmonster(4302, 77.1f, 1));
    monsters->addObject(addmonster(4304, 91.6f, 1));
    monsters->addObject(addmonster(4305, 93.3f, 1));
    monsters->addObject(addmonster(4307, 95.7f, 1));
    monsters->addObject(addmonster(4302, 104.3f, 1));
    monsters->addObject(addmonster(4305, 105.3f, 1));
    monsters->addObject(addmonster(4353, 107.3f, 1));
    monsters->addObject(addmonster(4305, 109.0f, 1));
    monsters->addObject(addmonster(4301, 115.1f, 1));
    monsters->addObject(addmonster(4305, 117.5f, 1));
    monsters->addObject(addmonster(4307, 120.5f, 1));
    monsters->addObject(addmonster(4353, 123.6f, 1));
    monsters->addObject(addmonster(4302, 126.2f, 1));
    monsters->addObject(addmonster(4305, 134.2f, 1));
    monsters->addObject(addmonster(4305, 135.5f, 1));
    monsters->addObject(addmonster(4301, 139.2f, 1));
    monsters->addObject(addmonster(4305, 142.3f, 1));
    monsters->addObject(addmonster(4302, 144.1f, 1));
    monsters->addObject(addmonster(4305, 146.8f, 1));
    monsters->addObject(addmonster(4305, 158.9f, 1));
    // The same kind of swap: 154.0 follows 158.9, and further down 187.7 follows 188.9. These
    // three places are the only ones where the float drops from one row to the next.
    monsters->addObject(addmonster(4301, 154.0f, 1));
    monsters->addObject(addmonster(4307, 160.9f, 1));
    monsters->addObject(addmonster(4302, 164.5f, 1));
    monsters->addObject(addmonster(4304, 167.8f, 1));
    monsters->addObject(addmonster(4305, 177.6f, 1));
    monsters->addObject(addmonster(4301, 180.6f, 1));
    monsters->addObject(addmonster(4305, 182.2f, 1));
    monsters->addObject(addmonster(4307, 188.9f, 1));
    monsters->addObject(addmonster(4302, 187.7f, 1));
    monsters->addObject(addmonster(4353, 190.1f, 1));
    monsters->addObject(addmonster(4305, 196.3f, 1));
    monsters->addObject(addmonster(4301, 198.0f, 1));
    monsters->addObject(addmonster(4305, 199.2f, 1));
    monsters->addObject(addmonster(4302, 209.6f, 1));
    monsters->addObject(addmonster(4305, 211.4f, 1));
    monsters->addObject(addmonster(4353, 215.7f, 1));
    // This 217.1 row has no counterpart in CheckPointInfo_412, which in turn has a 4205 row at
    // 179.5 that is not mirrored here.
    monsters->addObject(addmonster(4305, 217.1f, 1));
    monsters->addObject(addmonster(4301, 220.2f, 1));
    monsters->addObject(addmonster(4305, 222.5f, 1));
    monsters->addObject(addmonster(4307, 226.9f, 1));
    monsters->addObject(addmonster(4305, 236.2f, 1));
    monsters->addObject(addmonster(4353, 238.0f, 1));
    monsters->addObject(addmonster(4307, 241.9f, 1));
    monsters->addObject(addmonster(4302, 247.3f, 1));
    monsters->addObject(addmonster(4301, 249.5f, 1));
    monsters->addObject(addmonster(4305, 254.7f, 1));
    monsters->addObject(addmonster(4305, 257.0f, 1));
    monsters->addObject(addmonster(4304, 259.1f, 1));
    setMonsterArray(monsters);
}
