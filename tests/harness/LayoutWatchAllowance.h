#pragma once
// THE ONE PLACE where the live layout watch's faults that the game still has are allowed, each
// with its reason, for the runs that turn the watch on (the journey, the chapters' last
// battles). A row goes once its fault is mended; every other fault the watch reports fails the
// run.
#include <string>

namespace layoutwatchallowance {

struct Allowance {
    const char* screen; // the scene file the fault is found at
    const char* fault;  // a part of the fault's line
    const char* reason;
};

// clang-format off
inline constexpr Allowance kAllowed[] = {
    // Hints over the HUD's controls: 拖动调整角度 over 加速 and the auto-aim button, the
    // auto-aim tips over 手动, the fury and pause tips over their neighbours.
    {"prompt2.sbi", " lies over ", "fixed on z2hud"},
    {"prompt3.sbi", " lies over ", "fixed on z2hud"},
    {"prompt6.sbi", " lies over ", "fixed on z2hud"},
    {"prompt18.sbi", " lies over ", "fixed on z2hud"},
    {"prompt23.sbi", " lies over ", "fixed on z2hud"},
    {"prompt25.sbi", " lies over ", "fixed on z2hud"},
    // 加速 and the HUD's top band bright above the award pop-ups' dim.
    {"skillGetGuideLayer.sbi", " is left in sight", "fixed on z2hud"},
    // Found by the watch on main, of a kind z2hud mends elsewhere but not named on its list:
    // controls of the place beneath left bright by the pop-ups that wait over them.
    {"mask_single.sbi", " is left in sight", "found on main, not on z2hud's list: to be judged"},
    {"task_finish_1.sbi", " is left in sight", "found on main, not on z2hud's list: to be judged"},
    {"shop_new.sbi", "iconSpr is left in sight", "found on main, not on z2hud's list: to be judged"},
    {"shop_new.sbi", "numLab is left in sight", "found on main, not on z2hud's list: to be judged"},
    // The auto-aim button's glow past the top edge while auto-aim is on.
    {"hud.sbi", "autofireOpenEft is cut by the edge", "found on main, not on z2hud's list: to be judged"},
};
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
