#pragma once
// The endless-modes menu (root of "endless_menu.sbi"), opened over the main menu: a tap on one
// of its two mode pictures opens that mode's entry pop-up over it; a pointing hand invites to
// the snowball mode once the menu has faded in; its one image button closes it.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class EndlessPointChooseLayer : public ScenePanel {
public:
    // The pointing hand's tag.
    static constexpr int kHandTag = 99;

    E2D_CREATE_FUNC(EndlessPointChooseLayer)

    // A touch ending on a mode picture also opens its pop-up.
    void panelTouchEnded(const TouchAt& at) override;
    // The end of "fadein" also brings the pointing hand.
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    // Only the menu's own close button: the screen beneath keeps whatever else is registered.
    void removeButton() override;

    // The close button: the backdrop fades out and "fadeout" plays, then closeLayerSelector.
    void moveoutLayerAction();
    void closeLayerSelector();
    // The hand pointing at the snowball mode, in place of any earlier one.
    void showPointingHand();

    e2d::Sprite* startSnowmanGameBtn = nullptr;
    e2d::Sprite* startHitAirForceGameBtn = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;
    e2d::Sprite* menuBG = nullptr;

protected:
    // The buttons are given a touch where the screen has it.
    EndlessPointChooseLayer()
        : ScenePanel("EndlessPointChooseLayer", Style::Timelined, Space::OnScreen)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }
    // Reads the mode's pop-up and adds it over the menu with the buttons.
    void openModePopup(const char* fileName);
};

E2D_SCREEN_LOADER(EndlessPointChooseLayer, LayerLoader)
