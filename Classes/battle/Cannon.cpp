/*
 * Runs the cannon's aim and its energy, which switches between charging (mode 0) and fury (mode
 * 1). cannonEnergyUpdate drives the cycle: a full charge calls startFury, which freezes the field
 * for an intro, and an empty one calls endFury. A timer on a holder node ends the intro through
 * furyIntroEnd, which aims again and resumes what was paused. Energy from kills is only added up
 * here and takes effect at the next update.
 */
#include "battle/Cannon.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/ScreenSupport.h"

#include "screens/HudLayer.h"

namespace {

constexpr float kFullEnergy = 100.0f;
// Energy a fury burns a second.
constexpr float kFuryDrain = 15.0f;
constexpr float kFuryIntroSeconds = 2.0f;
constexpr int kTaskFuryUDID = 10004;

// Returns the exact limits when the value overshoots, which is what lets cannonEnergyUpdate
// compare with == against full and 0.
float clampEnergy(float energy) { return energy > kFullEnergy ? kFullEnergy : (energy < 0.0f ? 0.0f : energy); }

// Pauses or resumes every node of the list up to its first empty entry.
void pauseAll(e2d::__Array* array, bool pause)
{
    if (!array)
        return;
    for (ssize_t i = 0; i < array->count(); ++i) {
        auto* node = dynamic_cast<e2d::Node*>(array->getObjectAtIndex(i));
        if (!node)
            break;
        if (pause)
            node->pause();
        else
            node->resume();
    }
}

} // namespace

Cannon* Cannon::create()
{
    auto* cannon = new Cannon();
    if (!cannon->init()) {
        delete cannon;
        return nullptr;
    }
    cannon->autorelease();
    return cannon;
}

