#pragma once
// The HUD over a campaign or special-mode battle (root of "hud.sbi"; the battle layer adds it
// at z-order 950): gold and diamond counts, the level-progress and countdown strips, the fury
// bar, four skill-button places and the battle's controls, the pause, speed, auto-fire and
// power-up buttons. Its parent is the battle layer whose state the controls change.
#include <array>
#include <functional>

#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
}
class GameScene;

class HudLayer : public e2d::Layer,
                 public PanelTouches,
                 public scenebuilder::SBMemberVariableAssigner,
                 public ZBButtonDelegate,
                 public scenebuilder::NodeLoaderListener {
public:
    // Tag of the HUD's transient hints, which the speed toggle, auto-fire and a pause clear.
    static constexpr int kHintTag = 1024;
    // The auto-fire glow's scale, short of what the design area leaves it.
    static constexpr float kAutoFireGlowScale = 0.78f;
    // Tag of the power-up flame on the hero.
    static constexpr int kPowerUpFlameTag = 95;
    // Tags of the power-up button's slide in and of its blink: a purchase stops the blink only,
    // so the button still comes to rest at its place.
    static constexpr int kPowerUpSlideTag = 96;
    static constexpr int kPowerUpBlinkTag = 97;
    // The battle layer's z-order of the screens the HUD opens over it (pause, purchases): above
    // the HUD's own, so that their dims cover its controls.
    static constexpr int kOverBattleZ = 1100;

    E2D_CREATE_FUNC(HudLayer)
    ~HudLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual e2d::__Array* getSkillBtnArray() const { return SkillBtnArray.get(); }
    virtual void setSkillBtnArray(e2d::__Array* array) { SkillBtnArray = array; }
    void addButton() override;
    void removeButton() override;
    virtual int getGameSpeedLevel() const { return GameSpeedLevel; }
    virtual void setGameSpeedLevel(int level) { GameSpeedLevel = level; }
    virtual int getAddGold() const { return AddGold; }
    virtual void setAddGold(int gold) { AddGold = gold; }
    virtual int getAddDiamond() const { return AddDiamond; }
    virtual void setAddDiamond(int diamond) { AddDiamond = diamond; }
    virtual int getPowerUpCostDiamond() const { return PowerUpCostDiamond; }
    virtual void setPowerUpCostDiamond(int cost) { PowerUpCostDiamond = cost; }
    // Gold (kind 1) or diamonds (kind 2) that reach the HUD: they join the battle's gains, and
    // the counter shows the saved amount with the gains. Other kinds, and gains after the battle
    // ended (its result has paid), change nothing.
    void addGain(int kind, int amount);
    // Where the field lies clear of the HUD, in world points: below the lowest edge of the top
    // row's controls, and above the places of the skill row (filled or not).
    float topBandBottom() const;
    float skillRowTop() const;
    // The width a count of the top row may take between its icon and the end of its plate.
    static constexpr float kCountWidth = 80.0f;
    // A count of the top row ("%d"), shrunk to its place when it has many digits.
    static void showCount(e2d::Label* label, int value);

    // Every scene-file member must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // Builds the bars and labels; the face-mask id is accepted and not used.
    void initElements(int faceMaskId);
    // The pause button; also the application going to the background during a battle.
    void closeGame();
    // The purchase screens over a running battle: auto-fire uses and the shop.
    void showBuyAutoSightLayerSelector();
    void showShopLayerSelector();
    // The power-up pressed with too few diamonds: the diamond shortage prompt over the paused
    // battle, which runs again when it closes.
    void showDiamondShortage();
    // The end of an overlay opened over the running battle (the shop, the auto-aim purchase):
    // the battle's time scale comes back, the HUD takes the buttons from the overlay, the
    // battle runs again (state 2) and its projectiles and monsters resume. The overlay is
    // left for its caller to remove.
    void resumeBattleFrom(e2d::Node* overlay);
    // Loops the power-up button's blink.
    void powerUpBtnBlinkSelector(e2d::Node* button);
    // Offers the power-up: its button slides in to its place in the top row at the price of 2.
    void slideInPowerUp();
    // The power-up's price as "powerUpCostNum" shows it, beside the diamond on its button and
    // drawn smaller where it would not fit there.
    void showPowerUpCost();
    // The dearest the power-up grows: each purchase doubles the price until the next doubling
    // would pass what an int holds.
    static constexpr int kTopPowerUpCost = 1 << 30;
    static int nextPowerUpCost(int cost) { return cost >= kTopPowerUpCost ? kTopPowerUpCost : cost * 2; }
    // Puts a hint under a control of the top row, clear of the whole row, inside the design area.
    void placeHintUnder(e2d::Node* hint, e2d::Node* control) const;
    // Shows the auto-fire glow about its button, whole inside the design area.
    void showAutoFireGlow();
    // Removes the transient hints (tag kHintTag).
    void removeHints();
    // Removes every hint of the HUD, the untimed ones too: a screen or panel opening over the
    // battle closes them all.
    void closeAllHints();

    // ---- members, in their order; the nodes come from the scene file by these names ----
    e2d::RefPtr<e2d::__Array> SkillBtnArray;
    // 1 (speed 1.5) or 2 (speed 2.2); 2 until the battle layer sets the saved level.
    int GameSpeedLevel = 2;
    int AddGold = 0;
    int AddDiamond = 0;
    e2d::Sprite* skilItem1 = nullptr;
    e2d::Sprite* skilItem2 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;
    e2d::Sprite* skilItem4 = nullptr;
    e2d::Sprite* progressBG = nullptr;
    e2d::Sprite* progressPoint = nullptr;
    e2d::Sprite* gameSpeedBtn = nullptr;
    // The control on which the current touch began (pause, speed or auto-fire), else null.
    e2d::Node* touchedBtn = nullptr;
    e2d::Sprite* autofireOpenEft = nullptr;
    e2d::Sprite* autoFireButtonOn = nullptr;
    e2d::Layer* skillIconLayer = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Label* moneyLab = nullptr;
    e2d::Label* diamondLab = nullptr;
    // The special modes' time left in seconds, set and counted down by the battle layer.
    float modeTimeLeft = 0.0f;
    e2d::Sprite* snowBall_progressBG = nullptr;
    e2d::RefPtr<e2d::ProgressTimer> snowBall_progressBar;
    e2d::Sprite* snowBall_progressIcon = nullptr;
    // Set once the low-time warning has been given.
    bool modeTimeWarned = false;
    e2d::RefPtr<e2d::ProgressTimer> progressBar;
    // An auto-fire use has been spent in this battle.
    bool isAutoFireBought = false;
    e2d::Label* autoFireCountLab = nullptr;
    e2d::Sprite* autoFireBtn = nullptr;
    e2d::Sprite* cannonEnergyIcon = nullptr;
    // Its parent is the fury group, shown or hidden as a whole.
    e2d::Sprite* cannonEnergyBG = nullptr;
    e2d::Sprite* violentFire = nullptr;
    e2d::RefPtr<e2d::ProgressTimer> cannonEnergyBar;
    e2d::RefPtr<e2d::Sprite> cannonEnergySpr;
    e2d::Sprite* powerUpBtn = nullptr;
    e2d::Label* powerUpCostNum = nullptr;
    // Diamonds the next power-up costs: 2 after init, doubled by each purchase.
    int PowerUpCostDiamond = 2;
    // The power-up button's place in the top row, as the scene file lays it out.
    e2d::Vec2 powerUpHome;

protected:
    HudLayer()
        : PanelTouches(this, Space::InPanel)
    {
    }
    // A touch that starts on a control stays with the HUD; the speed, auto-aim and fury
    // buttons act on their release.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchMoved(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& touch) override;
    void panelTouchCancelled(const TouchAt& at) override;

private:
    std::array<scenemembers::Slot, 22> members();
    // The battle layer this HUD sits on; null when the parent is something else.
    GameScene* game();
    // A prompt box of the file at a point of the HUD, removed after `seconds` (kept for 0).
    e2d::Node* addPrompt(const char* file, const e2d::Vec2& point, float seconds, int tag);
    // A prompt box of the file under a control of the top row (see placeHintUnder).
    e2d::Node* addHintUnder(const char* file, e2d::Node* control, float seconds, int tag);
    // The speed button's normal or pressed frame for the current level.
    void showSpeedFrame(bool pressed);
    // Reads a purchase screen and opens it over the running battle, which it pauses; the
    // screen, or null (logged, the battle left running) when the file cannot be read. `prepare`
    // sees the screen before it enters.
    e2d::Node* openOverBattle(const char* file, const std::function<void(e2d::Node*)>& prepare = {});
    void pauseBattleArrays();
};

E2D_SCREEN_LOADER(HudLayer, LayerLoader)
