#include "data/tables/ClockGuard.h"

#include <sys/time.h>
#include <time.h>

#include <cstdint>

#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace clockguard {

namespace {

// Sums in 32-bit two's complement, as the saved values are.
int wrap32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

class DeviceClocks : public Clocks {
public:
    int uptimeSeconds() override
    {
        timespec ts{};
        if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<int>(ts.tv_sec);
    }
    int wallSeconds() override
    {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return wrap32(tv.tv_sec);
    }
};

// Reads and writes the saved values straight through the save store, without a flush.
class StoreSavedTimes : public SavedTimes {
public:
    int getSystemOpenTime() override { return get("systemopentime"); }
    void setSystemOpenTime(int value) override { set("systemopentime", value); }
    int getTimeNow() override { return get("timenow"); }
    void setTimeNow(int value) override { set("timenow", value); }
    int getStrengthFullTime() override { return get("strengthfulltime"); }
    void setStrengthFullTime(int value) override { set("strengthfulltime", value); }

private:
    static int get(const char* key) { return e2d::UserDefault::getInstance()->getIntegerForKey(key); }
    static void set(const char* key, int value) { e2d::UserDefault::getInstance()->setIntegerForKey(key, value); }
};

// The timer's now at the uptime given; the wall clock when the reference tells nothing: never
// written, or from before a restart that no check has seen.
int timerAt(SavedTimes& saved, int up, Clocks& clocks)
{
    const int savedUp = saved.getSystemOpenTime();
    const int savedNow = saved.getTimeNow();
    if (savedNow == 0 || up < savedUp)
        return clocks.wallSeconds();
    return wrap32(static_cast<int64_t>(savedNow) + (static_cast<int64_t>(up) - savedUp));
}

} // namespace

int boundedFullTime(int64_t full, int now)
{
    const int64_t latest = static_cast<int64_t>(now) + kFullBarSeconds;
    return static_cast<int>(full > latest ? latest : full);
}

void check(SavedTimes& saved, Clocks& clocks)
{
    const int up = clocks.uptimeSeconds();
    const int savedUp = saved.getSystemOpenTime();
    saved.setSystemOpenTime(up);
    const int now = clocks.wallSeconds();
    const int savedNow = saved.getTimeNow();
    saved.setTimeNow(now);
    const int full = saved.getStrengthFullTime();
    // An uptime below the saved one means the device restarted: all of its uptime is new.
    const int base = up < savedUp ? 0 : savedUp;
    const int64_t wallMoved = static_cast<int64_t>(now) - savedNow;
    const int64_t ranFor = static_cast<int64_t>(up) - base;
    // Time the device was off counts against the timer, but never past an empty bar.
    saved.setStrengthFullTime(boundedFullTime(wrap32(static_cast<int64_t>(full) + wallMoved - ranFor), now));
}

void save(SavedTimes& saved, Clocks& clocks)
{
    const int up = clocks.uptimeSeconds();
    const int now = timerAt(saved, up, clocks);
    saved.setSystemOpenTime(up);
    saved.setTimeNow(now);
}

int timerNow(SavedTimes& saved, Clocks& clocks) { return timerAt(saved, clocks.uptimeSeconds(), clocks); }

Clocks& deviceClocks()
{
    static DeviceClocks clocks;
    return clocks;
}

SavedTimes& playerSavedTimes()
{
    static StoreSavedTimes times;
    return times;
}

int timerNow() { return timerNow(playerSavedTimes(), UserData::clocks()); }

} // namespace clockguard

void GameConfig::checkSystemTime() { clockguard::check(clockguard::playerSavedTimes(), UserData::clocks()); }

void GameConfig::saveSystemTime() { clockguard::save(clockguard::playerSavedTimes(), UserData::clocks()); }
