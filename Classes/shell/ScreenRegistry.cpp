/*
 * Turns one fixed table of class names and loader makers into registrations, and gives the same
 * names out as a plain array. registerScreenClasses walks the table from top to bottom, makes a
 * loader for each row that has a maker and hands it to the caller's library under the row's name.
 * screenClassNames reads the same rows, so its order and length match the table whether or not a
 * row has a maker. The table is constant; the name array is filled at run time, on first use.
 */
#include "shell/ScreenRegistry.h"

#include "accounts/UserCenterLoginLayer.h"
#include "accounts/UserCenterRegisterLayer.h"
#include "base/Log.h"
#include "battle/EffectSprite.h"
#include "battle/PlayLayer.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_3.h"
#include "maps/Chapter_4.h"
#include "meta/AboutUsLayer.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/BuySuccessSpr.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/FaceMaskBuyGuideLayer.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/FaceMaskTryOutGuide.h"
#include "meta/LoginRewardLayer.h"
#include "meta/MainMenu.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/MaskItem.h"
#include "meta/MenuScene_1.h"
#include "meta/NotEnoughSpr.h"
#include "meta/OptionLayer.h"
#include "meta/RechargeRewardLayer.h"
#include "meta/ResetConfirmSpr.h"
#include "meta/RewardItem.h"
#include "meta/RoundUnlockLayer.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "meta/Shop_mask_info.h"
#include "meta/SkillGetGuide.h"
#include "meta/SkillUpgrade_Spr.h"
#include "meta/Skill_Info_Spr.h"
#include "meta/TaskFinishSpr.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "meta/UnlockGuides.h"
#include "meta/UpgradeItem.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SpriteLoader.h"
#include "screens/Banner_Up.h"
#include "screens/BuyAutoSightLayer.h"
#include "screens/BuyMineLayer.h"
#include "screens/Cartoon_startLayer.h"
#include "screens/ComboWinTipLayer.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/EndlessChooseMaskLayer.h"
#include "screens/EndlessPointChooseLayer.h"
#include "screens/EndlessRewardItem.h"
#include "screens/GameDeathAnimation.h"
#include "screens/HitAirforceInfoLayer.h"
#include "screens/HudLayer.h"
#include "screens/PauseLayer.h"
#include "screens/PointWaringLayer.h"
#include "screens/ResultLayer.h"
#include "screens/SnowmanInfoLayer.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/GuideLayer_BG.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_2.h"
#include "tutorials/Guide_3.h"
#include "tutorials/Guide_4.h"
#include "tutorials/Guide_5.h"
#include "tutorials/Guide_6.h"
#include "tutorials/HelpInfoLayer.h"
#include "tutorials/HelpLayer.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/Battle_PlayerInfoItem.h"
#include "versus/CombatReadinessLayer.h"
#include "versus/FriendItem.h"
#include "versus/GameInviteLayer.h"
#include "versus/HudLayer_Battle_1P.h"
#include "versus/LostConnectLayer.h"
#include "versus/PVPResultLayer.h"
#include "versus/PVP_InviteAgreeLayer.h"
#include "versus/SendFriendInviteLayer.h"

