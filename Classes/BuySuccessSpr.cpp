/*
 * Shows what a purchase delivered and takes itself off the screen afterwards. The box id and count
 * have to be set after init, which zeroes them, and before onEnter, which fills the label and the
 * icon from them. onEnter also makes the node the delegate of its timelines, and the end of
 * "fadeout" comes back through that delegate to remove it.
 */
#include "BuySuccessSpr.h"

#include <cstdio>
#include <cstring>

#include "MenuPopupSupport.h"
#include "SceneMembers.h"
#include "ScreenSupport.h"
#include "label/Label.h"

namespace {

// Null for an id outside the four kinds; initBuySuccessSpr then leaves the icon as it is.
const char* boughtPicture(int boxId)
{
    switch (boxId) {
    case BuySuccessSpr::kDiamond: return "upgrade_diamond.png";
    case BuySuccessSpr::kStrength: return "upgrade_energy.png";
    case BuySuccessSpr::kGold: return "upgrade_gold.png";
    case BuySuccessSpr::kAutoSight: return "automitic_icon.png";
    default: return nullptr;
    }
}

} // namespace

BuySuccessSpr::~BuySuccessSpr() = default;

bool BuySuccessSpr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setBoxCount(0);
    setIsLock(false);
    return true;
}

void BuySuccessSpr::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(BuySuccessSpr));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    initBuySuccessSpr();
}

void BuySuccessSpr::onExit() { e2d::Sprite::onExit(); }

bool BuySuccessSpr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("numLab", numLab), slot("iconSpr", iconSpr)};
    // A variable meant for another target is refused, so only this root's own members are bound.
    return target == this && scenemembers::assign("BuySuccessSpr", members, name, node);
}

void BuySuccessSpr::initBuySuccessSpr()
{
    if (numLab) {
        char text[32];
        std::snprintf(text, sizeof text, "x %d", _boxCount);
        numLab->setString(text);
    }
    if (const char* picture = boughtPicture(_boxID))
        screens::showPicture(iconSpr, picture);
}

void BuySuccessSpr::completedAnimationSequenceNamed(const char* name)
{
    e2d::Node* parent = getParent();
    if (!name || std::strcmp(name, "fadeout") != 0 || !parent)
        return;
    // removeChild can drop the last reference while this callback is still running, hence the hold
    // until the frame ends.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

// The pop-up takes every touch so that nothing below it reacts while it shows.
bool BuySuccessSpr::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void BuySuccessSpr::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void BuySuccessSpr::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void BuySuccessSpr::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
