/*
 * Runs a skill button as a two-state machine driven by update and onTouchBegan. While ready it
 * gives off smoke; a press that finds the battle running clears isReady, fires the skill through a
 * table of member pointers and refills CoolDownTimer. update then counts the timer down, moves the
 * radial shade and, once the time is up, plays the flash and makes the button ready again. create
 * builds the parts that depend on no skill, so initSkillBtn must follow with the id, pictures and
 * cool-down, and View must be set before a press can fire anything.
 */
#include "screens/SkillBtn.h"

#include <cstdio>
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "renderer/RenderTypes.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "versus/GameScene_Battle_1P.h"

namespace {

constexpr int kSkillSmokeCapacity = 29;

// Whole degrees in [-30, 30).
float tilt() { return static_cast<float>(static_cast<int>(GameRandom::getInstance()->next() % 60) - 30); }

e2d::SpriteBatchNode* smokeBatch()
{
    e2d::SpriteBatchNode* batch = e2d::SpriteBatchNode::create("back_Smoke5.png", kSkillSmokeCapacity);
    // Additive blending: a puff's colour, weighted by its alpha, is added to what lies behind, so
    // overlapping puffs brighten.
    if (batch)
        batch->setBlendFunc(e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE});
    return batch;
}

void removeWithCleanup(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

} // namespace

// An object whose init fails is deleted here and null comes back. Otherwise the button is
// autoreleased, so the caller keeps it alive by adding it to a parent or retaining it.
SkillBtn* SkillBtn::create()
{
    auto* button = new SkillBtn();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

SkillBtn::~SkillBtn() = default;

bool SkillBtn::init()
{
    if (!e2d::Sprite::init())
        return false;
    // This size is both the touch area and the base of every centre computed later, so it is set
    // before anything is placed. A content scale of 2 gives 50 by 50 and a centre of (25, 25).
    setContentSize(e2d::Size(100 / nodes::contentScale(), 100 / nodes::contentScale()));
    const e2d::Size size = getContentSize();
    const e2d::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    touchHighlight = e2d::Sprite::create("progressBar_SkillImg_touch.png");
    if (touchHighlight) {
        touchHighlight->setPosition(centre);
        // Stays a child all the time and is only faded: in by onTouchBegan, out by onTouchEnded.
        // Order 10 puts it over the background (1), icon (3), shade (4) and flash (5).
        touchHighlight->setOpacity(0);
        addChild(touchHighlight.get(), 10);
    }
    // A batch draws all its puffs at its own z-order, so smoke behind the background and smoke
    // over the icon need two batches.
    backSmoke = smokeBatch();
    if (backSmoke)
        addChild(backSmoke.get(), -1);
    frontSmoke = smokeBatch();
    if (frontSmoke)
        addChild(frontSmoke.get(), 10);
    smokeTimer = 0.05f;
    return true;
}

// Adds its pictures without removing earlier ones, so it is meant to run once per button. A null
// name or an unreadable picture just leaves that part out.
void SkillBtn::initSkillBtn(e2d::__String* background, e2d::__String* iconName, int, float coolDown, int skillID)
{
    CoolDownTimer = 0;
    // The countdown and the shade read CoolDownTime only; BaseCoolDownTime keeps the given value
    // when setCoolDownTime changes the working one.
    BaseCoolDownTime = CoolDownTime = coolDown;
    SkillID = skillID;
    SkillIconName = iconName;

    const e2d::Size size = getContentSize();
    const e2d::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    if (background) {
        if (e2d::Sprite* back = e2d::Sprite::create(background->getCString())) {
            back->setPosition(centre);
            addChild(back, 1);
        }
    }
    if (iconName) {
        icon = e2d::Sprite::create(iconName->getCString());
        if (icon) {
            icon->setPosition(centre + e2d::Vec2(0, 10 / nodes::contentScale()));
            addChild(icon.get(), 3);
        }
    }
    if (e2d::Sprite* shadePicture = e2d::Sprite::create("progressBar_SkillImg_cd.png")) {
        coolDownShade = e2d::ProgressTimer::create(shadePicture);
        coolDownShade->setType(e2d::ProgressTimer::Type::RADIAL);
        coolDownShade->setReverseProgress(true);
        // The percentage is the share of the cool-down still to wait, so 0 shows no shade on a
        // ready button.
        coolDownShade->setPercentage(0);
        coolDownShade->setPosition(centre);
        addChild(coolDownShade.get(), 4);
    }
}

void SkillBtn::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, touchListener, false, E2D_SCREEN_TOUCHES(SkillBtn));
}

