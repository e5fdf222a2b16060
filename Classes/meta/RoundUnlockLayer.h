#pragma once
// The one-time notice that the campaign's second round is open (root of
// "round_2_unlock.sbi"). Its one close button fades it out and gives the buttons back to the
// screen beneath and that screen's banner; it swallows every touch until it is gone.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class RoundUnlockLayer : public ScenePanel {
public:
    E2D_CREATE_FUNC(RoundUnlockLayer)

    bool init() override;
    void onEnter() override;
    // Set to 1 by the openers; the notice does not read it.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    void addButton() override;

    // The close: no button works, 0.2 s, the 0.8 s fade, then back to the screen beneath.
    void closeLayerSelector();
    // Fades the child tagged 1 and everything beneath it to opacity 0 in 0.8 s.
    void fadeOutSelector(e2d::Node* node);

    // The tag of the notice's picture that fades out.
    static constexpr int kFadeTag = 1;

    e2d::Sprite* closeBtn = nullptr;

protected:
    RoundUnlockLayer()
        : ScenePanel("RoundUnlockLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;

    int _boxID = 0;
};

E2D_SCREEN_LOADER(RoundUnlockLayer, LayerLoader)
