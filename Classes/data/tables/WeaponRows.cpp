/*
 * Holds the weapons' names, upgrade rows and values per level, all indexed from 0 by weapon and
 * then by level. The three tables must keep the same weapon order, because the builders join them
 * by index alone. Their contents are constants, so they are ready before any code runs.
 */
#include "data/tables/WeaponRows.h"

namespace tables {

// With fewer names than kWeaponCount the remaining entries would be null; with more the file would
// not compile.
const std::array<const char*, kWeaponCount> kWeaponNames = {
    "普通炮弹", "冰冻弹", "防御球", "射飞弹",
};

// The ninth row's cost is never charged; its picture is what level 9 shows.
const UpgradeRow kUpgradeRows[kWeaponCount][kWeaponLevels] = {
    {{"bullet_normal_1.png", 500}, {"bullet_normal_2.png", 1500}, {"bullet_normal_3.png", 7500},
     {"bullet_normal_4.png", 10000}, {"bullet_normal_5.png", 16000}, {"bullet_normal_6.png", 25000},
     {"bullet_normal_7.png", 36000}, {"bullet_normal_8.png", 49000}, {"bullet_normal_8.png", 16}},
    {{"bullet_ice_1.png", 2500}, {"bullet_ice_2.png", 6000}, {"bullet_ice_3.png", 12000},
     {"bullet_ice_4.png", 18000}, {"bullet_ice_5.png", 24000}, {"bullet_ice_6.png", 36000},
     {"bullet_ice_7.png", 48000}, {"bullet_ice_8.png", 68000}, {"bullet_ice_8.png", 26}},
    {{"stone_1.png", 7000}, {"stone_2.png", 11000}, {"stone_3.png", 18000},
     {"stone_4.png", 26000}, {"stone_5.png", 36000}, {"stone_6.png", 48000},
     {"stone_7.png", 63000}, {"stone_8.png", 80000}, {"stone_8.png", 80000}},
    {{"FlyBullet_1.png", 8000}, {"FlyBullet_2.png", 12000}, {"FlyBullet_3.png", 19000},
     {"FlyBullet_4.png", 28000}, {"FlyBullet_5.png", 39000}, {"FlyBullet_6.png", 52000},
     {"FlyBullet_7.png", 67000}, {"FlyBullet_8.png", 84000}, {"FlyBullet_6.png", 46}},
};

// Only the second weapon has an ice time, which is its level plus 3: 4 at level 1, 12 at level 9.
const WeaponValueRow kWeaponValueRows[kWeaponCount][kWeaponLevels] = {
    {{20, 0}, {33, 0}, {55, 0}, {72, 0}, {90, 0}, {118, 0}, {150, 0}, {190, 0}, {240, 0}},
    {{60, 4}, {75, 5}, {90, 6}, {120, 7}, {180, 8}, {230, 9}, {290, 10}, {360, 11}, {440, 12}},
    {{100, 0}, {300, 0}, {500, 0}, {800, 0}, {1150, 0}, {1550, 0}, {2000, 0}, {2500, 0}, {3000, 0}},
    {{32, 0}, {100, 0}, {178, 0}, {256, 0}, {354, 0}, {452, 0}, {560, 0}, {668, 0}, {786, 0}},
};

} // namespace tables
