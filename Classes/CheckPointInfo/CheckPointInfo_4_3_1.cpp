// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "CheckPointInfo/CheckPointInfo_4_3_1.h"

// Builds a fixed plan of 73 monster entries and an empty boss list. The factory runs init(), which
// gives each list an empty array and then calls initCheckPointInfo() to replace the monster one
// with the finished rows. Four rows are listed later than their float argument would place them,
// so anything that needs ascending order has to sort or scan the whole list. The caller gets an
// autoreleased plan, or null if init() fails, and must retain the plan to keep it.
CheckPointInfo_431* CheckPointInfo_431::create()
{
    auto* plan = new CheckPointInfo_431();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

CheckPointInfo_431::~CheckPointInfo_431()
{
    // Serves both the normal end of a plan and the delete in create(), so it must also cope with a
    // plan that never received its arrays.
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_431::init()
{
    // A false result from the base ends the setup before the setters run, and create() turns it
    // into a null return.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Left as it is by the filling step, so readers find zero boss entries and not a missing
    // array.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_431::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4108, 0.2f, 1));
    monsters->addObject(addmonster(4102, 3.3f, 1));
    monsters->addObject(addmonster(4105, 6.5f, 1));
    monsters->addObject(addmonster(4104, 10.9f, 1));
    monsters->addObject(addmonster(4101, 12.0f, 1));
    monsters->addObject(addmonster(4102, 16.1f, 1));
    monsters->addObject(addmonster(4105, 18.9f, 1));
    monsters->addObject(addmonster(4105, 21.3f, 1));
    monsters->addObject(addmonster(4102, 31.4f, 1));
    monsters->addObject(addmonster(4105, 32.9f, 1));
    monsters->addObject(addmonster(4101, 36.2f, 1));
    monsters->addObject(addmonster(4104, 39.7f, 1));
    monsters->addObject(addmonster(4105, 41.0f, 1));
    monsters->addObject(addmonster(4102, 44.2f, 1));
    monsters->addObject(addmonster(4108, 45.5f, 1));
    monsters->addObject(addmonster(4105, 48.5f, 1));
    monsters->addObject(addmonster(4107, 51.6f, 1));
    monsters->addObject(addmonster(4101, 54.5f, 1));
    monsters->addObject(addmonster(4102, 56.2f, 1));
    monsters->addObject(addmonster(4105, 61.5f, 1));
    monsters->addObject(addmonster(4105, 64.9f, 1));
    monsters->addObject(addmonster(4102, 68.3f, 1));
    monsters->addObject(addmonster(4104, 71.7f, 1));
    monsters->addObject(addmonster(4105, 77.3f, 1));
    monsters->addObject(addmonster(4101, 82.1f, 1));
    monsters->addObject(addmonster(4102, 91.5f, 1));
    // 86.4 is listed after 91.5 but lies between 82.1 and 91.5, so these two neighbours are simply
    // in reverse order.
    monsters->addObject(addmonster(4105, 86.4f, 1));
    monsters->addObject(addmonster(4108, 97.3f, 1));
    monsters->addObject(addmonster(4105, 107.4f, 1));
    monsters->addObject(addmonster(4105, 111.9f, 1));
    monsters->addObject(addmonster(4102, 116.6f, 1));
    monsters->addObject(addmonster(4101, 119.4f, 1));
    monsters->addObject(addmonster(4105, 120.8f, 1));
    monsters->addObject(addmonster(4104, 122.0f, 1));
    monsters->addObject(addmonster(4102, 123.6f, 1));
    monsters->addObject(addmonster(4107, 126.3f, 1));
    monsters->addObject(addmonster(4105, 127.3f, 1));
    monsters->addObject(addmonster(4101, 133.2f, 1));
    monsters->addObject(addmonster(4108, 134.3f, 1));
    monsters->addObject(addmonster(4102, 139.1f, 1));
    monsters->addObject(addmonster(4105, 147.3f, 1));
    // 135.2 follows 147.3; by value it comes right after the 4108 row at 134.3, two rows further
    // up than it stands.
    monsters->addObject(addmonster(4105, 135.2f, 1));
    monsters->addObject(addmonster(4102, 151.4f, 1));
    monsters->addObject(addmonster(4101, 153.3f, 1));
    monsters->addObject(addmonster(4105, 155.5f, 1));
    monsters->addObject(addmonster(4104, 156.6f, 1));
    monsters->addObject(addmonster(4105, 160.3f, 1));
    monsters->addObject(addmonster(4102, 163.6f, 1));
    monsters->addObject(addmonster(4105, 166.6f, 1));
    monsters->addObject(addmonster(4108, 168.1f, 1));
    monsters->addObject(addmonster(4101, 170.9f, 1));
    monsters->addObject(addmonster(4105, 174.9f, 1));
    monsters->addObject(addmonster(4102, 178.8f, 1));
    monsters->addObject(addmonster(4104, 180.5f, 1));
    monsters->addObject(addmonster(4107, 184.4f, 1));
    monsters->addObject(addmonster(4105, 190.2f, 1));
    monsters->addObject(addmonster(4105, 192.4f, 1));
    monsters->addObject(addmonster(4101, 194.6f, 1));
    monsters->addObject(addmonster(4102, 197.9f, 1));
    monsters->addObject(addmonster(4105, 202.1f, 1));
    monsters->addObject(addmonster(4102, 207.0f, 1));
    monsters->addObject(addmonster(4105, 213.9f, 1));
    monsters->addObject(addmonster(4108, 214.9f, 1));
    monsters->addObject(addmonster(4102, 229.1f, 1));
    // Another reversed pair, with 226.9 after 229.1.
    monsters->addObject(addmonster(4105, 226.9f, 1));
    monsters->addObject(addmonster(4104, 238.6f, 1));
    monsters->addObject(addmonster(4105, 240.6f, 1));
    monsters->addObject(addmonster(4102, 249.4f, 1));
    monsters->addObject(addmonster(4107, 250.8f, 1));
    // The largest displacement in this list: 219.3 belongs straight after 214.9, but six rows from
    // 229.1 to 250.8 stand in between. A loop that stops at the first value above its limit, say
    // 220, would end at 229.1 and miss this row.
    monsters->addObject(addmonster(4101, 219.3f, 1));
    monsters->addObject(addmonster(4105, 251.9f, 1));
    monsters->addObject(addmonster(4101, 256.7f, 1));
    monsters->addObject(addmonster(4105, 259.1f, 1));
    // Installed only after the last row is added. Here the last row, at 259.1, also has the
    // highest value, despite the unordered rows before it.
    setMonsterArray(monsters);
}
