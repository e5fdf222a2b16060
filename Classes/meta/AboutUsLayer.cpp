#include "meta/AboutUsLayer.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

AboutUsLayer::~AboutUsLayer() = default;

bool AboutUsLayer::init() { return e2d::Layer::init(); }

void AboutUsLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(AboutUsLayer));
}

void AboutUsLayer::onExit() { e2d::Node::onExit(); }

bool AboutUsLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name || std::strcmp(name, "quitBtn") != 0)
        return false;
    quitBtn = dynamic_cast<e2d::Sprite*>(node);
    if (!quitBtn)
        e2d::log("about page: the member quitBtn is not a sprite; declined");
    return quitBtn != nullptr;
}

void AboutUsLayer::addButton()
{
    if (!quitBtn)
        return;
    ZBButton::getInstance()->addButton(quitBtn, e2d::CallFunc::create([this] { moveoutLayerAction(); }), nullptr,
        nullptr, e2d::__String::create("back_12.png"), e2d::__String::create("back_11.png"));
}

void AboutUsLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void AboutUsLayer::moveoutLayerAction()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool AboutUsLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    return true;
}

void AboutUsLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void AboutUsLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(touch));
}

void AboutUsLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
