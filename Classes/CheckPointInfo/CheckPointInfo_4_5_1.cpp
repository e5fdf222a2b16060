// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_5_1.h"

// Defines a stage plan with 59 monster entries, the shortest table among these classes, and no
// boss entries. create() drives two-phase construction: init() readies the base class and installs
// empty arrays, then initCheckPointInfo() replaces the monster array with the filled one. A base
// class failure ends the sequence early and reaches the caller as nullptr. A successful result is
// autoreleased and must be retained to be kept.
CheckPointInfo_451* CheckPointInfo_451::create()
{
    auto* plan = new CheckPointInfo_451();
    if (!plan->init()) {
        // Safe to destroy by hand only because the object has not entered the autorelease pool at
        // this point.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Drops the monster array through the member and the boss array through its setter, on both the
// normal and the failed-init path.
CheckPointInfo_451::~CheckPointInfo_451()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_451::init()
{
    // Checked before any array is created, so a false return leaves no list behind for create() to
    // undo beyond deleting the object.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Needs to stay below the setters, since its filled array has to be the last one installed.
    initCheckPointInfo();
    return true;
}

// Builds the table in a local array, so calling it again swaps in a new list and does not extend
// the old one. Only two rows break the ascending order of the second argument.
void CheckPointInfo_451::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41107, 0.2f, 1));
    monsters->addObject(addmonster(41105, 3.4f, 1));
    monsters->addObject(addmonster(41108, 8.8f, 1));
    monsters->addObject(addmonster(41102, 13.8f, 1));
    monsters->addObject(addmonster(41106, 17.1f, 1));
    monsters->addObject(addmonster(41108, 25.1f, 1));
    monsters->addObject(addmonster(41105, 30.1f, 1));
    monsters->addObject(addmonster(41103, 31.8f, 1));
    monsters->addObject(addmonster(41101, 36.6f, 1));
    monsters->addObject(addmonster(41104, 39.0f, 1));
    monsters->addObject(addmonster(41106, 42.4f, 1));
    monsters->addObject(addmonster(41105, 43.5f, 1));
    monsters->addObject(addmonster(41107, 44.5f, 1));
    monsters->addObject(addmonster(41102, 46.5f, 1));
    monsters->addObject(addmonster(41105, 49.1f, 1));
    monsters->addObject(addmonster(41101, 50.5f, 1));
    monsters->addObject(addmonster(41106, 58.0f, 1));
    monsters->addObject(addmonster(41103, 60.2f, 1));
    monsters->addObject(addmonster(41105, 63.6f, 1));
    monsters->addObject(addmonster(41102, 65.2f, 1));
    monsters->addObject(addmonster(41106, 70.5f, 1));
    monsters->addObject(addmonster(41107, 71.9f, 1));
    monsters->addObject(addmonster(41101, 76.4f, 1));
    monsters->addObject(addmonster(41105, 80.5f, 1));
    monsters->addObject(addmonster(41104, 86.7f, 1));
    monsters->addObject(addmonster(41154, 94.4f, 1));
    monsters->addObject(addmonster(41108, 96.4f, 1));
    monsters->addObject(addmonster(41105, 99.7f, 1));
    monsters->addObject(addmonster(41102, 103.6f, 1));
    monsters->addObject(addmonster(41101, 104.9f, 1));
    monsters->addObject(addmonster(41103, 111.1f, 1));
    monsters->addObject(addmonster(41107, 115.1f, 1));
    monsters->addObject(addmonster(41105, 118.7f, 1));
    // 101.1 comes after 118.7, but by value it belongs between 99.7 and 103.6, six rows up.
    monsters->addObject(addmonster(41106, 101.1f, 1));
    monsters->addObject(addmonster(41106, 121.5f, 1));
    monsters->addObject(addmonster(41105, 125.0f, 1));
    monsters->addObject(addmonster(41101, 133.3f, 1));
    monsters->addObject(addmonster(41102, 136.6f, 1));
    monsters->addObject(addmonster(41105, 138.0f, 1));
    monsters->addObject(addmonster(41107, 141.4f, 1));
    monsters->addObject(addmonster(41106, 147.4f, 1));
    monsters->addObject(addmonster(41103, 151.5f, 1));
    monsters->addObject(addmonster(41105, 156.3f, 1));
    monsters->addObject(addmonster(41154, 158.8f, 1));
    monsters->addObject(addmonster(41101, 163.2f, 1));
    monsters->addObject(addmonster(41106, 166.4f, 1));
    monsters->addObject(addmonster(41154, 169.7f, 1));
    monsters->addObject(addmonster(41102, 171.4f, 1));
    monsters->addObject(addmonster(41104, 173.1f, 1));
    monsters->addObject(addmonster(41105, 175.1f, 1));
    monsters->addObject(addmonster(41105, 177.1f, 1));
    // 175.8 lies between the 175.1 and 177.1 of the two 41105 rows above, so by value this entry
    // separates them.
    monsters->addObject(addmonster(41107, 175.8f, 1));
    monsters->addObject(addmonster(41101, 179.6f, 1));
    monsters->addObject(addmonster(41106, 183.1f, 1));
    monsters->addObject(addmonster(41102, 185.4f, 1));
    monsters->addObject(addmonster(41103, 189.1f, 1));
    monsters->addObject(addmonster(41105, 191.9f, 1));
    monsters->addObject(addmonster(41106, 194.9f, 1));
    monsters->addObject(addmonster(41101, 200.8f, 1));
    // Hands the finished list to the object. Until this line, the plan still holds the empty array
    // set in init().
    setMonsterArray(monsters);
}
