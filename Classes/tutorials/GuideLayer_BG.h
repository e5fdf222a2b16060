#pragma once
// The in-level demonstration host (root of "GuideLayer_BG_1.sbi"). The battle opens it over
// itself at the start of the levels that teach something and waits until it closes. By the
// level key it plays one of the demonstrations 1 to 5 in its framed area, or shows the still
// picture of an enemy or event of the level; skip works all the time, and an ended
// demonstration can be replayed. Leaving plays "fadeout", then the battle gets its state 14,
// the HUD its buttons and the game its normal speed.
#include <vector>

#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/GuideHost.h"

class GuideLayer_BG : public GuideHost {
public:
    E2D_CREATE_FUNC(GuideLayer_BG)
    ~GuideLayer_BG() override;

    // The opening: the backdrop fades in and the level key chooses what is shown.
    void onEnter() override;
    // The end of "fadeout" hands control back to the battle.
    void completedAnimationSequenceNamed(const char* name) override;
    // The skip button.
    void addButton() override;
    // The host's own entries leave the registry: a skip entry left behind would reset the
    // battle's speed at a later tap there.
    void removeButton() override;

    void addGuideLayer1();
    void addGuideLayer2();
    void addGuideLayer3();
    void addGuideLayer4();
    void addGuideLayer5();
    // The still picture of the chosen level.
    void addGuideLayerPic();
    // The skip: normal speed, the area emptied, "fadeout".
    void moveoutLayerAction();
    // State 14 for the battle, the buttons back to its HUD, normal speed, the host removed.
    void gameGuideEndSelector();

    // The picture of a level key; the first one for a key outside the table.
    static const char* pictureOf(int levelKey);
    // The level keys that show a still picture, in the table's order.
    static std::vector<int> pictureKeys();

    e2d::Sprite* skipGuide = nullptr;

protected:
    GuideLayer_BG() = default;
    const char* className() const override { return "GuideLayer_BG"; }
    // Only the skip in the corner leads on to the battle.
    const char* wayOnPicture() const override { return "guide_way_on.png"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    void loadGuide(int number) override;
};

E2D_SCREEN_LOADER(GuideLayer_BG, LayerLoader)
