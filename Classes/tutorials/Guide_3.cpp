/*
 * Shows how the hero falls into a fury while a monster stands beyond a line. In tick the script
 * runs first, then the battle, then smoke and firing. afterWalk notices a monster past the line,
 * sets m_BeyondLine and calls startFury; battlePass clears that flag before every monster pass and
 * ends the fury when it stays clear. isFury in turn selects the shot's animation, its strength and
 * the smoke.
 */
#include "tutorials/Guide_3.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "battle/CannonBall.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBase.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kFuryInterval = 0.4f;
constexpr float kBackPuffGap = 0.04f;
constexpr int kGuideSmokeCapacity = 29;

} // namespace

Guide_3::Guide_3()
{
    m_StartElevation = 48.6f;
    m_PersonRise = 19.0f;
    m_FirstWait = 2.0f;
}

bool Guide_3::init()
{
    if (!Guide_Base::init())
        return false;
    isFury = false;
    tipChanged = false;
    smokeTimer = 0.04f;
    autoFireTimer = 0.8f;
    autoFireTime = 0.8f;
    return true;
}

std::vector<scenemembers::Slot> Guide_3::memberSlots()
{
    std::vector<scenemembers::Slot> slots = Guide_Base::memberSlots();
    slots.push_back(scenemembers::slot("furyLine", furyLine));
    slots.push_back(scenemembers::slot("tipSpr", tipSpr));
    return slots;
}

void Guide_3::afterHero()
{
    // The hero must exist by now: the batches go one level behind and one in front of it, so the
    // smoke surrounds the figure.
    const int heroZ = person->getLocalZOrder();
    backSmokeBatch = e2d::SpriteBatchNode::create("back_Smoke3.png", kGuideSmokeCapacity);
    frontSmokeBatch = e2d::SpriteBatchNode::create("back_Smoke3.png", kGuideSmokeCapacity);
    if (backSmokeBatch) {
        // Both blends add to what is already drawn, so overlapping puffs grow brighter; the front
        // one weighs its colour by alpha first.
        backSmokeBatch->setBlendFunc(e2d::BlendFunc{GL_ONE, GL_ONE});
        addChild(backSmokeBatch, heroZ - 1);
    }
    if (frontSmokeBatch) {
        frontSmokeBatch->setBlendFunc(e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE});
        addChild(frontSmokeBatch, heroZ + 1);
    }
}

void Guide_3::afterShotConstants()
{
    // One round from white to red and back takes 1.2 seconds and repeats for as long as the line
    // exists.
    furyLine->runAction(e2d::RepeatForever::create(e2d::Sequence::create(
        e2d::TintTo::create(0.6f, 255, 0, 0), e2d::TintTo::create(0.6f, 255, 255, 255), nullptr)));
}

void Guide_3::addMonsters()
{
    static constexpr LineUpEntry kLineUp[] = {{1102, 1102, 45.0f, 450.0f, 810.0f}, {1103, 1103, 40.0f, 550.0f, 840.0f},
        {1101, 1101, 55.0f, 400.0f, 910.0f}, {1102, 1102, 50.0f, 250.0f, 970.0f}, {1101, 1101, 60.0f, 200.0f, 1020.0f}};
    lineUpBanded(kLineUp);
}

void Guide_3::afterLandingMark()
{
    furyLinePos = layerPoint(furyLine);
    // Only the height comes from the sprite. The x is fixed at 420 divided by the content scale
    // factor, so 210 at a factor of 2.
    furyLinePos.x = 420.0f / e2d::Director::getInstance()->getContentScaleFactor();
}

void Guide_3::tick(float dt)
{
    runStep(dt);
    // Comes before smoke and firing, so both follow the fury state of this same frame.
    battlePass(dt);
    if (isFury)
        addSmoke(dt);
    // The time past zero is dropped, and the firing frame does not count down. At 0.25 s a frame,
    // 0.4 goes to 0.15, then to -0.1, and the next frame fires.
    if (autoFireTimer <= 0.0f) {
        autoFireTimer = autoFireTime;
        autoFire(dt);
    } else {
        autoFireTimer -= dt;
    }
}

void Guide_3::runStep(float dt)
{
    static constexpr ScriptStep kScript[] = {wait(1), drag(true, 200.0f, 2, 12.0f), wait(3, 0.7f), wait(kEndStep)};
    runScript(kScript, dt);
}

