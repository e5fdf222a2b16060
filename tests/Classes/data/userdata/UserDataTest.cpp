// The player's saved state, the level table and the daily-task slots on a fresh store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <time.h>

#include "TempFolders.h"
#include "base/LegacyString.h"
#include "data/CheckPointDTO.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"

namespace {

// Stands in for the real clocks. The uptime stays at 500, while a test moves the wall clock by
// writing to wall, so time passes only when a test says so.
struct FixedClocks : clockguard::Clocks {
    int wall = 1700000000;
    int uptimeSeconds() override { return 500; }
    int wallSeconds() override { return wall; }
};

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new-day rule depends on the calendar date, so the zone is pinned to keep the
        // midnight examples true on any machine. tzset makes the C library take up the changed
        // variable.
        setenv("TZ", "UTC", 1);
        tzset();
        UserData::setClocks(&clocks);
    }
    // The clocks object is a member of the fixture and dies with it, so UserData must let go of
    // the pointer here.
    void TearDown() override { UserData::setClocks(nullptr); }
    // Asks for the instance on each call, because TempFolders destroys it at both ends of its life
    // and a kept pointer would go stale.
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    FixedClocks clocks;
};

// Creates UserData twice on one store: the first run seeds the defaults, the second must keep what
// the player changed since. The reset at the end then shows which values go back and which stay.
TEST_F(UserDataTest, FirstLaunchThenSecondLaunchChangesNothing)
{
    // Must come before the first UserData::create, so that the store is opened inside the empty
    // temporary folder.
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
    // 172800 seconds are two days, so the seeded stamp is already old enough for the first launch
    // to count as a new day.
    EXPECT_EQ(data->getLastOpenGameTime(), clocks.wall - 172800);
    EXPECT_EQ(data->getTaskExistID(), "1");
    EXPECT_EQ(data->getFaceMaskState(5), UserData::kMaskOnSale);
    EXPECT_EQ(data->getFaceMaskState(8), UserData::kMaskUnowned);
    EXPECT_EQ(data->getFaceMaskLevel(40), 1);
    EXPECT_EQ(data->getPassedCheckPointArray()->count(), 0);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 0); // task system closed

    data->setUserMoney(700);
    data->setStrength(3);
    data->setFaceMaskState(8, UserData::kMaskNew);
    EXPECT_STREQ(
        static_cast<e2d::__String*>(data->getFaceMaskStateDic()->objectForKey("faceMask_8_State"))->getCString(),
        "1"); // a snapshot
    // Written with the higher key first, yet the list read back below starts with 111, so its
    // order does not follow the order of writing.
    store()->setIntegerForKey("userCheckPointState_212", 1);
    store()->setIntegerForKey("userCheckPointState_111", 1);
    // Moving the clock by 50 s tells a kept stamp from a reseeded one: the full-strength time must
    // still read 1700000000, not 1700000050.
    clocks.wall += 50;
    UserData* again = UserData::create();
    EXPECT_EQ(again->getUserMoney(), 700);
    EXPECT_EQ(again->getStrength(), 3);
    EXPECT_EQ(again->getStrengthFullTime(), clocks.wall - 50);
    ASSERT_EQ(again->getPassedCheckPointArray()->count(), 2);
    EXPECT_STREQ(
        static_cast<e2d::__String*>(again->getPassedCheckPointArray()->getObjectAtIndex(0))->getCString(), "111");

    // The reset does not simply repeat the first launch: money stays at 700, and mask 8, unowned
    // on a fresh store, comes back as on sale. The full-strength time takes the moved clock,
    // 1700000050.
    again->resetProgressSelector();
    EXPECT_EQ(again->getUserMoney(), 700); // kept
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
        for (ssize_t l = 0; l < chapter->count(); ++l)
            records += static_cast<e2d::__Array*>(chapter->getObjectAtIndex(l))->count();
    }
    // Four chapters of 8 levels and two of 6 make 44 levels, and three difficulties each make 132
    // records.
    EXPECT_EQ(records, 132);
    // Takes ids counted from 1 and turns them into array positions, so at(6, 6, 3) reads positions
    // 5, 5 and 2. It fetches the chapter array on every call, so the checks after initGameChapter
    // read the rebuilt table.
    auto at = [&](int c, int l, int d) {
        auto* chapter = static_cast<e2d::__Array*>(data->getChapterArray()->getObjectAtIndex(c - 1));
        return static_cast<CheckPointDTO*>(
            static_cast<e2d::__Array*>(chapter->getObjectAtIndex(l - 1))->getObjectAtIndex(d - 1));
    };
    EXPECT_EQ(at(1, 1, 1)->levelKey(), 111);
    EXPECT_EQ(at(6, 6, 3)->levelKey(), 663);
    EXPECT_STREQ(at(6, 6, 3)->getCheckPointName()->getCString(), "13");
    EXPECT_EQ(at(4, 8, 3)->getRewardMoney(), 7000.0f);
    EXPECT_EQ(at(1, 5, 1)->getIsTry(), 1);
    // A TryID alone does not make a try-out: this record carries 99 while its IsTry is 0.
    EXPECT_EQ(at(2, 8, 2)->getTryID(), 99);
    EXPECT_EQ(at(2, 8, 2)->getIsTry(), 0);
    // Owning mask 1 ends the try-out of 151 at the next build but leaves its TryID at 1. Record
    // 621 also names mask 1 and still keeps its try-out, so the dependence belongs to the record,
    // not to the mask.
    data->setFaceMaskState(1, UserData::kMaskNew);
    data->initGameChapter();
    EXPECT_EQ(at(1, 5, 1)->getIsTry(), 0);
    EXPECT_EQ(at(1, 5, 1)->getTryID(), 1);
    EXPECT_EQ(at(6, 2, 1)->getIsTry(), 1);
}

