/*
 * Holds the fixed rows for the shop, the login rewards, the endless rewards and the wizard heals;
 * there is no logic here. Rows are filled by position, so reordering a struct's fields in the
 * header would shift values without an error wherever the types still fit. The vectors are built
 * during static initialisation, so another file's static initialiser must not count on them being
 * ready.
 */
#include "data/tables/ShopRows.h"

namespace tables {

// The id restarts at 1 on each page, while uid is distinct across all pages and neither gapless
// nor in row order. On type 5 rows num repeats the number in the name and icon, as 18 does with
// facemask_icon18.png.
const std::array<std::vector<ShopRow>, kShopPageCount> kShopPages = {{
    {
        {1, 2, 100, 3, 8000, "金钱8000", "shop_gold_8000.png", "upgrade_gold.png", 1},
        {2, 2, 1000, 3, 100000, "金钱100000", "shop_gold_100000.png", "upgrade_gold.png", 2},
    },
    {
        {1, 4, 30, 3, 10, "体力10", "shop_energy_10.png", "upgrade_energy.png", 3},
        {2, 4, 150, 3, 60, "体力60", "shop_energy_60.png", "upgrade_energy.png", 4},
    },
    {
        {1, 5, 100000, 2, 5, "面具5", "shop_name_jianyu.png", "facemask_icon5.png", 5},
        {2, 5, 150000, 2, 11, "面具11", "shop_name_xiaoji.png", "facemask_icon11.png", 6},
        {3, 5, 688, 3, 18, "面具18", "shop_name_jifei.png", "facemask_icon18.png", 10},
        {4, 5, 988, 3, 17, "面具17", "shop_name_guiminjie.png", "facemask_icon17.png", 9},
        {5, 5, 988, 3, 16, "面具16", "shop_name_shenliliang.png", "facemask_icon16.png", 8},
        {6, 5, 1288, 3, 19, "面具19", "shop_name_kongju.png", "facemask_icon19.png", 11},
    },
    {
        {1, 6, 30, 3, 3, "3个", "automitic_3.png", "automitic_icon.png", 14},
        {2, 6, 90, 3, 10, "10个", "automitic_10.png", "automitic_icon.png", 15},
        {3, 6, 240, 3, 30, "30个", "automitic_30.png", "automitic_icon.png", 16},
    },
}};

// Days run from 1 to 30 without gaps. Every fifth day is type 3, days 3 and 7 are type 5, and the
// rest are type 2.
const std::vector<DailyRewardRow> kDailyRewardRows = {
    {1, 2, 500},   {2, 2, 1000},  {3, 5, 3},     {4, 2, 1500},  {5, 3, 30},
    {6, 2, 2000},  {7, 5, 5},     {8, 2, 2500},  {9, 2, 3000},  {10, 3, 50},
    {11, 2, 3500}, {12, 2, 3500}, {13, 2, 3500}, {14, 2, 3500}, {15, 3, 100},
    {16, 2, 4000}, {17, 2, 4000}, {18, 2, 4000}, {19, 2, 4000}, {20, 3, 150},
    {21, 2, 4500}, {22, 2, 4500}, {23, 2, 4500}, {24, 2, 4500}, {25, 3, 200},
    {26, 2, 5000}, {27, 2, 5000}, {28, 2, 5000}, {29, 2, 5000}, {30, 3, 300},
};

// The ids have gaps, so a row's place is not its id: id 10 sits at index 3.
const std::vector<EndlessRewardRow> kEndlessRewardRows = {
    {1, 2, 100}, {2, 2, 200},  {5, 2, 500},  {10, 2, 1000},
    {15, 5, 15}, {20, 2, 2000}, {25, 2, 5000}, {30, 5, 19},
};

// Not sorted by monsterId, so a lookup has to compare ids row by row. Each id appears once.
const std::vector<WizardHealRow> kWizardHealRows = {
    {90654, 20, 0.7f},  {4154, 10, 0.7f},   {4183, 30, 0.7f},   {41054, 10, 0.5f},
    {41154, 30, 0.5f},  {41254, 20, 0.5f},  {41354, 20, 0.5f},  {4254, 40, 0.7f},
    {42054, 40, 0.7f},  {42154, 40, 0.7f},  {42254, 40, 0.7f},  {1354, 30, 0.7f},
    {13054, 30, 0.7f},  {13154, 30, 0.7f},  {13254, 30, 0.7f},  {3354, 60, 0.8f},
    {33054, 60, 0.8f},  {33154, 60, 0.7f},  {33254, 60, 0.7f},  {4354, 100, 0.9f},
    {43054, 100, 0.8f}, {43154, 150, 0.7f}, {43254, 150, 0.7f},
};

} // namespace tables
