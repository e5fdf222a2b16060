#pragma once
// The result panel of a snowball or air-force run (root of "EndLessFaildLayer.sbi"): the mode
// scene books the run and fills the three counts before the panel enters; the panel shows
// them and leads back, through the iris, to the main menu or to the endless-modes menu over
// it. It books nothing itself. A button's choice is carried out when "fadeout" ends.
#include "scenebuilder/LayerLoader.h"
#include "screens/BattleExit.h"
#include "screens/TwoWayPanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class EndLessFaildLayer : public TwoWayPanel {
public:
    // The values of leaveChoice.
    static constexpr float kBackToMenu = kFirstWay;
    static constexpr float kPlayAgain = kSecondWay;
    // The endless-modes menu's z-order over the main menu (the leaving panels share it).
    static constexpr int kEndlessMenuZ = battleexit::kEndlessMenuZ;

    E2D_CREATE_FUNC(EndLessFaildLayer)

    // The counts, and the sea note when coins sank.
    void onEnter() override;
    void addButton() override;

    // Close the iris over the battle, then the main menu; or the main menu with the
    // endless-modes menu over it.
    void startGameSelector() override;
    void restartGameSelector() override;

    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* backToMenuBtn = nullptr;
    e2d::Sprite* openRankBtn = nullptr;
    e2d::Label* goldLab = nullptr;
    e2d::Label* additionGoldLab = nullptr;
    e2d::Label* diamondLab = nullptr;
    // Why coins went missing: shown only when some sank at sea.
    e2d::Label* seaNoteLab = nullptr;
    // The title says why the run ended: its time ran out, or a monster broke through.
    e2d::Label* endTitleLab = nullptr;
    // Written by the mode scene before the panel enters.
    float goldCount = 0.0f;
    float additionGoldCount = 0.0f;
    float diamondCount = 0.0f;
    // Dropped gold and diamonds that fell into the sea in the run, uncredited.
    int sunkCount = 0;
    bool timeUp = false;
    float leaveChoice = 0.0f;

protected:
    EndLessFaildLayer()
        : TwoWayPanel("EndLessFaildLayer", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    // Plays "fadeout", whose end takes the way chosen.
    void choose(float choice) override;
    void fadedOut() override { takeWay(leaveChoice); }
    // The iris on the battle layer, then the main menu; with the endless menu over it when
    // asked and the battle was an endless run.
    void leaveFor(bool endlessMenu);
    void openMenu(bool endlessMenu, bool fromEndlessRun);
};

E2D_SCREEN_LOADER(EndLessFaildLayer, LayerLoader)