namespace {

// Rows hold functions, not finished loaders, so no loader is made while the program's static data
// is set up; each is made when registration reaches its row.
typedef scenebuilder::NodeLoader* (*MakeLoader)();

// One row of the table: the registration key beside the function that makes the loader. The names
// are string literals, so they can be handed out without a copy and stay valid for the whole run.
struct Screen {
    // Passed unchanged to the library, so a different spelling here is a different key there.
    const char* name;
    // Null while the class is not in the program: its loader is added here when it is.
    MakeLoader loader;
};

// Gives each loader class a function of the exact type MakeLoader. C++ does not convert between
// function pointers with different return types, so a loader() that returns its own class could
// not go in the table directly. Here the returned pointer is converted to NodeLoader* instead,
// which needs the full loader class and so its header above. For example, make<PauseLayerLoader>
// calls PauseLayerLoader::loader().
template <class Loader> scenebuilder::NodeLoader* make() { return Loader::loader(); }

// Loaders whose names would not fit the table's columns.
using InviteLoader = SendFriendInviteLayerLoader;
using SignInLoader = UserCenterLoginLayerLoader;
using RegisterLoader = UserCenterRegisterLayerLoader;
using MapLoader = CheckPointChooseLayerLoader;
using LevelPopupLoader = CheckPointInfoLayerLoader;
using PlayerCardLoader = Battle_PlayerInfoItemLoader;
using ReadinessLoader = CombatReadinessLayerLoader;
using AnswerLoader = PVP_InviteAgreeLayerLoader;
using EndlessMenuLoader = EndlessPointChooseLayerLoader;
using AirforceEntryLoader = HitAirforceInfoLayerLoader;
using TryOutLoader = FaceMaskTryOutGuideLoader;
using MaskChooserLoader = EndlessChooseMaskLayerLoader;
using DoubleSpeedLoader = DoubleSpeedUnlockGuideLoader;
using AutoFireLoader = AutoFireUnlockGuideLoader;
using RechargeLoader = RechargeRewardLayerLoader;

// The registration order. L: derives Layer (LayerLoader), S: derives Sprite (SpriteLoader).
const Screen kScreens[] = {
    {"PlayLayer", make<PlayLayerLoader>},                   // L
    {"HudLayer", make<HudLayerLoader>},                     // L
    {"EffectSprite", make<EffectSpriteLoader>},             // S
    {"MainMenu", make<MainMenuLoader>},                     // L
    {"ShopLayer", make<ShopLayerLoader>},                   // L
    {"OptionLayer", make<OptionLayerLoader>},               // L
    {"MaskChooseLayer", make<MaskChooseLayerLoader>},       // L
    {"CheckPointChooseLayer", make<MapLoader>},             // L
    {"BannerUp_Layer1", make<BannerUp_Layer1Loader>},       // L
    {"MaskItem", make<MaskItemLoader>},                     // S
    {"CheckPointInfoLayer", make<LevelPopupLoader>},        // L
    {"PauseLayer", make<PauseLayerLoader>},                 // L
    {"BuyMineLayer", make<BuyMineLayerLoader>},             // L
    {"ResultLayer", make<ResultLayerLoader>},               // L
    {"CheckPointLayer", make<CheckPointLayerLoader>},       // L
    {"CheckPointItem", make<CheckPointItemLoader>},         // S
    {"UpgradeItem", make<UpgradeItemLoader>},               // S
    {"GameDeathAnimation", make<GameDeathAnimationLoader>}, // L
    {"Chapter_1", make<Chapter_1Loader>},                   // L
    {"Chapter_2", make<Chapter_2Loader>},                   // L
    {"Chapter_3", make<Chapter_3Loader>},                   // L
    {"Chapter_4", make<Chapter_4Loader>},                   // L
    {"ShopItem", make<ShopItemLoader>},                     // S
    {"Guide_1", make<Guide_1Loader>},                       // L
    {"Guide_2", make<Guide_2Loader>},                       // L
    {"Guide_3", make<Guide_3Loader>},                       // L
    {"Guide_4", make<Guide_4Loader>},                       // L
    {"Guide_5", make<Guide_5Loader>},                       // L
    {"Guide_6", make<Guide_6Loader>},                       // L
    {"GuideLayer_BG", make<GuideLayer_BGLoader>},           // L
    {"SkillGetGuide", make<SkillGetGuideLoader>},           // L
    {"PromptBoxSpr", make<PromptBoxSprLoader>},             // S
    {"FaceMaskTryOutGuide", make<TryOutLoader>},            // L
    {"FaceMaskGetGuide", make<FaceMaskGetGuideLoader>},     // L
    {"FaceMaskBuyGuide", make<FaceMaskBuyGuideLoader>},     // L
    {"SkillUpgrade_Spr", make<SkillUpgrade_SprLoader>},     // S
    {"RewardItem", make<RewardItemLoader>},                 // S
    {"LoginRewardLayer", make<LoginRewardLayerLoader>},     // L
    {"MineUnlockGuide", make<MineUnlockGuideLoader>},       // L
    {"DoubleSpeedUnlockGuide", make<DoubleSpeedLoader>},    // L
    {"AutoFireUnlockGuide", make<AutoFireLoader>},          // L
    {"NotEnoughSpr", make<NotEnoughSprLoader>},             // S
    {"BuySuccessSpr", make<BuySuccessSprLoader>},           // S
    {"BuyAutoSightLayer", make<BuyAutoSightLayerLoader>},   // L
    {"Skill_Info_Spr", make<Skill_Info_SprLoader>},         // S
    {"BuyConfirmSpr", make<BuyConfirmSprLoader>},           // S
    {"LoadingMaskLayer", make<LoadingMaskLayerLoader>},     // L
    {"LoadingMaskSprite", make<LoadingMaskSpriteLoader>},   // S
    {"PointWaringLayer", make<PointWaringLayerLoader>},     // L
    {"RoundUnlockLayer", make<RoundUnlockLayerLoader>},     // L
    {"MenuScene_1", make<MenuScene_1Loader>},               // L
    {"EndlessChooseMaskLayer", make<MaskChooserLoader>},    // L
    {"EndLessFaildLayer", make<EndLessFaildLayerLoader>},   // L
    {"HelpLayer", make<HelpLayerLoader>},                   // L
    {"AboutUsLayer", make<AboutUsLayerLoader>},             // L
    {"EndlessRewardItem", make<EndlessRewardItemLoader>},   // S
    {"HudLayer_Battle_1P", make<HudLayer_Battle_1PLoader>}, // L
    {"HelpInfoLayer", make<HelpInfoLayerLoader>},           // L
    {"MaskDetailedInfo", make<MaskDetailedInfoLoader>},     // L
    {"EndlessPointChooseLayer", make<EndlessMenuLoader>},   // L
    {"SnowmanInfoLayer", make<SnowmanInfoLayerLoader>},     // L
    {"Battle_MenuLayer", make<Battle_MenuLayerLoader>},     // L
    {"Battle_PlayerInfoItem", make<PlayerCardLoader>},      // S
    {"CombatReadinessLayer", make<ReadinessLoader>},        // L
    {"EquipFaceMaskLayer", make<EquipFaceMaskLayerLoader>}, // L
    {"FriendItem", make<FriendItemLoader>},                 // S
    {"SendFriendInviteLayer", make<InviteLoader>},          // S
    {"PVP_InviteAgreeLayer", make<AnswerLoader>},           // S
    {"UserCenterLoginLayer", make<SignInLoader>},           // S
    {"UserCenterRegisterLayer", make<RegisterLoader>},      // S
    {"PVPResultLayer", make<PVPResultLayerLoader>},         // L
    {"LostConnectLayer", make<LostConnectLayerLoader>},     // L
    {"Shop_mask_info", make<Shop_mask_infoLoader>},         // S
    {"GameInviteLayer", make<GameInviteLayerLoader>},       // S
    {"TaskLayer", make<TaskLayerLoader>},                   // L
    {"TaskInfoItem", make<TaskInfoItemLoader>},             // S
    {"TaskFinishSpr", make<TaskFinishSprLoader>},           // S
    {"ResetConfirmSpr", make<ResetConfirmSprLoader>},       // S
    {"Cartoon_startLayer", make<Cartoon_startLayerLoader>}, // L
    {"HitAirforceInfoLayer", make<AirforceEntryLoader>},    // L
    {"RechargeRewardLayer", make<RechargeLoader>},          // L
    {"ComboWinTipLayer", make<ComboWinTipLayerLoader>},     // S
};

// Worked out from the array's own size, so a new row is counted without a change here: 82 rows
// take 82 * sizeof(Screen) bytes, and dividing by one row gives 82.
constexpr std::size_t kScreenCount = sizeof(kScreens) / sizeof(kScreens[0]);
// Stops the build when a row is added or lost: with one row dropped the count is 81 and this
// fails. The number must then be changed by hand, together with the 82 in the header's comments.
// Order and spelling are not tested.
static_assert(kScreenCount == 82, "the game has 82 screen classes");

// Copies the names into an array of their own, since in the table a loader pointer lies between
// one name and the next.
const char* const* namesInOrder()
{
    // Static, so the returned pointer stays good after the function ends. No null closes the
    // array: the last name is at index kScreenCount - 1, and a reader needs screenClassCount() to
    // know where to stop.
    static const char* names[kScreenCount];
    // Index i is row i of the table: names[0] is "PlayLayer" and names[81] is "ComboWinTipLayer".
    // A row with a null maker would be listed too.
    for (std::size_t i = 0; i < kScreenCount; ++i)
        names[i] = kScreens[i].name;
    return names;
}

} // namespace

