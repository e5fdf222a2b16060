// The projectile kinds' rules on the monsters they strike and on those their splash reaches.
// Each rule leaves the stun flag for the monster, a strike also the splash flag for the walk
// that follows; the memory of a rule lives in the projectile (IsBoom, HitArray, LiveTime).
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ProgressTimer.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/HitPass.h"
#include "battle/PiercingBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterCharge.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "versus/OnlineSenders.h"

namespace {

// True in the two modes where the rules below apply a hit's outcome themselves. In the other modes
// freeze and slow leave ordinary monsters untouched, the arrow skips its damage and the thrown
// strike skips its throw.
bool keepsBlood(const GameScene* battle)
{
    return battle->getGameVSState() == GameScene::kVsSinglePlayer ||
        battle->getGameVSState() == GameScene::kVsLocalField;
}
// Decides whether an outcome is also sent to the opponent. This mode passes keepsBlood too, so
// whatever is sent has been applied here as well.
bool isLocalField(const GameScene* battle) { return battle->getGameVSState() == GameScene::kVsLocalField; }

// A charging monster that is struck out of its charge starts the next one from nothing.
void stopCharge(MonsterBase* monster)
{
    // The kind is tested before the cast because static_cast checks nothing at run time. The state
    // is tested as it is now, so callers must run this before they move the monster to another
    // state.
    if (monsterKindOf(monster) == MonsterKind::Charge && monster->getState() == MonsterBase::kStateCharging)
        static_cast<MonsterCharge*>(monster)->setChargeTimer(0.0f);
}

// The rules ask this after the damage call, so a monster that the hit has taken out of walking, or
// one in fear, gets no stun.
bool stunsWhenWalking(const MonsterBase* monster)
{
    return !monster->getIsFearState() && monster->getState() == MonsterBase::kStateWalking;
}

// The monsters the frozen shell hurts without freezing: the three heavy bosses and the ice-slow
// bomb carrier.
bool hurtOnlyByFrozen(MonsterBase* monster)
{
    // MonsterKind::Boss is left out because freeze handles that kind in a branch of its own before
    // it asks here.
    const MonsterKind kind = monsterKindOf(monster);
    return (isHitRuleBossKind(kind) && kind != MonsterKind::Boss) ||
        (kind == MonsterKind::Bomb1 && static_cast<MonsterBomb1*>(monster)->getBombType() == 3);
}

// Returns null for a monster without a blood bar, so callers need a fallback position and must
// test before scaling.
e2d::Node* strikeBarBackground(MonsterBase* monster)
{
    return monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
}

} // namespace

// ---- strike rules ----

