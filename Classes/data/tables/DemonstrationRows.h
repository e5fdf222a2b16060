#pragma once
// The demonstrations, as fixed data: the levels that open with one, and the scene file each
// plays in the battle's host and on the help pages.
#include <array>
#include <string>

namespace tables {

struct DemonstrationRow {
    int key;    // the level key that opens it
    int number; // its scene file, demonstrationScene(number)
};
inline constexpr std::array<DemonstrationRow, 5> kDemonstrationRows = {
    {{111, 1}, {121, 2}, {141, 3}, {151, 4}, {231, 5}}};

inline std::string demonstrationScene(int number) { return "GuideLayer" + std::to_string(number) + ".sbi"; }

} // namespace tables
