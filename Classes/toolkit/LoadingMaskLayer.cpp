/*
 * Holds a screen's touches from the moment the layer enters, through a listener whose handlers
 * claim each touch and then do nothing with it. The scene file's word sprite is bound by name and
 * changed on entry if the mode asks for it.
 */
#include "toolkit/LoadingMaskLayer.h"

#include <cstring>

#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "toolkit/ScreenSupport.h"

LoadingMaskLayer::~LoadingMaskLayer() = default;

bool LoadingMaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    maskMode = 0;
    return true;
}

void LoadingMaskLayer::onEnter()
{
    e2d::Layer::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(LoadingMaskLayer));
    // The mode is read only here, so a change made after entering shows nothing until the layer
    // enters again.
    if (maskMode == 1)
        screens::showPicture(wordSpr, screens::kSignInWordPicture);
}

void LoadingMaskLayer::onExit() { e2d::Layer::onExit(); }

bool LoadingMaskLayer::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }
void LoadingMaskLayer::onTouchMoved(e2d::Touch*, e2d::Event*) { }
void LoadingMaskLayer::onTouchEnded(e2d::Touch*, e2d::Event*) { }
void LoadingMaskLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

bool LoadingMaskLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name || std::strcmp(name, "wordSpr") != 0)
        return false;
    // A null node fails the cast too, so wordSpr keeps its earlier value.
    auto* sprite = dynamic_cast<e2d::Sprite*>(node);
    if (!sprite) {
        e2d::log("LoadingMaskLayer: the member wordSpr is not a sprite; declined");
        return false;
    }
    wordSpr = sprite;
    return true;
}
