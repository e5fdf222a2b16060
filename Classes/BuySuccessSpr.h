#pragma once
// The short pop-up of a completed purchase (root of "BuySuccess_1.sbi"): the picture of what
// was bought and how many. It blocks the screens below while it shows and removes itself when
// its scene file's own timelines reach the end of "fadeout".
#include "2d/Sprite.h"
#include "ScreenLoader.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"

namespace e2d {
class Label;
}

class BuySuccessSpr : public e2d::Sprite,
                      public scenebuilder::SBMemberVariableAssigner,
                      public scenebuilder::SBAnimationManagerDelegate {
public:
    // What was bought (BoxID).
    static constexpr int kDiamond = 1;
    static constexpr int kStrength = 2;
    static constexpr int kGold = 3;
    static constexpr int kAutoSight = 4;

    E2D_CREATE_FUNC(BuySuccessSpr)
    ~BuySuccessSpr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // How many were bought.
    virtual int getBoxCount() const { return _boxCount; }
    virtual void setBoxCount(int count) { _boxCount = count; }
    // Stored only.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }

    // The count and the picture of BoxID.
    void initBuySuccessSpr();

    e2d::Label* numLab = nullptr;
    e2d::Sprite* iconSpr = nullptr;

protected:
    BuySuccessSpr() = default;

private:
    int _boxID = 0;
    int _boxCount = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(BuySuccessSpr, SpriteLoader)
