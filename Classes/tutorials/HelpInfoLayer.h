#pragma once
// One help page (root of "HelpLayer.sbi"), the twin of the in-level host: it plays the
// demonstration of its guideIndex (1, 2, 4 and 5 for the help menu's pages 1 to 4, 6 for the
// online lobby's versus help) with the host's cover, end watch and replay. Its touches also
// reach the screen behind it. A page change empties it and plays "fadeout", at whose end it
// goes; the versus page closes at once by its own button.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/GuideHost.h"

class HelpInfoLayer : public GuideHost {
public:
    E2D_CREATE_FUNC(HelpInfoLayer)
    ~HelpInfoLayer() override;

    // The page the opener set guideIndex for, before the page entered.
    void onEnter() override;
    // The end of "fadeout": the page goes.
    void completedAnimationSequenceNamed(const char* name) override;
    // The page registers nothing of its own; the versus page's close button is registered
    // when the page opens.
    void addButton() override { }
    void removeButton() override;

    void addGuideLayer1();
    void addGuideLayer2();
    void addGuideLayer4();
    void addGuideLayer5();
    void addGuideLayer6();
    // The versus page's close: normal speed, the area emptied, the buttons back to the
    // screen beneath, the page removed at once.
    void initPVPGuide();
    // The help menu turns the page: normal speed, the area emptied, the replay button out of
    // the registry, "fadeout".
    void leavePage();

    // The versus page's number.
    static constexpr int kVersusIndex = 6;

    e2d::Sprite* closeShopLayer = nullptr;

protected:
    HelpInfoLayer() = default;
    const char* className() const override { return "HelpInfoLayer"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    // 1, 2, 3 and 4 play the demonstrations 1, 2, 4 and 5; 6 the versus demonstration.
    void loadGuide(int number) override;
    // The host's classes, then the versus demonstration.
    bool endValueOf(e2d::Node* shown, Guide_Base*& guide, int& end, int& written) const override;
};

E2D_SCREEN_LOADER(HelpInfoLayer, LayerLoader)
