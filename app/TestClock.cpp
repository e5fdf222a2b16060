/*
 * Adds frame intervals and scripted waits to a start second, and floors the frame time so that
 * both clocks move in whole seconds.
 */
#include "TestClock.h"

#include <cmath>

TestClock::TestClock(long long start)
    : _start(start)
{
}

int TestClock::wallSeconds()
{
    return static_cast<int>(_start + _waited + static_cast<long long>(std::floor(_gameTime)));
}

int TestClock::uptimeSeconds() { return static_cast<int>(wallSeconds() - kEarliest); }

void TestClock::pass(float seconds)
{
    if (seconds > 0)
        _gameTime += seconds;
}

void TestClock::wait(long seconds)
{
    if (seconds > 0)
        _waited += seconds;
}
