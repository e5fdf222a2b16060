// MonsterBase: construction, set-up from a table row, the skeleton and its listeners.
#include "monsters/MonsterBase.h"

#include <cstring>

#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "base/Log.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"

namespace {

// A null name matches nothing, so handlers may pass on the name of an empty track. The comparison
// is case-sensitive: "Dead" and "dead" are different animations.
bool same(const char* name, const char* text) { return name && std::strcmp(name, text) == 0; }

} // namespace

MonsterBase* MonsterBase::create() { return finishCreate(new MonsterBase()); }

MonsterBase::MonsterBase()
{
    // init() does not touch MoveDir or the three speed factors, so until setMonsterProperty() runs
    // these values are what keeps speedProduct() from multiplying by an unset number.
    m_MoveDir = 1;
    m_IsAddCannonEnergy = true;
    m_MonsterBaseTimeScale = 1.0f;
    // The effect factors multiply into Speed and the animation speed: 1 is "no effect".
    m_FireAcceleratedScale = 1.0f;
    m_AcceleratedScale = 1.0f;
    m_BulletSlowSpdScale = 1.0f;
    m_FireAcceleratedAniScale = 1.0f;
    m_AcceleratedAniScale = 1.0f;
    m_BulletSlowAniScale = 1.0f;
    m_AddBloodAniScale = 1.0f;
}

MonsterBase::~MonsterBase()
{
    // The director's scheduler must not tick a freed scheduler. Both clocks may be in the
    // middle of their own tick (an action callback can drop the last reference to the
    // monster), so they live on until the frame's pool is drained.
    if (monsterScheduler) {
        // Unregistered from the scheduler that was stored at registration, the one that holds the
        // pointer.
        if (m_tickingScheduler)
            m_tickingScheduler->unscheduleUpdate(monsterScheduler.get());
        if (monsterActionManager)
            monsterScheduler->unscheduleUpdate(monsterActionManager.get());
        // The extra reference goes to the autorelease pool, so the object outlasts the member's
        // own release.
        monsterScheduler->retain();
        monsterScheduler->autorelease();
    }
    if (monsterActionManager) {
        monsterActionManager->retain();
        monsterActionManager->autorelease();
    }
    // Someone else may still hold the skeleton: it must not call back into a freed monster.
    if (m_MonsterSkeleton && getChildren().contains(static_cast<e2d::Node*>(m_MonsterSkeleton))) {
        m_MonsterSkeleton->setStartListener(nullptr);
        m_MonsterSkeleton->setEndListener(nullptr);
        m_MonsterSkeleton->setCompleteListener(nullptr);
        m_MonsterSkeleton->setEventListener(nullptr);
    }
    m_Father = nullptr;
    setFireBullet(nullptr);
    setMonsterSkeleton(nullptr);
}

