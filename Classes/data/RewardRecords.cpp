/*
 * Builds autoreleased reward-day and heal records; a caller that keeps one beyond the current pool
 * drain must retain it.
 */
#include "data/RewardRecords.h"

DailyRewardInfo* DailyRewardInfo::create()
{
    auto* day = new DailyRewardInfo();
    day->autorelease();
    return day;
}

Wizard_Hot_Info* Wizard_Hot_Info::create()
{
    auto* heal = new Wizard_Hot_Info();
    heal->init();
    heal->autorelease();
    return heal;
}

bool Wizard_Hot_Info::init()
{
    setMonsterID(1);
    setHotTime(0);
    setHotBlood(0);
    return true;
}
