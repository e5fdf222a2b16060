#pragma once
// The short self-playing pop-up of an amount: a picture and its count (the roots of
// "BuySuccess_1.sbi" and "task_finish_1.sbi"). It takes every touch while it shows, so that
// nothing beneath reacts, and leaves its parent when its scene file's own "fadeout" timeline
// ends; it starts no timeline itself. That timeline fades the root, and the pop-up fades whole. Each kind fills the
// picture from its own table as it enters.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/WholeFade.h"

namespace e2d {
class Label;
}

class CountPopup : public e2d::Sprite,
                   public scenebuilder::SBMemberVariableAssigner,
                   public scenebuilder::SBAnimationManagerDelegate {
public:
    ~CountPopup() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // What the count is of: the kind's own table of pictures.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // The amount.
    virtual int getBoxCount() const { return _boxCount; }
    virtual void setBoxCount(int count) { _boxCount = count; }
    // Carried for the opener; the pop-up does not read it.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }

    e2d::Label* numLab = nullptr;
    e2d::Sprite* iconSpr = nullptr;

protected:
    // The class name is the one the scene-file members are checked under.
    explicit CountPopup(const char* className)
        : _className(className)
    {
    }
    // Shows the picture and the count of BoxID and BoxCount: run as the pop-up enters.
    virtual void fill() = 0;
    // "x n" on numLab, when the scene file gave one.
    void showCount(int count);

private:
    const char* _className;
    int _boxID = 0;
    int _boxCount = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
    WholeFade _fade;
};
