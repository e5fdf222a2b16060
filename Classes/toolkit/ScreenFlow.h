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
    {"shop_new.sbi",        kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"mask.sbi",            kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"menu.sbi",            kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"option.sbi",          kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    // The battle's panels and pop-ups over its HUD.
    {"pause.sbi",           kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "HudLayer"},
    {"automitic_buy.sbi",   kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "HudLayer"},
    {"shop_new.sbi",        kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "HudLayer"},
    {"not_enough.sbi",      kBattleHud, Beneath::kWaiting, Placed::kCentred, "HudLayer"},
    {"result.sbi",          kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    {"GameFailMaskLayer.sbi", kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    {"EndLessFaildLayer.sbi", kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"skillGetGuideLayer.sbi", kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"mask_get.sbi",        kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"mine_get.sbi",        kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene"},
    {"GuideLayer_BG_1.sbi", kBattleHud, Beneath::kInSight, Placed::kAsLaidOut, "GameScene"},
    // The online battle's result over its own HUD.
    {"PVP_result.sbi",      kOnlineHud, Beneath::kWaiting, Placed::kAsLaidOut, "GameScene_Battle_1P"},
    {"pvp4_wait.sbi",       kOnlineHud, Beneath::kWaiting, Placed::kCentred, "GameScene_Battle_1P"},
    {"lostConnectLayer.sbi", kOnlineHud, Beneath::kWaiting, Placed::kAsLaidOut, "OnlineSession"},
    // The lobby's sent invitations, waits and notices.
    {"PVP_send.sbi",        kLobby,     Beneath::kWaiting, Placed::kCentred, "Battle_MenuLayer"},
    {"PVP_send_game.sbi",   kLobby,     Beneath::kWaiting, Placed::kCentred, "Battle_MenuLayer"},
    {"PVP_game_send_success.sbi", kLobby, Beneath::kWaiting, Placed::kAsLaidOut, "GameInviteLayer"},
    {"shop_loading.sbi",    kLobby,     Beneath::kWaiting, Placed::kAsLaidOut, "Battle_MenuLayer"},
    {"lostConnectLayer.sbi", kLobby,    Beneath::kWaiting, Placed::kAsLaidOut, "Battle_MenuLayer"},
    // The offers and notices a menu opens on entering.
    {"mask_buy.sbi",        kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "MenuScene_1"},
    {"mask_buy.sbi",        kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    {"round_2_unlock.sbi",  kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "MenuScene_1"},
    {"round_2_unlock.sbi",  kLevelMap,  Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    {"guide_fail_twice.sbi", kLevelMap, Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    {"guide_win_3times.sbi", kLevelMap, Beneath::kWaiting, Placed::kAsLaidOut, "CheckPointChooseLayer"},
    {"point_pay_attention.sbi", kLevelMap, Beneath::kWaiting, Placed::kAsLaidOut, "LevelStart"},
    // The shop's purchase and its outcome.
    {"shop_question.sbi",   "shop_new.sbi", Beneath::kWaiting, Placed::kCentred, "ShopLayer"},
    {"shop_question2.sbi",  "shop_new.sbi", Beneath::kWaiting, Placed::kCentred, "ShopLayer"},
    {"shop_question2.sbi",  "automitic_buy.sbi", Beneath::kWaiting, Placed::kCentred, "BuyAutoSightLayer"},
    {"shop_maskInfo.sbi",   "shop_new.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "ShopLayer"},
    // The success is put beside the shop, over the place the shop stands on.
    {"BuySuccess_1.sbi",    kMainMenu,  Beneath::kWaiting, Placed::kCentred, "BuyConfirmSpr"},
    {"BuySuccess_1.sbi",    kLevelMap,  Beneath::kWaiting, Placed::kCentred, "BuyConfirmSpr"},
    {"BuySuccess_1.sbi",    kBattleHud, Beneath::kWaiting, Placed::kCentred, "BuyConfirmSpr"},
    {"mask_get.sbi",        "shop_new.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "BuyConfirmSpr"},
    // The face-mask offer's purchase on the main menu: its award beside the offer.
    {"mask_get.sbi",        kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "BuyConfirmSpr"},
    {"mask_equip.sbi",      kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "FaceMaskGetGuide"},
    {"mask_equip.sbi",      "shop_new.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "FaceMaskGetGuide"},
    {"mask_equip.sbi",      kBattleHud, Beneath::kWaiting, Placed::kAsLaidOut, "FaceMaskGetGuide"},
    {"not_enough.sbi",      "shop_new.sbi", Beneath::kWaiting, Placed::kCentred, "BuyConfirmSpr"},
    // The shortage prompt's way to the shop, over the screen the prompt stood on.
    {"shop_new.sbi",        "menu.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "NotEnoughSpr"},
    {"shop_new.sbi",        "mask.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "NotEnoughSpr"},
    {"task_new.sbi",        "mask.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "BannerUp_Layer1"},
    {"not_enough.sbi",      "automitic_buy.sbi", Beneath::kWaiting, Placed::kCentred, "BuyConfirmSpr"},
    {"task_finish_1.sbi",   "task_new.sbi", Beneath::kWaiting, Placed::kCentred, "TaskFinishSpr"},
    {"mask_equip.sbi",      "mask_single.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "MaskDetailedInfo"},
    {"not_enough.sbi",      "menu.sbi", Beneath::kWaiting, Placed::kCentred, "UpgradeItem"},
    {"not_enough.sbi",      "mask_single.sbi", Beneath::kWaiting, Placed::kCentred, "MaskDetailedInfo"},
    // The strength the level pop-up lacks, over the map it stands on; the task row's over its list.
    {"not_enough.sbi",      kLevelMap,  Beneath::kWaiting, Placed::kCentred, "LevelStart"},
    {"not_enough.sbi",      "task_new.sbi", Beneath::kWaiting, Placed::kCentred, "LevelStart"},
    // The sign-in's wait over the sign-in dialog.
    {"shop_loading.sbi",    "user_login.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "UserCentreDialog"},
    {"lostConnectLayer.sbi", "user_login.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "OnlineSession"},
    {"shop_loading.sbi",    "user_register.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "UserCentreDialog"},
    {"lostConnectLayer.sbi", "user_register.sbi", Beneath::kWaiting, Placed::kAsLaidOut, "OnlineSession"},
    // A connection lost in the lobby or the readiness screen, over the menu that holds them.
    {"lostConnectLayer.sbi", kMainMenu, Beneath::kWaiting, Placed::kAsLaidOut, "OnlineSession"},
    // The registration takes the sign-in dialog's place, over the screen the dialog stood on.
    {"user_register.sbi",   kMainMenu,  Beneath::kWaiting, Placed::kAsLaidOut, "UserCenterLoginLayer"},
};
// clang-format on

// The whole screens, each replacing the one before: they open over no place. The sign-in
// dialog is carried though no screen of the game opens it, as are the endless mask chooser and
// the three unlock notices.
inline constexpr const char* kWholeScreens[] = {
    "Cartoon_start2.sbi",
    kMainMenu,
    kLevelMap,
    kBattleHud,
    kOnlineHud,
    "user_login.sbi",
    "endless_mask_choose.sbi",
    "unlock_mine.sbi",
    "unlock_double_speed.sbi",
    "unlock_auto_fire.sbi",
    // The accounts' presented screens, each over the whole window.
    "rank_list.sbi",
    "rank_login.sbi",
    "rank_registration.sbi",
    "rank_user_info.sbi",
    "rank_add_friend.sbi",
    "rank_alert.sbi",
    "rank_action_sheet.sbi",
};

// A part drawn inside another screen (a cell, an effect, a prompt, a bubble, a page of an area):
// it comes with that screen and opens over no place of its own. A family's file name holds one
// "%d", numbered `first` to `last`.
struct Part {
    const char* file;
    const char* in; // the scene file of the screen it is drawn inside
    const char* opener;
    int first = 0;
    int last = 0;
};

// clang-format off
inline constexpr Part kParts[] = {
    // The menus' banner, pages and cells.
    {"Hud_Up_1.sbi",            kMainMenu,  "MenuScene_1"},
    {"checkpointLayer.sbi",     kLevelMap,  "CheckPointChooseLayer"},
    {"bg_5.sbi",                "checkpointLayer.sbi", "CheckPointLayer"},
    {"maskListBG.sbi",          "mask.sbi", "MaskChooseLayer"},
    {"mask_cell.sbi",           "maskListBG.sbi", "MaskChooseLayer"},
    {"mask_notHaveInfo.sbi",    "mask_single.sbi", "MaskDetailedInfo"},
    {"mask_property_%d.sbi",    "mask_single.sbi", "MaskDetailedInfo", 1, 40},
    {"facemask_equip_eft_spr.sbi", "mask_equip.sbi", "FaceMaskDress"},
    {"shop_commodity.sbi",      "shop_new.sbi", "ShopItem"},
    {"task_item_daily_1.sbi",   "task_new.sbi", "TaskLayer"},
    {"endless_mask_page.sbi",   "endless_mask_choose.sbi", "EndlessChooseMaskLayer"},
    // The lobby's cards and the readiness screen's mask page.
    {"pvp_card.sbi",            kLobby,     "Battle_MenuLayer"},
    {"pvp_card_add.sbi",        kLobby,     "Battle_MenuLayer"},
    {"pvp2_menu_maskBG.sbi",    "pvp2_menu.sbi", "CombatReadinessLayer"},
    // The result panels' effects.
    {"win_light.sbi",           "result.sbi", "ResultLayer"},
    {"result_eft_spr.sbi",      "result.sbi", "ResultLayer"},
    // The battle's fields, effects, guides and bubbles.
    {"Chapter%d.sbi",           kBattleHud, "PlayLayer", 1, 4},
    {"fire_fly_%d.sbi",         "Chapter1.sbi", "Chapter_1", 1, 2},
    {"violent_start.sbi",       kBattleHud, "Cannon"},
    {"mask_guide2.sbi",         kBattleHud, "GameScene"},
    {"GuideLayer%d.sbi",        "GuideLayer_BG_1.sbi", "GuideHost", 1, 6},
    {"GuideLayerPic.sbi",       "GuideLayer_BG_1.sbi", "GuideHost"},
    {"talk_boss1_1.sbi",        kBattleHud, "BossSupport"},
    {"talk_fail_%d.sbi",        kBattleHud, "GameScene", 1, 3},
    {"talk_win_%d.sbi",         kBattleHud, "GameScene", 1, 4},
    {"talk_hitm_%d.sbi",        kBattleHud, "GameScene", 1, 13},
    {"talk_starttalk_%d.sbi",   kBattleHud, "GameScene", 1, 4},
    {"talk_hitby_%d.sbi",       kBattleHud, "MonsterBase", 1, 4},
    // The prompts beside a button or a slot.
    {"prompt.sbi",              kBattleHud, "BuyMineLayer"},
    {"prompt2.sbi",             kBattleHud, "GameScene"},
    {"prompt3.sbi",             kBattleHud, "GameScene"},
    {"prompt4.sbi",             kMenuBanner, "BannerUp_Layer1"},
    {"prompt5.sbi",             kBattleHud, "BuyMineLayer"},
    {"prompt6.sbi",             kBattleHud, "GameScene"},
    {"prompt7.sbi",             kBattleHud, "HudLayer"},
    {"prompt8.sbi",             kLevelMap, "CheckPointChooseLayer"},
    {"prompt9.sbi",             kBattleHud, "GameScene"},
    {"prompt10.sbi",            kBattleHud, "GameScene"},
    {"prompt14.sbi",            "task_new.sbi", "TaskLayer"},
    {"prompt17.sbi",            "point.sbi", "CheckPointInfoLayer"},
    {"prompt18.sbi",            kBattleHud, "HudLayer"},
    {"prompt19.sbi",            kMainMenu, "MenuScene_1"},
    {"prompt23.sbi",            kBattleHud, "HudLayer"},
    {"prompt25.sbi",            kBattleHud, "HudLayer"},
    {"prompt26.sbi",            "menu.sbi", "UpgradeItem"},
    {"prompt29.sbi",            "task_new.sbi", "TaskInfoItem"},
    // The talk bubbles over the field.
    {"talk_mbd.sbi",            kBattleHud, "MonsterBase"},
    {"talk_mcharge.sbi",        kBattleHud, "MonsterCharge"},
    {"talk_moveair.sbi",        kBattleHud, "GameScene"},
    {"talk_movel.sbi",          kBattleHud, "GameScene"},
    {"talk_movexl.sbi",         kBattleHud, "GameScene"},
    {"talk_mtg.sbi",            kBattleHud, "GameScene"},
    {"talk_mwssf.sbi",          kBattleHud, "MonsterWizard_1"},
    {"talk_mxl_dead.sbi",       kBattleHud, "MonsterBase"},
    {"talk_mzdkj.sbi",          kBattleHud, "GameScene"},
    {"talk_mzs.sbi",            kBattleHud, "GameScene"},
    {"talk_shipMonster.sbi",    kBattleHud, "MonsterShip"},
    {"talk_useb.sbi",           kBattleHud, "GameScene"},
    {"talk_used.sbi",           kBattleHud, "GameScene"},
    {"talk_usegmj.sbi",         kBattleHud, "GameScene"},
    {"talk_usejf.sbi",          kBattleHud, "GameScene"},
    {"talk_usejj.sbi",          kBattleHud, "GameScene"},
    {"talk_usejy.sbi",          kBattleHud, "GameScene"},
    {"talk_usesll.sbi",         kBattleHud, "GameScene"},
    {"talk_usetlp.sbi",         kBattleHud, "GameScene"},
    {"talk_usexj.sbi",          kBattleHud, "GameScene"},
    // The accounts' list cells.
    {"AddFriendCell.sbi",       "rank_list.sbi", "RankViewController"},
    {"FriendsShareTableViewCell.sbi", "rank_list.sbi", "RankViewController"},
    {"FriendsTableViewCell.sbi", "rank_list.sbi", "RankViewController"},
    {"rank_login_cell.sbi",     "rank_list.sbi", "RankViewController"},
    {"UserInfoCell.sbi",        "rank_user_info.sbi", "UserInfoViewController"},
    {"UserInfo_IconCell.sbi",   "rank_user_info.sbi", "UserInfoViewController"},
    {"UserInfo_LogOutCell.sbi", "rank_user_info.sbi", "UserInfoViewController"},
    {"UserInfo_NameCell.sbi",   "rank_user_info.sbi", "UserInfoViewController"},
    {"UserInfo_PhotoCell.sbi",  "rank_user_info.sbi", "UserInfoViewController"},
    // The battle field the battle reads beneath its HUD.
    {"PlayLayer_2.sbi",         kBattleHud, "GameScene"},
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

// Whether `file` is the part's file, or for a family one of its numbers' (written without
// leading zeros).
inline bool names(const Part& part, const char* file)
{
    const char* mark = std::strstr(part.file, "%d");
    if (!mark)
        return std::strcmp(part.file, file) == 0;
    const size_t head = static_cast<size_t>(mark - part.file);
    if (std::strncmp(part.file, file, head) != 0)
        return false;
    const char* digits = file + head;
    long number = 0;
    const char* end = digits;
    for (; *end >= '0' && *end <= '9' && end - digits < 6; ++end)
        number = number * 10 + (*end - '0');
    if (end == digits || (*digits == '0' && end - digits > 1))
        return false;
    return number >= part.first && number <= part.last && std::strcmp(end, mark + 2) == 0;
}

// The part the file is; null when it is none.
inline const Part* findPart(const char* file)
{
    for (const Part& p : kParts)
        if (names(p, file))
            return &p;
    return nullptr;
}

inline bool isWholeScreen(const char* file)
{
    for (const char* screen : kWholeScreens)
        if (std::strcmp(screen, file) == 0)
            return true;
    return false;
}

// Whether the table knows the file at all: a whole screen, a part, or a screen of some step.
inline bool known(const char* file) { return file && (isWholeScreen(file) || findPart(file) || firstOpening(file)); }

// Whether the game opens the file where it stands: `places` are the scene files beneath it,
// nearest first. A screen of a step opens over the nearest place. A whole screen replaces what
// was there, and a part is drawn inside whichever screen holds it: for those, as with no place
// beneath (a screen over one the code draws, such as the loading screen, or alone on a scene),
// the table need only know the file.
inline bool listed(const char* file, const char* const* places, size_t count)
{
    if (!known(file))
        return false;
    if (isWholeScreen(file) || findPart(file) || count == 0)
        return true;
    return find(file, places[0]) != nullptr;
}

} // namespace screenflow
