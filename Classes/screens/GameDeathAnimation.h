#pragma once
// The defeat panel of a lost campaign battle (root of "GameFailMaskLayer.sbi"): the lose
// skeleton, the gold a defeat pays (none), two pulsing advice buttons that work at once and,
// after 3 s, the quit (main menu) and restart (level map) buttons. Entering it counts the lose
// streak and the first defeat; while the opening guide is unfinished both buttons restart
// level 1-1 with the guide.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class GameDeathAnimation : public ScenePanel {
public:
    E2D_CREATE_FUNC(GameDeathAnimation)

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // A touch ending on an advice button opens its screen.
    void panelTouchEnded(const TouchAt& at) override;
    // The buttons are registered by fadeinEnd.
    void addButton() override { }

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
    // Every member must come with the file.
    GameDeathAnimation()
        : ScenePanel("GameDeathAnimation", Style::Bound)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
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

    bool _musicDucked = false;
};

E2D_SCREEN_LOADER(GameDeathAnimation, LayerLoader)
