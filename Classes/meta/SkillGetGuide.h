#pragma once
// The presentation of something just obtained over a running level (root of
// "skillGetGuideLayer.sbi"): a new player skill, the mines, the double speed, the auto-fire
// button or the cannon's fury. What it shows follows the level key of the chosen level and
// guideMode; when the file's opening timeline ends, a copy of the icon flies to its place on
// the mock-up HUD and the end hands the battle on (state 16 at a level start, 8 after a win)
// with the buttons back to the HUD. It has no buttons and swallows every touch.
#include "2d/Sprite.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}
class GameScene;
class HudLayer;

class SkillGetGuide : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    // The z-order of the fury's flying copy on the screen.
    static constexpr int kFuryCopyZ = 20;

    E2D_CREATE_FUNC(SkillGetGuide)

    bool init() override;
    void onEnter() override;
    // The end of "fadeInAction" (not "fadeout") plays "fadeOutAction" and the icon's flight.
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    // There are no buttons: the registry is left as it is.
    void removeButton() override;

    // The pictures of the presented item, the slots hidden.
    void initSkillInfo();
    // The icon's flight and the timed end.
    void skillRunAnimation();
    // The ends: a skill or the fury after a win (state 8, the screen stays under the win
    // panel), the mines or double speed or auto-fire at a level start (state 16, removed).
    void skillGetEnd();
    void violentGetEnd();
    void mineGetEnd();
    void autofireGetEnd();

    // The real HUD after the auto-fire unlock: its count ("x%d" of the saved uses) and its
    // auto-fire button shown. Nothing for no HUD.
    static void showAutoFireOn(HudLayer* hud);

    // 1 for every presentation but the fury (2), which the battle writes before adding it.
    int guideMode = 1;

    e2d::Sprite* skill_GetIcon = nullptr;
    e2d::Sprite* skilItem1 = nullptr;
    e2d::Sprite* skilItem2 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;
    e2d::Sprite* skilItem4 = nullptr;
    e2d::Layer* skillIconLayer = nullptr;
    e2d::Sprite* skillNameSpr = nullptr;
    e2d::Sprite* skillWordSpr = nullptr;
    e2d::Sprite* gameSpeedBtn = nullptr;
    e2d::Sprite* autoFireBtn = nullptr;
    e2d::Label* autoFireCountLab = nullptr;
    e2d::Sprite* autoFireIcon = nullptr;
    e2d::Sprite* cannonEnergyIcon = nullptr;
    e2d::Sprite* title1 = nullptr;
    e2d::Sprite* title2 = nullptr;
    e2d::Sprite* title3 = nullptr;
    e2d::Sprite* title4 = nullptr;
    e2d::Sprite* title5 = nullptr;

protected:
    // Every member must come with the file; it names no backdrop.
    SkillGetGuide()
        : ScenePanel("SkillGetGuide", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    // The battle beneath, or null (logged) when the parent is something else.
    GameScene* battle();
    // The end's common part: the battle's state and the buttons back to its HUD.
    GameScene* handBack(int state);
    void removeOverBattle();
};

E2D_SCREEN_LOADER(SkillGetGuide, LayerLoader)
