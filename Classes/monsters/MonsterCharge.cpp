/*
 * Runs a monster that walks, and at random intervals dashes forward for a moment leaving glowing
 * copies of itself behind. The base class moves it; move here steps a four-stage machine around
 * that, changing m_Speed, m_State and the animation. startCharge opens the dash, addAfterimage is
 * called during it, and walkingSpeed restores the pace afterwards. In a versus game the local side
 * announces its charge, while a mirrored monster does not decide on one itself.
 */
#include "monsters/MonsterCharge.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/RenderTexture.h"
#include "battle/GameScene.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "versus/OnlineSenders.h"

namespace {
constexpr float kChargeSpeed = 500.0f;
constexpr float kChargeSeconds = 0.4f;
constexpr float kAfterimageInterval = 0.07f;
constexpr float kTalkChance = 0.8f; // a bubble when the draw is above this

// A draw of 0.5 gives 7.5 s of walking before the next charge.
float nextInterval() { return 5.0f + 5.0f * GameRandom::getInstance()->fraction(); }
} // namespace

MonsterCharge* MonsterCharge::create()
{
    auto* monster = new MonsterCharge();
    monster->setChargeTimer(5.0f);
    return finishCreate(monster);
}

bool MonsterCharge::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setChargeTimer(nextInterval());
    setContentSize(e2d::Size(0.0f, 0.0f));
    shadowTimer = kAfterimageInterval;
    return true;
}

// Built afresh from the base speed and the current factors instead of from a saved value, so a
// slowdown that began or ended during the charge is counted. m_MoveDir supplies the sign.
float MonsterCharge::walkingSpeed() const
{
    return m_BaseSpeed * m_AcceleratedScale * m_BulletSlowSpdScale * m_FireAcceleratedScale *
        static_cast<float>(m_MoveDir);
}

void MonsterCharge::move(float dt, e2d::Node* scene)
{
    MonsterBase::move(dt, scene);
    // Checked after the base step: a stone monster keeps its stage and timers as they are and
    // picks up from there later.
    if (m_State == kStateStone)
        return;
    auto* battle = dynamic_cast<GameScene*>(scene);
    const int versus = battle ? battle->getGameVSState() : GameScene::kVsSinglePlayer;
    switch (m_Stage) {
    case 0:
        // The wait runs down only while the monster walks without fear left of the window's right
        // edge; otherwise the timer holds its value.
        if (m_ChargeTimer > 0.0f) {
            if (m_State == kStateWalking && !m_IsFearState &&
                getPositionX() < e2d::Director::getInstance()->getWinSize().width)
                m_ChargeTimer -= dt;
        } else if (!m_IsFearState && (versus == GameScene::kVsSinglePlayer || versus == GameScene::kVsLocalField)) {
            // Reached in single player and on the local field. In another mode stage 0 does not
            // advance by itself, and a charge needs stage 1 set from outside move.
            if (versus == GameScene::kVsLocalField)
                OnlineSenders::get()->monsterCharge(m_MonsterUDID);
            setStage(1);
        }
        break;
    case 1: startCharge(versus == GameScene::kVsMirroredField); break;
    case 2:
        if (m_ChargeTimer > 0.0f) {
            m_ChargeTimer -= dt;
            if (shadowTimer > 0.0f) {
                shadowTimer -= dt;
            } else {
                shadowTimer = kAfterimageInterval;
                addAfterimage();
            }
        } else {
            // If something else changed the state during the charge, that state and its animation
            // are left alone; stage 3 still resets the speed.
            if (m_State == kStateCharging) {
                if (m_MonsterSkeleton)
                    m_MonsterSkeleton->setAnimation(0, "move", true);
                m_State = kStateWalking;
                m_Speed = walkingSpeed();
            }
            setStage(3);
        }
        break;
    case 3:
        m_Speed = walkingSpeed();
        setChargeTimer(nextInterval());
        setStage(0);
        break;
    default: break;
    }
}

void MonsterCharge::startCharge(bool mirrored)
{
    m_State = kStateCharging;
    if (GameRandom::getInstance()->fraction() > kTalkChance)
        showSpeech("talk_mcharge.sbi", kReactionSpeechSeconds);
    m_Speed = kChargeSpeed;
    setStage(2);
    if (m_MonsterSkeleton)
        m_MonsterSkeleton->setAnimation(0, "charge", false);
    if (!mirrored)
        GameScene::playBattleEffect("zi_charge.mp3");
    // ChargeTimer serves twice: in stage 0 it is the wait before a charge, in stage 2 the time the
    // charge has left.
    setChargeTimer(kChargeSeconds);
    shadowTimer = kAfterimageInterval;
}

void MonsterCharge::addAfterimage()
{
    e2d::Node* parent = getParent();
    if (!parent || !m_MonsterSkeleton)
        return;
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    // As large as the window, so the skeleton is drawn at its place in it and the image needs no
    // offset of its own.
    e2d::RenderTexture* copy = e2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!copy)
        return;
    copy->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    m_MonsterSkeleton->visit();
    copy->end();

    const e2d::Rect rect = copy->getSprite()->getTextureRect();
    e2d::Sprite* image = e2d::Sprite::createWithTexture(copy->getSprite()->getTexture(), rect);
    if (!image)
        return;
    // The drawing commands run when the frame is rendered: the copy lives as long as its image.
    copy->setVisible(false);
    image->addChild(copy);
    // Additive blending: the image brightens what lies behind it instead of covering it.
    image->setBlendFunc(e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE});
    parent->addChild(image, getLocalZOrder() - 1);
    // A centre at half the size puts the lower left corner on the parent's origin.
    image->setPosition(e2d::Vec2(rect.size.width / 2.0f, rect.size.height / 2.0f));
    image->setScaleY(-image->getScaleY()); // the copy is upside down
    image->setOpacity(200);
    // Gone after 0.3 + 0.5 = 0.8 s, twice the length of a charge.
    image->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(0.3f), e2d::FadeTo::create(0.5f, 0), removeAfterimageCall(), nullptr));
}

e2d::CallFuncN* MonsterCharge::removeAfterimageCall()
{
    // Captures nothing: an afterimage may outlive the monster that made it.
    return e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); });
}

void MonsterCharge::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
