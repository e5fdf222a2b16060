#pragma once
// The clocks of a measurement: the calling thread's CPU time (what the frame costs the main
// thread, the driver's own work on it included), the whole process's (every thread: the
// software rasteriser's workers fill the pixels) and the wall clock.
#include <ctime>

namespace bench {

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU and wall time of one stretch of work.
class Stopwatch {
public:
    Stopwatch()
        : _cpu(threadCpuMs())
        , _process(processCpuMs())
        , _wall(wallMs())
    {
    }
    double cpuMs() const { return threadCpuMs() - _cpu; }
    double processCpuMsElapsed() const { return processCpuMs() - _process; }
    double wallMsElapsed() const { return wallMs() - _wall; }

private:
    double _cpu;
    double _process;
    double _wall;
};

} // namespace bench