// Every record of the level table against the game's table: costs, rewards, try-outs, texts
// and keys; the four mask-dependent try-outs follow the mask's state at each build.
TEST_F(UserDataTest, LevelTableCostsRewardsAndTryOutsWhole)
{
    // One row per level, with cost and reward indexed by difficulty minus 1. Rows are found by
    // position, so they must stay sorted by chapter and level, eight to a chapter.
    struct Level {
        int chapter, level;
        int cost[3];
        float reward[3];
    };
    const Level levels[] = {
        {1, 1, {1, 3, 5}, {100, 500, 3000}},
        {1, 2, {1, 3, 5}, {150, 1600, 3200}},
        {1, 3, {1, 3, 5}, {200, 1500, 3300}},
        {1, 4, {2, 3, 5}, {250, 1700, 3100}},
        {1, 5, {2, 3, 5}, {300, 1800, 3400}},
        {1, 6, {2, 3, 5}, {350, 1900, 3600}},
        {1, 7, {4, 3, 5}, {400, 2000, 3500}},
        {1, 8, {5, 5, 7}, {800, 3000, 5000}},
        {2, 1, {2, 3, 6}, {350, 1700, 3700}},
        {2, 2, {2, 3, 6}, {300, 1900, 3600}},
        {2, 3, {2, 3, 6}, {400, 1800, 3900}},
        {2, 4, {2, 3, 6}, {500, 2100, 3800}},
        {2, 5, {2, 3, 6}, {750, 2000, 4000}},
        {2, 6, {4, 3, 6}, {500, 2200, 4100}},
        {2, 7, {2, 3, 6}, {800, 2300, 4200}},
        {2, 8, {5, 5, 8}, {1200, 3500, 5500}},
        {3, 1, {2, 4, 7}, {1000, 2200, 3800}},
        {3, 2, {2, 4, 7}, {1100, 2400, 4200}},
        {3, 3, {2, 4, 7}, {1050, 2300, 4000}},
        {3, 4, {2, 4, 7}, {1150, 2500, 4600}},
        {3, 5, {3, 4, 7}, {1200, 2700, 4800}},
        {3, 6, {4, 4, 7}, {1000, 2600, 4400}},
        {3, 7, {3, 4, 7}, {1400, 2800, 5000}},
        {3, 8, {5, 6, 9}, {2000, 4000, 6200}},
        {4, 1, {3, 4, 8}, {1200, 2500, 4800}},
        {4, 2, {3, 4, 8}, {1300, 2400, 5200}},
        {4, 3, {3, 4, 8}, {1400, 2600, 5000}},
        {4, 4, {3, 4, 8}, {1500, 2900, 5600}},
        {4, 5, {3, 4, 8}, {1100, 2800, 5400}},
        {4, 6, {4, 4, 8}, {1000, 2700, 6000}},
        {4, 7, {3, 4, 8}, {1600, 3000, 5800}},
        {4, 8, {5, 6, 10}, {2500, 4500, 7000}},
    };
    // Try-outs by level key: IsTry, TryID, and the mask whose state 1 the IsTry needs (0: none).
    struct TryOut {
        int key, isTry, tryId, mask;
    };
    // Only the exceptions are listed; a key missing here is expected to have IsTry 0 and TryID 1.
    const TryOut tryOuts[] = {
        {131, 1, 95, 0},
        {151, 1, 1, 1},
        {161, 1, 96, 0},
        {171, 1, 5, 0},
        {211, 1, 98, 0},
        {221, 1, 94, 0},
        {261, 1, 18, 0},
        {281, 1, 3, 3},
        {282, 0, 99, 0},
        {361, 1, 17, 0},
        {381, 1, 7, 7},
        {461, 1, 16, 0},
        {481, 1, 4, 4},
        {482, 0, 99, 0},
        {551, 1, 19, 0},
        {621, 1, 1, 0},
    };
    TempFolders folders("userdata-level-table");
    UserData* data = UserData::create();
    // A try-out lends a mask only while the player does not own it.
    for (int state : {UserData::kMaskUnowned, UserData::kMaskNew}) {
        SCOPED_TRACE(state);
        const bool lends = state == UserData::kMaskUnowned;
        // These are the masks named in the last column of tryOuts. A new row that depends on
        // another mask needs that mask here too, or its state would not change between the two
        // passes.
        for (int mask : {1, 3, 7, 4})
            data->setFaceMaskState(mask, state);
        // The states are set first and the table built after, because a record takes its IsTry
        // from the mask's state during the build.
        data->initGameChapter();
        e2d::__Array* chapters = data->getChapterArray();
        ASSERT_EQ(chapters->count(), 6);
        int records = 0;
        for (int c = 1; c <= 6; ++c) {
            auto* chapter = static_cast<e2d::__Array*>(chapters->getObjectAtIndex(c - 1));
            ASSERT_EQ(chapter->count(), c <= 4 ? 8 : 6);
            for (int l = 1; l <= static_cast<int>(chapter->count()); ++l) {
                auto* level = static_cast<e2d::__Array*>(chapter->getObjectAtIndex(l - 1));
                ASSERT_EQ(level->count(), 3);
                for (int d = 1; d <= 3; ++d, ++records) {
                    // The level key packs the three ids into decimal digits: chapter 2, level 8,
                    // difficulty 1 gives 281.
                    const int key = c * 100 + l * 10 + d;
                    SCOPED_TRACE(key);
                    auto* r = static_cast<CheckPointDTO*>(level->getObjectAtIndex(d - 1));
                    EXPECT_EQ(r->getChapterID(), c);
                    EXPECT_EQ(r->getCheckPointID(), l);
                    EXPECT_EQ(r->getDifficultLevel(), d);
                    EXPECT_EQ(r->getCheckPointName()->getCString(), std::string("1") + std::to_string(d));
                    EXPECT_STREQ(r->getCheckPointTip()->getCString(), "");
                    // Chapters 5 and 6 cost 3, 4, 4 and pay 1000 throughout.
                    const int cost = c <= 4 ? levels[(c - 1) * 8 + l - 1].cost[d - 1] : (d == 1 ? 3 : 4);
                    const float reward = c <= 4 ? levels[(c - 1) * 8 + l - 1].reward[d - 1] : 1000.0f;
                    EXPECT_EQ(r->getCostStrength(), cost);
                    EXPECT_EQ(r->getRewardMoney(), reward);
                    int isTry = 0, tryId = 1;
                    for (const TryOut& t : tryOuts)
                        if (t.key == key) {
                            // Key 281 depends on mask 3: it expects 1 in the first pass and 0 in
                            // the second, with TryID 3 in both. A row with mask 0 expects its own
                            // isTry in both passes.
                            isTry = t.mask == 0 || lends ? t.isTry : 0;
                            tryId = t.tryId;
                        }
                    EXPECT_EQ(r->getIsTry(), isTry);
                    EXPECT_EQ(r->getTryID(), tryId);
                }
            }
        }
        EXPECT_EQ(records, 132);
    }
}

