/*
 * Plays a short mask-equipping scene that closes itself. Entering the layer starts touch
 * listening, fills the two bound pictures and queues two timed actions: one adds an effect to the
 * mask, the other calls skillGetEnd. That last step gives the buttons back to the parent screen
 * and removes the layer. The pictures must be bound and faceMaskID chosen before onEnter, because
 * initSkillInfo reads them there.
 */
#include "EquipFaceMaskLayer.h"

#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "BattleSound.h"
#include "GameScene.h"
#include "MenuPopupSupport.h"
#include "MenuScene_1.h"
#include "SceneMembers.h"
#include "ScreenSupport.h"
#include "UserData.h"
#include "base/Log.h"
#include "base/StringUtils.h"

namespace {

constexpr int kEquipEffectZ = 20;

} // namespace

EquipFaceMaskLayer::~EquipFaceMaskLayer() = default;

bool EquipFaceMaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // The default mask; it picks the files, so 1 gives mask_dress_face_1.png and
    // mask_dress_effect_big_1.png.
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
    // Names meant for another target are turned down, so they cannot fill this layer's slots.
    return target == this && scenemembers::assign("EquipFaceMaskLayer", members, name, node);
}

void EquipFaceMaskLayer::addButton() { }

void EquipFaceMaskLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void EquipFaceMaskLayer::initSkillInfo()
{
    screens::showPicture(hairSpr,
        e2d::StringUtils::format("mask_dress_hair_%d.png", UserData::getInstance()->getChoosedPersonSkin()).c_str());
    screens::showPicture(facemaskSpr, e2d::StringUtils::format("mask_dress_face_%d.png", faceMaskID).c_str());
    if (facemaskSpr) {
        const e2d::Size size = facemaskSpr->getContentSize();
        if (e2d::Sprite* big =
                e2d::Sprite::create(e2d::StringUtils::format("mask_dress_effect_big_%d.png", faceMaskID))) {
            // The position is in the mask picture's own space: for a 200 by 100 picture the centre
            // is (100, 50).
            big->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
            facemaskSpr->addChild(big);
        }
    }
    // Both sequences start now and run side by side, so kEffectAt and kEndAt are each counted from
    // entry, not one after the other.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(kEffectAt), e2d::CallFunc::create([this] {
        e2d::Node* effect = screens::openScreenFile("facemask_equip_eft_spr.sbi");
        if (!effect || !facemaskSpr)
            return;
        const e2d::Size size = facemaskSpr->getContentSize();
        effect->setPosition(e2d::Vec2(0.625f * size.width, 0.25f * size.height));
        // The z order of 20 draws the effect above the big picture, which was added with the
        // default order.
        facemaskSpr->addChild(effect, kEquipEffectZ);
    }),
        nullptr));
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kEndAt), e2d::CallFunc::create([this] { skillGetEnd(); }), nullptr));
}

// Ends the scene. Without a parent it does nothing. Otherwise the buttons move to the screen below
// before the layer goes: to the HUD in a battle, to the parent itself elsewhere. A battle also
// changes state, and the menu registers its banner again.
void EquipFaceMaskLayer::skillGetEnd()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton* buttons = ZBButton::getInstance();
    if (auto* battle = dynamic_cast<GameScene*>(parent)) {
        battle->setGameState(kBattleStateAfterAward);
        buttons->changeLayer(this, battle->getHud());
        UserData::getInstance()->initGameChapter();
    } else if (dynamic_cast<MenuScene_1*>(parent)) {
        buttons->changeLayer(this, parent);
        menupopup::reRegisterBanner(parent);
    } else {
        buttons->changeLayer(this, parent);
    }
    // This runs inside one of the layer's own actions, and removeChild drops the parent's hold on
    // it, so the layer is kept alive until the frame ends.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool EquipFaceMaskLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    // Claims the touch, so that its later moves and its end are delivered here too.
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
