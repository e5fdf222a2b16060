// The face-mask powers the running battle drives by itself: the passives of masks 4 and 12
// rolled on due shots, the god and ghost effects counted down with their smoke around the hero,
// the iron man's time (mask 20) and the robot of mask 21.
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "battle/GameScene.h"
#include "battle/GameSceneSkillSupport.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterRobot.h"
#include "screens/SkillBtn.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "versus/OnlineSenders.h"

namespace {

// Rolls, runs and ends the timed powers of the hero's face mask. A due shot may switch a power on,
// which sets its time, scales and marks; the frame step then counts the time down, puffs smoke
// around the hero and at the end puts the scales and skill buttons back. Both steps share
// MaskSkillActive: while it is set no new roll is made, and the cool-down does not run. The iron
// man's time and the robot run apart from that flag.
constexpr int kSmokeTag = 4;
constexpr int kHeroTalkTag = 98;
constexpr float kChargedShotCoolDown = 5.0f;
constexpr float kBlessingCoolDown = 30.0f;
constexpr float kBlessingChance = 0.2f;
constexpr float kGhostFrame = 0.05f;
constexpr float kGodFrame = 1.0f / 12.0f;
constexpr float kSmokeInterval = 0.04f;
constexpr float kRobotGoneX = -500.0f;

} // namespace

void GameScene::setRobotMonster(MonsterRobot* robot) { RobotMonster = robot; }

void GameScene::faceMaskPassiveStep()
{
    if (m_FaceMaskID != 4 && m_FaceMaskID != 12)
        return;
    // An active power returns before the cool-down is touched, so the wait starts counting after
    // the power has ended.
    if (MaskSkillActive)
        return;
    if (MaskSkillCoolDown > 0.0f) {
        // Counted in shots, not seconds.
        MaskSkillCoolDown -= m_AutoFireTime;
        return;
    }
    if (m_FaceMaskID == 4) {
        if (!faceMaskDataUsable("12", "the charged shot is never rolled"))
            return;
        // The property is a percentage: 15 means that a draw below 0.15 charges the shot.
        if (randomFraction() < faceMaskProperty(1) / 100.0f) {
            MaskSkillCoolDown = kChargedShotCoolDown;
            MaskSkillActive = true;
        }
        return;
    }
    // The data is tested first, so no random number is drawn when the mask's properties cannot be
    // used.
    if (!faceMaskDataUsable("123", "god and ghost are never rolled") || !(randomFraction() < kBlessingChance))
        return;
    const float p1 = faceMaskProperty(1);
    const float p2 = faceMaskProperty(2);
    MaskSkillCoolDown = kBlessingCoolDown;
    MaskSkillTimeLeft = faceMaskProperty(3);
    MaskSkillActive = true;
    // The mirrored field takes its choice from the network. The choice is sent in single
    // player too, where the session only logs its refusal.
    if (m_GameVSState == kVsSinglePlayer || m_GameVSState == kVsLocalField) {
        m_FaceGod_Ghost_State = randomFraction() <= 0.5f ? kMaskPowerGhost : kMaskPowerGod;
        OnlineSenders::get()->faceMask_God_Ghost_Skill(m_FaceGod_Ghost_State);
    }
    if (m_FaceGod_Ghost_State == kMaskPowerGod) {
        // The property is an added percentage: 50 makes the attack scale 1.5.
        GodAttackScale = p1 / 100.0f + 1.0f;
        addMaskEffectSprites(true, kGodFrame);
    } else if (m_FaceGod_Ghost_State == kMaskPowerGhost) {
        GhostCoolDownScale = 1.0f - p2 / 100.0f;
        eachSkillButton([this](SkillBtn* button) {
            button->setCoolDownTimer(0.1f);
            // Worked out from the button's base time, so repeated effects do not pile up: with a
            // property of 20, a base of 30 seconds becomes 24. Setting the timer to 0.1 also cuts
            // short a wait already under way.
            button->setCoolDownTime(button->getBaseCoolDownTime() * GhostCoolDownScale);
        });
        addMaskEffectSprites(false, kGhostFrame);
    }
}

void GameScene::faceMaskPowerStep(float dt)
{
    switch (m_FaceMaskID) {
    case 12:
    case 16:
    case 17:
        if (!MaskSkillActive)
            break;
        if (MaskSkillTimeLeft > 0.0f) {
            MaskSkillTimeLeft -= dt;
            // Mask 12 can hold either power, so the attack scale tells them apart: other than 1
            // means god. Mask 16 is always god, and mask 17 ghost.
            const bool god = m_FaceMaskID == 16 || (m_FaceMaskID == 12 && GodAttackScale != 1.0f);
            emitPowerSmoke(dt, god);
        } else {
            endFaceMaskEffect();
        }
        break;
    case 20:
        if (!m_IsIronMan)
            break;
        if (m_IronManTimer <= 0.0f)
            m_IsIronMan = false;
        else
            m_IronManTimer -= dt;
        break;
    case 21:
        // Nothing in the game makes the robot; the step runs whenever one is set.
        if (!RobotMonster)
            break;
        if (RobotMonster->getPositionX() >= kRobotGoneX) {
            RobotMonster->move(dt, this);
        } else {
            // The robot is detached first and the pointer cleared after it, so later steps find
            // none and stop at the test above.
            RobotMonster->removeFromParentAndCleanup(true);
            RobotMonster = nullptr;
        }
        break;
    default: break;
    }
}

