// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_7_2.h"

// Sets up a fixed plan of 84 monster entries. Its ids lie in the same 421xx range that
// CheckPointInfo_462 uses, so a change to what such an id stands for reaches both plans. create()
// returns a ready, autoreleased object or nullptr. Inside it, init() brings up the base class,
// installs empty arrays and has initCheckPointInfo() exchange the monster one for the real list.
CheckPointInfo_472* CheckPointInfo_472::create()
{
    auto* plan = new CheckPointInfo_472();
    if (!plan->init()) {
        // Safe to delete directly at this point only because the pool has not been told about the
        // object.
        delete plan;
        return nullptr;
    }
    // Last step before returning, so that the pool receives fully initialised plans and nothing
    // else.
    plan->autorelease();
    return plan;
}

// Empties both array members. No assumption is made that init() finished, as create() destroys the
// object after a failed init() too.
CheckPointInfo_472::~CheckPointInfo_472()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_472::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Called from init() and not from a constructor, so the object is fully constructed and the
    // base is initialised before the entries are made.
    initCheckPointInfo();
    return true;
}

// Fills a new array in source order and hands it over at the end. The source order is a jumbled
// version of ascending order, with some entries far from their place by value.
void CheckPointInfo_472::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(42107, 0.2f, 1));
    monsters->addObject(addmonster(42106, 1.9f, 1));
    monsters->addObject(addmonster(42107, 5.2f, 1));
    monsters->addObject(addmonster(42107, 7.1f, 1));
    monsters->addObject(addmonster(42107, 9.7f, 1));
    monsters->addObject(addmonster(42101, 11.0f, 1));
    monsters->addObject(addmonster(42105, 11.9f, 1));
    monsters->addObject(addmonster(42102, 15.8f, 1));
    monsters->addObject(addmonster(42108, 24.7f, 1));
    monsters->addObject(addmonster(42104, 22.7f, 1));
    monsters->addObject(addmonster(42105, 30.1f, 1));
    monsters->addObject(addmonster(42101, 38.2f, 1));
    monsters->addObject(addmonster(42107, 33.8f, 1));
    monsters->addObject(addmonster(42105, 41.1f, 1));
    monsters->addObject(addmonster(42105, 49.1f, 1));
    monsters->addObject(addmonster(42154, 54.5f, 1));
    monsters->addObject(addmonster(42106, 44.4f, 1));
    monsters->addObject(addmonster(42104, 56.5f, 1));
    monsters->addObject(addmonster(42102, 58.2f, 1));
    monsters->addObject(addmonster(42106, 61.9f, 1));
    // 19.2 is the twenty-first entry appended but the ninth smallest value, between 15.8 and 22.7.
    // A reader that stops at the first value above some limit, say 20, would stop at 24.7 and miss
    // this one.
    monsters->addObject(addmonster(42107, 19.2f, 1));
    monsters->addObject(addmonster(42101, 66.6f, 1));
    monsters->addObject(addmonster(42102, 69.2f, 1));
    monsters->addObject(addmonster(42106, 73.8f, 1));
    monsters->addObject(addmonster(42108, 77.4f, 1));
    monsters->addObject(addmonster(42105, 82.1f, 1));
    monsters->addObject(addmonster(42107, 85.5f, 1));
    monsters->addObject(addmonster(42107, 87.3f, 1));
    monsters->addObject(addmonster(42154, 88.5f, 1));
    monsters->addObject(addmonster(42106, 92.3f, 1));
    monsters->addObject(addmonster(42154, 94.4f, 1));
    monsters->addObject(addmonster(42102, 101.3f, 1));
    monsters->addObject(addmonster(42101, 105.9f, 1));
    monsters->addObject(addmonster(42104, 107.4f, 1));
    monsters->addObject(addmonster(42105, 111.3f, 1));
    monsters->addObject(addmonster(42102, 113.8f, 1));
    monsters->addObject(addmonster(42101, 104.9f, 1));
    monsters->addObject(addmonster(42104, 117.3f, 1));
    monsters->addObject(addmonster(42106, 121.1f, 1));
    monsters->addObject(addmonster(42107, 122.4f, 1));
    monsters->addObject(addmonster(42107, 125.1f, 1));
    monsters->addObject(addmonster(42102, 131.3f, 1));
    monsters->addObject(addmonster(42107, 132.5f, 1));
    monsters->addObject(addmonster(42105, 136.0f, 1));
    monsters->addObject(addmonster(42105, 138.0f, 1));
    monsters->addObject(addmonster(42106, 141.0f, 1));
    monsters->addObject(addmonster(42102, 148.0f, 1));
    monsters->addObject(addmonster(42106, 154.7f, 1));
    monsters->addObject(addmonster(42107, 155.0f, 1));
    monsters->addObject(addmonster(42101, 156.9f, 1));
    monsters->addObject(addmonster(42102, 159.9f, 1));
    monsters->addObject(addmonster(42106, 158.9f, 1));
    monsters->addObject(addmonster(42105, 161.0f, 1));
    monsters->addObject(addmonster(42106, 162.4f, 1));
    monsters->addObject(addmonster(42154, 166.6f, 1));
    monsters->addObject(addmonster(42154, 169.7f, 1));
    monsters->addObject(addmonster(42106, 172.7f, 1));
    monsters->addObject(addmonster(42105, 177.1f, 1));
    monsters->addObject(addmonster(42106, 183.1f, 1));
    monsters->addObject(addmonster(42107, 184.8f, 1));
    monsters->addObject(addmonster(42104, 186.0f, 1));
    monsters->addObject(addmonster(42104, 189.9f, 1));
    monsters->addObject(addmonster(42101, 193.1f, 1));
    monsters->addObject(addmonster(42105, 191.9f, 1));
    monsters->addObject(addmonster(42106, 200.6f, 1));
    // Displaced by a wide margin: 165.2 is appended after 200.6 but falls between 162.4 and 166.6.
    monsters->addObject(addmonster(42108, 165.2f, 1));
    monsters->addObject(addmonster(42102, 203.4f, 1));
    monsters->addObject(addmonster(42107, 206.1f, 1));
    monsters->addObject(addmonster(42105, 207.8f, 1));
    monsters->addObject(addmonster(42101, 211.5f, 1));
    monsters->addObject(addmonster(42106, 215.1f, 1));
    monsters->addObject(addmonster(42102, 220.1f, 1));
    monsters->addObject(addmonster(42104, 222.4f, 1));
    // 194.1 comes after 222.4, while its neighbours by value are 193.1 and 200.6.
    monsters->addObject(addmonster(42154, 194.1f, 1));
    monsters->addObject(addmonster(42106, 224.4f, 1));
    monsters->addObject(addmonster(42107, 229.8f, 1));
    monsters->addObject(addmonster(42107, 232.0f, 1));
    monsters->addObject(addmonster(42105, 234.1f, 1));
    // The closing six values are appended as 244.3, 238.5, 251.9, 246.1, 256.1, 248.3. Sorted they
    // are 238.5, 244.3, 246.1, 248.3, 251.9, 256.1, so the maximum is the last but one entry.
    monsters->addObject(addmonster(42107, 244.3f, 1));
    monsters->addObject(addmonster(42106, 238.5f, 1));
    monsters->addObject(addmonster(42104, 251.9f, 1));
    monsters->addObject(addmonster(42106, 246.1f, 1));
    monsters->addObject(addmonster(42102, 256.1f, 1));
    monsters->addObject(addmonster(42105, 248.3f, 1));
    setMonsterArray(monsters);
}
