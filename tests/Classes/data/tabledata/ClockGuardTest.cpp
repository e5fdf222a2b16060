// The clock guard of the strength timer, on injected clocks and saved values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/tables/ClockGuard.h"

namespace {

struct FakeTimes : clockguard::SavedTimes {
    int openTime = 0, timeNow = 0, fullTime = 0, running = 0;
    int getSystemOpenTime() override { return openTime; }
    void setSystemOpenTime(int v) override { openTime = v; }
    int getTimeNow() override { return timeNow; }
    void setTimeNow(int v) override { timeNow = v; }
    int getStrengthFullTime() override { return fullTime; }
    void setStrengthFullTime(int v) override { fullTime = v; }
    int getRunningSeconds() override { return running; }
    void setRunningSeconds(int v) override { running = v; }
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
        int savedUp, savedWall, full; // reference point and full-strength time
        int up, wall;                 // clocks at the check
        int expectedFull;
    };
    const Case cases[] = {
        {"rest untouched for an hour", 5000, 1700000000, 1700000900, 8600, 1700003600, 1700000900},
        {"wall clock set forward a day", 5000, 1700000000, 1700000900, 5100, 1700086500, 1700087300},
        // Which clock jumped cannot be told: the 100 s of uptime count as the ticks' slack.
        {"wall clock set back an hour", 5000, 1700000000, 1700000900, 5100, 1699996500, 1699997398},
        // The uptime alone jumped a day: no more than the minute the wall clock moved counts.
        {"uptime forward a day, the wall clock a minute", 5000, 1700000000, 1700002400, 91400, 1700000060, 1700002398},
        {"the uptime 2200 s on, the wall clock 600 s", 5000, 1700000000, 1700002400, 7200, 1700000600, 1700002398},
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
    // Checked with the wall clock behind the reference: the 100 s run count as the slack only.
    EXPECT_EQ(times.fullTime - clockguard::timerNow(times, clocks), before + 100 - clockguard::kTickSlack);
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
    EXPECT_EQ(times.fullTime - clocks.wall, before + 100 - clockguard::kTickSlack - 30);
    // A reference never written tells nothing: the wall clock.
    FakeTimes unset;
    EXPECT_EQ(clockguard::timerNow(unset, clocks), clocks.wall);
}

// The uptime as the guard counts it while the game runs, read at each frame (or at any two
// reads): a step counts whole while the wall clock moved as far, else no more than the wall's
// step and the ticks' slack.
TEST(ClockGuard, AnUptimeJumpBetweenTwoReadsCountsNoMoreThanTheWallClockMoved)
{
    struct Read {
        int up, wall; // moved by, since the read before
    };
    struct Case {
        const char* what;
        std::vector<Read> reads;
        int counted; // uptime counted over the reads
    };
    const int day = 86400;
    const Case cases[] = {
        {"a minute of frames, the clocks agreeing", std::vector<Read>(60, {1, 1}), 60},
        // Whole seconds read at moments apart tick in turn, never both at once.
        {"the two clocks ticking in turn", {{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}}, 3},
        {"the uptime a day forward between two frames", {{1, 1}, {day, 0}, {1, 1}}, 2 + clockguard::kTickSlack},
        {"the uptime a day forward, the wall a second", {{day, 1}}, 1 + clockguard::kTickSlack},
        {"a suspend of an hour, both clocks moving", {{3600, 3600}, {1, 1}}, 3601},
        {"the wall clock set back an hour", {{1, -3600}, {1, 1}}, 2},
        {"the wall clock set ahead a year", {{1, 365 * day}, {1, 1}}, 2},
        {"the wall clock ahead, then the uptime jumps", {{1, 3600}, {7200, 1}}, 1 + 1 + clockguard::kTickSlack},
    };
    for (const Case& c : cases) {
        FakeClocks device;
        device.up = 5000;
        device.wall = 1700000000;
        clockguard::SteadyUptime steady(device);
        EXPECT_EQ(steady.uptimeSeconds(), 5000) << c.what << ": starts at the device's";
        for (const Read& r : c.reads) {
            device.up += r.up;
            device.wall += r.wall;
            EXPECT_EQ(steady.wallSeconds(), device.wall) << c.what;
            steady.uptimeSeconds();
        }
        EXPECT_EQ(steady.uptimeSeconds(), 5000 + c.counted) << c.what;
    }
    // The device's uptime back below the count (another clock read): counted from there.
    FakeClocks device;
    device.up = 5000;
    clockguard::SteadyUptime steady(device);
    steady.uptimeSeconds();
    device.up = 40;
    EXPECT_EQ(steady.uptimeSeconds(), 40);
    FakeClocks other;
    other.up = 900;
    steady.readFrom(other);
    EXPECT_EQ(steady.uptimeSeconds(), 900);
    other.up += day;
    steady.restart();
    EXPECT_EQ(steady.uptimeSeconds(), 900 + day) << "restarted at the device's";
}

// Strength as the banner shows it (the timer's now against the full time): a jump of the uptime
// alone, while the game runs or between two launches, gives no strength; a run of real time
// does. The running seconds grow by what the timer counted, never by a clock's jump.
TEST(ClockGuard, AJumpOfEitherClockEarnsNoStrength)
{
    const auto strength = [](FakeTimes& times, clockguard::Clocks& clocks) {
        const int now = clockguard::timerNow(times, clocks);
        const int full = clockguard::boundedFullTime(times.fullTime, now);
        return now >= full ? clockguard::kFullStrength
                           : clockguard::kFullStrength -
                (full - now + clockguard::kSecondsPerPoint - 1) / clockguard::kSecondsPerPoint;
    };
    enum Then { Runs, Launch, Front }; // after the move: frames go on, a launch, back to the front
    struct Step {
        const char* what;
        int up, wall; // moved by
        Then then;
        int strength, running;
    };
    const int slack = clockguard::kTickSlack;
    const int year = 365 * 86400;
    // Strength 7 of 15: full in 8 points of 300 s.
    const Step steps[] = {
        {"launched", 0, 0, Launch, 7, 0},
        {"the uptime a day forward while running", 86400, 0, Runs, 7, slack},
        {"a frame later", 1, 1, Runs, 7, slack + 1},
        // Held to what the wall clock moved since the launch's reference.
        {"the uptime a day forward while the game is away", 86400, 60, Launch, 7, 61 + slack},
        {"ten minutes played", 600, 600, Runs, 9, 661 + slack},
        {"the wall clock a year ahead while running", 1, year, Runs, 9, 662 + slack},
        {"relaunched a minute later, the clock still ahead", 60, 60, Launch, 9, 722 + slack},
        {"the clock put right while running", 1, -year, Runs, 9, 723 + slack},
        {"back to the front an hour later", 3600, 3600, Front, 15, 4323 + slack},
        // Which clock jumped over the time away cannot be told: the slack only.
        {"to the back, the uptime a day on, the wall back a day", 86400, -86400, Front, 15, 4323 + 2 * slack},
    };
    FakeClocks device;
    device.up = 5000;
    device.wall = 1700000000;
    FakeTimes times;
    times.openTime = device.up;
    times.timeNow = device.wall;
    times.fullTime = device.wall + 8 * clockguard::kSecondsPerPoint;
    clockguard::SteadyUptime clocks(device);
    for (const Step& s : steps) {
        device.up += s.up;
        device.wall += s.wall;
        if (s.then == Launch) {
            // A launch starts the guarded uptime at the device's; the check holds the jump.
            clocks.restart();
            clockguard::check(times, clocks);
        } else if (s.then == Front) {
            clockguard::check(times, clocks);
        }
        clocks.uptimeSeconds(); // a frame's read
        EXPECT_EQ(strength(times, clocks), s.strength) << s.what;
        EXPECT_EQ(clockguard::runningNow(times, clocks), s.running) << s.what;
    }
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