void HitPass::strike(MonsterBase* monster)
{
    CannonBall* ball = m_ball;
    // Both answers are reset for each monster, so nothing carries over from the one before. Splash
    // is on by default, and a rule that wants none has to clear it.
    m_stun = false;
    m_splash = true;
    // The kind picks the class the ball is cast to, so m_kind must match the real object. The
    // empty branches matter too: they keep their kinds out of the final else, which would burst
    // them and mark them spent.
    if (m_kind == ShotKind::Stone) {
        auto* stone = static_cast<BulletStone*>(ball);
        stone->hitOnMonster(monster, m_battle);
        m_splash = false;
    } else if (m_kind == ShotKind::Tree) {
    } else if (m_kind == ShotKind::TreeForm) {
        auto* form = static_cast<BulletTreeForm*>(ball);
        // Only a ground monster walking in direction 1 and more than 10 units beyond the form is
        // caught. With the form at x 300, a monster at 310 is passed over and one at 311 is held.
        if (monster->getPositionX() > form->getPositionX() + 10.0f && monster->getMoveDir() == 1 &&
            !monster->getIsAirForce() && monster->getState() == MonsterBase::kStateWalking &&
            !GameScene::isHitRuleBoss(monster)) {
            if (e2d::__Array* held = form->getHitArray())
                held->addObject(monster);
            monster->setState(MonsterBase::kStateHeld);
        }
        m_splash = false;
    } else if (m_kind == ShotKind::Frozen) {
        freeze(monster, true);
        iceBurst();
        markSpent();
    } else if (m_kind == ShotKind::IceSlow) {
        slow(monster);
        // The flag is read before slowBurst sets it, so the extra ice effect appears once per
        // shell however many monsters it strikes. The splash rule plays slowBurst alone.
        if (!ball->getIsBoom()) {
            m_battle->addIceBombEffect(ball);
            slowBurst();
        }
        markSpent();
    } else if (m_kind == ShotKind::MCatapult) {
        poison(monster, true);
    } else if (m_kind == ShotKind::Missiles || m_kind == ShotKind::Catapult || m_kind == ShotKind::MonsterBomb) {
    } else if (m_kind == ShotKind::HitFly) {
        auto* hitFly = static_cast<BulletHitFly*>(ball);
        if (!monster->getIsAirForce()) {
            stopCharge(monster);
            m_battle->hurtMonster(monster, ball);
            monster->showHurtAni(ball->getPosition());
            // Without a range box the width is 0, and only monsters beyond the ball's own x can be
            // thrown. With a width of 200, those up to 100 units behind it are thrown too.
            const float rangeWidth = ball->rangeBox() ? ball->rangeBox()->getContentSize().width : 0.0f;
            // The state is read after the damage, so a monster that the hit took out of walking is
            // not thrown.
            if (monster->getIsCanHitFly() && monster->getState() == MonsterBase::kStateWalking &&
                ball->getPositionX() - rangeWidth * 0.5f < monster->getPositionX()) {
                // The landing point is rolled once and used both here and in the message, so both
                // sides land the monster at the same x. A fraction of 0.5 with a content scale of
                // 2 gives (25 + 150) / 2 = 87.5 units past the monster.
                const float landingX =
                    monster->getPositionX() + (GameScene::randomFraction() * 50.0f + 150.0f) / nodes::contentScale();
                if (keepsBlood(m_battle))
                    monster->faceMaskHitFlySelector(landingX, m_battle);
                if (isLocalField(m_battle))
                    OnlineSenders::get()->faceMask_HitFly_Skill(monster->getMonsterUDID(), landingX);
            }
        } else if (!monster->getIsInvincible()) {
            m_battle->hurtMonster(monster, ball);
        }
        // Several monsters can be struck by one shell, so the boom flag limits the field effect to
        // the first of them.
        if (!hitFly->getIsBoom()) {
            hitFly->setIsBoom(true);
            m_battle->showFieldEffect(
                28, hitFly->getPosition() + e2d::Vec2(0.0f, 130.0f / nodes::contentScale()), 600, 1.5f);
        }
        markSpent();
    } else if (m_kind == ShotKind::Arrow) {
        arrowPass(monster);
    } else if (m_kind == ShotKind::Sting || m_kind == ShotKind::Lurker || m_kind == ShotKind::Laser ||
        m_kind == ShotKind::Chick) {
    } else if (m_kind == ShotKind::Magma) {
        auto* magma = static_cast<BulletMagma*>(ball);
        const int state = monster->getState();
        // Lava throws nothing during its first half second. A thrown monster goes into the hit
        // array, which is this projectile's memory of whom it has already dealt with. The ball is
        // not marked spent here, so it can go on to throw others.
        if (magma->LiveTime > 0.5f && !magma->isHurted(monster) &&
            (state == MonsterBase::kStateWalking || state == MonsterBase::kStateCharging)) {
            // Must come before setState: once the monster is in the air, stopCharge no longer sees
            // the charging state and would leave the timer running on.
            stopCharge(monster);
            monster->setState(MonsterBase::kStateInAir);
            if (e2d::__Array* thrown = magma->getHitArray())
                thrown->addObject(monster);
            monster->showFlyAction();
        }
    } else if (m_kind == ShotKind::VolcannoFire) {
        setOnFire(monster);
        markSpent();
    } else if (m_kind == ShotKind::Fire || m_kind == ShotKind::Mine) {
    } else if (m_kind == ShotKind::MineBall) {
        m_battle->hurtMonster(monster, ball);
        if (!ball->getIsBoom()) {
            ball->setIsBoom(true);
            GameScene::FrameEffect blast{"mine_bomb_Eft_%d.png", 1, 20, 0.05f, true};
            blast.scale = 1.4f;
            if (e2d::Sprite* sprite =
                    m_battle->showFrameEffect(blast, m_battle, ball->getPosition(), ball->getLocalZOrder() + 1)) {
                // Lifts the blast by 0.46 of the picture's unscaled height, so a picture 100 high
                // sits 46 above the ball.
                sprite->setPosition(
                    ball->getPosition() + e2d::Vec2(0.0f, 2.0f * 0.23f * sprite->getContentSize().height));
            }
        }
        markSpent();
    } else if (m_kind == ShotKind::Snow) {
        // Snow and stun exclude each other: a monster that was snowed gets no stun, and one that
        // could not be snowed does.
        m_stun = !snowHit(monster);
        markSpent();
    } else if (m_kind == ShotKind::SnowBall) {
        auto* snowBall = static_cast<BulletSnowBall*>(ball);
        // A walking monster is passed to the ball's own hit rule. One already frozen in snow takes
        // a further snow hit instead, once per ball, which the hit array remembers.
        if (monster->getState() == MonsterBase::kStateWalking && monster->getIsCanHitFly()) {
            snowBall->hitOnMonster(monster, m_battle);
        } else if (monster->getState() == MonsterBase::kStateSnowFrozen && !snowBall->isHurted(monster)) {
            if (e2d::__Array* hurt = snowBall->getHitArray())
                hurt->addObject(monster);
            monster->snowBulletHit(m_battle);
        }
        m_splash = false;
    } else {
        // The plain ball, the charged shot and the missile's fragments, by where they touched.
        if (ball->getHitType() == 1) {
            if (m_battle->getGameVSState() != GameScene::kVsMirroredField)
                m_battle->playHitEft();
            // A fragment hurts an ordinary monster with neither stun nor splash. Against the
            // generic boss it goes through shellHurt, and the splash stays on.
            const bool shrapnel = m_kind == ShotKind::Shrapnel;
            if (shrapnel && monsterKindOf(monster) != MonsterKind::Boss) {
                m_battle->hurtMonster(monster, ball);
                m_splash = false;
            } else {
                shellHurt(monster);
            }
            shellBurst();
        } else if (ball->getHitType() == 2) {
            // Hit type 2 shows a burst without hurting the monster.
            hullBurst();
        }
        markSpent();
    }
}

