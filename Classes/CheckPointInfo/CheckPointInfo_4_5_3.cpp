// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_5_3.h"

// Assembles a fixed plan of 78 monster entries, with ids from 43101 to 43108 plus 43153 and 43154.
// A caller goes through create(), which pairs construction with init() and yields nullptr if
// init() fails. The base class is initialised first, then both arrays are given empty defaults,
// and initCheckPointInfo() finally swaps the filled monster list in. The boss array keeps its
// empty default.
CheckPointInfo_453* CheckPointInfo_453::create()
{
    auto* plan = new CheckPointInfo_453();
    if (!plan->init()) {
        // Runs the destructor directly, which is correct while the pool does not yet know about
        // the object.
        delete plan;
        return nullptr;
    }
    // Comes after the init() check so that a failed plan never reaches the pool. The returned
    // pointer is borrowed: retain it to keep it past the pool's next drain.
    plan->autorelease();
    return plan;
}

// Lets go of both arrays, the monster one through the member itself and the boss one through its
// setter. It must tolerate arrays that were never installed, because create() deletes the object
// when the base init() fails.
CheckPointInfo_453::~CheckPointInfo_453()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_453::init()
{
    if (!GameWaveInfo::init()) return false;
    // This empty array is a placeholder that initCheckPointInfo() replaces a few steps later. It
    // does not receive the entries itself.
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Needs the base init() to have run, which init() guarantees by calling it last. The result
// depends on no outside state, so two plans of this class get the same entries in the same order.
void CheckPointInfo_453::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43107, 0.2f, 1));
    monsters->addObject(addmonster(43106, 1.9f, 1));
    monsters->addObject(addmonster(43101, 11.0f, 1));
    monsters->addObject(addmonster(43108, 3.2f, 1));
    monsters->addObject(addmonster(43105, 11.9f, 1));
    monsters->addObject(addmonster(43153, 14.0f, 1));
    monsters->addObject(addmonster(43107, 19.2f, 1));
    monsters->addObject(addmonster(43105, 30.1f, 1));
    monsters->addObject(addmonster(43105, 41.1f, 1));
    monsters->addObject(addmonster(43102, 42.7f, 1));
    monsters->addObject(addmonster(43106, 44.4f, 1));
    monsters->addObject(addmonster(43105, 49.1f, 1));
    monsters->addObject(addmonster(43101, 51.6f, 1));
    monsters->addObject(addmonster(43105, 53.6f, 1));
    monsters->addObject(addmonster(43102, 52.5f, 1));
    monsters->addObject(addmonster(43101, 55.0f, 1));
    // Appended seventeenth, but 24.7 is the eighth smallest second argument, directly after 19.2
    // and before 30.1. The next value up from 30.1 is 41.1, a gap of 11.0 and the widest in this
    // list.
    monsters->addObject(addmonster(43108, 24.7f, 1));
    monsters->addObject(addmonster(43105, 60.9f, 1));
    monsters->addObject(addmonster(43104, 56.5f, 1));
    monsters->addObject(addmonster(43101, 66.6f, 1));
    monsters->addObject(addmonster(43104, 72.4f, 1));
    monsters->addObject(addmonster(43105, 82.1f, 1));
    monsters->addObject(addmonster(43154, 88.5f, 1));
    monsters->addObject(addmonster(43108, 77.4f, 1));
    monsters->addObject(addmonster(43102, 58.2f, 1));
    monsters->addObject(addmonster(43104, 90.1f, 1));
    monsters->addObject(addmonster(43153, 91.8f, 1));
    monsters->addObject(addmonster(43154, 94.4f, 1));
    monsters->addObject(addmonster(43102, 101.3f, 1));
    monsters->addObject(addmonster(43101, 104.9f, 1));
    monsters->addObject(addmonster(43101, 102.9f, 1));
    monsters->addObject(addmonster(43105, 111.3f, 1));
    monsters->addObject(addmonster(43106, 121.1f, 1));
    monsters->addObject(addmonster(43104, 117.3f, 1));
    monsters->addObject(addmonster(43107, 125.1f, 1));
    monsters->addObject(addmonster(43101, 127.0f, 1));
    monsters->addObject(addmonster(43102, 131.3f, 1));
    monsters->addObject(addmonster(43102, 133.0f, 1));
    monsters->addObject(addmonster(43105, 136.0f, 1));
    monsters->addObject(addmonster(43106, 141.0f, 1));
    monsters->addObject(addmonster(43105, 138.0f, 1));
    monsters->addObject(addmonster(43101, 141.5f, 1));
    monsters->addObject(addmonster(43153, 142.4f, 1));
    monsters->addObject(addmonster(43101, 143.5f, 1));
    monsters->addObject(addmonster(43102, 148.0f, 1));
    monsters->addObject(addmonster(43104, 152.2f, 1));
    monsters->addObject(addmonster(43108, 156.2f, 1));
    // A tight cluster starts here: 161.0, 161.3, 161.5 and 162.4 span 1.4 in total, so moving one
    // of them by half a unit can change their relative order.
    monsters->addObject(addmonster(43105, 161.0f, 1));
    monsters->addObject(addmonster(43102, 161.3f, 1));
    monsters->addObject(addmonster(43101, 161.5f, 1));
    monsters->addObject(addmonster(43106, 162.4f, 1));
    monsters->addObject(addmonster(43105, 167.8f, 1));
    monsters->addObject(addmonster(43104, 168.9f, 1));
    monsters->addObject(addmonster(43102, 171.1f, 1));
    monsters->addObject(addmonster(43105, 177.1f, 1));
    monsters->addObject(addmonster(43106, 183.1f, 1));
    monsters->addObject(addmonster(43107, 178.7f, 1));
    monsters->addObject(addmonster(43105, 191.9f, 1));
    monsters->addObject(addmonster(43104, 189.9f, 1));
    monsters->addObject(addmonster(43154, 194.1f, 1));
    monsters->addObject(addmonster(43106, 200.6f, 1));
    monsters->addObject(addmonster(43101, 201.4f, 1));
    monsters->addObject(addmonster(43153, 202.0f, 1));
    monsters->addObject(addmonster(43107, 206.1f, 1));
    monsters->addObject(addmonster(43101, 211.5f, 1));
    monsters->addObject(addmonster(43106, 215.1f, 1));
    monsters->addObject(addmonster(43107, 221.3f, 1));
    monsters->addObject(addmonster(43106, 224.4f, 1));
    monsters->addObject(addmonster(43102, 226.6f, 1));
    monsters->addObject(addmonster(43107, 229.8f, 1));
    monsters->addObject(addmonster(43105, 234.1f, 1));
    monsters->addObject(addmonster(43102, 236.8f, 1));
    monsters->addObject(addmonster(43106, 238.5f, 1));
    monsters->addObject(addmonster(43105, 248.3f, 1));
    monsters->addObject(addmonster(43104, 247.0f, 1));
    monsters->addObject(addmonster(43101, 253.6f, 1));
    monsters->addObject(addmonster(43102, 256.1f, 1));
    // 244.3 closes the list although 256.1 came just before it, so the final element does not
    // carry the highest value.
    monsters->addObject(addmonster(43107, 244.3f, 1));
    setMonsterArray(monsters);
}
