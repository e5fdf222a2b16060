#pragma once
// The win panel over a won campaign battle (root of "result.sbi"): the win skeleton with the
// stars of the difficulty, light and sparkles, the victory sound, the level's reward with the
// face-mask bonus paid into the purse, and the bookkeeping of the win (analytics, daily slot 4,
// first clear, combo counters, frontier, unlocks, main tasks). Its two buttons, live from 4.1 s,
// leave the battle through the iris for the main menu or the level map.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class ResultLayer : public ScenePanel {
public:
    // Local z-order of the sparkles and of the guide hand.
    static constexpr int kSparkleZ = 20;
    static constexpr int kHandZ = 100;

    E2D_CREATE_FUNC(ResultLayer)

    void onEnter() override;
    bool init() override;
    // The buttons are registered by the timed step of the opening.
    void addButton() override { }

    // Kind 2 shows the extra text, 1 hides it; fills the labels and pays the reward.
    void initResultLab(int kind);
    // Books the win.
    void addUserProgress();
    void addGuideMaskSpr1();
    void quitGameSelector();
    void nextGameSelector();
    void showLayerAction();

    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* nextGame = nullptr;
    e2d::Label* winTitle = nullptr;
    e2d::Label* loseShowContent = nullptr;
    e2d::Label* checkPointLab = nullptr;
    e2d::Label* additionGoldLab = nullptr;
    e2d::Label* allGoldLab = nullptr;
    // 0 both buttons work, 1 quit stays unregistered, 2 next stays unregistered.
    int disabledButton = 0;

protected:
    // Every member must come with the file; the timelines report to the panel, whose
    // "fadeout" triggers nothing, and the opening fades the backdrop in itself.
    ResultLayer()
        : ScenePanel("ResultLayer", Style::Bound)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void addSparkle();
    void showPanelBody();
    void enableButtons();
    // The iris over the battle, the panel hidden; full music unless it is off.
    void leave(void (ResultLayer::*then)());
    void openMenu();
    void openLevelMap();
};

E2D_SCREEN_LOADER(ResultLayer, LayerLoader)
