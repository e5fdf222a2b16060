#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/linux/DisplayLoop.h"

using e2d::FramePace;
using e2d::paceRefresh;

namespace {

struct PaceCase {
    const char* name;
    uint64_t now;
    uint64_t deadline;
    FramePace expected;
};

// Refreshes done in `span` ticks when each frame costs the next of `costs` (cycled), a frame
// taking its time right after its wait.
long refreshesIn(uint64_t span, uint64_t period, const std::vector<uint64_t>& costs)
{
    uint64_t now = 0;
    uint64_t next = period;
    long refreshes = 0;
    for (size_t i = 0;; ++i) {
        const FramePace pace = paceRefresh(now, next, period);
        now += pace.wait;
        next = pace.next;
        now += costs[i % costs.size()];
        if (now > span)
            return refreshes;
        ++refreshes;
    }
}

} // namespace

TEST(DisplayLoopPace, WaitsForTheDeadlineCatchesUpASlightlyLateFrameAndRestartsAfterALongOne)
{
    const uint64_t period = 1000;
    const PaceCase cases[] = {
        {"early: waits out the rest", 400, 1000, {600, 2000}},
        {"on time: no wait", 1000, 1000, {0, 2000}},
        {"late under a period: keeps the schedule", 1700, 1000, {0, 2000}},
        {"late by just under a period", 1999, 1000, {0, 2000}},
        {"late by a whole period: starts again from now", 2000, 1000, {0, 3000}},
        {"far behind: no burst to catch up", 9500, 1000, {0, 10500}},
    };
    for (const PaceCase& c : cases) {
        const FramePace pace = paceRefresh(c.now, c.deadline, period);
        EXPECT_EQ(pace.wait, c.expected.wait) << c.name;
        EXPECT_EQ(pace.next, c.expected.next) << c.name;
    }
}

TEST(DisplayLoopPace, AnOccasionalLongFrameCostsNoRefresh)
{
    // One frame in ten runs half a period over, the others well under it: the schedule
    // absorbs the long ones, so 100 periods still make (nearly) 100 refreshes.
    const uint64_t period = 1000;
    std::vector<uint64_t> costs(10, 800);
    costs[9] = 1500;
    EXPECT_GE(refreshesIn(100 * period, period, costs), 99);
    // Frames that always run long cannot be caught up: the rate falls to what they allow.
    EXPECT_LE(refreshesIn(100 * period, period, {1500}), 67);
}