void SkillBtn::onExit() { e2d::Node::onExit(); }

void SkillBtn::update(float dt)
{
    if (isReady) {
        // Only the back smoke is throttled. At 60 frames a second 0.06 drops below zero after four
        // calls and the fifth emits, while the front puff below comes on every call.
        if (smokeTimer <= 0) {
            smokeTimer = 0.06f;
            emitPuff(false);
        } else {
            smokeTimer -= dt;
        }
        emitPuff(true);
        return;
    }
    // Tested before the subtraction: the call that uses up the timer still moves the shade, and
    // the next one plays the flash and turns the button ready.
    if (CoolDownTimer <= 0) {
        showBlinkAnimate();
        isReady = true;
        return;
    }
    CoolDownTimer -= dt;
    // With 2.5 s left of 10 the shade covers 25 percent. A cool-down of zero sets 0 instead of
    // dividing by it.
    if (coolDownShade)
        coolDownShade->setPercentage(CoolDownTime > 0 ? CoolDownTimer / CoolDownTime * 100 : 0);
}

// Each puff runs three actions side by side: an endless rise, a delayed fade and a delayed
// removal.
void SkillBtn::emitPuff(bool front)
{
    e2d::SpriteBatchNode* container = front ? frontSmoke.get() : backSmoke.get();
    if (!container)
        return;
    // A batch accepts only children that use its own texture, so the puff takes it from the
    // container.
    e2d::Sprite* puff = e2d::Sprite::createWithTexture(container->getTexture());
    if (!puff)
        return;
    const e2d::Size size = getContentSize();
    // A fraction of 0 shifts the puff by +10 and a fraction of 1 by -5, so the smoke leans to the
    // right of the centre.
    const float x = size.width / 2 + (0.1f - 0.15f * GameScene::randomFraction()) * 100;
    puff->setPosition(e2d::Vec2(x, front ? size.height * 0.1f : size.height / 2));
    puff->setOpacity(180);
    puff->setScale(1 + (front ? 0.4f : 0.2f) * GameScene::randomFraction());
    puff->setRotation(tilt());
    puff->setTag(kSmokeTag);
    container->addChild(puff, front ? 20 : -1);

    puff->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.5f, e2d::Vec2(0, front ? 140.0f : 80.0f))));
    const float fadeAfter = 0.2f + (front ? 0.3f : 0.4f) * GameScene::randomFraction();
    puff->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(fadeAfter), e2d::FadeTo::create(front ? 1.5f : 1.2f, 0), nullptr));
    // The rise never finishes by itself; this removal, 0.6 to 0.8 s after the start for fractions
    // from 0 to 1, stops it and bounds the number of live puffs.
    const float removeAfter = 0.6f + 0.2f * GameScene::randomFraction();
    puff->runAction(e2d::Sequence::create(e2d::DelayTime::create(removeAfter),
        e2d::CallFuncN::create([this](e2d::Node* node) { removeNode(node); }), nullptr));
}

