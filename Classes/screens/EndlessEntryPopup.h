#pragma once
// What the two entry pop-ups of the endless modes share (the snowball mode's SnowmanInfoLayer
// and the air-force mode's HitAirforceInfoLayer): the endless totals won so far, a close
// button, and a start button that takes 8 strength, makes the mode's level record the chosen
// level and closes the iris into the loading screen with the mode's game type. They differ
// only in their Mode.
#include "toolkit/ScenePanel.h"

namespace e2d {
class Label;
class Sprite;
}

class EndlessEntryPopup : public ScenePanel {
public:
    // What a start costs (the record's own cost field says 5; the pop-up charges this).
    static constexpr int kStartStrength = 8;
    static constexpr int kRecordCost = 5;
    static constexpr float kRecordReward = 3000.0f;

    // One mode's values.
    struct Mode {
        const char* className;
        int chapter, level, difficulty; // the level record
        int gameType;                   // handed to the loading screen
        const char* startPressed;
        const char* startUnavailable;
    };

    // The totals show as the backdrop fades in.
    void onEnter() override;
    void addButton() override;

    // The close button: the backdrop fades out and "fadeout" plays, then closeLayerSelector.
    void moveoutLayerAction();
    // The buttons go back to the screen beneath (and its banner over the map or the main
    // menu); the pop-up leaves.
    void closeLayerSelector();
    // The start button: the not-enough prompt when strength is below 8, else the charge and
    // startEndlessGameSelector.
    void subStrengthSelector();
    // The mode's level record, then the iris into the loading screen of the mode's game type.
    void startEndlessGameSelector();

    const Mode& mode() const { return _mode; }

    e2d::Sprite* startSnowmanGameBtn = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::Label* getMoneyCountLab = nullptr;
    e2d::Label* getDiamondCountLab = nullptr;

protected:
    // The buttons are given a touch where the screen has it.
    explicit EndlessEntryPopup(const Mode& mode)
        : ScenePanel(mode.className, Style::Timelined, Space::OnScreen)
        , _mode(mode)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }

    const Mode _mode;
};
