/*
 * A sprite that hooks its touch callbacks up each time it enters the scene, through the shared
 * screens helper. It accepts every touch it is offered but acts on none, apart from resetting the
 * listener's swallowing when one ends.
 */
#include "toolkit/PromptBoxSpr.h"

#include "base/EventListenerTouch.h"
#include "toolkit/ScreenSupport.h"

PromptBoxSpr::~PromptBoxSpr() = default;

bool PromptBoxSpr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    return true;
}

void PromptBoxSpr::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(PromptBoxSpr));
}

void PromptBoxSpr::onExit() { e2d::Sprite::onExit(); }

// Claims no named node, so the box keeps no pointers into its scene file.
bool PromptBoxSpr::onAssignSBMemberVariable(e2d::Ref*, const char*, e2d::Node*) { return false; }

bool PromptBoxSpr::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void PromptBoxSpr::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void PromptBoxSpr::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    if (_touchListener)
        _touchListener->setSwallowTouches(false);
}

void PromptBoxSpr::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
