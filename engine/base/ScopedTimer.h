#pragma once
// Time totals of named code regions, read by the benchmark program, on the monotonic clock: a
// read of it costs about 30 ns (the thread CPU clock is a system call of about 2 µs, which made
// the timers cost several per cent of the battle frame they timed). Time the thread spends
// descheduled inside a region counts; the bench pins its runs and reports medians. The reads are
// compiled in only where E2D_SCOPED_TIMERS is defined (the build option E2D_BENCH_TIMERS);
// elsewhere E2D_SCOPED_TIMER expands to nothing, so a normal build pays nothing for it.
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>

namespace e2d {
namespace scopedtimer {

struct Slot {
    std::string name;
    std::int64_t nanoseconds = 0;
    std::int64_t calls = 0;
};

constexpr bool compiledIn()
{
#ifdef E2D_SCOPED_TIMERS
    return true;
#else
    return false;
#endif
}

// Every region seen so far, in the order first entered; a deque keeps the slots in place.
inline std::deque<Slot>& slots()
{
    static std::deque<Slot> all;
    return all;
}

// The slot of a region, made on first use (each timed place looks it up once).
inline Slot* slot(const char* name)
{
    for (Slot& s : slots())
        if (s.name == name)
            return &s;
    slots().push_back(Slot{name, 0, 0});
    return &slots().back();
}

// The region's slot, or null when it was never entered.
inline const Slot* find(const char* name)
{
    for (const Slot& s : slots())
        if (s.name == name)
            return &s;
    return nullptr;
}

inline void resetAll()
{
    for (Slot& s : slots()) {
        s.nanoseconds = 0;
        s.calls = 0;
    }
}

inline std::int64_t nowNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

class Scope {
public:
    explicit Scope(Slot* target)
        : _slot(target)
        , _start(nowNanoseconds())
    {
    }
    ~Scope()
    {
        _slot->nanoseconds += nowNanoseconds() - _start;
        ++_slot->calls;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Slot* _slot;
    std::int64_t _start;
};

} // namespace scopedtimer
} // namespace e2d

#define E2D_SCOPED_TIMER_JOIN2(a, b) a##b
#define E2D_SCOPED_TIMER_JOIN(a, b) E2D_SCOPED_TIMER_JOIN2(a, b)
#ifdef E2D_SCOPED_TIMERS
// Times the rest of the enclosing block under the region's name (a string literal).
#define E2D_SCOPED_TIMER(name)                                                                                         \
    static ::e2d::scopedtimer::Slot* const E2D_SCOPED_TIMER_JOIN(e2dTimerSlot, __LINE__) =                             \
        ::e2d::scopedtimer::slot(name);                                                                                \
    ::e2d::scopedtimer::Scope E2D_SCOPED_TIMER_JOIN(e2dTimerScope, __LINE__)(                                          \
        E2D_SCOPED_TIMER_JOIN(e2dTimerSlot, __LINE__))
#else
#define E2D_SCOPED_TIMER(name) static_cast<void>(0)
#endif
