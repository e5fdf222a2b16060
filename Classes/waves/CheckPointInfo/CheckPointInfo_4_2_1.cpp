// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_2_1.h"

// Provides a plan of 49 monster entries with an empty boss list. The factory hands back either a
// fully initialised, autoreleased object or nullptr, never one whose init failed. Inside init the
// base class comes first, then two empty arrays, then the filled monster array that replaces one
// of them. The float values rise strictly from 0.2 to 214.3, so here the array order and the order
// by value are the same.
CheckPointInfo_421* CheckPointInfo_421::create()
{
    auto* plan = new CheckPointInfo_421();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_421::~CheckPointInfo_421()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_421::init()
{
    // Stops before touching the arrays when the base fails, so the destructor must cope with
    // arrays that were never set here.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Takes its rows from literals alone, so each call yields an equal list in a new array. A row
// added at the end with a value below 214.3 would break the rising order.
void CheckPointInfo_421::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4102, 0.2f, 1));
    monsters->addObject(addmonster(4101, 13.7f, 1));
    monsters->addObject(addmonster(4104, 18.5f, 1));
    monsters->addObject(addmonster(4108, 25.0f, 1));
    monsters->addObject(addmonster(4107, 27.1f, 1));
    monsters->addObject(addmonster(4102, 34.8f, 1));
    monsters->addObject(addmonster(4101, 39.9f, 1));
    monsters->addObject(addmonster(4102, 46.8f, 1));
    // The 4106 id is rare in this list, with rows at 50.0, 131.6 and 200.8 only.
    monsters->addObject(addmonster(4106, 50.0f, 1));
    monsters->addObject(addmonster(4101, 50.9f, 1));
    monsters->addObject(addmonster(4107, 57.4f, 1));
    monsters->addObject(addmonster(4102, 60.0f, 1));
    monsters->addObject(addmonster(4101, 60.5f, 1));
    monsters->addObject(addmonster(4102, 64.8f, 1));
    monsters->addObject(addmonster(4108, 66.8f, 1));
    monsters->addObject(addmonster(4104, 70.1f, 1));
    monsters->addObject(addmonster(4102, 72.3f, 1));
    monsters->addObject(addmonster(4107, 73.6f, 1));
    monsters->addObject(addmonster(4101, 82.9f, 1));
    monsters->addObject(addmonster(4102, 85.8f, 1));
    monsters->addObject(addmonster(4101, 86.6f, 1));
    monsters->addObject(addmonster(4108, 98.7f, 1));
    monsters->addObject(addmonster(4107, 99.1f, 1));
    monsters->addObject(addmonster(4102, 102.5f, 1));
    // Third of four 4104 rows, at 18.5, 70.1, 113.4 and 163.1; the gaps are 51.6, 43.3 and 49.7,
    // so they are not evenly spaced.
    monsters->addObject(addmonster(4104, 113.4f, 1));
    monsters->addObject(addmonster(4101, 123.4f, 1));
    monsters->addObject(addmonster(4102, 127.7f, 1));
    monsters->addObject(addmonster(4106, 131.6f, 1));
    monsters->addObject(addmonster(4101, 139.2f, 1));
    monsters->addObject(addmonster(4102, 140.7f, 1));
    monsters->addObject(addmonster(4107, 144.6f, 1));
    monsters->addObject(addmonster(4102, 149.2f, 1));
    monsters->addObject(addmonster(4108, 150.3f, 1));
    monsters->addObject(addmonster(4101, 154.1f, 1));
    monsters->addObject(addmonster(4102, 154.8f, 1));
    monsters->addObject(addmonster(4107, 159.2f, 1));
    monsters->addObject(addmonster(4101, 160.3f, 1));
    monsters->addObject(addmonster(4104, 163.1f, 1));
    monsters->addObject(addmonster(4102, 165.2f, 1));
    monsters->addObject(addmonster(4101, 177.8f, 1));
    monsters->addObject(addmonster(4107, 180.3f, 1));
    monsters->addObject(addmonster(4102, 181.7f, 1));
    monsters->addObject(addmonster(4108, 187.6f, 1));
    monsters->addObject(addmonster(4106, 200.8f, 1));
    monsters->addObject(addmonster(4101, 202.8f, 1));
    monsters->addObject(addmonster(4102, 207.2f, 1));
    monsters->addObject(addmonster(4102, 209.5f, 1));
    monsters->addObject(addmonster(4101, 211.1f, 1));
    monsters->addObject(addmonster(4107, 214.3f, 1));
    // Installing comes after the last append, which keeps the list complete from the moment the
    // plan holds it.
    setMonsterArray(monsters);
}
