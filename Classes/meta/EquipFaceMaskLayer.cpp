/*
 * Dresses the hero in the chosen mask as the layer enters, plays the equip sound and, after a
 * fixed delay, hands over to the shared end of the mask shows.
 */
#include "meta/EquipFaceMaskLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "meta/FaceMaskDress.h"
#include "toolkit/BattleSound.h"
#include "toolkit/ScreenSupport.h"

bool EquipFaceMaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // The opener must set its mask after init, which resets it to 1, and before onEnter, which
    // reads it.
    faceMaskID = 1;
    return true;
}

void EquipFaceMaskLayer::onEnter()
{
    ScenePanel::onEnter();
    initSkillInfo();
    battlesound::playEffect("mask_equip_sfx.mp3");
}

std::vector<scenemembers::Slot> EquipFaceMaskLayer::members()
{
    using scenemembers::slot;
    return {slot("hairSpr", hairSpr), slot("facemaskSpr", facemaskSpr)};
}

void EquipFaceMaskLayer::addButton() { }

void EquipFaceMaskLayer::initSkillInfo()
{
    maskdress::dress(this, hairSpr, facemaskSpr, faceMaskID);
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kEndAt), e2d::CallFunc::create([this] { skillGetEnd(); }), nullptr));
}

void EquipFaceMaskLayer::skillGetEnd() { maskdress::handBackAfterAward(this); }
