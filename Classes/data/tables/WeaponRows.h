#pragma once
// The weapons' upgrade rows and per-level values, as fixed data.
#include <array>

namespace tables {

constexpr int kWeaponCount = 4;
constexpr int kWeaponLevels = 9;

// Weapon names, index = weapon number - 1.
extern const std::array<const char*, kWeaponCount> kWeaponNames;

// The level key whose win gives the weapon, presented then; 0 for the first weapon, had from
// the start. Keys grow in the order the levels are played.
inline constexpr std::array<int, kWeaponCount> kWeaponGiftLevels = {0, 111, 141, 221};

struct UpgradeRow {
    const char* picture;
    int levelUpCost;
};
// [weapon - 1][level - 1]
extern const UpgradeRow kUpgradeRows[kWeaponCount][kWeaponLevels];

struct WeaponValueRow {
    float attack;
    float iceTime;
};
// [weapon - 1][level - 1]
extern const WeaponValueRow kWeaponValueRows[kWeaponCount][kWeaponLevels];

} // namespace tables