namespace screens {

// Nothing here remembers an earlier call: a second one runs every maker again and registers the
// results again under the same names.
std::size_t registerScreenClasses(scenebuilder::NodeLoaderLibrary* library)
{
    // With no library the answer is 0, before any loader is made and without a log line.
    if (!library)
        return 0;
    std::size_t registered = 0;
    for (const Screen& screen : kScreens) {
        // A row with a null maker is neither registered nor counted, and the rows after it still
        // are. With two such rows the result would be 80, logged as "80 of 82".
        if (!screen.loader)
            continue;
        // The maker runs at this point and its result goes straight to the library; no pointer to
        // it is kept here.
        library->registerNodeLoader(screen.name, screen.loader());
        ++registered;
    }
    // %u reads an unsigned int while std::size_t can be wider, so both counts are cast to match
    // the format.
    e2d::log("screens: %u of %u screen classes registered", static_cast<unsigned>(registered),
        static_cast<unsigned>(kScreenCount));
    return registered;
}

const char* const* screenClassNames()
{
    // The initialiser runs on the first call only, and the language makes other threads wait for
    // it, so the array is filled once and no caller gets it half written.
    static const char* const* names = namesInOrder();
    return names;
}

// The length of the array from screenClassNames(). It counts table rows, so it stays the same even
// when registerScreenClasses answers less.
std::size_t screenClassCount() { return kScreenCount; }

} // namespace screens