// ---- splash rules ----

void HitPass::splash(MonsterBase* monster)
{
    CannonBall* ball = m_ball;
    // Only the stun flag is reset here. The splash flag belongs to the strike that started the
    // walk.
    m_stun = false;
    if (m_kind == ShotKind::TreeForm) {
        auto* form = static_cast<BulletTreeForm*>(ball);
        if (monster->getState() == MonsterBase::kStateWalking) {
            if (e2d::__Array* held = form->getHitArray())
                held->addObject(monster);
            monster->setState(MonsterBase::kStateHeld);
        }
    } else if (m_kind == ShotKind::Frozen) {
        freeze(monster, false);
        iceBurst();
        markSpent();
    } else if (m_kind == ShotKind::IceSlow) {
        slow(monster);
        slowBurst();
        markSpent();
    } else if (m_kind == ShotKind::MCatapult) {
        poison(monster, false);
    } else if (m_kind == ShotKind::HitFly) {
        if (!monster->getIsAirForce()) {
            stopCharge(monster);
            monster->showHurtAni(ball->getPosition());
            m_battle->hurtMonster(monster, ball);
            const float rangeWidth = ball->rangeBox() ? ball->rangeBox()->getContentSize().width : 0.0f;
            // The reach behind the ball is half that of a direct strike: a range width of 200
            // throws monsters up to 50 units behind, not 100.
            if (monster->getIsCanHitFly() && monster->getState() == MonsterBase::kStateWalking &&
                ball->getPositionX() - rangeWidth * 0.25f < monster->getPositionX()) {
                // Leaving the walking state also keeps a second splash from throwing the monster
                // again while it is in flight, since the test above asks for walking.
                monster->setState(MonsterBase::kStateInAir);
                const float s = nodes::contentScale();
                const float x = monster->getPositionX();
                const float r = GameScene::randomFraction();
                const float r2 = GameScene::randomFraction();
                e2d::e2dBezierConfig path;
                PlayLayer* field = m_battle->getGame();
                // With both fractions at 0.5 and a content scale of 1, the monster lands 220 units
                // ahead and the curve bends at 107.5. Without a play layer the landing height
                // falls back to 0.
                path.endPosition = e2d::Vec2(x + (r * 60.0f + 190.0f) / s, field ? field->monsterPointPos.y : 0.0f);
                path.controlPoint_1 = e2d::Vec2(x + (r2 * 55.0f + 80.0f) / s, 0.4f * m_battle->getContentSize().height);
                // Both control points coincide, which gives the cubic curve a single bend.
                path.controlPoint_2 = path.controlPoint_1;
                // flyEnd is the last step of the sequence, so it runs only once the 0.9 second
                // flight is over. If the actions are stopped earlier, it is not called.
                monster->runAction(e2d::Sequence::create(e2d::EaseSineInOut::create(e2d::BezierTo::create(0.9f, path)),
                    e2d::CallFuncN::create(monster, E2D_CALLFUNCN_SELECTOR(MonsterBase::flyEnd)), nullptr));
                if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
                    skeleton->setAnimation(0, monster->getIsFearState() ? "blow3" : "blow", true);
            }
        } else if (!monster->getIsInvincible()) {
            m_battle->hurtMonster(monster, ball);
        }
    } else if (m_kind == ShotKind::Arrow) {
        arrowPass(monster);
    } else if (m_kind == ShotKind::MineBall) {
        m_battle->hurtMonster(monster, ball);
        // Asked after the damage, so it judges the state the hit left behind.
        m_stun = stunsWhenWalking(monster);
        ball->setIsBoom(true);
        markSpent();
    } else if (m_kind == ShotKind::Snow) {
        snowHit(monster);
        markSpent();
    } else if (m_kind == ShotKind::Stone || m_kind == ShotKind::Tree || m_kind == ShotKind::Missiles ||
        m_kind == ShotKind::Catapult || m_kind == ShotKind::MonsterBomb || m_kind == ShotKind::Sting ||
        m_kind == ShotKind::Lurker || m_kind == ShotKind::Laser || m_kind == ShotKind::Chick ||
        m_kind == ShotKind::Magma || m_kind == ShotKind::VolcannoFire || m_kind == ShotKind::Fire ||
        m_kind == ShotKind::Mine || m_kind == ShotKind::SnowBall) {
    } else if (ball->getHitType() == 1) {
        // Unlike the strike, this branch does not mark the ball spent, while the hit type 2 branch
        // below does.
        shellHurt(monster);
        shellBurst();
    } else if (ball->getHitType() == 2) {
        hullBurst();
        markSpent();
    }
}