void Guide_3::autoFire(float)
{
    // The timer in tick runs in every step; outside steps 2 and 3 its calls end here without a
    // shot.
    if (guideStep != 2 && guideStep != 3)
        return;
    playShotAnimations(isFury ? "violent" : "attack", false);
    cannonFire();
}

void Guide_3::cannonFire() { fireBall(isFury ? 33.0f : 30.0f, 0.6f, 100, true); }

void Guide_3::battlePass(float dt)
{
    setRemoveBulletArray(e2d::__Array::create());
    for (CannonBall* ball : projectiles())
        splashingShot(ball, dt, true);
    removeListedProjectiles();
    // Has to be cleared before monsterPass, as afterWalk only ever sets it; otherwise a fury could
    // end only with the last monster gone.
    m_BeyondLine = false;
    monsterPass(dt);
    // The count covers a monster that set the flag and was then removed in the same pass.
    if ((!m_BeyondLine || getMonsterArray()->count() == 0) && isFury) {
        isFury = false;
        if (skel::SkeletonAnimation* hero = heroSkeleton())
            hero->setAnimation(0, "idle", true);
        // The interval stays at the fury's: the normal one does not come back.
        autoFireTime = kFuryInterval;
    }
}

void Guide_3::afterWalk(MonsterBase* monster, float)
{
    // Monsters walk towards smaller x, and one standing exactly on the line does not count as past
    // it.
    if (!(monster->getPositionX() < furyLinePos.x))
        return;
    m_BeyondLine = true;
    if (!isFury)
        startFury();
}

void Guide_3::startFury()
{
    isFury = true;
    // Only init resets tipChanged, so a second fury leaves the tip as it is.
    if (!tipChanged) {
        tipChanged = true;
        tipSpr->runAction(e2d::Sequence::create(e2d::FadeTo::create(1.0f, 0),
            e2d::CallFunc::create(this, E2D_CALLFUNC_SELECTOR(Guide_3::changeTipSpr)), nullptr));
    }
    // Shortens a wait already running: 0.7 s left becomes 0.4, while 0.2 s left stays.
    if (autoFireTimer > kFuryInterval)
        autoFireTimer = kFuryInterval;
    autoFireTime = kFuryInterval;
}

void Guide_3::changeTipSpr()
{
    // Called when the old tip has faded to 0, so the change of picture is not seen.
    screens::showPicture(tipSpr, "guide_word_3.png");
    tipSpr->runAction(e2d::FadeTo::create(1.0f, 255));
}

void Guide_3::addSmoke(float dt)
{
    // Puffs behind the hero are spaced by the timer, while the front gets one on every frame, so
    // its density follows the frame rate.
    if (smokeTimer <= 0.0f) {
        smokeTimer = kBackPuffGap;
        addPuff(backSmokeBatch, 200.0f, 0.25f, 1.2f);
    } else {
        smokeTimer -= dt;
    }
    addPuff(frontSmokeBatch, 300.0f, 0.35f, 1.5f);
}

void Guide_3::addPuff(e2d::SpriteBatchNode* batch, float spread, float rise, float fade)
{
    if (!batch)
        return;
    // A batch node draws all its children from one texture, so the puff is made from the batch's
    // own.
    e2d::Sprite* puff = e2d::Sprite::createWithTexture(batch->getTexture());
    if (!puff)
        return;
    const e2d::Vec2 at = person->getPosition();
    puff->setPosition(
        e2d::Vec2(at.x + spread * (0.1f - 0.2f * rand01()), at.y + rise * person->getContentSize().height));
    puff->setOpacity(255);
    puff->setScale(1.0f + 0.2f * rand01());
    // For a non-negative random number the remainder 0 to 59 turns into -30 to 29 degrees.
    puff->setRotation(static_cast<float>(static_cast<int>(GameRandom::getInstance()->next() % 60) - 30));
    batch->addChild(puff, batch->getLocalZOrder(), kPuffTag);
    // This rise of 80 points a second has no end of its own; the removal below stops it after
    // roughly a second.
    puff->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.5f, e2d::Vec2(0.0f, 120.0f))));
    puff->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(0.3f + 0.5f * rand01()), e2d::FadeTo::create(fade, 0), nullptr));
    puff->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.8f + 0.3f * rand01()),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Guide_3::removeFromParent)), nullptr));
}
