// The clock guard of the strength timer, on injected clocks and saved values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/tables/ClockGuard.h"

namespace {

struct FakeTimes : clockguard::SavedTimes {
    int openTime = 0, timeNow = 0, fullTime = 0;
    int getSystemOpenTime() override { return openTime; }
    void setSystemOpenTime(int v) override { openTime = v; }
    int getTimeNow() override { return timeNow; }
    void setTimeNow(int v) override { timeNow = v; }
    int getStrengthFullTime() override { return fullTime; }
    void setStrengthFullTime(int v) override { fullTime = v; }
};

struct FakeClocks : clockguard::Clocks {
    int up = 0, wall = 0;
    int uptimeSeconds() override { return up; }
    int wallSeconds() override { return wall; }
};

TEST(ClockGuard, CorrectsTheFullStrengthTimeByWallMinusUptime)
{
    struct Case {
        const char* what;
        int savedUp, savedWall, full;  // reference point and full-strength time
        int up, wall;                  // clocks at the check
        int expectedFull;
    };
    const Case cases[] = {
        {"rest untouched for an hour", 5000, 1700000000, 1700000900, 8600, 1700003600, 1700000900},
        {"wall clock set forward a day", 5000, 1700000000, 1700000900, 5100, 1700086500, 1700087300},
        {"wall clock set back an hour", 5000, 1700000000, 1700000900, 5100, 1699996500, 1699997300},
        // Off for 1000 s, then up for 60 s: the time it was off counts against the timer.
        {"device restarted", 5000, 1700000000, 1700000900, 60, 1700001060, 1700001900},
        {"restart not told apart once uptime passes the saved one", 50, 1700000000, 1700000900, 70, 1700001070,
            1700001950},
        {"first check after the first launch", 300, 1700000000, 1700000000, 300, 1700000001, 1700000001},
        {"sums wrap in 32 bits", 0, 0, 2147483600, 0, 100, -2147483596},
        // The 2.5 hours before the restart count as time off: no further than a full bar ahead.
        {"device restarted long after the reference", 5000, 1700000000, 1700009000, 60, 1700036000, 1700040500},
        {"a full time already far ahead", 5000, 1700000000, 1700020000, 8600, 1700003600, 1700008100},
        {"a bar ahead exactly", 5000, 1700000000, 1700008100, 8600, 1700003600, 1700008100},
        {"a second short of a bar ahead", 5000, 1700000000, 1700008099, 8600, 1700003600, 1700008099},
        {"a bar and a second ahead", 5000, 1700000000, 1700008101, 8600, 1700003600, 1700008100},
        // A bar ahead of now lies past the largest 32-bit second: the full time is within it.
        {"a bar ahead passes the 32-bit end", 5000, 2147480000, 2147483000, 5100, 2147480100, 2147483000},
    };
    for (const Case& c : cases) {
        FakeTimes times;
        times.openTime = c.savedUp;
        times.timeNow = c.savedWall;
        times.fullTime = c.full;
        FakeClocks clocks;
        clocks.up = c.up;
        clocks.wall = c.wall;
        clockguard::check(times, clocks);
        EXPECT_EQ(times.fullTime, c.expectedFull) << c.what;
        EXPECT_EQ(times.openTime, c.up) << c.what;
        EXPECT_EQ(times.timeNow, c.wall) << c.what;
    }
}

TEST(ClockGuard, SaveMovesOnlyTheReferencePoint)
{
    FakeTimes times;
    times.fullTime = 1234;
    FakeClocks clocks;
    clocks.up = 777;
    clocks.wall = 1700000000;
    clockguard::save(times, clocks);
    EXPECT_EQ(times.openTime, 777);
    EXPECT_EQ(times.timeNow, 1700000000);
    EXPECT_EQ(times.fullTime, 1234);
    // Background for 10 minutes with the clock moved 2 hours forward, then back in front.
    clocks.up += 600;
    clocks.wall += 600 + 7200;
    clockguard::check(times, clocks);
    EXPECT_EQ(times.fullTime, 1234 + 7200);
    // A second check straight after changes nothing.
    clockguard::check(times, clocks);
    EXPECT_EQ(times.fullTime, 1234 + 7200);
}

// While the game runs the timer reads the reference moved on by the uptime, whatever the wall
// clock says; the check afterwards moves the full time by the step, so the two agree again.
TEST(ClockGuard, TheTimerCountsUptimeSinceTheReferenceNotTheWallClock)
{
    struct Case {
        const char* what;
        int up, wall; // clocks after the reference 5000 s up, 1700000000
        int expectedNow;
    };
    const Case cases[] = {
        {"a minute with the clocks agreeing", 5060, 1700000060, 1700000060},
        {"a minute, the wall clock a day back", 5060, 1699913660, 1700000060},
        {"a minute, the wall clock a year forward", 5060, 1731536060, 1700000060},
        {"the wall clock set back by a second only", 5060, 1700000059, 1700000060},
        // An uptime below the reference's: the device restarted unchecked; only the wall is known.
        {"uptime below the reference", 30, 1700003600, 1700003600},
        {"uptime a second below the reference", 4999, 1700003600, 1700003600},
        {"uptime at the reference exactly", 5000, 1700003600, 1700000000},
        // 1700000000 + 2147478647 seconds, in 32 bits.
        {"sums wrap in 32 bits", 2147483647, 0, -447488649},
    };
    for (const Case& c : cases) {
        FakeTimes times;
        times.openTime = 5000;
        times.timeNow = 1700000000;
        times.fullTime = 1700002400;
        FakeClocks clocks;
        clocks.up = c.up;
        clocks.wall = c.wall;
        EXPECT_EQ(clockguard::timerNow(times, clocks), c.expectedNow) << c.what;
        EXPECT_EQ(times.openTime, 5000) << c.what << ": reading leaves the reference";
    }
    // A step, then the check of a return to the front: the time left is what it was.
    FakeTimes times;
    times.openTime = 5000;
    times.timeNow = 1700000000;
    times.fullTime = 1700002400;
    FakeClocks clocks;
    clocks.up = 5100;
    clocks.wall = 1700000100 - 86400;
    const int before = times.fullTime - clockguard::timerNow(times, clocks);
    clockguard::check(times, clocks);
    EXPECT_EQ(times.fullTime - clockguard::timerNow(times, clocks), before);
    EXPECT_EQ(clockguard::timerNow(times, clocks), clocks.wall);
    // A step, then to the background: the reference saved is the timer's, so the check of the
    // return, the clock right again, still finds the time left that the uptime leaves.
    clocks.up += 10;
    clocks.wall += 10 + 3600;
    clockguard::save(times, clocks);
    EXPECT_EQ(times.timeNow, clocks.wall - 3600);
    clocks.up += 20;
    clocks.wall += 20 - 3600;
    clockguard::check(times, clocks);
    EXPECT_EQ(times.fullTime - clocks.wall, before - 30);
    // A reference never written tells nothing: the wall clock.
    FakeTimes unset;
    EXPECT_EQ(clockguard::timerNow(unset, clocks), clocks.wall);
}

// The game's own guard on the device clocks and the save store.
TEST(ClockGuard, GameConfigKeepsItsReferenceInTheSaveStore)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("clockguard-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string oldValue = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    e2d::UserDefault::destroyInstance();

    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    store->setIntegerForKey("strengthfulltime", 1700000000);
    GameConfig* config = GameConfig::getInstance();
    config->saveSystemTime();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    EXPECT_LE(std::abs(store->getIntegerForKey("systemopentime") - static_cast<int>(boot.tv_sec)), 1);
    EXPECT_LE(std::abs(store->getIntegerForKey("timenow") - static_cast<int>(::time(nullptr))), 1);
    EXPECT_EQ(store->getIntegerForKey("strengthfulltime"), 1700000000);
    config->checkSystemTime();
    EXPECT_LE(std::abs(store->getIntegerForKey("strengthfulltime") - 1700000000), 1);

    e2d::UserDefault::destroyInstance();
    if (old) {
        setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(dir);
}

} // namespace