// ---- the parts the rules share ----

void HitPass::freeze(MonsterBase* monster, bool countCharge)
{
    // The order of the tests decides the outcome: first the generic boss, then the kinds that are
    // hurt but never frozen, then the mode check. The first two groups are therefore handled
    // before the mode can turn the hit away.
    if (monsterKindOf(monster) == MonsterKind::Boss) {
        auto* boss = static_cast<MonsterBoss*>(monster);
        // The generic boss takes the ice shell's hit on every field.
        if (!boss->getIsInvincible())
            boss->onHurt(m_ball);
        return;
    }
    if (hurtOnlyByFrozen(monster)) {
        m_battle->hurtMonster(monster, m_ball);
        return;
    }
    if (!keepsBlood(m_battle))
        return;
    m_battle->hurtMonster(monster, m_ball);
    // The damage stands, but a monster in stone or in the air after it is neither counted nor
    // frozen.
    if (monster->getState() == MonsterBase::kStateStone || monster->getState() == MonsterBase::kStateInAir)
        return;
    ++m_frozenCount;
    // The charging state has to be read before startIce, which may change it. Splash passes false,
    // so only a direct strike on a charging monster counts toward the task.
    if (countCharge && monsterKindOf(monster) == MonsterKind::Charge &&
        monster->getState() == MonsterBase::kStateCharging)
        m_battle->reportTaskProgress(1.0f, 10012);
    monster->startIce();
    if (isLocalField(m_battle))
        OnlineSenders::get()->bulletFrozenSelector(monster->getMonsterUDID());
}

