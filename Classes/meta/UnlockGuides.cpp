/*
 * Runs short timed presentations on top of a battle and then gives control back to it. Entering
 * the scene fades the backdrop and calls the subclass's initSkillInfo, which sets the pictures,
 * starts independent actions on the sprites and arms one timer through endAfter. That timer, not
 * the end of an animation, calls skillGetEnd, so a change to a sequence's length must be checked
 * against the endAfter value beside it.
 */
#include "meta/UnlockGuides.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "meta/SkillGetGuide.h"
#include "screens/HudLayer.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

e2d::FiniteTimeAction* unlockWait(float seconds) { return e2d::DelayTime::create(seconds); }
e2d::FiniteTimeAction* unlockFadeIn(float seconds) { return e2d::FadeTo::create(seconds, 255); }
e2d::FiniteTimeAction* unlockFadeOut(float seconds) { return e2d::FadeTo::create(seconds, 0); }

// The caption's show: in, held, out.
e2d::FiniteTimeAction* captionShow(float held)
{
    // The total is 0.5 + held + 0.8 seconds: 3.3 s for a held time of 2.0 and 1.8 s for 0.5.
    return e2d::Sequence::create(unlockFadeIn(0.5f), unlockWait(held), unlockFadeOut(0.8f), nullptr);
}

} // namespace

std::vector<scenemembers::Slot> UnlockNotice::members()
{
    using scenemembers::slot;
    return {slot("skill_GetIcon", skill_GetIcon), slot("bg_mask", bg_mask), slot("unlockSpr", unlockSpr),
        slot("unlockWordSpr", unlockWordSpr)};
}

void UnlockNotice::onEnter()
{
    // The presentations use the bound sprites without null tests, so the scene file's members must
    // be assigned before the notice enters.
    ScenePanel::onEnter();
    fadeIn(bg_mask);
    initSkillInfo();
}

void UnlockNotice::addButton() { }

void UnlockNotice::removeButton() { }

GameScene* UnlockNotice::battle()
{
    // The notice has to be a direct child of the GameScene, as no ancestor further up is searched.
    auto* scene = dynamic_cast<GameScene*>(getParent());
    if (!scene)
        e2d::log("%s: not over a battle; no state to hand on", owner());
    return scene;
}

HudLayer* UnlockNotice::battleHud()
{
    auto* scene = dynamic_cast<GameScene*>(getParent());
    return scene ? dynamic_cast<HudLayer*>(scene->getHud()) : nullptr;
}

void UnlockNotice::endAfter(float seconds)
{
    runAction(e2d::Sequence::create(unlockWait(seconds), e2d::CallFunc::create([this] { skillGetEnd(); }), nullptr));
}

void UnlockNotice::skillGetEnd()
{
    // Without a battle the hand-over is skipped, but the notice is still removed below.
    if (GameScene* scene = battle()) {
        scene->setGameState(GameScene::kStateDemonstrationCheck);
        ZBButton::getInstance()->changeLayer(this, scene->getHud());
        onHandedBack(scene);
    }
    if (e2d::Node* parent = getParent()) {
        // This runs inside an action of the notice itself, and removeChild may drop the last
        // reference to it. Keeping it until the frame ends lets the callback return on a live
        // object.
        menupopup::keepUntilFrameEnd(this);
        parent->removeChild(this, true);
    }
}

void UnlockNotice::onHandedBack(GameScene*) { }

void MineUnlockGuide::initSkillInfo()
{
    screens::showPicture(skill_GetIcon, "Pic_Ammo_Mine_0.png");
    screens::showPicture(unlockWordSpr, "mine_unlock_word.png");
    // The sequences open with a wait, so without this the sprites would stand fully visible before
    // their fade-in.
    for (e2d::Sprite* hidden : {skill_GetIcon, unlockSpr, unlockWordSpr})
        hidden->setOpacity(0);
    skill_GetIcon->setScale(1.5f);
    skill_GetIcon->runAction(
        e2d::Sequence::create(unlockWait(0.5f), unlockFadeIn(0.5f), unlockWait(2.8f), unlockFadeOut(0.8f), nullptr));
    // Both captions are gone at 3.3 s, before the icon starts its own fade-out at 0.5 + 0.5 + 2.8
    // = 3.8 s.
    unlockSpr->runAction(captionShow(2.0f));
    unlockWordSpr->runAction(captionShow(2.0f));
    endAfter(4.5f);
}

