/*
 * Sets up a reward cell as unlocked and without a good, and starts listening to touches when it
 * enters the scene; its handlers do nothing with them.
 */
#include "screens/EndlessRewardItem.h"

#include "toolkit/ScreenSupport.h"

EndlessRewardItem::~EndlessRewardItem() = default;

bool EndlessRewardItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    setItemDTO(nullptr);
    return true;
}

void EndlessRewardItem::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(EndlessRewardItem));
}

bool EndlessRewardItem::onAssignSBMemberVariable(e2d::Ref*, const char*, e2d::Node*) { return false; }

// Returning true is what brings this touch's later events to the empty handlers below.
bool EndlessRewardItem::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void EndlessRewardItem::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void EndlessRewardItem::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void EndlessRewardItem::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
