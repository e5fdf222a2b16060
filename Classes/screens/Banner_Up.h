#pragma once
// The strip across the top of the main menu and the level map (root of "Hud_Up_1.sbi"):
// strength with the countdown to the next point (recomputed and saved once a second from the
// full-strength time), gold and diamonds, the buttons to the options, shop, upgrades, tasks
// and face masks, and three signals: the new-mask badge, the pulsing task badge and the hand
// at the task button. Screens it opens go to its parent. Its touch listener does not swallow:
// every release reaches the button manager through it.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/SavedFigures.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class BannerUp_Layer1 : public ScenePanel {
public:
    E2D_CREATE_FUNC(BannerUp_Layer1)

    bool init() override;
    void onEnter() override;
    // A touch ending on the community button opens the user centre.
    void panelTouchEnded(const TouchAt& at) override;
    // Registers the banner's buttons (and, in the opening guide, leaves only the task button).
    void addButton() override;

    // Strength, gold and diamonds; once a second while on stage (the argument is not used).
    void initBannerInfo(float elapsed);
    // Once a frame: the figures again when a saved value changed (a purchase on another screen).
    void update(float elapsed) override;
    // True when a face mask with id 1 to 21 is newly obtained (state 3).
    bool checkIsHaveNewMask();
    // The mask button's "new" badge from the save: shown while a mask is new and the masks are
    // open, also for a mask won while the banner shows (a login reward).
    void showNewMaskBadge();
    // The hand at the task button while a main task is complete.
    void checkMainTaskStateSelector();
    // The new-day renewal of the daily tasks and the task badge.
    void checkTaskStateSelector();
    bool checkDailyAward();
    // The one-shot guide that leaves only the task button live.
    void maintask10057Guide();

    void gotoOptionSelector();
    void gotoShopSelector();
    void gotoShop1Selector();
    void gotoShop2Selector();
    void gotoShop3Selector();
    void gotoMainMenuSelector();
    void gotoUpgradeLayerSelector();
    void gototaskSelector();
    void gotoMaskChooseLayerSelector();

    // Members of the scene file's tree, bound by name.
    e2d::Label* strengthNumLab = nullptr;
    e2d::Label* strengthRecoveryTimeLab = nullptr;
    e2d::Label* moneyLab = nullptr;
    e2d::Label* diamondLab = nullptr;
    e2d::Sprite* gotoOption = nullptr;
    e2d::Sprite* gotoShop = nullptr;
    e2d::Sprite* addStrength = nullptr;
    e2d::Sprite* addGold = nullptr;
    e2d::Sprite* addDiamond = nullptr;
    e2d::Sprite* backToMenu = nullptr;
    e2d::Sprite* registration = nullptr;
    e2d::Sprite* upgradeBtn = nullptr;
    e2d::Sprite* gotoMaskLayer = nullptr;
    e2d::Sprite* newMenuTag = nullptr;
    e2d::Sprite* taskBtn = nullptr;
    e2d::Sprite* newTaskTag = nullptr;
    e2d::Sprite* communityBtn = nullptr;
    e2d::Sprite* newCommunityTag = nullptr;

    // The tag of the guide hands the banner adds.
    static constexpr int kHandTag = 99;

protected:
    // A missing or mistyped member is left empty (declined with a line); the banner's parent
    // hears the same touches.
    BannerUp_Layer1()
        : ScenePanel("BannerUp_Layer1", Style::Lenient)
    {
        passTouchesOn();
    }

private:
    std::vector<scenemembers::Slot> members() override;
    SavedFigures _figures;
    void registerTaskButton();
    // Reads a screen, adds it to the banner's parent and hands it the parent's buttons.
    e2d::Node* openOnParent(const char* fileName, int zOrder, bool handOverFirst);
    // The guide hand at the task button, in place of any before it.
    e2d::Sprite* addHandAtTaskButton();
};

E2D_SCREEN_LOADER(BannerUp_Layer1, LayerLoader)
