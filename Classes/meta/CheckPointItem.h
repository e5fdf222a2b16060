#pragma once
// One level icon of a chapter page (the children tagged 1 to 8 of the page's
// checkPointItemLayer; the tag is the level number). Its pictures tell the level's state:
// locked, the next level to play, how many difficulties are cleared, a daily task naming
// it, a face mask it lends for a try-out, and the guide hand pointing at it.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class CheckPointItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(CheckPointItem)
    ~CheckPointItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Kept for the opener; nothing reads it.
    virtual int getDifficultyLevel() const { return _difficultyLevel; }
    virtual void setDifficultyLevel(int level) { _difficultyLevel = level; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual bool getIsNewPoint() const { return _isNewPoint; }
    virtual void setIsNewPoint(bool isNew) { _isNewPoint = isNew; }

    // The animated guide hand (tag 99), replacing any earlier one.
    void addTargetHand();
    // Null unless a hand was added.
    e2d::Sprite* getTargetHand() const { return _targetHand.get(); }

    // The tag of the guide hand; the mask icon on the try-out badge carries kTryIconTag.
    static constexpr int kHandTag = 99;
    static constexpr int kTryIconTag = 1;

    e2d::Sprite* trySpr = nullptr;
    e2d::Sprite* hardSpr = nullptr;
    e2d::Sprite* normalSpr = nullptr;
    e2d::Sprite* easySpr = nullptr;
    e2d::Sprite* lockSpr = nullptr;
    e2d::Sprite* newCheckPoint = nullptr;
    e2d::Sprite* pointNumSpr = nullptr;
    e2d::Sprite* newTaskTag = nullptr;

protected:
    CheckPointItem() = default;

private:
    int _difficultyLevel = 1;
    bool _isLock = false;
    bool _isNewPoint = false;
    e2d::RefPtr<e2d::Sprite> _targetHand;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(CheckPointItem, SpriteLoader)