void DoubleSpeedUnlockGuide::initSkillInfo()
{
    screens::showPicture(skill_GetIcon, "speedup_2_1.png");
    screens::showPicture(unlockWordSpr, "speed_up_unlock_word.png");
    for (e2d::Sprite* hidden : {skill_GetIcon, unlockSpr, unlockWordSpr})
        hidden->setOpacity(0);
    skill_GetIcon->setScale(2.0f);
    // The speed button's place as the HUD has it, in its own space.
    HudLayer* hud = battleHud();
    // Without a HUD the icon flies to the origin instead.
    const e2d::Vec2 target = hud ? hud->gameSpeedBtn->getPosition() : e2d::Vec2::ZERO;
    // The inner wait and fade take 0.3 + 1.3 = 1.6 s, the same as the flight, so the icon vanishes
    // just as it arrives.
    skill_GetIcon->runAction(e2d::Sequence::create(unlockWait(0.5f), unlockFadeIn(0.5f),
        e2d::Spawn::create(e2d::MoveTo::create(1.6f, target), e2d::ScaleTo::create(1.6f, 1.0f),
            e2d::Sequence::create(unlockWait(0.3f), unlockFadeOut(1.3f), nullptr), nullptr),
        unlockFadeOut(0.8f), nullptr));
    unlockSpr->runAction(captionShow(0.5f));
    unlockWordSpr->runAction(e2d::Sequence::create(unlockWait(0.8f), captionShow(0.5f), nullptr));
    endAfter(4.0f);
}

void AutoFireUnlockGuide::initSkillInfo()
{
    // The second caption stays as the scene file has it.
    screens::showPicture(skill_GetIcon, "automitic_button.png");
    for (e2d::Sprite* hidden : {skill_GetIcon, unlockSpr})
        hidden->setOpacity(0);
    skill_GetIcon->setScale(2.0f);
    HudLayer* hud = battleHud();
    // Going through world coordinates makes the target right for the notice's space even if the
    // HUD is placed or scaled differently.
    const e2d::Vec2 target = hud ? convertToNodeSpace(nodes::worldPosition(hud->autoFireBtn)) : e2d::Vec2::ZERO;

    if (e2d::Label* count = e2d::Label::createWithBMFont("font_auto.fnt", "x3", e2d::TextHAlignment::LEFT, 0)) {
        const e2d::Size icon = skill_GetIcon->getContentSize();
        // The place is a share of the icon's size: a 200 by 100 icon puts the count at (115.4,
        // 22.5). As the icon's child it moves and shrinks with it.
        count->setPosition(e2d::Vec2(0.577f * icon.width, 0.225f * icon.height));
        count->setAnchorPoint(e2d::Vec2(0.0f, 0.5f));
        count->setScale(0.5f);
        count->setOpacity(0);
        skill_GetIcon->addChild(count);
        count->runAction(e2d::Sequence::create(unlockWait(0.5f), unlockFadeIn(0.5f), nullptr));
    }
    // The flight ends at 0.5 + 0.5 + 0.3 + 1.6 = 2.9 s, just before the 3.0 s timer. The icon does
    // not fade out, since onHandedBack shows the HUD's button as the notice goes.
    skill_GetIcon->runAction(e2d::Sequence::create(unlockWait(0.5f), unlockFadeIn(0.5f), unlockWait(0.3f),
        e2d::Spawn::create(e2d::MoveTo::create(1.6f, target), e2d::ScaleTo::create(1.6f, 1.0f), nullptr), nullptr));
    unlockSpr->runAction(e2d::Spawn::create(
        captionShow(0.5f), e2d::Sequence::create(unlockWait(0.3f), captionShow(0.5f), nullptr), nullptr));
    endAfter(3.0f);
}

void AutoFireUnlockGuide::onHandedBack(GameScene* scene)
{
    SkillGetGuide::showAutoFireOn(dynamic_cast<HudLayer*>(scene->getHud()));
}