void HitPass::slow(MonsterBase* monster)
{
    // Bosses take the damage but are never slowed, and they are tested before the mode check.
    if (GameScene::isHitRuleBoss(monster)) {
        m_battle->hurtMonster(monster, m_ball);
        return;
    }
    // A monster that is already slowed takes neither a new slow nor this shell's damage.
    if (monster->getIsbulletSlowed() || !keepsBlood(m_battle))
        return;
    m_battle->hurtMonster(monster, m_ball);
    if (monster->getState() == MonsterBase::kStateStone)
        return;
    // A mask property of 30 gives a ratio of 0.3 for a player's shell, while a monster's shell
    // carries its own scale.
    auto* shell = static_cast<BulletIceSlow*>(m_ball);
    // A player's shell slows by the worn mask's share; without a mask record it slows by nothing.
    const float ratio = shell->IsFromMonster ? shell->getSlowScale() : m_battle->faceMaskProperty(1) / 100.0f;
    monster->startSlow(ratio, shell->getSlowTime());
    // The opponent applies the ratio it is sent, so it is sent the one applied here.
    if (isLocalField(m_battle))
        OnlineSenders::get()->bulletSlowSelector(monster->getMonsterUDID(), shell->getSlowTime(), ratio);
}

// Poisons each monster at most once per projectile. A strike also throws scraps, a splash does
// not.
void HitPass::poison(MonsterBase* monster, bool scrap)
{
    auto* catapult = static_cast<BulletMCatapult*>(m_ball);
    if (catapult->isHurted(monster))
        return;
    // Recorded before the boss test, so a boss is remembered as well and later contacts end at the
    // first check.
    if (e2d::__Array* hurt = catapult->getHitArray())
        hurt->addObject(monster);
    if (GameScene::isHitRuleBoss(monster))
        return;
    // A dot that is already running is not renewed: its blood, timer and time stay as the first
    // hit set them. The field effect below is shown either way.
    if (!monster->getIsSlimeDot()) {
        monster->setIsSlimeDot(true);
        monster->addPoisonFace();
        monster->setSlimeDotTimer(0.1f);
        monster->setSlimeDotBlood(catapult->getAttack());
        monster->setSlimeDotTime(2.0f);
    }
    if (scrap)
        monster->showDeathScrap(m_battle, 1);
    m_battle->showFieldEffect(16,
        e2d::Vec2(monster->getPositionX(), monster->getPositionY() + monster->getContentSize().height * 0.5f),
        monster->getLocalZOrder() + 1, 0.8f);
}

