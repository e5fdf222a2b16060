// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_7_3.h"

// Builds one fixed wave plan: a list of 72 monster entries and a boss list that stays empty. The
// static create() makes the object and runs init(), which sets up both lists and then has
// initCheckPointInfo() swap in the filled monster list. A caller gets either a fully set up plan
// or nullptr, so the result needs a null check. The plan data is written into the code, so each
// new object starts with the same entries.
CheckPointInfo_173* CheckPointInfo_173::create()
{
    auto* plan = new CheckPointInfo_173();
    // Until autorelease() runs, this function holds the only reference, so a failed init() is
    // undone with a plain delete. Deleting after autorelease() would leave the pool holding a dead
    // pointer.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    // The new reference now belongs to the autorelease pool, so a caller that wants the plan to
    // outlive the pool's next drain must retain it.
    plan->autorelease();
    return plan;
}

// Also runs from the delete in create(), where the base init() may have failed before either list
// was set here.
CheckPointInfo_173::~CheckPointInfo_173()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_173::init()
{
    // The base part must succeed first; on false neither list is created and create() throws the
    // object away.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // This empty array is the final boss list of the plan, because initCheckPointInfo() fills only
    // the monsters.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_173::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(13105, 0.2f, 1));
    monsters->addObject(addmonster(13103, 5.5f, 1));
    monsters->addObject(addmonster(13102, 10.0f, 1));
    monsters->addObject(addmonster(13106, 15.0f, 1));
    monsters->addObject(addmonster(13107, 20.0f, 1));
    monsters->addObject(addmonster(13101, 24.0f, 1));
    monsters->addObject(addmonster(13154, 27.0f, 1));
    monsters->addObject(addmonster(13103, 30.0f, 1));
    monsters->addObject(addmonster(13102, 32.0f, 1));
    monsters->addObject(addmonster(13106, 34.0f, 1));
    monsters->addObject(addmonster(13107, 36.0f, 1));
    monsters->addObject(addmonster(13101, 42.0f, 1));
    monsters->addObject(addmonster(13103, 46.0f, 1));
    monsters->addObject(addmonster(13102, 54.0f, 1));
    // Entries are not sorted by their second argument: 48.0 follows 54.0 here, and 84.0 later
    // follows 100.0. Code that walks the list can't assume rising values.
    monsters->addObject(addmonster(13105, 48.0f, 1));
    monsters->addObject(addmonster(13154, 56.0f, 1));
    monsters->addObject(addmonster(13104, 60.0f, 1));
    monsters->addObject(addmonster(13106, 62.0f, 1));
    monsters->addObject(addmonster(13107, 63.0f, 1));
    monsters->addObject(addmonster(13109, 66.0f, 1));
    monsters->addObject(addmonster(13101, 70.0f, 1));
    monsters->addObject(addmonster(13102, 83.0f, 1));
    monsters->addObject(addmonster(13107, 88.0f, 1));
    monsters->addObject(addmonster(13105, 92.0f, 1));
    monsters->addObject(addmonster(13106, 96.0f, 1));
    monsters->addObject(addmonster(13154, 100.0f, 1));
    monsters->addObject(addmonster(13103, 84.0f, 1));
    monsters->addObject(addmonster(13103, 102.0f, 1));
    monsters->addObject(addmonster(13102, 104.0f, 1));
    monsters->addObject(addmonster(13101, 110.0f, 1));
    monsters->addObject(addmonster(13107, 116.0f, 1));
    monsters->addObject(addmonster(13103, 122.0f, 1));
    monsters->addObject(addmonster(13104, 126.0f, 1));
    monsters->addObject(addmonster(13106, 120.0f, 1));
    monsters->addObject(addmonster(13154, 135.0f, 1));
    monsters->addObject(addmonster(13101, 137.0f, 1));
    monsters->addObject(addmonster(13102, 132.0f, 1));
    monsters->addObject(addmonster(13107, 140.0f, 1));
    monsters->addObject(addmonster(13105, 152.0f, 1));
    monsters->addObject(addmonster(13106, 148.0f, 1));
    monsters->addObject(addmonster(13103, 156.0f, 1));
    monsters->addObject(addmonster(13107, 168.0f, 1));
    monsters->addObject(addmonster(13102, 162.0f, 1));
    monsters->addObject(addmonster(13101, 172.0f, 1));
    monsters->addObject(addmonster(13106, 174.0f, 1));
    monsters->addObject(addmonster(13103, 176.0f, 1));
    monsters->addObject(addmonster(13102, 182.0f, 1));
    monsters->addObject(addmonster(13154, 184.0f, 1));
    monsters->addObject(addmonster(13109, 188.0f, 1));
    monsters->addObject(addmonster(13105, 190.0f, 1));
    monsters->addObject(addmonster(13107, 193.0f, 1));
    monsters->addObject(addmonster(13101, 196.0f, 1));
    monsters->addObject(addmonster(13104, 199.0f, 1));
    monsters->addObject(addmonster(13106, 202.0f, 1));
    monsters->addObject(addmonster(13103, 208.0f, 1));
    monsters->addObject(addmonster(13102, 212.0f, 1));
    monsters->addObject(addmonster(13107, 214.0f, 1));
    monsters->addObject(addmonster(13154, 216.0f, 1));
    monsters->addObject(addmonster(13101, 220.0f, 1));
    monsters->addObject(addmonster(13103, 226.0f, 1));
    monsters->addObject(addmonster(13102, 232.0f, 1));
    monsters->addObject(addmonster(13106, 234.0f, 1));
    monsters->addObject(addmonster(13107, 236.0f, 1));
    monsters->addObject(addmonster(13105, 238.0f, 1));
    monsters->addObject(addmonster(13154, 244.0f, 1));
    monsters->addObject(addmonster(13103, 246.0f, 1));
    monsters->addObject(addmonster(13106, 248.0f, 1));
    monsters->addObject(addmonster(13102, 252.0f, 1));
    monsters->addObject(addmonster(13101, 253.0f, 1));
    monsters->addObject(addmonster(13107, 256.0f, 1));
    monsters->addObject(addmonster(13109, 258.0f, 1));
    monsters->addObject(addmonster(13104, 260.0f, 1));
    // The list is handed over once complete, replacing the empty one from init().
    setMonsterArray(monsters);
}
