/*
 * Draws a hero wearing a face mask and closes award screens. dress sets hair, face and glow, then
 * leaves a delayed step on `timer` that calls addEquipEffect. handBackAfterAward chooses by the
 * parent's type who receives the buttons, then removes the screen.
 */
#include "meta/FaceMaskDress.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "battle/GameScene.h"
#include "data/UserData.h"
#include "meta/MenuPopupSupport.h"
#include "meta/MenuScene_1.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace maskdress {

void dress(e2d::Node* timer, e2d::Sprite* hair, e2d::Sprite* face, int mask)
{
    // The longest name fits: 22 characters before the number, at most 11 for an int, 4 for ".png"
    // and the closing null make 38.
    char picture[40];
    std::snprintf(picture, sizeof picture, "mask_dress_hair_%d.png", UserData::getInstance()->getChoosedPersonSkin());
    screens::showPicture(hair, picture);
    if (!face)
        return;
    std::snprintf(picture, sizeof picture, "mask_dress_face_%d.png", mask);
    screens::showPicture(face, picture);
    std::snprintf(picture, sizeof picture, "mask_dress_effect_big_%d.png", mask);
    if (e2d::Sprite* glow = e2d::Sprite::create(picture)) {
        const e2d::Size size = face->getContentSize();
        glow->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
        face->addChild(glow);
    }
    if (!timer)
        return;
    timer->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kEffectSeconds), e2d::CallFunc::create([face] { addEquipEffect(face); }), nullptr));
}

void addEquipEffect(e2d::Sprite* face)
{
    if (!face)
        return;
    e2d::Node* effect = screens::openScreenFile("facemask_equip_eft_spr.sbi");
    if (!effect)
        return;
    const e2d::Size size = face->getContentSize();
    // On a face 200 wide and 100 high the effect sits at (125, 25), right of the centre and below
    // it.
    effect->setPosition(e2d::Vec2(0.625f * size.width, 0.25f * size.height));
    face->addChild(effect, kEffectZ);
}

void handBackAfterAward(e2d::Node* screen)
{
    e2d::Node* parent = screen ? screen->getParent() : nullptr;
    if (!parent)
        return;
    ZBButton* buttons = ZBButton::getInstance();
    // A battle passes the buttons to its HUD, not to the scene itself. A failed cast gives null,
    // so a parent of neither type falls through to the last branch.
    if (auto* battle = dynamic_cast<GameScene*>(parent)) {
        battle->setGameState(GameScene::kStateAwardsDone);
        buttons->changeLayer(screen, battle->getHud());
        UserData::getInstance()->initGameChapter();
    } else if (dynamic_cast<MenuScene_1*>(parent)) {
        buttons->changeLayer(screen, parent);
        menupopup::reRegisterBanner(parent);
    } else {
        buttons->changeLayer(screen, parent);
    }
    // The screen may be inside its own button callback here, so it is kept alive past the removal.
    menupopup::keepUntilFrameEnd(screen);
    parent->removeChild(screen, true);
}

} // namespace maskdress
