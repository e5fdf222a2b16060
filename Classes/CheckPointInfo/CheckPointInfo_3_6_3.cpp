// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_6_3.h"

// Creates a wave plan with 62 monster entries that are not sorted by their second argument. The
// usual path applies: create() allocates, init() prepares the base and two empty arrays, and
// initCheckPointInfo() replaces the monster one. No boss entry is added. Code that walks the list
// must not take its order, or its last element, as a guide to the second values.
CheckPointInfo_363* CheckPointInfo_363::create()
{
    auto* plan = new CheckPointInfo_363();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Setter calls made here resolve to this class or its bases, not to a class derived from it,
// because that part of the object has already been destroyed.
CheckPointInfo_363::~CheckPointInfo_363()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_363::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Must follow the two setters above, which would otherwise overwrite its result. It returns
    // nothing, so init() reports success once the base class has.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_363::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33107, 0.7f, 1));
    monsters->addObject(addmonster(33105, 4.2f, 1));
    monsters->addObject(addmonster(33102, 7.9f, 1));
    monsters->addObject(addmonster(33101, 14.5f, 1));
    monsters->addObject(addmonster(33106, 19.2f, 1));
    monsters->addObject(addmonster(33102, 20.7f, 1));
    // First step backwards: 11.1 comes after 20.7, while by value it belongs between 7.9 and 14.5.
    monsters->addObject(addmonster(33104, 11.1f, 1));
    monsters->addObject(addmonster(33101, 30.5f, 1));
    monsters->addObject(addmonster(33105, 25.1f, 1));
    monsters->addObject(addmonster(33107, 33.6f, 1));
    monsters->addObject(addmonster(33103, 35.8f, 1));
    monsters->addObject(addmonster(33105, 40.4f, 1));
    monsters->addObject(addmonster(33101, 46.8f, 1));
    monsters->addObject(addmonster(33154, 49.7f, 1));
    monsters->addObject(addmonster(33153, 51.0f, 1));
    monsters->addObject(addmonster(33107, 54.4f, 1));
    monsters->addObject(addmonster(33101, 57.5f, 1));
    monsters->addObject(addmonster(33102, 59.9f, 1));
    monsters->addObject(addmonster(33105, 61.3f, 1));
    monsters->addObject(addmonster(33104, 66.5f, 1));
    monsters->addObject(addmonster(33106, 62.7f, 1));
    monsters->addObject(addmonster(33101, 73.9f, 1));
    monsters->addObject(addmonster(33102, 80.4f, 1));
    monsters->addObject(addmonster(33107, 84.1f, 1));
    monsters->addObject(addmonster(33153, 82.1f, 1));
    monsters->addObject(addmonster(33101, 86.3f, 1));
    monsters->addObject(addmonster(33103, 87.9f, 1));
    monsters->addObject(addmonster(33105, 93.3f, 1));
    monsters->addObject(addmonster(33154, 89.1f, 1));
    monsters->addObject(addmonster(33102, 100.4f, 1));
    monsters->addObject(addmonster(33101, 102.8f, 1));
    // Largest step backwards in the list, from 102.8 to 79.1, a drop of 23.7. By value it sits
    // between 73.9 and 80.4.
    monsters->addObject(addmonster(33105, 79.1f, 1));
    monsters->addObject(addmonster(33106, 107.5f, 1));
    monsters->addObject(addmonster(33104, 110.2f, 1));
    monsters->addObject(addmonster(33107, 113.7f, 1));
    monsters->addObject(addmonster(33101, 116.8f, 1));
    monsters->addObject(addmonster(33105, 125.8f, 1));
    monsters->addObject(addmonster(33102, 127.1f, 1));
    monsters->addObject(addmonster(33101, 129.4f, 1));
    monsters->addObject(addmonster(33105, 131.6f, 1));
    monsters->addObject(addmonster(33102, 142.2f, 1));
    monsters->addObject(addmonster(33107, 134.4f, 1));
    monsters->addObject(addmonster(33153, 144.0f, 1));
    monsters->addObject(addmonster(33106, 151.9f, 1));
    monsters->addObject(addmonster(33101, 146.3f, 1));
    monsters->addObject(addmonster(33103, 156.0f, 1));
    // Shares 156.0 with the entry above. The second argument is therefore not a unique key; 190.0
    // and 198.0 are used twice as well.
    monsters->addObject(addmonster(33105, 156.0f, 1));
    monsters->addObject(addmonster(33101, 160.0f, 1));
    monsters->addObject(addmonster(33154, 161.4f, 1));
    monsters->addObject(addmonster(33105, 158.2f, 1));
    monsters->addObject(addmonster(33102, 167.8f, 1));
    monsters->addObject(addmonster(33103, 170.2f, 1));
    monsters->addObject(addmonster(33107, 176.6f, 1));
    monsters->addObject(addmonster(33104, 162.6f, 1));
    monsters->addObject(addmonster(33105, 182.5f, 1));
    monsters->addObject(addmonster(33101, 183.5f, 1));
    monsters->addObject(addmonster(33102, 188.1f, 1));
    monsters->addObject(addmonster(33104, 190.0f, 1));
    monsters->addObject(addmonster(33105, 190.0f, 1));
    monsters->addObject(addmonster(33101, 203.0f, 1));
    // The highest value, 203.0, is on the entry just before this one, and the list then ends with
    // two entries at 198.0. Finding the maximum takes a scan of the whole list, since reading the
    // last element gives 198.0.
    monsters->addObject(addmonster(33153, 198.0f, 1));
    monsters->addObject(addmonster(33105, 198.0f, 1));
    setMonsterArray(monsters);
}
