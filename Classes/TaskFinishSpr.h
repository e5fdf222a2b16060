#pragma once
// The short pop-up of what a claimed task paid (root of "task_finish_1.sbi"): one reward
// picture and its amount. It takes every touch while shown and is removed by its parent when
// its scene file's own "fadeout" timeline ends.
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

class TaskFinishSpr : public e2d::Sprite,
                      public scenebuilder::SBMemberVariableAssigner,
                      public scenebuilder::SBAnimationManagerDelegate {
public:
    E2D_CREATE_FUNC(TaskFinishSpr)
    ~TaskFinishSpr() override;

    // A face-mask reward's icon is drawn at this scale, in the pop-up and on the task row.
    static constexpr float kMaskIconScale = 0.3f;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The reward type: 1 gold, 2 strength, 3 auto-aim uses, 4 diamonds, 5 a face mask.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // The amount, or the face-mask id for type 5.
    virtual int getBoxCount() const { return _boxCount; }
    virtual void setBoxCount(int count) { _boxCount = count; }
    // Carried for the opener; the pop-up does not read it.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }

    // Shows the picture and amount of BoxID and BoxCount.
    void initTaskFinishSpr();

    // The reward picture of a task reward type 1 to 4; null for any other type.
    static const char* rewardPicture(int rewardType);
    // The pop-up for a paid reward, read from its scene file and filled before it enters:
    // added to the screen at the z-order, centred on the screen's content size. Null (logged)
    // when the file cannot be read.
    static TaskFinishSpr* showOn(e2d::Node* screen, int zOrder, int rewardType, int amount);

    e2d::Label* numLab = nullptr;
    e2d::Sprite* iconSpr = nullptr;

protected:
    TaskFinishSpr() = default;

private:
    int _boxID = 0;
    int _boxCount = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(TaskFinishSpr, SpriteLoader)
