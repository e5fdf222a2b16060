// The player's saved state, the level table and the daily-task slots on a fresh store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <time.h>

#include "TempFolders.h"
#include "base/LegacyString.h"
#include "data/CheckPointDTO.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"

namespace {

struct FixedClocks : clockguard::Clocks {
    int wall = 1700000000;
    int uptimeSeconds() override { return 500; }
    int wallSeconds() override { return wall; }
};

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        UserData::setClocks(&clocks);
    }
    void TearDown() override { UserData::setClocks(nullptr); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    FixedClocks clocks;
};

TEST_F(UserDataTest, FirstLaunchThenSecondLaunchChangesNothing)
{
    TempFolders folders("userdata-first");
    UserData* data = UserData::create();
    EXPECT_EQ(data->getUserMoney(), 0);
    EXPECT_EQ(data->getStrength(), 15);
    EXPECT_EQ(data->getStrengthFullTime(), clocks.wall);
    EXPECT_EQ(data->getTimeNow(), clocks.wall);
    EXPECT_EQ(data->getGameEFTVolume(), 100.0f);
    EXPECT_EQ(data->getDailyTaskLeaveCount(), 20);
    EXPECT_EQ(data->getGameBeginGuideState(), 1);
    EXPECT_EQ(store()->getIntegerForKey("gamebeginguidestete"), 1);
    EXPECT_EQ(data->getLastOpenGameTime(), clocks.wall - 172800);
    EXPECT_EQ(data->getTaskExistID(), "1");
    EXPECT_EQ(data->getFaceMaskState(5), UserData::kMaskOnSale);
    EXPECT_EQ(data->getFaceMaskState(8), UserData::kMaskUnowned);
    EXPECT_EQ(data->getFaceMaskLevel(40), 1);
    EXPECT_EQ(data->getPassedCheckPointArray()->count(), 0);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 0);  // task system closed

    data->setUserMoney(700);
    data->setStrength(3);
    data->setFaceMaskState(8, UserData::kMaskNew);
    EXPECT_STREQ(static_cast<e2d::__String*>(data->getFaceMaskStateDic()->objectForKey("faceMask_8_State"))
                     ->getCString(), "1");  // a snapshot
    store()->setIntegerForKey("userCheckPointState_212", 1);
    store()->setIntegerForKey("userCheckPointState_111", 1);
    clocks.wall += 50;
    UserData* again = UserData::create();
    EXPECT_EQ(again->getUserMoney(), 700);
    EXPECT_EQ(again->getStrength(), 3);
    EXPECT_EQ(again->getStrengthFullTime(), clocks.wall - 50);
    ASSERT_EQ(again->getPassedCheckPointArray()->count(), 2);
    EXPECT_STREQ(static_cast<e2d::__String*>(again->getPassedCheckPointArray()->getObjectAtIndex(0))->getCString(),
                 "111");

    again->resetProgressSelector();
    EXPECT_EQ(again->getUserMoney(), 700);  // kept
    EXPECT_EQ(again->getStrength(), 15);
    EXPECT_EQ(again->getStrengthFullTime(), clocks.wall);
    EXPECT_EQ(again->getFaceMaskState(8), UserData::kMaskOnSale);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_LastTimer_3"), 1);
    EXPECT_EQ(again->getPassedCheckPointArray()->count(), 0);
}

