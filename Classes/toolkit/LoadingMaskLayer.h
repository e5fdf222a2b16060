#pragma once
// The wait mask a screen puts over itself while it waits for a network answer (the root of
// "shop_loading.sbi"): every touch is claimed and swallowed, so nothing beneath reacts. With
// maskMode 1, set by the opener before the mask enters, its word picture reads "signing in".
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class LoadingMaskLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(LoadingMaskLayer)
    ~LoadingMaskLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    // Takes only "wordSpr", which must be a sprite.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;

    e2d::Sprite* wordSpr = nullptr; // a node of the scene file's tree
    int maskMode = 0;

protected:
    LoadingMaskLayer() = default;

private:
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(LoadingMaskLayer, LayerLoader)
