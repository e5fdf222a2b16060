#include "meta/FaceMaskTryOutGuide.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "meta/FaceMaskDress.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The name picture of a lent mask; null for a mask that is never lent.
const char* lentMaskName(int mask)
{
    switch (mask) {
    case 5: return "mask_try_name1.png";
    case 18: return "mask_try_name2.png";
    case 16: return "mask_try_name3.png";
    case 17: return "mask_try_name4.png";
    default: return nullptr;
    }
}

} // namespace

FaceMaskTryOutGuide::~FaceMaskTryOutGuide() = default;

bool FaceMaskTryOutGuide::init()
{
    if (!e2d::Layer::init())
        return false;
    setFaceMaskID(1);
    return true;
}

void FaceMaskTryOutGuide::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(FaceMaskTryOutGuide));
    initSkillInfo();
}

void FaceMaskTryOutGuide::onExit() { e2d::Node::onExit(); }

std::array<scenemembers::Slot, 4> FaceMaskTryOutGuide::members()
{
    using scenemembers::slot;
    return {slot("faceMaskNameSpr", faceMaskNameSpr), slot("hairSpr", hairSpr), slot("facemaskSpr", facemaskSpr),
        slot("bg_mask", bg_mask)};
}

bool FaceMaskTryOutGuide::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("FaceMaskTryOutGuide", members(), name, node);
}

void FaceMaskTryOutGuide::addButton() { }

void FaceMaskTryOutGuide::removeButton() { }

void FaceMaskTryOutGuide::initSkillInfo()
{
    maskdress::dress(this, hairSpr, facemaskSpr, FaceMaskID);
    if (const char* name = lentMaskName(FaceMaskID))
        screens::showPicture(faceMaskNameSpr, name);
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kShowSeconds), e2d::CallFunc::create([this] { moveoutLayerAction(); }), nullptr));
}

void FaceMaskTryOutGuide::moveoutLayerAction()
{
    e2d::Node* parent = getParent();
    auto* battle = dynamic_cast<GameScene*>(parent);
    if (!battle) {
        // Only a battle opens the notice; elsewhere it just goes.
        e2d::log("try-out notice: ends over no battle; no level start goes on");
        if (parent) {
            menupopup::keepUntilFrameEnd(this);
            parent->removeChild(this, true);
        }
        return;
    }
    battle->setGameState(GameScene::kStateDemonstrationCheck);
    ZBButton::getInstance()->changeLayer(this, battle->getHud());
    menupopup::keepUntilFrameEnd(this);
    battle->removeChild(this, true);
}

bool FaceMaskTryOutGuide::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    return true;
}

void FaceMaskTryOutGuide::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void FaceMaskTryOutGuide::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(touch));
}

void FaceMaskTryOutGuide::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