void SkillBtn::showBlinkAnimate()
{
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("cool_time.plist");
    // Frames of the sheet named by their number, not files.
    e2d::Vector<e2d::SpriteFrame*> frames;
    // Numbers missing from the sheet are skipped, which shortens the flash; all 17 frames at 0.05
    // s last 0.85 s.
    for (int n = 1; n <= 17; ++n)
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(std::to_string(n) + ".png"))
            frames.pushBack(frame);
    e2d::Sprite* flash = frames.empty() ? nullptr : e2d::Sprite::createWithSpriteFrame(frames.at(0));
    if (!flash) {
        // Without frames only the flash is lost: update still makes the button ready after this
        // returns.
        e2d::log("SkillBtn: the flash frames of cool_time.plist are missing");
        return;
    }
    const e2d::Size size = getContentSize();
    flash->setPosition(e2d::Vec2(size.width / 2, size.height / 2 + 2 / nodes::contentScale()));
    addChild(flash, 5);
    flash->runAction(e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f)),
        e2d::CallFuncN::create([this](e2d::Node* node) { removeFromParent(node); }), nullptr));
}

void SkillBtn::removeNode(e2d::Node* node) { removeWithCleanup(node); }

// Removes the node passed in, not the button; the base's version without an argument stays
// reachable through the using-declaration in the class.
void SkillBtn::removeFromParent(e2d::Node* node) { removeWithCleanup(node); }

void SkillBtn::onTouchMoved(e2d::Touch*, e2d::Event*) { }

// Also runs for touches that missed the button, since onTouchBegan accepts them too; fading to 0
// and scaling to 1 then change nothing visible.
void SkillBtn::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    touchListener->setSwallowTouches(false);
    if (touchHighlight)
        touchHighlight->runAction(e2d::FadeTo::create(0.2f, 0));
    if (icon)
        icon->setScale(1);
}

void SkillBtn::onTouchCancelled(e2d::Touch* touch, e2d::Event* event)
{
    // The skill started on the press; the highlight and the icon go back as on a release.
    onTouchEnded(touch, event);
}

