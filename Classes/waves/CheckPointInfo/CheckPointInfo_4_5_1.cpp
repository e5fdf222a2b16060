// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_5_1.h"

// Builds one fixed plan of 59 monster entries, ids 41101 to 41108 plus 41154, and stores it as the
// GameWaveInfo monster array. create() allocates the plan and calls init(), which sets two empty
// arrays and then has initCheckPointInfo() swap the monster one for the filled list. The boss
// array gets no entries here. If init() fails, the plan is deleted and create() returns nullptr,
// so callers must test the result. A good plan comes back autoreleased, and a caller that keeps it
// has to retain it.
CheckPointInfo_451* CheckPointInfo_451::create()
{
    auto* plan = new CheckPointInfo_451();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // Comes after the init() check because the failure branch deletes the plan; had it already
    // been in the autorelease pool, the pool would later release a dead object.
    plan->autorelease();
    return plan;
}

// Also runs when create() deletes a plan whose base init() failed, so both lines can meet arrays
// that init() never set.
CheckPointInfo_451::~CheckPointInfo_451()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_451::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to follow the setters: it ends by storing the filled list, and a later setMonsterArray()
    // with an empty array would throw that list away.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_451::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(41107, 0.2f, 1));
    monsters->addObject(addmonster(41105, 10.6f, 1));
    monsters->addObject(addmonster(41154, 12.8f, 1));
    monsters->addObject(addmonster(41102, 16.9f, 1));
    monsters->addObject(addmonster(41106, 25.7f, 1));
    monsters->addObject(addmonster(41108, 30.9f, 1));
    monsters->addObject(addmonster(41105, 32.0f, 1));
    monsters->addObject(addmonster(41103, 39.2f, 1));
    monsters->addObject(addmonster(41101, 44.1f, 1));
    monsters->addObject(addmonster(41104, 46.1f, 1));
    monsters->addObject(addmonster(41106, 50.6f, 1));
    monsters->addObject(addmonster(41105, 51.4f, 1));
    // The second argument mostly rises down the list, but rows stay in the order they are added:
    // 60.1 stands before 56.2 here, and 112.7 before 106.7 further down. Position alone doesn't
    // tell which value is smaller.
    monsters->addObject(addmonster(41102, 60.1f, 1));
    monsters->addObject(addmonster(41107, 56.2f, 1));
    monsters->addObject(addmonster(41105, 61.1f, 1));
    monsters->addObject(addmonster(41101, 63.2f, 1));
    monsters->addObject(addmonster(41106, 63.7f, 1));
    monsters->addObject(addmonster(41103, 64.0f, 1));
    monsters->addObject(addmonster(41105, 71.7f, 1));
    monsters->addObject(addmonster(41102, 72.5f, 1));
    monsters->addObject(addmonster(41106, 77.1f, 1));
    monsters->addObject(addmonster(41107, 78.2f, 1));
    monsters->addObject(addmonster(41101, 84.0f, 1));
    monsters->addObject(addmonster(41105, 86.1f, 1));
    monsters->addObject(addmonster(41104, 89.6f, 1));
    monsters->addObject(addmonster(41154, 95.2f, 1));
    monsters->addObject(addmonster(41108, 103.0f, 1));
    monsters->addObject(addmonster(41105, 104.1f, 1));
    monsters->addObject(addmonster(41102, 112.7f, 1));
    monsters->addObject(addmonster(41106, 106.7f, 1));
    monsters->addObject(addmonster(41101, 118.2f, 1));
    monsters->addObject(addmonster(41103, 118.9f, 1));
    monsters->addObject(addmonster(41107, 119.5f, 1));
    monsters->addObject(addmonster(41105, 126.4f, 1));
    monsters->addObject(addmonster(41106, 129.2f, 1));
    monsters->addObject(addmonster(41105, 133.0f, 1));
    monsters->addObject(addmonster(41101, 137.2f, 1));
    monsters->addObject(addmonster(41102, 142.8f, 1));
    monsters->addObject(addmonster(41105, 150.6f, 1));
    monsters->addObject(addmonster(41107, 151.2f, 1));
    monsters->addObject(addmonster(41106, 156.7f, 1));
    monsters->addObject(addmonster(41103, 158.4f, 1));
    monsters->addObject(addmonster(41105, 160.5f, 1));
    monsters->addObject(addmonster(41108, 164.6f, 1));
    monsters->addObject(addmonster(41101, 168.6f, 1));
    monsters->addObject(addmonster(41106, 172.5f, 1));
    monsters->addObject(addmonster(41154, 177.3f, 1));
    monsters->addObject(addmonster(41102, 180.3f, 1));
    monsters->addObject(addmonster(41104, 181.4f, 1));
    monsters->addObject(addmonster(41105, 181.9f, 1));
    monsters->addObject(addmonster(41107, 183.1f, 1));
    monsters->addObject(addmonster(41105, 184.4f, 1));
    monsters->addObject(addmonster(41101, 185.8f, 1));
    monsters->addObject(addmonster(41106, 186.1f, 1));
    monsters->addObject(addmonster(41102, 187.0f, 1));
    monsters->addObject(addmonster(41103, 189.0f, 1));
    monsters->addObject(addmonster(41105, 190.2f, 1));
    monsters->addObject(addmonster(41106, 192.6f, 1));
    monsters->addObject(addmonster(41101, 200.8f, 1));
    setMonsterArray(monsters);
}
