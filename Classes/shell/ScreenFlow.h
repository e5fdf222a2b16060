#pragma once
// The screen flow: which screen the game opens over which. The pack's layout check holds each
// screen against the place beneath it, the contact sheet opens each as the game does, and
// ARCHITECTURE.md shows the same table (a test keeps the page and this table alike). Plain data,
// read by the pack's build tool too: it includes nothing.
#include <cstddef>
#include <cstring>

namespace screenflow {

// What the place beneath does while the screen is up.
enum class Beneath {
    kInSight, // it stays in sight and takes presses (the battle's HUD, the menus' banner): the
              // screen keeps clear of its controls and captions
    kWaiting, // its buttons wait until the screen closes: the screen covers every control and
              // caption of it, so that none looks pressable beside the screen's own
};

// Where the opener puts the screen's root.
enum class Placed {
    kAsLaidOut, // at its own position (a full screen, or a panel laid out in its file)
    kCentred,   // in the middle of the place beneath
};

struct Step {
    const char* screen; // the scene file opened
    const char* over;   // the scene file of the place beneath
    Beneath beneath;
    Placed placed;
    const char* opener; // the class whose code opens it
};

// The places screens open over, by their scene file.
inline constexpr char kMainMenu[] = "menu_new.sbi";
inline constexpr char kMenuBanner[] = "Hud_Up_1.sbi";
inline constexpr char kLevelMap[] = "map.sbi";
inline constexpr char kBattleHud[] = "hud.sbi";
inline constexpr char kOnlineHud[] = "1v1_1p.sbi";
inline constexpr char kLobby[] = "pvp_menu.sbi";

// clang-format off
inline constexpr Step kSteps[] = {
    // The main menu's banner opens the menu side's screens on the menu.
    {"shop_new.sbi",        kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"menu.sbi",            kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"task_new.sbi",        kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"mask.sbi",            kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"option.sbi",          kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"login_reward.sbi",    kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "LoginRewardLayer"},
    {"endless_menu.sbi",    kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "MenuScene_1"},
    {"pvp_menu.sbi",        kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "MenuScene_1"},
    {"HelpLayer_new.sbi",   kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "OptionLayer"},
    {"HelpLayer_new.sbi",   kMenuBanner, Beneath::kInSight, Placed::kAsLaidOut, "OptionLayer"},
    {"reset_confirm.sbi",   kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "OptionLayer"},
    {"Aboutus_word.sbi",    "option.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "OptionLayer"},
    {"HelpLayer.sbi",       "HelpLayer_new.sbi", Beneath::kInSight, Placed::kAsLaidOut, "HelpLayer"},
    {"HelpLayer.sbi",       kMenuBanner, Beneath::kInSight, Placed::kAsLaidOut, "HelpLayer"},
    {"Skill_Info_1.sbi",    "menu.sbi", Beneath::kWaiting, Placed::kCentred, "MainMenu"},
    {"Skill_Info_2.sbi",    "menu.sbi", Beneath::kWaiting, Placed::kCentred, "MainMenu"},
    {"Skill_Info_3.sbi",    "menu.sbi", Beneath::kWaiting, Placed::kCentred, "MainMenu"},
    {"Skill_Info_4.sbi",    "menu.sbi", Beneath::kWaiting, Placed::kCentred, "MainMenu"},
    {"skill_upgrade_1.sbi", "menu.sbi", Beneath::kInSight, Placed::kCentred, "UpgradeItem"},
    {"mask_single.sbi",     "mask.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "MaskChooseLayer"},
    {"endless_point.sbi",   "endless_menu.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "EndlessPointChooseLayer"},
    {"endless_point_2.sbi", "endless_menu.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "EndlessPointChooseLayer"},
    {"not_enough.sbi",      "endless_point.sbi", Beneath::kWaiting, Placed::kCentred, "NotEnoughSpr"},
    {"not_enough.sbi",      "endless_point_2.sbi", Beneath::kWaiting, Placed::kCentred, "NotEnoughSpr"},
    // The online lobby's dialogs and its help page.
    {"HelpLayer.sbi",       kLobby,     Beneath::kWaiting, Placed::kAsLaidOut, "Battle_MenuLayer"},
    {"PVP_agree.sbi",       kLobby,     Beneath::kWaiting, Placed::kCentred, "Battle_MenuLayer"},
    {"pvp2_menu.sbi",       kLobby,     Beneath::kWaiting, Placed::kAsLaidOut, "Battle_MenuLayer"},
    // The level map's pop-ups.
    {"point.sbi",           kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    {"task_new.sbi",        kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    // The battle's panels and pop-ups over its HUD.
    {"pause.sbi",           kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "HudLayer"},
    {"automitic_buy.sbi",   kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "HudLayer"},
    {"result.sbi",          kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    {"GameFailMaskLayer.sbi", kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    {"EndLessFaildLayer.sbi", kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"skillGetGuideLayer.sbi", kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"mask_get.sbi",        kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"mine_get.sbi",        kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"GuideLayer_BG_1.sbi", kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    // The online battle's result over its own HUD.
    {"PVP_result.sbi",      kOnlineHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene_Battle_1P"},
};
// clang-format on

// The step that opens the screen over the place; null when the game has none.
inline const Step* find(const char* screen, const char* over)
{
    for (const Step& s : kSteps)
        if (std::strcmp(s.screen, screen) == 0 && std::strcmp(s.over, over) == 0)
            return &s;
    return nullptr;
}

// The first step that opens the screen (the place it is first met over); null when none does.
inline const Step* firstOpening(const char* screen)
{
    for (const Step& s : kSteps)
        if (std::strcmp(s.screen, screen) == 0)
            return &s;
    return nullptr;
}

} // namespace screenflow
