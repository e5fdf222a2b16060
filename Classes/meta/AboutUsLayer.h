#pragma once
// The about page (root of "Aboutus_word.sbi"), laid over the options panel: a picture of
// the text and one back button that gives the panel its buttons again.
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

class AboutUsLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(AboutUsLayer)
    ~AboutUsLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    void removeButton() override;

    // Back button: the buttons go back to the parent, which removes the page.
    void moveoutLayerAction();

    e2d::Sprite* quitBtn = nullptr;

protected:
    AboutUsLayer() = default;

private:
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(AboutUsLayer, LayerLoader)
