#pragma once
// The defeat panel of a lost campaign battle (root of "GameFailMaskLayer.sbi"): the lose
// skeleton, the gold a defeat pays (none), two pulsing advice buttons that work at once and,
// after 3 s, the quit (main menu) and restart (level map) buttons. Entering it counts the lose
// streak and the first defeat; while the opening guide is unfinished both buttons restart
// level 1-1 with the guide.
#include <array>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
class Sprite;
}

class GameDeathAnimation : public e2d::Layer,
                           public scenebuilder::SBMemberVariableAssigner,
                           public ZBButtonDelegate,
                           public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(GameDeathAnimation)
    ~GameDeathAnimation() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // The buttons are registered by fadeinEnd.
    void addButton() override { }
    void removeButton() override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    void showMenuItem(e2d::Node* ignored);
    void fadeinEnd();

    void quitGameSelector();
    void nextGameSelector();
    void gotoSkillLayerSelector();
    void gotoMaskLayerSelector();
    void restartGuideCheckPoint1();

    e2d::Sprite* mask_BG = nullptr;
    e2d::Sprite* nextGame = nullptr;
    e2d::Sprite* restartGame = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* tipsSpr = nullptr;
    e2d::Sprite* spr1_1 = nullptr;
    e2d::Sprite* spr1_2 = nullptr;
    e2d::Sprite* spr2_1 = nullptr;
    e2d::Sprite* spr2_2 = nullptr;
    e2d::Sprite* spr3_1 = nullptr;
    e2d::Sprite* spr3_2 = nullptr;
    e2d::Label* checkPointLab = nullptr;
    e2d::Label* additionGoldLab = nullptr;
    e2d::Label* allGoldLab = nullptr;
    e2d::Sprite* frame1 = nullptr;
    e2d::Sprite* gotoSkillBtn = nullptr;
    e2d::Sprite* gotoMaskBtn = nullptr;

protected:
    GameDeathAnimation() = default;

private:
    std::array<scenemembers::Slot, 17> members();
    // Closes the iris over the battle and hides the panel; `restartMusic` for every way out
    // but the guide restart.
    void leave(void (GameDeathAnimation::*then)(), bool restartMusic);
    void openMenu();
    void openLevelMap();
    void openMenuWith(const char* fileName);
    void openSkillScreen();
    void openMaskScreen();
    void openGuideLevel();
    // The music goes back to full once, whichever comes first: the 3.5 s step or the panel leaving.
    void restoreMusic();

    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
    bool _musicDucked = false;
};

E2D_SCREEN_LOADER(GameDeathAnimation, LayerLoader)
