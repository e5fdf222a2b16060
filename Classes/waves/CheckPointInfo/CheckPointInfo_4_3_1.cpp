// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_3_1.h"

// Builds one fixed plan: a list of 73 addmonster results, written out row by row, plus an empty
// boss array. create() allocates the object and runs init(), which sets up the base class,
// installs empty arrays and then calls initCheckPointInfo() to put the filled list in place. A
// caller therefore gets either a fully filled plan or nullptr. The boss array gets no rows here,
// and the destructor clears both arrays.
CheckPointInfo_431* CheckPointInfo_431::create()
{
    auto* plan = new CheckPointInfo_431();
    // The one false result of init() comes from the base class, and it ends in an immediate
    // delete. This is valid because autorelease() has not run yet, so no pool holds the object.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Also runs on the failure path of create(), when the base init returned false and neither array
// was set by this class, so it must not assume a filled list.
CheckPointInfo_431::~CheckPointInfo_431()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_431::init()
{
    // Must come first: the setters and addmonster() used below belong to the base part of the
    // object.
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    // Stays empty, since initCheckPointInfo() fills and sets just the monster list.
    setBossArray(e2d::__Array::create());
    initCheckPointInfo();
    return true;
}

// Collects the rows in a local array and hands it over at the end. Each call starts from a new
// array, so a second call would not append the rows twice.
void CheckPointInfo_431::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4108, 0.2f, 1));
    monsters->addObject(addmonster(4102, 2.0f, 1));
    monsters->addObject(addmonster(4105, 3.7f, 1));
    monsters->addObject(addmonster(4104, 4.0f, 1));
    monsters->addObject(addmonster(4101, 8.1f, 1));
    monsters->addObject(addmonster(4102, 11.1f, 1));
    monsters->addObject(addmonster(4105, 16.5f, 1));
    monsters->addObject(addmonster(4105, 20.9f, 1));
    monsters->addObject(addmonster(4102, 30.5f, 1));
    monsters->addObject(addmonster(4105, 31.3f, 1));
    monsters->addObject(addmonster(4101, 34.9f, 1));
    monsters->addObject(addmonster(4104, 36.3f, 1));
    monsters->addObject(addmonster(4105, 37.7f, 1));
    monsters->addObject(addmonster(4102, 39.6f, 1));
    monsters->addObject(addmonster(4108, 44.6f, 1));
    monsters->addObject(addmonster(4105, 49.2f, 1));
    monsters->addObject(addmonster(4107, 51.2f, 1));
    monsters->addObject(addmonster(4101, 52.5f, 1));
    monsters->addObject(addmonster(4102, 55.0f, 1));
    monsters->addObject(addmonster(4105, 57.4f, 1));
    monsters->addObject(addmonster(4105, 59.7f, 1));
    monsters->addObject(addmonster(4102, 61.7f, 1));
    monsters->addObject(addmonster(4104, 67.4f, 1));
    monsters->addObject(addmonster(4105, 74.2f, 1));
    monsters->addObject(addmonster(4101, 82.4f, 1));
    monsters->addObject(addmonster(4102, 95.2f, 1));
    // Rows are not strictly sorted by the second argument: 88.3 follows 95.2 here. Code that walks
    // the list cannot take position as the order of that value.
    monsters->addObject(addmonster(4105, 88.3f, 1));
    monsters->addObject(addmonster(4108, 106.0f, 1));
    monsters->addObject(addmonster(4105, 107.3f, 1));
    monsters->addObject(addmonster(4105, 111.5f, 1));
    monsters->addObject(addmonster(4102, 113.7f, 1));
    monsters->addObject(addmonster(4101, 119.0f, 1));
    monsters->addObject(addmonster(4105, 120.0f, 1));
    monsters->addObject(addmonster(4104, 121.6f, 1));
    monsters->addObject(addmonster(4102, 122.3f, 1));
    monsters->addObject(addmonster(4107, 122.8f, 1));
    monsters->addObject(addmonster(4105, 125.1f, 1));
    monsters->addObject(addmonster(4101, 125.5f, 1));
    monsters->addObject(addmonster(4108, 125.8f, 1));
    monsters->addObject(addmonster(4102, 129.7f, 1));
    monsters->addObject(addmonster(4105, 135.3f, 1));
    monsters->addObject(addmonster(4105, 128.4f, 1));
    monsters->addObject(addmonster(4102, 145.0f, 1));
    monsters->addObject(addmonster(4101, 146.7f, 1));
    monsters->addObject(addmonster(4105, 150.2f, 1));
    monsters->addObject(addmonster(4104, 151.9f, 1));
    monsters->addObject(addmonster(4105, 158.1f, 1));
    monsters->addObject(addmonster(4102, 160.1f, 1));
    monsters->addObject(addmonster(4105, 160.5f, 1));
    monsters->addObject(addmonster(4108, 162.6f, 1));
    monsters->addObject(addmonster(4101, 166.4f, 1));
    monsters->addObject(addmonster(4105, 171.4f, 1));
    monsters->addObject(addmonster(4102, 172.7f, 1));
    monsters->addObject(addmonster(4104, 176.1f, 1));
    monsters->addObject(addmonster(4107, 178.9f, 1));
    monsters->addObject(addmonster(4105, 183.7f, 1));
    monsters->addObject(addmonster(4105, 189.0f, 1));
    monsters->addObject(addmonster(4101, 190.6f, 1));
    monsters->addObject(addmonster(4102, 194.9f, 1));
    monsters->addObject(addmonster(4105, 203.6f, 1));
    monsters->addObject(addmonster(4102, 210.1f, 1));
    monsters->addObject(addmonster(4105, 210.4f, 1));
    monsters->addObject(addmonster(4108, 212.9f, 1));
    monsters->addObject(addmonster(4102, 235.2f, 1));
    monsters->addObject(addmonster(4105, 233.6f, 1));
    monsters->addObject(addmonster(4104, 243.2f, 1));
    monsters->addObject(addmonster(4105, 244.4f, 1));
    monsters->addObject(addmonster(4102, 246.4f, 1));
    monsters->addObject(addmonster(4107, 252.5f, 1));
    // The value 225.8 belongs between 212.9 and 233.6 by size, yet the row sits after 252.5.
    // Without it that gap would be 20.7 wide.
    monsters->addObject(addmonster(4101, 225.8f, 1));
    monsters->addObject(addmonster(4105, 255.6f, 1));
    monsters->addObject(addmonster(4101, 257.2f, 1));
    monsters->addObject(addmonster(4105, 259.1f, 1));
    // Replaces the empty array set in init(), so this call has to follow the last addObject().
    setMonsterArray(monsters);
}