bool MonsterBase::init()
{
    if (!e2d::Sprite::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    // With a zero size, the half-width offsets used later for skeleton and shadow come to 0, the
    // monster's own origin.
    setContentSize(e2d::Size(0.0f, 0.0f));
    setMonsterUDID(0);
    setAirforceFloatAmplitude(0.0f);
    setAirforceFloatSpeed(0.0f);
    isMoveStopped = false;
    isPastWarningPoint = false;
    setIsRunHitBackAction(false);
    setIsAccelerated(false);
    setIsAddBlood(false);
    setIsbulletSlowed(false);
    setIsCanFallDown(false);
    setIsFallDownLand(false);
    setIsFireBurning(false);
    setIsFearState(false);
    setIsInvincible(false);
    setIsInGrass(false);
    setIsDrowned(false);
    setIsCanFrozenBySnow(false);
    setIsSlimeDot(false);
    isTalkPending = false;
    setFather(nullptr);
    setFireBullet(nullptr);
    setMonsterSkeleton(nullptr);
    setState(kStateWalking);
    setStiffTimer(0.1f);
    setIsAddCannonEnergy(true);
    setHotBlood(0.0f);
    setHotTime(0.0f);
    setHotTimer(0.0f);
    setSlimeDotBlood(0.0f);
    setSlimeDotTime(0.0f);
    setSlimeDotTimer(0.0f);
    setAcceleratedAniScale(1.0f);
    setAddBloodAniScale(1.0f);
    setBulletSlowAniScale(1.0f);
    setFireAcceleratedAniScale(1.0f);
    setMonsterBaseTimeScale(1.0f);
    setVsState(MonsterBase::kVsOwnPlan);
    setSnowTimer(0.0f);
    setSnowLevel(0);
    setAirforceSpeedY(GameRandom::getInstance()->fraction());
    return true;
}

// Signed speed: base 40 with an acceleration of 1.5 and a slow of 0.5 gives 30, or -30 when
// MoveDir is -1. Each effect owns one factor, so effects can overlap and end in any order. The
// result is only returned; the caller has to store it in Speed.
float MonsterBase::speedProduct() const
{
    return static_cast<float>(getMoveDir()) * getBaseSpeed() * getAcceleratedScale() * getBulletSlowSpdScale() *
        getFireAcceleratedScale();
}

// The playback counterpart of speedProduct(), with the row's time scale as its base: 0.8 slowed by
// 0.5 plays at 0.4. The AddBlood factor exists only here, so it changes the animation and not the
// walking speed. The skeleton follows a changed factor only once the product is handed to it
// again.
float MonsterBase::animationScaleProduct() const
{
    return getMonsterBaseTimeScale() * getAcceleratedAniScale() * getAddBloodAniScale() * getBulletSlowAniScale() *
        getFireAcceleratedAniScale();
}

// Call it once per monster, after init(): every call adds another blood bar, hit zone and shadow
// as children. The body scale argument is ignored; sizes come from the body proportion.
void MonsterBase::setMonsterProperty(float speed, float blood, int monsterID, int monsterType, bool isAirForce,
    float /*bodyScale*/, e2d::Size hitSize, float stiffTime, float bodyWidth, float bodyHeight, float bodyProportion,
    bool isCanOvergo, e2d::Vec2 hitZonePos, bool isCanHitFly, bool isCanFear, float addCannonEnergy, float floatSpeed,
    float floatAmplitude)
{
    setMonsterType(monsterType);
    setAcceleratedScale(1.0f);
    setFireAcceleratedScale(1.0f);
    setBulletSlowSpdScale(1.0f);
    setStiffTimer(stiffTime);
    setStiffTime(stiffTime);
    setMoveDir(1);
    setBaseSpeed(speed);
    // The factors and the direction were reset just above, so this equals the plain row speed, and
    // effects from before the call are gone.
    setSpeed(getAcceleratedScale() * getBaseSpeed() * getBulletSlowSpdScale() * getFireAcceleratedScale() *
        static_cast<float>(getMoveDir()));
    setBlood(blood);
    // Maxblood keeps the starting value as the divisor for the bar while Blood falls.
    setMaxblood(blood);
    setMonsterID(monsterID);
    setMonsterHitZonePos(hitZonePos);
    setIsCanOvergo(isCanOvergo);
    setMonsterBodyHeight(bodyHeight);
    setMonsterBodyWidth(bodyWidth);
    setMonsterBodyProportion(bodyProportion);
    setFireAcceleratedAniScale(1.0f);
    setAcceleratedAniScale(1.0f);
    setAddBloodAniScale(1.0f);
    setBulletSlowAniScale(1.0f);
    setIsAirForce(isAirForce);
    setMonsterAddCannonEnergy(addCannonEnergy);
    setIsCanHitFly(isCanHitFly);
    setIsCanFear(isCanFear);
    setAirforceFloatSpeed(floatSpeed);
    setAirforceFloatAmplitude(floatAmplitude);

    const float contentScale = e2d::Director::getInstance()->getContentScaleFactor();
    if (e2d::Sprite* background = e2d::Sprite::create("enemyLife_bg.png")) {
        // The height is divided by the content scale factor: 120 at a factor of 2 puts the bar at
        // y 60.
        background->setPosition(e2d::Vec2(0.0f, getMonsterBodyHeight() / contentScale));
        // Order 10 keeps the bar in front of the skeleton, which is added at 0.
        addChild(background, 10);
        background->setScale(getMonsterBodyProportion() * 0.4f);
        background->setVisible(false);
        if (e2d::Sprite* barImage = e2d::Sprite::create("enemyLife.png")) {
            bloodBar = e2d::ProgressTimer::create(barImage);
        }
        if (bloodBar) {
            bloodBar->setType(e2d::ProgressTimer::Type::BAR);
            // The midpoint at x 0 pins the left edge and the change rate lets only the width vary,
            // so 25 percent shows the left quarter.
            bloodBar->setMidpoint(e2d::Vec2(0.0f, 0.5f));
            bloodBar->setBarChangeRate(e2d::Vec2(1.0f, 0.0f));
            // The bar starts empty behind a hidden background, so a percentage has to be set
            // before it is shown.
            bloodBar->setPercentage(0.0f);
            const e2d::Size& size = background->getContentSize();
            bloodBar->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
            // As a child of the background, the bar takes over its position, scale and visibility.
            background->addChild(bloodBar);
        }
    }

    // An undrawn rectangle that moves with the monster. Its position is the middle of its bottom
    // edge: a 60 x 100 zone at (0, 10) spans x -30 to 30 and y 10 to 110.
    hitZone = e2d::Node::create();
    hitZone->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    hitZone->setContentSize(hitSize);
    hitZone->setPosition(getMonsterHitZonePos());
    addChild(hitZone);

    shadowSpr = e2d::Sprite::create("monstershadow.png");
    if (shadowSpr) {
        shadowSpr->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
        shadowSpr->setScale(getMonsterBodyProportion() * 0.7f);
        // Shadow and skeleton share z-order 0, where the earlier child is drawn first. Stats
        // therefore have to be set before the skeleton is loaded, or the shadow would cover it.
        addChild(shadowSpr);
    }
}

// Loads the skeleton and gives the monster a clock of its own. When loading fails the clock is
// still built, and playAnimation() stands in for the missing reports. Run setMonsterProperty()
// first: the log line uses its id, and it resets the factors that go into the time scale.
void MonsterBase::setSpriterAnimate(const char* skeletonFile, const char* atlasFile, float timeScale)
{
    skel::SkeletonAnimation* skeleton = nullptr;
    if (skeletonFile && atlasFile)
        skeleton = skel::SkeletonAnimation::createWithFile(skeletonFile, atlasFile, 1.0f);
    if (!skeleton) {
        e2d::log("monster %d: no skeleton from \"%s\" and \"%s\"; it plays without one", getMonsterID(),
            skeletonFile ? skeletonFile : "", atlasFile ? atlasFile : "");
    }
    setMonsterSkeleton(skeleton);
    setMonsterBaseTimeScale(timeScale);
    if (skeleton) {
        // Listeners go in before "move" is started, so that none of its reports is missed.
        installListeners();
        skeleton->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
        addChild(skeleton, 0);
        skeleton->setAnimation(0, "move", true);
    }

    // On a repeated call the old clock must leave the director's scheduler before the member lets
    // go of it, or a freed object would be ticked.
    if (monsterScheduler && m_tickingScheduler)
        m_tickingScheduler->unscheduleUpdate(monsterScheduler.get());
    auto* scheduler = new e2d::Scheduler();
    monsterScheduler = scheduler;
    // The member holds its own reference by now; this drops the one from new and leaves the member
    // as owner.
    scheduler->release();
    m_tickingScheduler = e2d::Director::getInstance()->getScheduler();
    m_tickingScheduler->scheduleUpdate(monsterScheduler.get(), 0, false);
    auto* actions = new e2d::ActionManager();
    monsterActionManager = actions;
    actions->release();
    // Ticks run from the director's scheduler to the monster's scheduler to its action manager.
    // Slowing or pausing the middle one therefore affects this monster's actions alone.
    monsterScheduler->scheduleUpdate(monsterActionManager.get(), 0, false);
    if (skeleton) {
        skeleton->setActionManager(monsterActionManager.get());
        skeleton->setTimeScale(animationScaleProduct());
    }
}

void MonsterBase::setSpriterAnimate(
    const char* skeletonFile, const char* atlasFile, float timeScale, e2d::__String* skin)
{
    setSpriterAnimate(skeletonFile, atlasFile, timeScale);
    // The skin can only be chosen on a loaded skeleton; without a skin name the skeleton keeps its
    // default look.
    if (skin && getMonsterSkeleton())
        getMonsterSkeleton()->setSkin(skin->getCString());
}

void MonsterBase::installListeners()
{
    // The skeleton must already be stored, since it is used below without a null check.
    skel::SkeletonAnimation* skeleton = getMonsterSkeleton();
    // The name reported is that of the entry current on the track when the report arrives.
    auto currentName = [this](int track) -> const char* {
        // Looked up at report time, not captured, so a replaced or cleared skeleton gives a null
        // name instead of a stale pointer.
        skel::SkeletonAnimation* s = getMonsterSkeleton();
        const skel::TrackEntry* entry = s ? skel::getCurrent(s->getState(), track) : nullptr;
        return entry && entry->animation ? entry->animation->name.c_str() : nullptr;
    };
    skeleton->setStartListener([this, currentName](int track) { animationStart(track, currentName(track)); });
    skeleton->setEndListener([this, currentName](int track) { animationEnd(track, currentName(track)); });
    skeleton->setCompleteListener(
        [this, currentName](int track, int /*loopCount*/) { animationComplete(track, currentName(track)); });
    skeleton->setEventListener([this](int track, skel::Event* event) {
        animationEvent(track, event && event->data ? event->data->name.c_str() : nullptr);
    });
}

void MonsterBase::animationStart(int /*track*/, const char* /*name*/) { }

// Turns the end of an animation into a state or stage change. The first class that matches decides
// and returns, so the general rules at the bottom apply only to monsters that are none of these
// classes. A new special class needs its own branch above them.
void MonsterBase::animationEnd(int /*track*/, const char* name)
{
    if (!name)
        return;
    if (dynamic_cast<MonsterBarrier*>(this)) {
        if (same(name, "dead-gai") || same(name, "Dead") || same(name, "Dead2"))
            setState(kStateFinished);
        return;
    }
    if (auto* boss = dynamic_cast<MonsterBoss*>(this)) {
        if (same(name, "01_push_02")) {
            // The push is over: back to stage 1, where the boss walks and counts down to its next
            // throw.
            boss->setStage(1);
        } else if (same(name, "dead")) {
            setState(kStateFinished);
        }
        return;
    }
    if (auto* boss = dynamic_cast<MonsterBoss_SnowBall*>(this)) {
        // No death animation is handled for this boss, so its finished state is not set here.
        if (same(name, "01_push_02"))
            boss->setStage(1);
        return;
    }
    if (auto* boss = dynamic_cast<MonsterBoss_3*>(this)) {
        if (same(name, "skill")) {
            boss->setStage(1);
        } else if (same(name, "die")) {
            setState(kStateFinished);
        }
        return;
    }
    if (auto* boss = dynamic_cast<MonsterBoss_FireMan*>(this)) {
        if (same(name, "skill")) {
            boss->setStage(1);
        } else if (same(name, "Dead")) {
            setState(kStateFinished);
        }
        return;
    }
    if (getIsAirForce()) {
        if (same(name, "dead")) {
            // A flyer dies in two steps: "dead" only permits the fall, and the end of "dead_end"
            // finishes it. Ground monsters finish straight after "dead".
            setIsCanFallDown(true);
        } else if (same(name, "dead_end")) {
            setState(kStateFinished);
        }
    } else if (same(name, "dead")) {
        setState(kStateFinished);
    }
}

void MonsterBase::animationComplete(int /*track*/, const char* name)
{
    if (auto* boss = dynamic_cast<MonsterBoss*>(this)) {
        // A looped animation reports completion each round, so the boss leaves stage 5 at the end
        // of a full walk cycle and not in mid-step.
        if (boss->getStage() == 5 && same(name, "run_normal"))
            boss->setStage(6);
    }
}

void MonsterBase::animationEvent(int /*track*/, const char* name)
{
    if (!name)
        return;
    if (same(name, "stop")) {
        // These two events apply to every monster, bosses included, and let the animation hold and
        // resume the walk.
        isMoveStopped = true;
    } else if (same(name, "run")) {
        isMoveStopped = false;
    }
    if (auto* boss = dynamic_cast<MonsterBoss*>(this)) {
        // Stage 3 is the throw stage, so the monster leaves on the animation frame that carries
        // the event.
        if (same(name, "fireMonster"))
            boss->setStage(3);
    } else if (auto* boss3 = dynamic_cast<MonsterBoss_3*>(this)) {
        if (same(name, "fireMonster"))
            boss3->setStage(3);
    } else if (auto* snowBoss = dynamic_cast<MonsterBoss_SnowBall*>(this)) {
        if (same(name, "fireMonster"))
            snowBoss->setStage(3);
    } else if (auto* fireBoss = dynamic_cast<MonsterBoss_FireMan*>(this)) {
        if (same(name, "castFire"))
            fireBoss->setStage(3);
    }
}

// Without a skeleton the reports are made here, before the call returns. A ground monster told to
// play "dead" once is thus already finished afterwards, instead of waiting for an end that cannot
// come. A looped animation reports only its start.
void MonsterBase::playAnimation(int track, const char* name, bool loop)
{
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        skeleton->setAnimation(track, name ? name : "", loop);
        return;
    }
    animationStart(track, name);
    if (!loop) {
        animationComplete(track, name);
        animationEnd(track, name);
    }
}

void MonsterBase::queueAnimation(int track, const char* name, bool loop, float delay)
{
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        skeleton->addAnimation(track, name ? name : "", loop, delay);
        return;
    }
    // There is no track to queue on, so the delay is dropped and the reports follow at once, in
    // the order of the calls.
    playAnimation(track, name, loop);
}

// Finishes the monster directly, hidden and with no death animation; the node argument is not
// used.
void MonsterBase::snowBallEnd(e2d::Node* /*node*/)
{
    setVisible(false);
    setState(kStateFinished);
}
