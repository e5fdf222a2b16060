#pragma once
// The sprite form of the wait mask: while on screen it claims and swallows every touch. With
// MaskType 1, written by its creator before it enters, its word picture reads "signing in".
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class LoadingMaskSprite : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(LoadingMaskSprite)
    ~LoadingMaskSprite() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    // Takes only "wordSpr", which must be a sprite.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;

    e2d::Sprite* wordSpr = nullptr; // a node of the scene file's tree
    int MaskType = 0;

protected:
    LoadingMaskSprite() = default;

private:
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(LoadingMaskSprite, SpriteLoader)
