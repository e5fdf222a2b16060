#pragma once
// The clock guard of the strength timer: keeps the full-strength time tied to the time the
// device has really run, whatever is done to its wall clock while the game is away.

#include <cstdint>

namespace clockguard {

// The three saved whole-second values the guard works on.
class SavedTimes {
public:
    virtual ~SavedTimes() = default;
    virtual int getSystemOpenTime() = 0; // device uptime at the reference point
    virtual void setSystemOpenTime(int value) = 0;
    virtual int getTimeNow() = 0; // wall clock at the reference point
    virtual void setTimeNow(int value) = 0;
    virtual int getStrengthFullTime() = 0; // wall-clock second at which strength is full
    virtual void setStrengthFullTime(int value) = 0;
    virtual int getRunningSeconds() = 0; // real seconds counted over every launch
    virtual void setRunningSeconds(int value) = 0;
};

class Clocks {
public:
    virtual ~Clocks() = default;
    // Seconds since the device started, suspended time included.
    virtual int uptimeSeconds() = 0;
    // Seconds since 1970.
    virtual int wallSeconds() = 0;
    // Whether every step of the uptime since it read `uptime` was held to realStep already,
    // read by read: true only for a count kept while the game ran.
    virtual bool heldSince(int uptime) const
    {
        (void)uptime;
        return false;
    }
};

// Strength points come back one every this many seconds.
constexpr int kSecondsPerPoint = 300;
// Strength is full at this many points.
constexpr int kFullStrength = 15;
// Strength refills from empty to full in this many seconds.
constexpr int kFullBarSeconds = kFullStrength * kSecondsPerPoint;

// How far two whole-second clocks read a second at different moments may tick apart.
constexpr int kTickSlack = 2;

// The real time one step of the uptime can stand for: the step itself, but no more than the
// wall clock moved over it (and the ticks' slack), so a jump of the uptime alone earns nothing.
// A wall clock set back over the step leaves the slack: which clock jumped cannot be told.
int64_t realStep(int64_t uptimeStep, int64_t wallStep);

// The device's uptime as the guard counts it while the game runs: each step between two reads
// held to realStep, so a forward jump of the uptime between two frames counts no more than the
// wall clock moved then. Starts at the device's uptime; reads of other clocks start it anew.
class SteadyUptime : public Clocks {
public:
    explicit SteadyUptime(Clocks& device)
        : _device(&device)
    {
    }
    // Reads through `device` from now on; a clock not read before starts the count anew.
    void readFrom(Clocks& device);
    // The next read starts the count at the device's uptime again.
    void restart();
    int uptimeSeconds() override;
    int wallSeconds() override { return _device->wallSeconds(); }
    bool heldSince(int uptime) const override;

private:
    Clocks* _device;
    bool _started = false;
    int _lastUp = 0, _lastWall = 0;
    int64_t _counted = 0;
    // The count where it started.
    int64_t _start = 0;
};

// The full-strength time, at most a full bar of strength ahead of now: a later one would stand
// for strength below nothing. Wide, so a time moved forwards cannot overflow on its way here.
int boundedFullTime(int64_t full, int now);

// Moves the full-strength time by the wall-clock change minus the uptime change since the
// reference point (the whole uptime after a device restart), the uptime change held to
// realStep unless `clocks` held it read by read since the reference, at most to a full bar
// ahead of now, then makes now the reference. The running seconds grow by that held change.
void check(SavedTimes& saved, Clocks& clocks);
// Makes now the reference point; the full-strength time is left alone. The reference's wall
// second is the timer's now, so the full time keeps its meaning whatever the wall clock was
// stepped to while the game ran; the next check takes the step in.
void save(SavedTimes& saved, Clocks& clocks);

// Now as the strength timer counts it while the game runs: the reference wall-clock second moved
// on by the uptime since the reference. A step of the wall clock while running is not time
// passed; the next check moves the full time by it. The wall clock while the reference tells
// nothing: never written, or an uptime below the reference's (no check since a restart).
int timerNow(SavedTimes& saved, Clocks& clocks);
// The timer's now on the player's saved values and the game's clocks.
int timerNow();

// The real seconds counted over every launch up to now: the saved count and the uptime since the
// reference point. Never jumps with a clock: what earns a bounded wait reads this.
int runningNow(SavedTimes& saved, Clocks& clocks);
int runningNow();

// The game's clocks with the uptime counted as SteadyUptime does; what the guard reads.
Clocks& guardedClocks();
// Starts the guarded uptime anew at its next read: the game's clocks were set.
void restartGuardedClocks();

// The device's own clocks: CLOCK_BOOTTIME and gettimeofday.
Clocks& deviceClocks();
// The player's saved values under "systemopentime", "timenow", "strengthfulltime" and
// "runningseconds".
SavedTimes& playerSavedTimes();

} // namespace clockguard
