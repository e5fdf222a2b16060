#include "data/tables/ClockGuard.h"

#include <sys/time.h>
#include <time.h>

#include <cstdint>

#include "2d/Director.h"
#include "base/Scheduler.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace clockguard {

namespace {

// Sums in 32-bit two's complement, as the saved values are.
int wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

class DeviceClocks : public Clocks {
public:
    int uptimeSeconds() override
    {
        timespec ts{};
        if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
            clock_gettime(CLOCK_MONOTONIC, &ts);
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
    int getRunningSeconds() override { return get("runningseconds"); }
    void setRunningSeconds(int value) override { set("runningseconds", value); }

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

// The uptime since the reference, 0 when the reference tells nothing (see timerAt).
int64_t uptimeSinceReference(SavedTimes& saved, int up)
{
    const int savedUp = saved.getSystemOpenTime();
    return saved.getTimeNow() == 0 || up < savedUp ? 0 : static_cast<int64_t>(up) - savedUp;
}

} // namespace

int64_t realStep(int64_t uptimeStep, int64_t wallStep)
{
    const int64_t most = (wallStep > 0 ? wallStep : 0) + kTickSlack;
    return uptimeStep > most ? most : uptimeStep;
}

void SteadyUptime::readFrom(Clocks& device)
{
    if (&device != _device)
        _started = false;
    _device = &device;
}

void SteadyUptime::restart() { _started = false; }

bool SteadyUptime::heldSince(int uptime) const { return _started && uptime >= _start && uptime <= _counted; }

int SteadyUptime::uptimeSeconds()
{
    const int up = _device->uptimeSeconds();
    const int wall = _device->wallSeconds();
    const int64_t step = static_cast<int64_t>(up) - _lastUp;
    // A step back earns nothing: the count starts anew there, as at a restart.
    if (!_started || step < 0) {
        _started = true;
        _counted = up;
        _start = up;
    } else {
        _counted += realStep(step, static_cast<int64_t>(wall) - _lastWall);
    }
    _lastUp = up;
    _lastWall = wall;
    return wrap32(_counted);
}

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
    // Between two launches the uptime may have jumped alone (a restored machine, another boot
    // clock): it counts no more than the wall clock moved. Steps seen while the game ran were
    // held one by one, so a wall clock stepped meanwhile costs nothing here.
    const int64_t uptimeMoved = static_cast<int64_t>(up) - base;
    const int64_t ranFor = clocks.heldSince(savedUp) ? uptimeMoved : realStep(uptimeMoved, wallMoved);
    // Time the device was off counts against the timer, but never past an empty bar.
    saved.setStrengthFullTime(boundedFullTime(wrap32(static_cast<int64_t>(full) + wallMoved - ranFor), now));
    if (savedNow != 0 && ranFor > 0)
        saved.setRunningSeconds(wrap32(static_cast<int64_t>(saved.getRunningSeconds()) + ranFor));
}

void save(SavedTimes& saved, Clocks& clocks)
{
    const int up = clocks.uptimeSeconds();
    const int now = timerAt(saved, up, clocks);
    saved.setRunningSeconds(runningNow(saved, clocks));
    saved.setSystemOpenTime(up);
    saved.setTimeNow(now);
}

int runningNow(SavedTimes& saved, Clocks& clocks)
{
    return wrap32(
        static_cast<int64_t>(saved.getRunningSeconds()) + uptimeSinceReference(saved, clocks.uptimeSeconds()));
}

int runningNow() { return runningNow(playerSavedTimes(), guardedClocks()); }

namespace {

SteadyUptime& steadyUptime()
{
    static SteadyUptime clocks(UserData::clocks());
    clocks.readFrom(UserData::clocks());
    return clocks;
}

} // namespace

Clocks& guardedClocks() { return steadyUptime(); }

void restartGuardedClocks() { steadyUptime().restart(); }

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

int timerNow() { return timerNow(playerSavedTimes(), guardedClocks()); }

} // namespace clockguard

namespace {

// The key of the per-frame read.
char s_frameReadKey;

} // namespace

void GameConfig::checkSystemTime()
{
    clockguard::check(clockguard::playerSavedTimes(), clockguard::guardedClocks());
    // The uptime read at every frame from here on, so no step between two reads is longer than
    // a frame's while the game runs; a step of the wall clock then costs nothing.
    e2d::Director::getInstance()->getScheduler()->schedulePerFrame(
        [](float) { clockguard::guardedClocks().uptimeSeconds(); }, &s_frameReadKey, 0, false);
}

void GameConfig::saveSystemTime() { clockguard::save(clockguard::playerSavedTimes(), clockguard::guardedClocks()); }
