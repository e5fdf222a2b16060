// The scoped timers count the time that passes inside a region on the monotonic clock (cheap
// to read, so the timers cost little of the frame they time): each call adds its span.
#include "base/ScopedTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Spins until the given time has passed.
void burnCpu(std::int64_t nanoseconds)
{
    const std::int64_t start = e2d::scopedtimer::nowNanoseconds();
    std::atomic<std::int64_t> sink{0};
    while (e2d::scopedtimer::nowNanoseconds() - start < nanoseconds)
        sink.fetch_add(1, std::memory_order_relaxed);
}

TEST(ScopedTimer, ARegionWaitingForAnotherThreadRecordsTheWaitAndLiesInsideTheSpanAroundIt)
{
    constexpr std::int64_t kWork = 3 * 1000 * 1000;
    e2d::scopedtimer::Slot slot{"waiting", 0, 0};
    const std::int64_t before = e2d::scopedtimer::nowNanoseconds();
    {
        e2d::scopedtimer::Scope scope(&slot);
        std::thread worker([] { burnCpu(kWork); });
        worker.join();
    }
    const std::int64_t span = e2d::scopedtimer::nowNanoseconds() - before;
    EXPECT_EQ(slot.calls, 1);
    // The worker's run passed inside the region; the clocks read in order.
    EXPECT_GE(slot.nanoseconds, kWork);
    EXPECT_LE(slot.nanoseconds, span);
}

TEST(ScopedTimer, ARegionThatWorksRecordsItsWorkOnEveryCall)
{
    constexpr std::int64_t kWork = 2 * 1000 * 1000;
    e2d::scopedtimer::Slot slot{"working", 0, 0};
    for (int call = 0; call < 3; ++call) {
        e2d::scopedtimer::Scope scope(&slot);
        burnCpu(kWork);
    }
    EXPECT_EQ(slot.calls, 3);
    EXPECT_GE(slot.nanoseconds, 3 * kWork);
}

} // namespace
