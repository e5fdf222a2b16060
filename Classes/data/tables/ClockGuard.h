#pragma once
// The clock guard of the strength timer: keeps the full-strength time tied to the time the
// device has really run, whatever is done to its wall clock while the game is away.

#include <cstdint>

namespace clockguard {

// The three saved whole-second values the guard works on.
class SavedTimes {
public:
    virtual ~SavedTimes() = default;
    virtual int getSystemOpenTime() = 0;  // device uptime at the reference point
    virtual void setSystemOpenTime(int value) = 0;
    virtual int getTimeNow() = 0;  // wall clock at the reference point
    virtual void setTimeNow(int value) = 0;
    virtual int getStrengthFullTime() = 0;  // wall-clock second at which strength is full
    virtual void setStrengthFullTime(int value) = 0;
};

class Clocks {
public:
    virtual ~Clocks() = default;
    // Seconds since the device started, suspended time included.
    virtual int uptimeSeconds() = 0;
    // Seconds since 1970.
    virtual int wallSeconds() = 0;
};

// Strength points come back one every this many seconds.
constexpr int kSecondsPerPoint = 300;
// Strength is full at this many points.
constexpr int kFullStrength = 15;
// Strength refills from empty to full in this many seconds.
constexpr int kFullBarSeconds = kFullStrength * kSecondsPerPoint;

// The full-strength time, at most a full bar of strength ahead of now: a later one would stand
// for strength below nothing. Wide, so a time moved forwards cannot overflow on its way here.
int boundedFullTime(int64_t full, int now);

// Moves the full-strength time by the wall-clock change minus the uptime change since the
// reference point (the whole uptime after a device restart), at most to a full bar ahead of
// now, then makes now the reference.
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

// The device's own clocks: CLOCK_BOOTTIME and gettimeofday.
Clocks& deviceClocks();
// The player's saved values under "systemopentime", "timenow" and "strengthfulltime".
SavedTimes& playerSavedTimes();

} // namespace clockguard
