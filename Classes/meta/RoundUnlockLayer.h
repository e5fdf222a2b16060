#pragma once
// The one-time notice that the campaign's second round is open (root of
// "round_2_unlock.sbi"). Its one close button fades it out and gives the buttons back to the
// screen beneath and that screen's banner; it swallows every touch until it is gone.
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class RoundUnlockLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(RoundUnlockLayer)
    ~RoundUnlockLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Set to 1 by the openers; the notice does not read it.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    void addButton() override;
    void removeButton() override;

    // The close: no button works, 0.2 s, the 0.8 s fade, then back to the screen beneath.
    void closeLayerSelector();
    // Fades the child tagged 1 and everything beneath it to opacity 0 in 0.8 s.
    void fadeOutSelector(e2d::Node* node);

    // The tag of the notice's picture that fades out.
    static constexpr int kFadeTag = 1;

    e2d::Sprite* closeBtn = nullptr;

protected:
    RoundUnlockLayer() = default;

private:
    int _boxID = 0;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(RoundUnlockLayer, LayerLoader)
