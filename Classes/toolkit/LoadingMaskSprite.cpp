/*
 * Does the wait mask's work on a sprite: entering starts a touch listener whose handlers claim
 * each touch and ignore the rest of it. The word sprite comes from the scene file by name, and
 * entry changes its picture for one mode.
 */
#include "toolkit/LoadingMaskSprite.h"

#include <cstring>

#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "toolkit/ScreenSupport.h"

LoadingMaskSprite::~LoadingMaskSprite() = default;

bool LoadingMaskSprite::init()
{
    if (!e2d::Sprite::init())
        return false;
    // init clears the mode, so a creator has to write it after init and before onEnter reads it.
    MaskType = 0;
    return true;
}

void LoadingMaskSprite::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(LoadingMaskSprite));
    if (MaskType == 1)
        screens::showPicture(wordSpr, screens::kSignInWordPicture);
}

void LoadingMaskSprite::onExit() { e2d::Sprite::onExit(); }

// True claims the touch, so its later moves and end come to the empty handlers below.
bool LoadingMaskSprite::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }
void LoadingMaskSprite::onTouchMoved(e2d::Touch*, e2d::Event*) { }
void LoadingMaskSprite::onTouchEnded(e2d::Touch*, e2d::Event*) { }
void LoadingMaskSprite::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

bool LoadingMaskSprite::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name || std::strcmp(name, "wordSpr") != 0)
        return false;
    auto* sprite = dynamic_cast<e2d::Sprite*>(node);
    if (!sprite) {
        e2d::log("LoadingMaskSprite: the member wordSpr is not a sprite; declined");
        return false;
    }
    wordSpr = sprite;
    return true;
}
