#include "meta/RoundUnlockLayer.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "meta/MenuPopupSupport.h"
#include "scenebuilder/SBAnimationManager.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kFadeSeconds = 0.8f;

void fadeTree(e2d::Node* node)
{
    node->runAction(e2d::FadeTo::create(kFadeSeconds, 0));
    for (e2d::Node* child : node->getChildren())
        fadeTree(child);
}

} // namespace

RoundUnlockLayer::~RoundUnlockLayer() = default;

bool RoundUnlockLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    setBoxID(0);
    return true;
}

void RoundUnlockLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(RoundUnlockLayer));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadein");
}

void RoundUnlockLayer::onExit() { e2d::Node::onExit(); }

bool RoundUnlockLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name || std::strcmp(name, "closeBtn") != 0)
        return false;
    closeBtn = dynamic_cast<e2d::Sprite*>(node);
    if (!closeBtn)
        e2d::log("round-two notice: the member closeBtn is not a sprite; declined");
    return closeBtn != nullptr;
}

void RoundUnlockLayer::addButton()
{
    if (!closeBtn)
        return;
    ZBButton::getInstance()->addButton(closeBtn, e2d::CallFunc::create([this] { closeLayerSelector(); }), nullptr,
        nullptr, e2d::__String::create("round_2_unlock_button_2.png"),
        e2d::__String::create("round_2_unlock_button_1.png"));
}

void RoundUnlockLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void RoundUnlockLayer::closeLayerSelector()
{
    removeButton();
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.2f),
        e2d::CallFuncN::create([this](e2d::Node* self) { fadeOutSelector(self); }),
        e2d::DelayTime::create(kFadeSeconds), e2d::CallFunc::create([this] { menupopup::closeOntoParent(this); }),
        nullptr));
}

void RoundUnlockLayer::fadeOutSelector(e2d::Node*)
{
    if (e2d::Node* picture = getChildByTag(kFadeTag))
        fadeTree(picture);
}

bool RoundUnlockLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    return true;
}

void RoundUnlockLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void RoundUnlockLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(touch));
}

void RoundUnlockLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