// checkIsNewDay answers with the current time when a new day has begun and with -1 otherwise, so
// one return value carries both the verdict and the new stamp.
TEST_F(UserDataTest, NewDayRule)
{
    const int midnight = 1700006400; // 2023-11-15 00:00 UTC
    struct Case {
        int now, last, expect; // expect: 1 new day, 0 same day
    };
    // The first two rows show that the date decides and not the time passed: 120 s across midnight
    // is a new day, while 3540 s within one date is not.
    const Case cases[] = {
        {midnight + 60, midnight - 60, 1}, // across midnight, 120 s
        {midnight + 3600, midnight + 60, 0},
        {midnight + 86401 + 60, midnight + 60, 1}, // 86401 s
        {midnight + 86400 + 60, midnight + 60, 1}, // next day of the month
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
    // Guards the choice of stamp: if it survived the trip through float, the checks below would
    // pass even with a float store. 1700006370 rounds to 1700006400, which is exactly midnight.
    EXPECT_NE(static_cast<int>(static_cast<float>(stamp)), stamp);
    data->setLastOpenGameTime(stamp);
    EXPECT_EQ(data->getLastOpenGameTime(), stamp);
    EXPECT_EQ(store()->getIntegerForKey("lastopengametime"), stamp);
    clocks.wall = stamp + 20;
    EXPECT_EQ(UserData::checkIsNewDay(data->getLastOpenGameTime()), -1) << "23:59:50 is the same day";
    clocks.wall = stamp + 40;
    EXPECT_EQ(UserData::checkIsNewDay(data->getLastOpenGameTime()), stamp + 40) << "00:00:10 is the next";

    // Writes the old form under the same key. 1699000064 is a multiple of 128, so the float holds
    // it exactly and the getter must return it unchanged.
    store()->setFloatForKey("lastopengametime", 1699000064.0f);
    EXPECT_EQ(data->getLastOpenGameTime(), 1699000064);
}

// Follows the slots through seeding, finishing and the next day's renewal. The task system must be
// open for seeding: the first initTaskInfo leaves slot 1 at 0, the second, after the state is set
// to 2, fills all six.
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
    // Advances one slot to its next task. Slot 1 goes from 996 to 995 and then back to 996, and
    // its timer becomes -1 rather than the current time.
    data->initTaskContentsSelector(1);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 995);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_LastTimer_1"), -1);
    data->initTaskContentsSelector(1);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_1"), 996);
    // Slot 3 has no follow-up to 997, so it becomes -1, and initTaskInfo on the same day does not
    // refill it.
    data->initTaskContentsSelector(3);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), -1);
    data->initTaskInfo();
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), -1);
    // More than a day later the emptied slot 3 gets its seed 997 again, while slot 2 still holds
    // 998, the task it was given at the start.
    clocks.wall += 86401;
    data->initTaskInfo();
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_3"), 997);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_ID_2"), 998); // unfinished task kept
}

