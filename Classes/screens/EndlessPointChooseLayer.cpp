/*
 * Offers the two endless modes and stacks the chosen mode's pop-up on top of the menu. When
 * "fadein" ends, showPointingHand places a looping hand by the first picture, and opening a pop-up
 * removes it again. The mode pictures are hit-tested in panelTouchEnded, while the close button is
 * registered with ZBButton and leaves by way of the fade-out, fadedOut and closeLayerSelector.
 */
#include "screens/EndlessPointChooseLayer.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// Keeps the hand above the menu's other children.
constexpr int kEndlessHandZOrder = 1000;

} // namespace

std::vector<scenemembers::Slot> EndlessPointChooseLayer::members()
{
    using scenemembers::slot;
    return {slot("startSnowmanGameBtn", startSnowmanGameBtn), slot("startHitAirForceGameBtn", startHitAirForceGameBtn),
        slot("closeLayerBtn", closeLayerBtn), slot("bg_mask", bg_mask), slot("menuBG", menuBG)};
}

void EndlessPointChooseLayer::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { moveoutLayerAction(); }, "shop_back_2.png", "shop_back_1.png");
}

void EndlessPointChooseLayer::removeButton() { ZBButton::getInstance()->removeButton(closeLayerBtn); }

void EndlessPointChooseLayer::moveoutLayerAction()
{
    fadeOut(bg_mask);
    playFadeout();
}

void EndlessPointChooseLayer::completedAnimationSequenceNamed(const char* name)
{
    ScenePanel::completedAnimationSequenceNamed(name);
    // The name may be null, so it is tested before strcmp reads it.
    if (name && std::strcmp(name, "fadein") == 0)
        showPointingHand();
}

void EndlessPointChooseLayer::closeLayerSelector() { menupopup::closeOntoParent(this); }

void EndlessPointChooseLayer::showPointingHand()
{
    // Clearing the tag first keeps a repeated call from leaving two hands on the menu.
    nodes::removeTagged(this, kHandTag);
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand)
        return;
    addChild(hand, kEndlessHandZOrder, kHandTag);
    const e2d::Size size = hand->getContentSize();
    const e2d::Vec2 at = nodes::worldPosition(startSnowmanGameBtn);
    // The offsets scale with the picture: a hand of 100 by 80 for a button at (400, 300) is placed
    // at (350, 276).
    hand->setPosition(e2d::Vec2(at.x - 0.5f * size.width, at.y - 0.3f * size.height));
    // Dividing by the menu's own scale cancels it: in a menu scaled to 0.75 the hand gets 2.0 and
    // still shows at 1.5.
    hand->setScale(1.5f / getScale());
    // Drawn once per hand, outside the repeated action, so every round of the loop waits equally
    // long while the hand is faded out.
    const float pause = 0.5f + GameRandom::getInstance()->fraction();
    hand->runAction(e2d::RepeatForever::create(e2d::Sequence::create(screens::guideHandFrames(2),
        e2d::FadeTo::create(0.1f, 0), e2d::DelayTime::create(pause), e2d::FadeTo::create(0.2f, 255), nullptr)));
}

void EndlessPointChooseLayer::openModePopup(const char* fileName)
{
    // The hand's high z-order would otherwise draw it over the pop-up, which is added at the
    // default order.
    nodes::removeTagged(this, kHandTag);
    e2d::Node* popup = screens::openScreenFile(fileName);
    if (!popup)
        return;
    ZBButton::getInstance()->changeLayer(this, popup);
    addChild(popup);
}

void EndlessPointChooseLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // The pop-up of the first box goes under that of the second when a touch ends in both.
    // Both are held to the screen as the touch found it, before either pop-up covers the other.
    const bool snowman = touchreach::hits(startSnowmanGameBtn, point);
    const bool airForce = touchreach::hits(startHitAirForceGameBtn, point);
    if (snowman)
        openModePopup("endless_point.sbi");
    if (airForce)
        openModePopup("endless_point_2.sbi");
}
