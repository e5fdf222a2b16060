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
inline constexpr std::array<Allowance, 8> kAllowed{{
    // The double-speed presentation (1-6) is a mock-up of the HUD whose speed button is the item
    // it presents: it stands bright where the real one waits under the dim while the icon's copy
    // flies to it. The bright button is the pop-up's subject, not a control left uncovered.
    {"skillGetGuideLayer.sbi", "gameSpeedBtn is left in sight", "the double-speed presentation shows the button it presents"},
    // Faults the game still has, found once numbers became a kind the watch knows; each waits
    // on a mend of its own.
    // A hit's number starts below its monster's health bar and rises through it, cut by the
    // bar's edge for the first part of its rise.
    {"PlayLayer_2.sbi", "the number the words \"-", "a hit's number rises through its monster's health bar (not mended yet)"},
    // The snowball battle's count of snowballs is drawn twice a few points apart over its icon.
    {"the scene", "the number the words \"x ", "the snowball count is drawn twice over its icon (not mended yet)"},
    {"the scene", "the number the words \"-", "a hit's number rises through its monster's health bar (not mended yet)"},
    // Guide hands that lie on a control beside the one they point at, found once pointers
    // became a kind the watch knows.
    {"Hud_Up_1.sbi", "the pointer a picture at", "the map's hand at the task button lies on the diamonds' add button (not mended yet)"},
    {"menu.sbi", "the pointer a picture at", "the upgrade guide's hand lies on the row above the one it points at (not mended yet)"},
    {"task_item_daily_1.sbi", "the pointer a picture at", "the task guide's hand lies on the row's claim button (not mended yet)"},
    {"GuideLayer2.sbi", "the pointer a picture at", "the skill guide's hand lies on the next skill slot (not mended yet)"},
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
