#include "meta/EquipFaceMaskLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "meta/FaceMaskDress.h"
#include "toolkit/BattleSound.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

EquipFaceMaskLayer::~EquipFaceMaskLayer() = default;

bool EquipFaceMaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    faceMaskID = 1;
    return true;
}

void EquipFaceMaskLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(EquipFaceMaskLayer));
    initSkillInfo();
    battlesound::playEffect("mask_equip_sfx.mp3");
}

void EquipFaceMaskLayer::onExit() { e2d::Node::onExit(); }

bool EquipFaceMaskLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("hairSpr", hairSpr), slot("facemaskSpr", facemaskSpr)};
    return target == this && scenemembers::assign("EquipFaceMaskLayer", members, name, node);
}

void EquipFaceMaskLayer::addButton() { }

void EquipFaceMaskLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void EquipFaceMaskLayer::initSkillInfo()
{
    maskdress::dress(this, hairSpr, facemaskSpr, faceMaskID);
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kEndAt), e2d::CallFunc::create([this] { skillGetEnd(); }), nullptr));
}

void EquipFaceMaskLayer::skillGetEnd() { maskdress::handBackAfterAward(this); }

bool EquipFaceMaskLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    return true;
}

void EquipFaceMaskLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void EquipFaceMaskLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(touch));
}

void EquipFaceMaskLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
