#pragma once
// The game's clocks of a test run (--clock): the wall clock starts at the second given and moves
// only with the frames (a frame interval each) and the touch script's waits, so a run at a fixed step
// reads the same times on every run. The device seems to have run since a fixed moment: its
// uptime moves with the wall clock, so a later launch at a later second finds the clocks agree.
#include "data/tables/ClockGuard.h"

class TestClock : public clockguard::Clocks {
public:
    // The seconds since 1970 a test clock may start at.
    static constexpr long long kEarliest = 1700000000;
    static constexpr long long kLatest = 2100000000;

    explicit TestClock(long long start);
    int uptimeSeconds() override;
    int wallSeconds() override;
    // One frame's interval.
    void pass(float seconds);
    // A wait of the player's, between two touches.
    void wait(long seconds);

private:
    long long _start;
    double _gameTime = 0;
    long long _waited = 0;
};
