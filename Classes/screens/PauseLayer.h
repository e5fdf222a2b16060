#pragma once
// The pause panel (root of "pause.sbi") that the HUD puts over a running battle: continue and
// back return to the battle, restart loads the same battle again through the loading screen,
// quit goes to the main menu; the music, sound-effect and guide-line switches are saved at once.
// A button's choice is carried out when the "fadeout" timeline ends.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}
class GameScene;

class PauseLayer : public ScenePanel {
public:
    // What the last button chose.
    enum MoveoutType { kNone = 0, kQuit = 1, kRestart = 2, kResume = 3 };

    E2D_CREATE_FUNC(PauseLayer)

    void onEnter() override;
    // A touch ending on a switch also turns it.
    void panelTouchEnded(const TouchAt& at) override;
    void addButton() override;

    void showLayerAction();
    void moveoutLayerActionQuitGame();
    void moveoutLayerActionRestartGame();
    void moveoutLayerActionResumeGame();
    void quitGameSelector();
    void restartGameSelector();
    void resumeGameSelector();

    int getMoveoutType() const { return MoveoutType; }

    // The loading screen's game type that restarts the battle layer.
    static int restartGameType(GameScene* battle);

    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* restartGame = nullptr;
    e2d::Sprite* resumeGame = nullptr;
    e2d::Sprite* closeOptionLayer = nullptr;
    e2d::Sprite* btn1_open = nullptr;
    e2d::Sprite* btn1_close = nullptr;
    e2d::Sprite* btn2_open = nullptr;
    e2d::Sprite* btn2_close = nullptr;
    e2d::Sprite* btn3_open = nullptr;
    e2d::Sprite* btn3_close = nullptr;
    int MoveoutType = kNone;

protected:
    PauseLayer()
        : ScenePanel("PauseLayer", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override;
    GameScene* battle();
    void runFadeout(int choice);
    void showSwitch(int index, bool on);
    void applySwitchHit(int hit);
    // The quit and restart's report, iris and hiding.
    void leaveBattle(const char* reason, void (PauseLayer::*then)());
    void openMenuAfterIris();
    void openLoaderAfterIris();
};

E2D_SCREEN_LOADER(PauseLayer, LayerLoader)
