#pragma once
// The options panel (root of "option.sbi"): the music, sound-effect and guide-line switches,
// each a pair of pictures whose touch writes the saved value at once, and the close, help,
// about and start-over buttons. It closes with its "fadeout" timeline onto the menu screen
// beneath it.
#include <functional>

#include "meta/SettingSwitches.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class OptionLayer : public ScenePanel {
public:
    E2D_CREATE_FUNC(OptionLayer)

    bool init() override;
    void onEnter() override;
    // A touch ending on a switch also turns it.
    void panelTouchEnded(const TouchAt& at) override;
    void addButton() override;

    // The backdrop fades in and the switches show the saved values.
    void showLayerAction();
    // Close button: the backdrop fades out and the "fadeout" timeline plays.
    void moveoutLayerAction();
    // The end of "fadeout": the buttons go back to the menu screen, which removes the panel.
    void closeOptionLayerSelector();
    // The help screen takes the panel's place on the menu screen.
    void openHelpLayerSelector();
    // The about page lies on top of the panel.
    void openaboutUsLayerSelector();
    // The start-over confirmation takes the panel's place on the menu screen.
    void openResetConfirmSelector();

    // What plays a switch's click (the sound engine by default); tests listen here.
    typedef std::function<void(const char* file)> ClickPlayer;
    static void setClickPlayer(const ClickPlayer& player);

    // Members of the scene file's tree, bound by name.
    e2d::Sprite* btn1_open = nullptr;
    e2d::Sprite* btn1_close = nullptr;
    e2d::Sprite* btn2_open = nullptr;
    e2d::Sprite* btn2_close = nullptr;
    e2d::Sprite* btn3_open = nullptr;
    e2d::Sprite* btn3_close = nullptr;
    e2d::Sprite* helpBtn = nullptr;
    e2d::Sprite* aboutUSBtn = nullptr;
    e2d::Sprite* restoreBtn = nullptr;
    e2d::Sprite* resetProgress = nullptr;
    e2d::Sprite* closeOptionLayer = nullptr;
    e2d::Sprite* menuBG = nullptr;

protected:
    // A missing or mistyped member is left empty (declined with a line); the timelines report to
    // the panel from its entry on.
    OptionLayer()
        : ScenePanel("OptionLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeOptionLayerSelector(); }
    settingswitches::Halves switchHalves() const;
    // Reads a screen and puts it in the panel's place on the menu screen.
    e2d::Node* replacePanelWith(const char* fileName, bool ownZOrder, int zOrder);
};

E2D_SCREEN_LOADER(OptionLayer, LayerLoader)
