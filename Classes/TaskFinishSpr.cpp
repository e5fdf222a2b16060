/*
 * Opens a reward pop-up, fills it as it enters and removes it when its fade-out ends. showOn()
 * stores the type and count before adding the pop-up, as onEnter() reads them to choose picture
 * and text; later changes need another initTaskFinishSpr(). The animation manager reports finished
 * timelines back here, which leads to the removal.
 */
#include "TaskFinishSpr.h"

#include <cstdio>
#include <cstring>

#include "MenuPopupSupport.h"
#include "SceneMembers.h"
#include "ScreenSupport.h"
#include "base/Log.h"
#include "label/Label.h"

const char* TaskFinishSpr::rewardPicture(int rewardType)
{
    switch (rewardType) {
    case 1: return "upgrade_gold.png";
    case 2: return "upgrade_energy.png";
    case 3: return "automitic_icon.png";
    case 4: return "upgrade_diamond.png";
    // Null also tells initTaskFinishSpr() to try the face-mask case.
    default: return nullptr;
    }
}

TaskFinishSpr* TaskFinishSpr::showOn(e2d::Node* screen, int zOrder, int rewardType, int amount)
{
    if (!screen)
        return nullptr;
    auto* popup = dynamic_cast<TaskFinishSpr*>(screens::openScreenFile("task_finish_1.sbi"));
    // Covers both a file that did not load and one whose root is of another class, since the cast
    // gives null for either.
    if (!popup) {
        e2d::log("task reward: \"task_finish_1.sbi\" holds no reward pop-up");
        return nullptr;
    }
    popup->setBoxID(rewardType);
    popup->setBoxCount(amount);
    const e2d::Size size = screen->getContentSize();
    popup->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    screen->addChild(popup, zOrder);
    return popup;
}

TaskFinishSpr::~TaskFinishSpr() = default;

bool TaskFinishSpr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setBoxCount(0);
    setIsLock(false);
    return true;
}

void TaskFinishSpr::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(TaskFinishSpr));
    // Without an animation manager as user object no delegate is set, and the end of "fadeout" is
    // not reported here.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    initTaskFinishSpr();
}

void TaskFinishSpr::onExit() { e2d::Sprite::onExit(); }

bool TaskFinishSpr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("numLab", numLab), slot("iconSpr", iconSpr)};
    return target == this && scenemembers::assign("TaskFinishSpr", members, name, node);
}

void TaskFinishSpr::initTaskFinishSpr()
{
    char text[32];
    // Type 1 with count 50 shows "upgrade_gold.png" and "x 50".
    if (const char* picture = rewardPicture(_boxID)) {
        std::snprintf(text, sizeof text, "x %d", _boxCount);
        if (numLab)
            numLab->setString(text);
        screens::showPicture(iconSpr, picture);
    } else if (_boxID == 5) {
        // For type 5 the count is a mask id, so the amount is fixed at one; id 7 picks
        // "facemask_icon7.png".
        if (numLab)
            numLab->setString("x 1");
        std::snprintf(text, sizeof text, "facemask_icon%d.png", _boxCount);
        // Scaled only once the picture is in place, so a failed change leaves the icon's scale as
        // it was.
        if (screens::showPicture(iconSpr, text))
            iconSpr->setScale(kMaskIconScale);
    }
}

void TaskFinishSpr::completedAnimationSequenceNamed(const char* name)
{
    e2d::Node* parent = getParent();
    if (!name || std::strcmp(name, "fadeout") != 0 || !parent)
        return;
    // The parent may hold the last reference, and the caller is still in the middle of this
    // callback, so the pop-up is kept alive until the frame ends.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool TaskFinishSpr::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void TaskFinishSpr::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void TaskFinishSpr::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void TaskFinishSpr::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
