#pragma once
// The short prompt a screen shows beside one of its controls for a moment: a sprite that only
// shows its scene file. Its touch listener claims touches without swallowing them, so the
// control beneath still works. The opener places, tags and removes it.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class PromptBoxSpr : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(PromptBoxSpr)
    ~PromptBoxSpr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Kept for the opener; the box itself reads neither.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }

    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

protected:
    PromptBoxSpr() = default;

private:
    int _boxID = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(PromptBoxSpr, SpriteLoader)