// Strike and splash share this rule and the arrow's hit array, so a monster met by both is handled
// once. The arrow is not marked spent, which lets it fly on through further monsters.
void HitPass::arrowPass(MonsterBase* monster)
{
    auto* arrow = static_cast<BulletArrow*>(m_ball);
    // An invincible monster is turned away before it is recorded, so the same arrow can still hit
    // it once the invincibility ends.
    if (arrow->getHitType() != 1 || monster->getIsInvincible() || arrow->isHurted(monster))
        return;
    m_battle->reportTaskProgress(1.0f, 10014);
    // Only the sound and the damage depend on the mode. The task progress, the scraps and the
    // record in the hit array happen in every mode.
    if (keepsBlood(m_battle)) {
        GameScene::playBattleEffect("arrow_hit.caf");
        m_battle->hurtMonster(monster, arrow);
    }
    monster->showDeathScrap(m_battle, 1);
    monster->showHurtAni(arrow->getPosition());
    if (e2d::__Array* hurt = arrow->getHitArray())
        hurt->addObject(monster);
}

// Sets a walking or charging monster alight, makes it panic and may turn it round. The burning
// flag set here makes further fire hits return at once, so the scale flips below are not applied
// twice during one burn.
void HitPass::setOnFire(MonsterBase* monster)
{
    const int state = monster->getState();
    if ((state != MonsterBase::kStateWalking && state != MonsterBase::kStateCharging) || monster->getIsFearState() ||
        monster->getIsFireBurning())
        return;
    stopCharge(monster);
    monster->setIsFearState(true);
    monster->setIsFireBurning(true);

    e2d::Node* bar = strikeBarBackground(monster);
    const e2d::Vec2 barAt = bar ? bar->getPosition() : e2d::Vec2::ZERO;
    if (BulletFire* flame = BulletFire::create()) {
        // The flame becomes a child of the monster, so this position is in the monster's own space
        // and the flame moves along with it. Without a bar it sits at (0, 4).
        flame->setPosition(barAt + e2d::Vec2(0.0f, 4.0f));
        monster->addChild(flame);
        m_newBullets->addObject(flame);
        monster->setFireBullet(flame);
    }
    monster->setFireAcceleratedAniScale(1.0f);
    // Has to be set before the speed is worked out below, because that product reads it back.
    monster->setFireAcceleratedScale(1.5f);

    const float r = GameScene::randomFraction();
    if (monster->getMoveDir() == 1) {
        // About seven in ten keep running forward and the rest turn back. Only monsters moving in
        // direction 1 are rolled, so one already going the other way is not turned again.
        const int dir = r <= 0.7f ? 1 : -1;
        monster->setMoveDir(dir);
        monster->setScaleX(monster->getScaleX() * static_cast<float>(dir));
        // The bar takes the same flip as the monster, so a bar drawn under it is mirrored twice
        // and still reads the right way round.
        if (bar)
            bar->setScaleX(bar->getScaleX() * static_cast<float>(dir));
        // The direction is the sign of the speed. A base of 40, no other acceleration, a slow
        // scale of 0.5 and the fire's 1.5 give 30 forward or -30 when turned back.
        monster->setSpeed(static_cast<float>(dir) * monster->getBaseSpeed() * monster->getAcceleratedScale() *
            monster->getBulletSlowSpdScale() * monster->getFireAcceleratedScale());
        if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
            skeleton->setAnimation(0, "escape", true);
    }

    // Read again after the roll above, so the bubble follows the direction the monster has now.
    const float dir = static_cast<float>(monster->getMoveDir());
    // A second, separate roll: about one burning monster in a hundred gets a new bubble. For the
    // others a bubble already shown is only mirrored.
    if (GameScene::randomFraction() <= 0.99f) {
        if (e2d::Node* bubble = monster->getChildByTag(MonsterBase::kTalkTag))
            bubble->setScaleX(bubble->getScaleX() * dir);
        return;
    }
    while (e2d::Node* old = monster->getChildByTag(MonsterBase::kTalkTag))
        monster->removeChild(old, true);
    e2d::Node* bubble = screens::openScreenFile("talk_mzs.sbi");
    if (!bubble)
        return;
    // Cancels the monster's own scale. With scale Y 0.8 and scale X -0.8 after a turn, the bubble
    // gets 1.25 and then -1.25 across, and -0.8 times -1.25 is 1, so its text stays readable.
    bubble->setScale(1.0f / monster->getScaleY());
    bubble->setScaleX(bubble->getScaleX() * dir);
    bubble->setPosition(barAt);
    monster->addChild(bubble, 0, MonsterBase::kTalkTag);
    screens::keepInsideDesignArea(bubble);
    bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(2.5f), e2d::Hide::create(),
        e2d::CallFuncN::create(m_battle, E2D_CALLFUNCN_SELECTOR(GameScene::removeFromParent)), nullptr));
}

