/*
 * Runs the shared life of the amount pop-ups, while a derived kind supplies the picture through
 * fill. Entering the scene starts the touch listener, makes the pop-up the delegate of its
 * timelines and calls fill. The end of the fade-out timeline then takes it off its parent.
 */
#include "meta/CountPopup.h"

#include <cstdio>
#include <cstring>

#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

CountPopup::~CountPopup() = default;

bool CountPopup::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setBoxCount(0);
    setIsLock(false);
    return true;
}

void CountPopup::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(CountPopup));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    // The id and count must be set before the pop-up is added, since a later change is not shown
    // until it enters again.
    fill();
}

void CountPopup::onExit() { e2d::Sprite::onExit(); }

void CountPopup::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    _fade.visit(this, renderer, [&] { e2d::Sprite::visit(renderer, parentTransform, parentFlags); });
}

bool CountPopup::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("numLab", numLab), slot("iconSpr", iconSpr)};
    return target == this && scenemembers::assign(_className, members, name, node);
}

void CountPopup::showCount(int count)
{
    if (!numLab)
        return;
    // The buffer holds the prefix and any int; a count of 5 reads "x 5".
    char text[32];
    std::snprintf(text, sizeof text, "x %d", count);
    numLab->setString(text);
}

void CountPopup::completedAnimationSequenceNamed(const char* name)
{
    e2d::Node* parent = getParent();
    if (!name || std::strcmp(name, "fadeout") != 0 || !parent)
        return;
    // The parent may hold the last reference, so the pop-up is kept alive until this callback has
    // returned.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool CountPopup::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void CountPopup::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void CountPopup::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void CountPopup::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
