// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_3_4_3.h"

// Makes a wave plan whose monster entries come from literal rows in the code, with no input from
// the caller. Allocation, base initialisation, array setup and row building are chained behind the
// factory, which passes on only plans that got through init(). The plan then holds a filled
// monster array and an empty boss array, and the destructor clears both. Since the new object is
// autoreleased, a caller storing the bare pointer without retaining it would be left with a
// dangling one after the pool drains.
CheckPointInfo_343* CheckPointInfo_343::create()
{
    auto* plan = new CheckPointInfo_343();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Handles partly initialised plans too: create() deletes the object after a failed init(), when
// the arrays may not have been assigned by this class.
CheckPointInfo_343::~CheckPointInfo_343()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_343::init()
{
    // Guards the rest of the method, so the arrays are assigned only on top of a working base.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Gathers 62 rows and stores them as a whole, discarding whatever list the plan held before. The
// values are not strictly increasing, and one of them occurs twice.
void CheckPointInfo_343::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(33007, 0.2f, 1));
    monsters->addObject(addmonster(33005, 5.4f, 1));
    monsters->addObject(addmonster(33002, 7.0f, 1));
    monsters->addObject(addmonster(33001, 9.3f, 1));
    monsters->addObject(addmonster(33006, 10.2f, 1));
    monsters->addObject(addmonster(33004, 20.6f, 1));
    monsters->addObject(addmonster(33005, 21.8f, 1));
    // Falls from 21.8 to 11.8, which belongs just after the 10.2 row. The 33004 row at 30.6 is
    // likewise placed after a larger value, 36.8.
    monsters->addObject(addmonster(33001, 11.8f, 1));
    monsters->addObject(addmonster(33007, 36.8f, 1));
    monsters->addObject(addmonster(33004, 30.6f, 1));
    monsters->addObject(addmonster(33003, 45.1f, 1));
    monsters->addObject(addmonster(33002, 46.9f, 1));
    monsters->addObject(addmonster(33053, 52.0f, 1));
    monsters->addObject(addmonster(33001, 56.5f, 1));
    // This row and the next share the value 63.0 with different ids, 33005 and 33054. If the list
    // is ever sorted by that value, only a stable sort is certain to keep their present order.
    monsters->addObject(addmonster(33005, 63.0f, 1));
    monsters->addObject(addmonster(33054, 63.0f, 1));
    monsters->addObject(addmonster(33002, 71.8f, 1));
    monsters->addObject(addmonster(33054, 74.1f, 1));
    monsters->addObject(addmonster(33006, 75.9f, 1));
    monsters->addObject(addmonster(33001, 82.0f, 1));
    monsters->addObject(addmonster(33002, 89.9f, 1));
    monsters->addObject(addmonster(33007, 95.3f, 1));
    monsters->addObject(addmonster(33019, 100.7f, 1));
    monsters->addObject(addmonster(33004, 102.0f, 1));
    monsters->addObject(addmonster(33005, 105.6f, 1));
    monsters->addObject(addmonster(33001, 110.9f, 1));
    monsters->addObject(addmonster(33006, 117.3f, 1));
    monsters->addObject(addmonster(33003, 108.0f, 1));
    monsters->addObject(addmonster(33001, 123.3f, 1));
    monsters->addObject(addmonster(33003, 128.9f, 1));
    monsters->addObject(addmonster(33053, 130.4f, 1));
    monsters->addObject(addmonster(33005, 131.9f, 1));
    monsters->addObject(addmonster(33001, 134.9f, 1));
    monsters->addObject(addmonster(33007, 138.8f, 1));
    monsters->addObject(addmonster(33001, 145.6f, 1));
    monsters->addObject(addmonster(33004, 147.6f, 1));
    monsters->addObject(addmonster(33006, 148.7f, 1));
    monsters->addObject(addmonster(33019, 154.4f, 1));
    monsters->addObject(addmonster(33002, 158.7f, 1));
    monsters->addObject(addmonster(33003, 164.0f, 1));
    monsters->addObject(addmonster(33001, 165.4f, 1));
    monsters->addObject(addmonster(33006, 168.7f, 1));
    monsters->addObject(addmonster(33004, 176.6f, 1));
    monsters->addObject(addmonster(33002, 179.8f, 1));
    monsters->addObject(addmonster(33001, 182.3f, 1));
    monsters->addObject(addmonster(33007, 185.3f, 1));
    monsters->addObject(addmonster(33053, 188.9f, 1));
    monsters->addObject(addmonster(33002, 190.1f, 1));
    monsters->addObject(addmonster(33005, 196.9f, 1));
    monsters->addObject(addmonster(33054, 200.2f, 1));
    monsters->addObject(addmonster(33006, 201.3f, 1));
    monsters->addObject(addmonster(33007, 205.7f, 1));
    monsters->addObject(addmonster(33004, 210.2f, 1));
    monsters->addObject(addmonster(33002, 212.0f, 1));
    monsters->addObject(addmonster(33053, 215.9f, 1));
    monsters->addObject(addmonster(33054, 226.8f, 1));
    monsters->addObject(addmonster(33005, 231.7f, 1));
    monsters->addObject(addmonster(33006, 236.3f, 1));
    monsters->addObject(addmonster(33002, 237.6f, 1));
    // Steps back from 237.6 to 219.2, between the earlier 215.9 and 226.8. The two rows after it
    // return to the top of the range with 246.0 and 250.4.
    monsters->addObject(addmonster(33003, 219.2f, 1));
    monsters->addObject(addmonster(33019, 246.0f, 1));
    monsters->addObject(addmonster(33001, 250.4f, 1));
    setMonsterArray(monsters);
}
