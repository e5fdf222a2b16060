// The scoped timers count the CPU time of the thread that runs the region, not the time that
// passes: a region that waits while another thread works records only its own work.
#include "base/ScopedTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Spins until this thread has used the given CPU time.
void burnCpu(std::int64_t nanoseconds)
{
    const std::int64_t start = e2d::scopedtimer::threadCpuNanoseconds();
    std::atomic<std::int64_t> sink{0};
    while (e2d::scopedtimer::threadCpuNanoseconds() - start < nanoseconds)
        sink.fetch_add(1, std::memory_order_relaxed);
}

TEST(ScopedTimer, ARegionWaitingForAnotherThreadsWorkRecordsNoMoreThanItsThreadsCpuTime)
{
    constexpr std::int64_t kWork = 30 * 1000 * 1000;
    e2d::scopedtimer::Slot slot{"waiting", 0, 0};
    std::int64_t workerCpu = 0;
    const std::int64_t before = e2d::scopedtimer::threadCpuNanoseconds();
    {
        e2d::scopedtimer::Scope scope(&slot);
        std::thread worker([&workerCpu] {
            burnCpu(kWork);
            workerCpu = e2d::scopedtimer::threadCpuNanoseconds();
        });
        worker.join();
    }
    const std::int64_t ownCpu = e2d::scopedtimer::threadCpuNanoseconds() - before;
    ASSERT_GE(workerCpu, kWork);
    EXPECT_EQ(slot.calls, 1);
    EXPECT_GE(slot.nanoseconds, 0);
    // The clocks read in order: the region lies inside the span measured around it. A clock
    // of passing time would have counted the worker's whole run.
    EXPECT_LE(slot.nanoseconds, ownCpu);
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
