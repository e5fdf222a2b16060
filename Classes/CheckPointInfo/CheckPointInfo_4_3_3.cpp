// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_3_3.h"

// Supplies a stage's monster plan from 79 hard-coded entries. Control runs from create() through
// init() to initCheckPointInfo(), which builds the list locally and hands it to the object in one
// step. Because init() installs empty arrays first, both arrays have been set by the time the
// table is built, and the boss array is left empty. If the base class fails to initialise, the
// half-built object is destroyed and the caller gets nullptr.
CheckPointInfo_433* CheckPointInfo_433::create()
{
    auto* plan = new CheckPointInfo_433();
    if (!plan->init()) {
        // The object still belongs solely to this method, since it has not been put in the
        // autorelease pool. Deleting it later than that would leave the pool with a dangling
        // pointer.
        delete plan;
        return nullptr;
    }
    // From here on the pool owns the initial reference, so a caller that keeps the plan has to
    // retain it and must not delete it.
    plan->autorelease();
    return plan;
}

// Also runs for an object whose init() failed, so it must cope with arrays that were never
// installed. Both calls only clear, and neither reads the contents.
CheckPointInfo_433::~CheckPointInfo_433()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_433::init()
{
    // Returning early leaves the setters and the table untouched, and create() turns the false
    // into a null result.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Has to follow setMonsterArray() above, because it installs the filled list. In the opposite
    // order the empty array would overwrite the 79 entries.
    initCheckPointInfo();
    return true;
}

// Adds the entries one by one to a fresh array. The values rise steadily except for a group of six
// in the middle and one swapped pair near the end, so list position must not be taken as value
// order.
void CheckPointInfo_433::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43019, 0.2f, 1));
    monsters->addObject(addmonster(43005, 1.7f, 1));
    monsters->addObject(addmonster(43001, 3.1f, 1));
    monsters->addObject(addmonster(43004, 4.3f, 1));
    monsters->addObject(addmonster(43005, 9.6f, 1));
    monsters->addObject(addmonster(43002, 10.7f, 1));
    monsters->addObject(addmonster(43005, 12.9f, 1));
    monsters->addObject(addmonster(43007, 17.5f, 1));
    monsters->addObject(addmonster(43002, 20.3f, 1));
    monsters->addObject(addmonster(43005, 25.0f, 1));
    monsters->addObject(addmonster(43001, 28.4f, 1));
    monsters->addObject(addmonster(43005, 32.5f, 1));
    monsters->addObject(addmonster(43002, 34.6f, 1));
    monsters->addObject(addmonster(43005, 36.1f, 1));
    monsters->addObject(addmonster(43019, 39.4f, 1));
    monsters->addObject(addmonster(43002, 44.3f, 1));
    monsters->addObject(addmonster(43004, 50.8f, 1));
    monsters->addObject(addmonster(43001, 58.4f, 1));
    monsters->addObject(addmonster(43005, 63.7f, 1));
    monsters->addObject(addmonster(43005, 66.6f, 1));
    monsters->addObject(addmonster(43002, 70.9f, 1));
    monsters->addObject(addmonster(43005, 75.9f, 1));
    monsters->addObject(addmonster(43004, 82.8f, 1));
    monsters->addObject(addmonster(43002, 84.8f, 1));
    monsters->addObject(addmonster(43001, 88.8f, 1));
    monsters->addObject(addmonster(43005, 93.3f, 1));
    monsters->addObject(addmonster(43019, 95.3f, 1));
    monsters->addObject(addmonster(43007, 100.9f, 1));
    monsters->addObject(addmonster(43005, 103.9f, 1));
    monsters->addObject(addmonster(43002, 105.9f, 1));
    monsters->addObject(addmonster(43005, 108.0f, 1));
    monsters->addObject(addmonster(43001, 111.0f, 1));
    monsters->addObject(addmonster(43005, 112.1f, 1));
    monsters->addObject(addmonster(43002, 113.6f, 1));
    monsters->addObject(addmonster(43004, 119.3f, 1));
    monsters->addObject(addmonster(43005, 121.1f, 1));
    monsters->addObject(addmonster(43002, 126.3f, 1));
    monsters->addObject(addmonster(43005, 129.4f, 1));
    monsters->addObject(addmonster(43001, 131.7f, 1));
    monsters->addObject(addmonster(43019, 136.7f, 1));
    monsters->addObject(addmonster(43005, 139.4f, 1));
    // Starts a group of six entries kept together by id, three of 43053 and then three of 43054,
    // whatever their second values. By value they are scattered through the plan: 54.2 belongs
    // between 50.8 and 58.4 far above, and 244.2 between 241.3 and 248.9 far below.
    monsters->addObject(addmonster(43053, 54.2f, 1));
    monsters->addObject(addmonster(43053, 144.2f, 1));
    monsters->addObject(addmonster(43053, 218.2f, 1));
    monsters->addObject(addmonster(43054, 68.2f, 1));
    monsters->addObject(addmonster(43054, 122.2f, 1));
    monsters->addObject(addmonster(43054, 244.2f, 1));
    monsters->addObject(addmonster(43002, 141.4f, 1));
    monsters->addObject(addmonster(43007, 142.4f, 1));
    monsters->addObject(addmonster(43005, 149.7f, 1));
    monsters->addObject(addmonster(43002, 151.7f, 1));
    monsters->addObject(addmonster(43004, 152.8f, 1));
    monsters->addObject(addmonster(43001, 155.3f, 1));
    monsters->addObject(addmonster(43005, 159.8f, 1));
    monsters->addObject(addmonster(43005, 163.7f, 1));
    monsters->addObject(addmonster(43002, 168.9f, 1));
    monsters->addObject(addmonster(43019, 173.7f, 1));
    monsters->addObject(addmonster(43005, 177.2f, 1));
    monsters->addObject(addmonster(43002, 184.1f, 1));
    monsters->addObject(addmonster(43005, 186.9f, 1));
    monsters->addObject(addmonster(43001, 194.6f, 1));
    monsters->addObject(addmonster(43005, 196.1f, 1));
    monsters->addObject(addmonster(43002, 197.2f, 1));
    monsters->addObject(addmonster(43004, 199.3f, 1));
    monsters->addObject(addmonster(43005, 201.2f, 1));
    monsters->addObject(addmonster(43001, 204.9f, 1));
    monsters->addObject(addmonster(43002, 207.9f, 1));
    monsters->addObject(addmonster(43005, 210.4f, 1));
    monsters->addObject(addmonster(43007, 214.4f, 1));
    monsters->addObject(addmonster(43019, 224.1f, 1));
    monsters->addObject(addmonster(43004, 230.5f, 1));
    // 228.1 follows 230.5, the only step backwards outside the group of 43053 and 43054 entries.
    monsters->addObject(addmonster(43005, 228.1f, 1));
    monsters->addObject(addmonster(43002, 235.2f, 1));
    monsters->addObject(addmonster(43005, 241.3f, 1));
    monsters->addObject(addmonster(43001, 248.9f, 1));
    monsters->addObject(addmonster(43005, 250.5f, 1));
    monsters->addObject(addmonster(43002, 256.0f, 1));
    monsters->addObject(addmonster(43005, 257.2f, 1));
    monsters->addObject(addmonster(43002, 259.1f, 1));
    // Replaces the empty array from init(). Without this call the entries would be lost with the
    // local array.
    setMonsterArray(monsters);
}