// A finished daily task is booked in the first slot that holds it, and only while it runs: a
// claimable or claimed slot stays as it is, and a later slot with the same task is left alone.
TEST_F(UserDataTest, BookingADailyTaskMarksTheFirstSlotHoldingItWhileItRuns)
{
    constexpr int kTask = 997;
    // One store layout per case: the ids and states before the booking, then the states expected
    // after. In the states 0 is running, 1 claimable and 2 claimed.
    struct Case {
        const char* name;
        int ids[6];
        int states[6];
        int statesAfter[6];
    };
    // In the last two-slot row the first holder is already claimed, and slot 5 still stays at 0:
    // the search ends at the first slot with the task, even if that slot cannot be booked.
    const Case cases[] = {
        {"the first slot", {kTask, 998, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"the last slot", {996, 998, 991, 990, 994, kTask}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}},
        {"claimable already", {0, 0, kTask, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}},
        {"claimed", {0, 0, kTask, 0, 0, 0}, {0, 0, 2, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
        {"two slots", {0, kTask, 0, 0, kTask, 0}, {0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
        {"two slots, the first claimed", {0, kTask, 0, 0, kTask, 0}, {0, 2, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}},
        {"no slot", {996, 998, 991, 990, 994, -1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so each case starts on an empty store and no slot values carry
        // over from the case before.
        TempFolders folders("userdata-daily-booking");
        for (int slot = 1; slot <= 6; ++slot) {
            store()->setIntegerForKey(("dailyTask_ID_" + std::to_string(slot)).c_str(), c.ids[slot - 1]);
            store()->setIntegerForKey(("dailyTask_State_" + std::to_string(slot)).c_str(), c.states[slot - 1]);
        }
        // Called without creating a UserData, so the slots hold just what the loop above wrote.
        UserData::bookDailyTask(kTask);
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_EQ(
                store()->getIntegerForKey(("dailyTask_State_" + std::to_string(slot)).c_str()), c.statesAfter[slot - 1])
                << "slot " << slot;
            // Booking changes the state only; the slot goes on holding its task.
            EXPECT_EQ(store()->getIntegerForKey(("dailyTask_ID_" + std::to_string(slot)).c_str()), c.ids[slot - 1])
                << "slot " << slot;
        }
    }
}

} // namespace