bool Cannon::init()
{
    if (!e2d::Sprite::init())
        return false;
    m_CannonEnergy = 0.0f;
    m_CannonEnergyRecoveryTimer = 0.0f;
    m_CannonMode = 0;
    // The sprite itself is transparent; the skeleton child is what is seen.
    setOpacity(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    m_CannonSkeleton = skel::SkeletonAnimation::createWithFile("cannon.json", "cannon.atlas", 1.0f);
    if (!m_CannonSkeleton) {
        e2d::log("cannon: the skeleton \"cannon.json\" cannot be read; the cannon shows nothing and cannot aim");
        // Still a success, so the battle gets a cannon. The bones stay null, and the aiming
        // methods test for that.
        return true;
    }
    m_CannonSkeleton->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    addChild(m_CannonSkeleton);
    m_CannonSkeleton->setAnimation(0, "idle", false);
    m_GunBone = m_CannonSkeleton->findBone("moveBone");
    m_FireBone = m_CannonSkeleton->findBone("firePosition");
    return true;
}

void Cannon::setAngle(float rotation)
{
    if (m_GunBone)
        m_GunBone->rotation = rotation;
}

// The bone's angle counts from the horizontal, the aim from straight up: a world rotation of 30 is
// an aim of 60.
float Cannon::getAngle() { return m_GunBone ? 90.0f - m_GunBone->worldRotation : 0.0f; }

bool Cannon::muzzleWorldPoint(e2d::Vec2& point) const
{
    // On failure the caller's point is left unchanged.
    if (!m_CannonSkeleton || !m_FireBone || !m_CannonSkeleton->getParent())
        return false;
    point = m_CannonSkeleton->getParent()->convertToWorldSpace(e2d::Vec2(m_FireBone->worldX, m_FireBone->worldY));
    return true;
}

void Cannon::cannonBack(const e2d::Vec2& position) { (void)position; }

void Cannon::cannonEnergyUpdate(float dt, e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    // startFury and endFury use the HUD without testing it, so nothing may run past here without
    // one.
    if (!battle || !dynamic_cast<HudLayer*>(battle->getHud()))
        return;
    if (m_CannonMode == 0) {
        if (m_CannonEnergy < kFullEnergy) {
            // Energy rises by dt while the second warning line is passed and falls by dt
            // otherwise, never below 0.
            m_CannonEnergy += battle->getWarningLine2Passed() ? dt : -dt;
            m_CannonEnergy = clampEnergy(m_CannonEnergy);
            if (m_CannonEnergy == kFullEnergy)
                startFury(battle);
        } else {
            // Reached when killMonsterAddEnergy has filled the bar between two updates.
            startFury(battle);
        }
    } else if (m_CannonMode == 1) {
        if (m_CannonEnergy <= 0.0f) {
            endFury(battle);
        } else {
            m_CannonEnergyRecoveryTimer = 0.0f;
            // A full bar of 100 drains at 15 a second, so it lasts about 6.7 s of updates.
            m_CannonEnergy = clampEnergy(m_CannonEnergy - kFuryDrain * dt);
            if (m_CannonEnergy == 0.0f)
                endFury(battle);
        }
    }
    updateBar(battle);
}

void Cannon::updateBar(GameScene* scene)
{
    auto* hud = dynamic_cast<HudLayer*>(scene->getHud());
    if (hud && hud->cannonEnergyBar)
        hud->cannonEnergyBar->setPercentage(m_CannonEnergy);
}

void Cannon::startFury(GameScene* scene)
{
    auto* hud = dynamic_cast<HudLayer*>(scene->getHud());
    scene->reportTaskProgress(-1.0f, kTaskFuryUDID);
    GameScene::playBattleEffect("role_violent_sfx.mp3");
    if (hud->violentFire)
        hud->violentFire->setVisible(true);
    screens::showPicture(hud->cannonEnergyIcon, "violent_flame_3_2.png");
    // Stays in force until endFury sets it back to 1.
    scene->setBulletAttackScale(1.2f);
    m_CannonMode = 1;
    if (e2d::Sprite* dark = scene->getFieldDarkMask())
        dark->runAction(e2d::FadeTo::create(0.2f, 200));
    scene->setGameState(GameScene::kStateFuryIntro);
    // These three lists must match the ones furyIntroEnd resumes, or their nodes would stay
    // frozen.
    pauseAll(scene->getCannonBallArray(), true);
    pauseAll(scene->getMonsterArray(), true);
    pauseAll(scene->getDropMoneyArray(), true);

    // The holder times the intro. It names the battle layer in its callback rather than holding
    // it: the layer owns the field that owns this cannon, and its clean-up stops the holder.
    e2d::Sprite* holder = e2d::Sprite::create();
    addChild(holder, 0, kIntroHolderTag);
    // Without the screen file the intro shows nothing, but the timer below still ends it.
    if (e2d::Node* intro = screens::openScreenFile("violent_start.sbi"))
        scene->addChild(intro, 0, GameScene::kFuryIntroTag);
    // The holder is in none of the paused lists, so its two seconds run on while the field stands
    // still.
    holder->runAction(e2d::Sequence::create(e2d::DelayTime::create(kFuryIntroSeconds),
        e2d::CallFuncN::create([this, scene](e2d::Node* node) { furyIntroEnd(scene, node); }), nullptr));
}

void Cannon::endFury(GameScene* scene)
{
    auto* hud = dynamic_cast<HudLayer*>(scene->getHud());
    scene->setBulletAttackScale(1.0f);
    m_CannonMode = 0;
    if (hud->violentFire)
        hud->violentFire->setVisible(false);
    screens::showPicture(hud->cannonEnergyIcon, "violent_flame_3_1.png");
    if (e2d::Sprite* dark = scene->getFieldDarkMask())
        dark->runAction(e2d::FadeTo::create(0.2f, 0));
}

void Cannon::furyIntroEnd(GameScene* scene, e2d::Node* holder)
{
    scene->setGameState(GameScene::kStateRunning);
    e2d::Vec2 world;
    // Aims again before the monsters move. autoSetCannonAngle takes the muzzle in the field's own
    // space, and its result is turned back into a bone rotation: 60 becomes 30.
    if (muzzleWorldPoint(world) && scene->getGame()) {
        const float angle = scene->autoSetCannonAngle(scene->getGame()->convertToNodeSpace(world));
        setAngle(90.0f - angle);
    }
    pauseAll(scene->getCannonBallArray(), false);
    pauseAll(scene->getMonsterArray(), false);
    pauseAll(scene->getDropMoneyArray(), false);
    scene->removeChildByTag(GameScene::kFuryIntroTag, true);
    // Comes last because it also stops the action that is making this call; the holder must not be
    // used afterwards.
    holder->removeFromParentAndCleanup(true);
}

void Cannon::killMonsterAddEnergy(float energy)
{
    // Kills during a fury add nothing, so they cannot prolong it.
    if (m_CannonMode != 0)
        return;
    m_CannonEnergy = m_CannonEnergy + energy > kFullEnergy ? kFullEnergy : m_CannonEnergy + energy;
}
