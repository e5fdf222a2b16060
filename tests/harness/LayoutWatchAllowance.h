#pragma once
// The one place where what the live layout watch reports is allowed, each row with its reason,
// for the runs that turn the watch on (the journey, the chapters' last battles): a layout the
// game means that the rules read as a fault. Every other fault the watch reports fails the run.
#include <array>
#include <string>

namespace layoutwatchallowance {

struct Allowance {
    const char* screen; // the scene file the fault is found at
    const char* fault;  // a part of the fault's line
    const char* reason;
};

// A row, with the count raised, names what the watch reads as a fault and the game means; with
// none, every fault the watch reports fails the run.
// clang-format off
inline constexpr std::array<Allowance, 1> kAllowed{{
    // The double-speed presentation (1-6) is a mock-up of the HUD whose speed button is the item
    // it presents: it stands bright where the real one waits under the dim while the icon's copy
    // flies to it. The bright button is the pop-up's subject, not a control left uncovered.
    {"skillGetGuideLayer.sbi", "gameSpeedBtn is left in sight", "the double-speed presentation shows the button it presents"},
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