TEST_F(UserDataTest, LevelTableShapeAndTryOuts)
{
    TempFolders folders("userdata-chapters");
    UserData* data = UserData::create();
    e2d::__Array* chapters = data->getChapterArray();
    ASSERT_EQ(chapters->count(), 6);
    int records = 0;
    for (ssize_t c = 0; c < chapters->count(); ++c) {
        auto* chapter = static_cast<e2d::__Array*>(chapters->getObjectAtIndex(c));
        EXPECT_EQ(chapter->count(), c < 4 ? 8 : 6);
        for (ssize_t l = 0; l < chapter->count(); ++l) records += static_cast<e2d::__Array*>(chapter->getObjectAtIndex(l))->count();
    }
    EXPECT_EQ(records, 132);
    auto at = [&](int c, int l, int d) {
        auto* chapter = static_cast<e2d::__Array*>(data->getChapterArray()->getObjectAtIndex(c - 1));
        return static_cast<CheckPointDTO*>(static_cast<e2d::__Array*>(chapter->getObjectAtIndex(l - 1))->getObjectAtIndex(d - 1));
    };
    EXPECT_EQ(at(1, 1, 1)->levelKey(), 111);
    EXPECT_EQ(at(6, 6, 3)->levelKey(), 663);
    EXPECT_STREQ(at(6, 6, 3)->getCheckPointName()->getCString(), "13");
    EXPECT_EQ(at(4, 8, 3)->getRewardMoney(), 7000.0f);
    EXPECT_EQ(at(1, 5, 1)->getIsTry(), 1);
    EXPECT_EQ(at(2, 8, 2)->getTryID(), 99);
    EXPECT_EQ(at(2, 8, 2)->getIsTry(), 0);
    data->setFaceMaskState(1, UserData::kMaskNew);
    data->initGameChapter();
    EXPECT_EQ(at(1, 5, 1)->getIsTry(), 0);
    EXPECT_EQ(at(1, 5, 1)->getTryID(), 1);
    EXPECT_EQ(at(6, 2, 1)->getIsTry(), 1);
}

TEST_F(UserDataTest, NewDayRule)
{
    const int midnight = 1700006400;  // 2023-11-15 00:00 UTC
    struct Case {
        int now, last, expect;  // expect: 1 new day, 0 same day
    };
    const Case cases[] = {
        {midnight + 60, midnight - 60, 1},                 // across midnight, 120 s
        {midnight + 3600, midnight + 60, 0},
        {midnight + 86401 + 60, midnight + 60, 1},         // 86401 s
        {midnight + 86400 + 60, midnight + 60, 1},         // next day of the month
        {midnight + 60 + 86400 * 31, midnight + 60 + 86400 * 31 - 86401, 1},
    };
    for (const Case& c : cases) {
        clocks.wall = c.now;
        EXPECT_EQ(UserData::checkIsNewDay(c.last), c.expect ? c.now : -1) << c.now << " " << c.last;
    }
}

// The stamp of the last daily renewal keeps its second: as a float, 23:59:30 would read as
// 00:00:00 the next day (its step there is 128 s). A stamp an older game stored as a float
// reads as its whole seconds.
TEST_F(UserDataTest, TheLastRenewalStampKeepsWholeSeconds)
{
    TempFolders folders("userdata-renewal-stamp");
    UserData* data = UserData::create();
    const int stamp = 1700006370; // 2023-11-14 23:59:30 UTC
    EXPECT_NE(static_cast<int>(static_cast<float>(stamp)), stamp);
    data->setLastOpenGameTime(stamp);
    EXPECT_EQ(data->getLastOpenGameTime(), stamp);
    EXPECT_EQ(store()->getIntegerForKey("lastopengametime"), stamp);
    clocks.wall = stamp + 20;
    EXPECT_EQ(UserData::checkIsNewDay(data->getLastOpenGameTime()), -1) << "23:59:50 is the same day";
    clocks.wall = stamp + 40;
    EXPECT_EQ(UserData::checkIsNewDay(data->getLastOpenGameTime()), stamp + 40) << "00:00:10 is the next";

    store()->setFloatForKey("lastopengametime", 1699000064.0f);
    EXPECT_EQ(data->getLastOpenGameTime(), 1699000064);
}

TEST_F(UserDataTest, DailySlotsSeedAndRenew)
{
    TempFolders folders("userdata-daily");
    UserData* data = UserData::create();
    data->initTaskInfo();
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 0);
    data->setTaskSystemOpenState(2);
    data->initTaskInfo();
    const int expected[] = {996, 998, 997, 991, 990, 994};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(store()->getIntegerForKey(("dailyTask_ID_" + std::to_string(n)).c_str()), expected[n - 1]);
        EXPECT_EQ(store()->getIntegerForKey(("dailyTask_LastTimer_" + std::to_string(n)).c_str()), clocks.wall);
    }
    clocks.wall += 60;
    data->initTaskContentsSelector(1);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 995);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_LastTimer_1"), -1);
    data->initTaskContentsSelector(1);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 996);
    data->initTaskContentsSelector(3);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), -1);
    data->initTaskInfo();
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), -1);
    clocks.wall += 86401;
    data->initTaskInfo();
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), 997);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_2"), 998);  // unfinished task kept
}

} // namespace