bool HitPass::snowHit(MonsterBase* monster)
{
    // The snow shot hurts on every field.
    monster->onHurt(m_ball);
    // Read after the hit above, so a monster that the damage itself changed is judged by its new
    // state.
    const int state = monster->getState();
    const bool snowed =
        monster->getIsCanFrozenBySnow() && state != MonsterBase::kStateNeverSet && state != MonsterBase::kStateInAir;
    if (snowed)
        monster->snowBulletHit(m_battle);
    iceBurst();
    // The strike turns this into the stun flag, while the splash ignores it and leaves the stun
    // off.
    return snowed;
}

// The stun is set only on the ordinary path. The generic boss returns early and keeps the flag
// cleared by the caller.
void HitPass::shellHurt(MonsterBase* monster)
{
    if (monsterKindOf(monster) == MonsterKind::Boss) {
        auto* boss = static_cast<MonsterBoss*>(monster);
        // The generic boss takes the plain shells' hit on every field.
        if (!boss->getIsInvincible())
            boss->onHurt(m_ball);
        return;
    }
    m_battle->hurtMonster(monster, m_ball);
    m_stun = stunsWhenWalking(monster);
}

void HitPass::shellBurst()
{
    CannonBall* ball = m_ball;
    if (ball->getIsBoom())
        return;
    // Set even when the ball has no parent to draw in, so a ball bursts at most once whether or
    // not a picture was shown.
    ball->setIsBoom(true);
    e2d::Node* parent = ball->getParent();
    if (m_kind == ShotKind::Shrapnel) {
        GameScene::FrameEffect burst{"Effect_Bullet_Disappear_%d.png", 0, 10, 0.05f, false};
        burst.scale = 2.2f;
        if (parent)
            m_battle->showFrameEffect(burst, parent, ball->getPosition(), 0);
    } else if (m_kind == ShotKind::Big) {
        GameScene::FrameEffect burst{"bigBullet_Bomb_%d.png", 1, 17, 0.05f, false};
        burst.scale = 3.0f;
        // An anchor of 0.2 in height leaves four fifths of the picture above the point of impact.
        burst.anchor = e2d::Vec2(0.5f, 0.2f);
        if (parent)
            m_battle->showFrameEffect(burst, parent, ball->getPosition(), 500);
    } else {
        m_battle->addNormalBombEffect(ball);
    }
}

void HitPass::hullBurst() { fieldBurst(27, 0.8f); }

void HitPass::iceBurst()
{
    if (m_ball->getIsBoom())
        return;
    m_ball->setIsBoom(true);
    m_battle->addIceBombEffect(m_ball);
}

void HitPass::slowBurst() { fieldBurst(15, 1.5f); }

// Shared by the hull and slow bursts. The effect is drawn one layer below the ball, and the boom
// flag allows one burst per ball across strike and splash.
void HitPass::fieldBurst(int effect, float scale)
{
    if (m_ball->getIsBoom())
        return;
    m_ball->setIsBoom(true);
    m_battle->showFieldEffect(effect, m_ball->getPosition(), m_ball->getLocalZOrder() - 1, scale);
}

// The rules call this as their last step, because the bursts before it still read the ball's
// position, parent and layer.
void HitPass::markSpent() { m_battle->addDiedBulletArray(m_ball); }
