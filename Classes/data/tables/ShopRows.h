#pragma once
// The shop pages, the login-reward calendar, the endless rewards and the wizard heals,
// as fixed data in build order.
#include <array>
#include <vector>

namespace tables {

struct ShopRow {
    int id;
    int type;
    float price;
    int priceType;
    float num;
    const char* name;
    const char* picture;
    const char* icon;
    int uid;
};

constexpr int kShopPageCount = 4;
// Pages in shop order: gold packs, strength, face masks, auto-aim uses.
extern const std::array<std::vector<ShopRow>, kShopPageCount> kShopPages;

struct DailyRewardRow {
    int day;
    int type;
    int count;
};
extern const std::vector<DailyRewardRow> kDailyRewardRows;  // days 1 to 30

struct EndlessRewardRow {
    int id;
    int type;
    int num;
};
extern const std::vector<EndlessRewardRow> kEndlessRewardRows;

struct WizardHealRow {
    int monsterId;
    float hotBlood;
    float hotTime;
};
extern const std::vector<WizardHealRow> kWizardHealRows;

} // namespace tables
