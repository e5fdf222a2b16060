#pragma once
// THE ONE PLACE where the live layout watch's faults that the game still has are allowed, each
// with its reason, for the runs that turn the watch on (the journey, the chapters' last
// battles). A row goes once its fault is mended; every other fault the watch reports fails the
// run.
#include <array>
#include <string>

namespace layoutwatchallowance {

struct Allowance {
    const char* screen; // the scene file the fault is found at
    const char* fault;  // a part of the fault's line
    const char* reason;
};

// A row, with the count raised, names a fault the game still has; empty, every fault the watch
// reports fails the run.
// clang-format off
inline constexpr std::array<Allowance, 1> kAllowed{{
    // The double-speed presentation (1-6) shows its mock-up speed button bright where the real
    // one waits under the dim, for the 0.7 s its copy flies in: the presented control, or a
    // copy of a waiting one? Not judged yet.
    {"skillGetGuideLayer.sbi", "gameSpeedBtn is left in sight", "the double-speed presentation's own button: to be judged"},
}};
// clang-format on

// The row that allows the fault, else null.
inline const Allowance* allowing(const std::string& fault)
{
    for (const Allowance& a : kAllowed)
        if (fault.rfind(std::string(a.screen) + ": ", 0) == 0 && fault.find(a.fault) != std::string::npos)
            return &a;
    return nullptr;
}

} // namespace layoutwatchallowance
