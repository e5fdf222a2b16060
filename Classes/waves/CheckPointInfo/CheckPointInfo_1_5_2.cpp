// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_1_5_2.h"

// Produces a plan with 70 monster entries whose float arguments run from 0.2 to 260.0, next to an
// empty boss array. Control passes from create() through init() to initCheckPointInfo(), which
// collects the entries in a local array and hands it over in one call at the end. The entries
// depend on the base having been initialised first, and init() enforces that order. On failure the
// caller gets nullptr; on success it gets an object already in the autorelease pool, to be
// retained if kept.
CheckPointInfo_152* CheckPointInfo_152::create()
{
    auto* plan = new CheckPointInfo_152();
    if (!plan->init()) {
        // A direct delete works here because the plan has not yet been given to the autorelease
        // pool. After autorelease() it would leave the pool with a dangling pointer.
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// This also runs for a half-built plan, since create() deletes one whose init() failed, possibly
// before init() here had set either array.
CheckPointInfo_152::~CheckPointInfo_152()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_152::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // initCheckPointInfo() replaces only the monster array, so this empty boss array is the one
    // the finished plan carries.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_152::initCheckPointInfo()
{
    // Starting from a fresh array means a repeated call hands over 70 new entries instead of
    // appending them to the previous 70.
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(12103, 0.2f, 1));
    monsters->addObject(addmonster(12106, 5.5f, 1));
    monsters->addObject(addmonster(12104, 10.0f, 1));
    monsters->addObject(addmonster(12105, 11.0f, 1));
    monsters->addObject(addmonster(12103, 15.0f, 1));
    monsters->addObject(addmonster(12101, 20.0f, 1));
    monsters->addObject(addmonster(12102, 22.0f, 1));
    monsters->addObject(addmonster(12106, 24.0f, 1));
    monsters->addObject(addmonster(12107, 27.0f, 1));
    monsters->addObject(addmonster(12109, 30.0f, 1));
    monsters->addObject(addmonster(12102, 34.0f, 1));
    monsters->addObject(addmonster(12103, 36.0f, 1));
    monsters->addObject(addmonster(12107, 41.0f, 1));
    monsters->addObject(addmonster(12106, 46.0f, 1));
    monsters->addObject(addmonster(12105, 48.0f, 1));
    monsters->addObject(addmonster(12101, 49.0f, 1));
    monsters->addObject(addmonster(12102, 54.0f, 1));
    monsters->addObject(addmonster(12106, 62.0f, 1));
    monsters->addObject(addmonster(12103, 60.0f, 1));
    monsters->addObject(addmonster(12102, 66.0f, 1));
    monsters->addObject(addmonster(12103, 70.0f, 1));
    monsters->addObject(addmonster(12101, 80.0f, 1));
    monsters->addObject(addmonster(12109, 84.0f, 1));
    // 72.0 comes after 84.0 in list order but falls between 70.0 and 80.0 by value, so
    // neighbouring entries cannot be assumed to ascend.
    monsters->addObject(addmonster(12107, 72.0f, 1));
    monsters->addObject(addmonster(12103, 88.0f, 1));
    monsters->addObject(addmonster(12102, 92.0f, 1));
    monsters->addObject(addmonster(12106, 96.0f, 1));
    monsters->addObject(addmonster(12105, 100.0f, 1));
    monsters->addObject(addmonster(12107, 102.0f, 1));
    monsters->addObject(addmonster(12102, 104.0f, 1));
    monsters->addObject(addmonster(12101, 110.0f, 1));
    monsters->addObject(addmonster(12103, 114.0f, 1));
    monsters->addObject(addmonster(12106, 116.0f, 1));
    monsters->addObject(addmonster(12107, 120.0f, 1));
    monsters->addObject(addmonster(12102, 122.0f, 1));
    monsters->addObject(addmonster(12103, 126.0f, 1));
    monsters->addObject(addmonster(12109, 132.0f, 1));
    monsters->addObject(addmonster(12106, 135.0f, 1));
    monsters->addObject(addmonster(12105, 140.0f, 1));
    monsters->addObject(addmonster(12103, 148.0f, 1));
    monsters->addObject(addmonster(12102, 154.0f, 1));
    monsters->addObject(addmonster(12101, 152.0f, 1));
    monsters->addObject(addmonster(12107, 156.0f, 1));
    monsters->addObject(addmonster(12104, 162.0f, 1));
    monsters->addObject(addmonster(12102, 168.0f, 1));
    monsters->addObject(addmonster(12106, 174.0f, 1));
    monsters->addObject(addmonster(12103, 172.0f, 1));
    monsters->addObject(addmonster(12107, 176.0f, 1));
    monsters->addObject(addmonster(12101, 182.0f, 1));
    monsters->addObject(addmonster(12102, 184.0f, 1));
    monsters->addObject(addmonster(12103, 188.0f, 1));
    monsters->addObject(addmonster(12109, 190.0f, 1));
    monsters->addObject(addmonster(12106, 196.0f, 1));
    // The widest step between float values in this plan starts here, from 197.0 to 208.0, a
    // difference of 11; elsewhere sorted neighbours are at most 8 apart.
    monsters->addObject(addmonster(12105, 197.0f, 1));
    monsters->addObject(addmonster(12103, 208.0f, 1));
    monsters->addObject(addmonster(12102, 212.0f, 1));
    monsters->addObject(addmonster(12107, 214.0f, 1));
    monsters->addObject(addmonster(12101, 216.0f, 1));
    monsters->addObject(addmonster(12106, 220.0f, 1));
    monsters->addObject(addmonster(12103, 226.0f, 1));
    monsters->addObject(addmonster(12102, 230.0f, 1));
    monsters->addObject(addmonster(12107, 232.0f, 1));
    monsters->addObject(addmonster(12105, 234.0f, 1));
    monsters->addObject(addmonster(12103, 238.0f, 1));
    monsters->addObject(addmonster(12106, 244.0f, 1));
    monsters->addObject(addmonster(12102, 246.0f, 1));
    monsters->addObject(addmonster(12109, 248.0f, 1));
    monsters->addObject(addmonster(12101, 252.0f, 1));
    monsters->addObject(addmonster(12107, 256.0f, 1));
    monsters->addObject(addmonster(12102, 260.0f, 1));
    setMonsterArray(monsters);
}
