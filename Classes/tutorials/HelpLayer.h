#pragma once
// The help menu (root of "HelpLayer_new.sbi"), opened from the options panel over the menu
// screen: a ring of four help pages playing the demonstrations 1, 2, 4 and 5, turned by taps
// on its right-hand (next) and left-hand (previous) areas, with the page number in a label
// and a close button back to the menu screen. Every touch end also puts the game back to
// normal speed, as a page's drag may have slowed it.
#include "base/Macros.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}
class HelpInfoLayer;

class HelpLayer : public ScenePanel {
public:
    E2D_CREATE_FUNC(HelpLayer)
    ~HelpLayer() override;

    // Page 1, no page change taken until a page shows.
    bool init() override;
    void onEnter() override;
    // A tap on the left or right area turns the page.
    void panelTouchEnded(const TouchAt& at) override;
    // The close button.
    void addButton() override;

    // Shows the page of helpIndex.
    void inithelpInfo();
    // 1 the next page, -1 the previous one, round the ring; the shown page leaves at once and
    // the next one comes 0.4 s after.
    void changeHelpInfo(int direction);
    // The buttons go back to the menu screen (and its banner), which removes the help menu.
    void moveoutLayerAction();

    static constexpr int kPages = 4;

    int helpIndex = 1;
    // Scene-file members (weak: the layer's tree holds them).
    e2d::Sprite* rightMaskLayer = nullptr;
    e2d::Sprite* leftMaskLayer = nullptr;
    e2d::Sprite* closeBtn = nullptr;
    e2d::Label* helpCountLab = nullptr;
    bool canChangeHelp = false;

    // The page shown last.
    HelpInfoLayer* getHelpInfo() const { return helpInfo.get(); }

protected:
    HelpLayer(); // out of line: the held page's class is complete only there

private:
    std::vector<scenemembers::Slot> members() override;

    e2d::RefPtr<HelpInfoLayer> helpInfo;
};

E2D_SCREEN_LOADER(HelpLayer, LayerLoader)