void GameScene::endFaceMaskEffect()
{
    MaskSkillActive = false;
    const char* bubbleOwner = nullptr;
    if (m_FaceMaskID == 12) {
        GodAttackScale = 1.0f;
        GhostCoolDownScale = 1.0f;
        m_FaceGod_Ghost_State = kMaskPowerNone;
    } else if (m_FaceMaskID == 16) {
        GodAttackScale = 1.0f;
        bubbleOwner = "4";
    } else {
        GhostCoolDownScale = 1.0f;
        bubbleOwner = "5";
    }
    // The hero's own bubble of the effect, if it has one (talk bubbles are the battle layer's).
    if (e2d::Node* bubble = bubbleOwner ? m_Person->getChildByTag(kHeroTalkTag) : nullptr) {
        auto* owner = dynamic_cast<e2d::__String*>(bubble->getUserObject());
        // Other talk bubbles can carry the same tag, so the string kept on the bubble is compared,
        // and one belonging to something else stays.
        if (owner && owner->compare(bubbleOwner) == 0)
            bubble->removeFromParentAndCleanup(true);
    }
    eachSkillButton([this](SkillBtn* button) {
        // The ghost scale is already back at 1 for masks 12 and 17, so this restores the base
        // time.
        button->setCoolDownTime(button->getBaseCoolDownTime() * GhostCoolDownScale);
        button->removeChildByTag(kMaskEffectTag, true);
    });
}

void GameScene::emitPowerSmoke(float dt, bool god)
{
    if (!m_Game)
        return;
    e2d::SpriteBatchNode* back = god ? m_Game->smokeBackBatch1 : m_Game->smokeBackBatch4;
    e2d::SpriteBatchNode* front = god ? m_Game->smokeFrontBatch1 : m_Game->smokeFrontBatch4;
    const bool mask16 = m_FaceMaskID == 16;
    // The timer spaces out the smoke behind the hero, while the puff in front is made on every
    // call.
    if (SmokeTimer <= 0.0f) {
        SmokeTimer = kSmokeInterval;
        puffHeroSmoke(back,
            mask16 ? HeroPuff{200.0f, 0.25f, -1, 250, 1.5f, false, 1.5f, 1.2f}
                   : HeroPuff{200.0f, 0.25f, -1, 255, 1.0f, true, 1.2f, 0.8f});
    } else {
        SmokeTimer -= dt;
    }
    puffHeroSmoke(front, HeroPuff{300.0f, 0.35f, 1, 255, 1.0f, true, 1.5f, 0.8f});
}

void GameScene::puffHeroSmoke(e2d::SpriteBatchNode* batch, const HeroPuff& p)
{
    if (!batch || !m_Person)
        return;
    e2d::Sprite* puff = e2d::Sprite::createWithTexture(batch->getTexture());
    if (!puff)
        return;
    const e2d::Vec2 hero = m_Person->getPosition();
    const float heroHeight = m_Person->getContentSize().height;
    // The draw spreads puffs evenly to both sides: a spread of 200 gives offsets from -20 to 20
    // around the hero.
    puff->setPosition(e2d::Vec2(hero.x + (0.1f - randomFraction() * 0.2f) * p.spread, hero.y + heroHeight * p.height));
    batch->addChild(puff, m_Person->getLocalZOrder() + p.zStep, kSmokeTag);
    puff->setOpacity(static_cast<GLubyte>(p.opacity));
    puff->setScale(p.scale + randomFraction() * 0.2f);
    // The remainder runs from 0 to 59, so the tilt lies between -30 and 29 degrees.
    puff->setRotation(static_cast<float>(static_cast<int>(GameRandom::getInstance()->next() % 60) - 30));
    puff->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.5f, e2d::Vec2(0.0f, 120.0f))));
    const float fadeAfter = p.fadeLater ? 0.3f + randomFraction() * 0.5f : 0.0f;
    puff->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(fadeAfter), e2d::FadeTo::create(p.fadeSeconds, 0), nullptr));
    // The rise above repeats without end, so this removal is what stops it. The extra wait of up
    // to 0.3 seconds keeps puffs from vanishing together.
    puff->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(p.life + randomFraction() * 0.3f), e2d::CallFuncN::create(nodes::removeSelf), nullptr));
}