namespace {

// Skill ids and operation numbers do not run in step (id 5 fires startSkill11), so the pair has to
// be looked up and cannot be computed.
struct SkillEntry {
    int skillID;
    SkillBtn::SkillOperation start;
};

// The button's skill ids and the battle layer's skill operations they fire.
const SkillEntry kOperations[] = {
    {2, &GameScene::startSkill2},
    {3, &GameScene::startSkill3},
    {4, &GameScene::startSkill4},
    {5, &GameScene::startSkill11},
    {6, &GameScene::startSkill7},
    {7, &GameScene::startSkill8},
    {8, &GameScene::startSkill12},
    {9, &GameScene::startSkill1},
    {10, &GameScene::startSkill5},
    {11, &GameScene::startSkill6},
    {12, &GameScene::startSkill10},
    {13, &GameScene::startSkill9},
    {14, &GameScene::startSkill13},
    {17, &GameScene::startSkill14},
    {18, &GameScene::startSkill15},
};

// Rows follow the field order of FaceMaskButton. Each skill id here also has a row in kOperations,
// and a non-zero cool-down property also appears among the digits in `reads`.
const SkillBtn::FaceMaskButton kFaceMaskButtons[] = {
    {5, 5, "mask_skill_5.png", 2, 0.0f, "12"},
    {8, 6, "mask_skill_8.png", 2, 0.0f, "12"},
    {11, 7, "mask_skill_12.png", 1, 0.0f, "1"},
    {13, 8, "faceMaskSkill_Sting.png", 0, 5.0f, ""},
    {15, 9, "mask_skill_15.png", 2, 0.0f, "2"},
    {16, 10, "mask_skill_16.png", 3, 0.0f, "123"},
    {17, 11, "mask_skill_17.png", 3, 0.0f, "123"},
    {18, 12, "mask_skill_18.png", 2, 0.0f, "12"},
    {19, 13, "mask_skill_19.png", 1, 0.0f, "1"},
    {20, 17, "faceMaskSkill_IronMan.png", 0, 5.0f, ""},
    {21, 14, "faceMaskSkill_GunDam.png", 0, 5.0f, ""},
    {23, 18, "mask_skill_23.png", 2, 0.0f, "12"},
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const SkillBtn::FaceMaskButton* SkillBtn::faceMaskButton(int faceMaskID)
{
    for (const FaceMaskButton& button : kFaceMaskButtons)
        if (button.faceMaskID == faceMaskID)
            return &button;
    return nullptr;
}

SkillBtn::SkillOperation SkillBtn::skillOperation(int skillID)
{
    for (const SkillEntry& entry : kOperations)
        if (entry.skillID == skillID)
            return entry.start;
    return nullptr;
}

// Does not clear isReady: the caller has to, or update would stay in its ready branch and never
// count the timer down.
void SkillBtn::start(float)
{
    auto* battle = dynamic_cast<GameScene*>(View);
    if (SkillOperation operation = skillOperation(SkillID); battle && operation)
        (battle->*operation)();
    // Set even when no operation was found, and after the operation, so a CoolDownTime changed by
    // the skill already counts for this wait.
    CoolDownTimer = CoolDownTime;
}

// Returns true on every path, so the end of a touch is reported even when it missed; isTouched and
// the swallowing mark a real hit.
bool SkillBtn::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    isTouched = false;
    const e2d::Vec2 point = convertToNodeSpace(touch->getLocation());
    const e2d::Size size = getContentSize();
    if (!e2d::Rect(0, 0, size.width, size.height).containsPoint(point))
        return true;
    // While the online HUD shows the opponent's field the own skills stay out of reach.
    if (auto* local = dynamic_cast<GameScene_Battle_1P*>(View); local && local->isOpponentShown)
        return true;
    isTouched = true;
    // Switched on only for a hit, so touches elsewhere still reach other listeners; onTouchEnded
    // switches it off again.
    touchListener->setSwallowTouches(true);
    // This feedback comes before the state check, so a ready button lights up even when the battle
    // is not running, though it fires nothing then.
    if (isReady) {
        if (touchHighlight)
            touchHighlight->runAction(e2d::FadeTo::create(0.2f, 255));
        if (icon)
            icon->setScale(0.9f);
    }
    auto* battle = dynamic_cast<GameScene*>(View);
    if (!battle || battle->getGameState() != GameScene::kStateRunning)
        return true;
    if (isReady) {
        isReady = false;
        start(0);
        battlesound::playEffect("UI_Click_Skill.mp3");
        if (SkillIconName && icon) {
            if (e2d::Sprite* copy = e2d::Sprite::create(SkillIconName->getCString())) {
                copy->setPosition(icon->getPosition());
                copy->setScale(icon->getScale());
                copy->setOpacity(180);
                addChild(copy, 20);
                // ScaleBy multiplies, so the copy grows from the pressed icon's 0.9 to 1.62. Its
                // removal after 0.3 s also ends the 0.5 s fade.
                copy->runAction(e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleBy::create(0.3f, 1.8f)),
                    e2d::CallFuncN::create([this](e2d::Node* node) { removeNode(node); }), nullptr));
                copy->runAction(e2d::EaseSineIn::create(e2d::FadeTo::create(0.5f, 0)));
            }
        }
    }
    // Reached by any hit while the battle runs, even during the cool-down: the first visible
    // prompt among the siblings whose text equals the skill id goes away.
    if (e2d::Node* parent = getParent()) {
        char id[16];
        std::snprintf(id, sizeof id, "%d", SkillID);
        for (e2d::Node* child : parent->getChildren()) {
            if (child->getTag() != kSkillPromptTag || !child->isVisible())
                continue;
            auto* owner = dynamic_cast<e2d::__String*>(child->getUserObject());
            if (owner && owner->compare(id) == 0) {
                // Removal changes the list being walked, so the loop must end right here.
                child->removeFromParentAndCleanup(true);
                break;
            }
        }
    }
    return true;
}
