#pragma once
// The login-reward day and the healer wizard's heal.
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

// One day of the login-reward calendar.
class DailyRewardInfo : public e2d::Ref {
public:
    // Every field 0; init is not run.
    static DailyRewardInfo* create();
    virtual ~DailyRewardInfo() = default;

    GAME_FIELD(int, RewardState)
    GAME_FIELD(int, RewardID)
    GAME_FIELD(int, RewardType)
    GAME_FIELD(int, RewardCount)

    virtual bool init() { return true; }

protected:
    DailyRewardInfo() = default;
};

// How strongly one healer wizard heals: blood per tick and seconds between ticks.
class Wizard_Hot_Info : public e2d::Ref {
public:
    static Wizard_Hot_Info* create();
    virtual ~Wizard_Hot_Info() = default;

    GAME_FIELD(float, HotTime)
    GAME_FIELD(float, HotBlood)
    GAME_FIELD(int, MonsterID)

    virtual bool init();

protected:
    Wizard_Hot_Info() = default;
};
