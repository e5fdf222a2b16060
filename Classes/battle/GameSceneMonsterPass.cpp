// The monster pass: every live monster stepped once a frame (bubbles, timers, movement by
// kind, grass, the sea, the lines in front of the hero, death), then the boats and bosses
// handed on, one finished monster taken off the field with its rewards, the power-up's timer
// and the fury smoke.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/LegacyString.h"
#include "base/Scheduler.h"
#include "battle/BaseGameEffect.h"
#include "battle/Cannon.h"
#include "battle/GameEffectFactory.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_2_Ice.h"
#include "maps/Chapter_3.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterShip.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "screens/HudLayer.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TypeFacts.h"
#include "versus/HudLayer_Battle_1P.h"
#include "versus/OnlineSenders.h"

namespace {

// Tag of the hero's bubble among m_Person's children. The bubble's user object is a string holding
// a reason number, which afterMonsterPass compares before it takes the bubble down.
constexpr int kHeroBubbleTag = 99;

// The bar's parent stands for the whole bar: hiding it hides the bar as well, and bubbles are
// placed at its position. Null when the monster has no bar, so callers test the result.
e2d::Node* bloodBarBackground(const MonsterBase* monster)
{
    return monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
}

// The speech bubble of a monster's kind; null for the bosses, which never talk.
const char* talkFile(MonsterBase* monster)
{
    if (dynamic_cast<MonsterBoss*>(monster) || dynamic_cast<MonsterBoss_Ship*>(monster) ||
        dynamic_cast<MonsterBoss_3*>(monster) || dynamic_cast<MonsterBoss_FireMan*>(monster))
        return nullptr;
    // The class tests come before the air-force flag, so a flying monster of either class keeps
    // its class's bubble and the flag decides just for the rest.
    if (dynamic_cast<MonsterBarrier*>(monster))
        return "talk_movexl.sbi";
    if (dynamic_cast<MonsterBomb1*>(monster))
        return "talk_mzdkj.sbi";
    if (monster->getIsAirForce())
        return "talk_moveair.sbi";
    return "talk_movel.sbi";
}

// Which kind's move a monster takes (the first of these classes it is), and whether it is a
// carrier and a boat: the casts answer once per class.
enum class Mover : std::int8_t {
    Boss,
    SnowBallBoss,
    Boss3,
    FireMan,
    BossShip,
    Charger,
    Speeder,
    Healer,
    Carrier,
    Money,
    Ship,
    Ice,
    Thrown,
    Dragon,
    Plain,
};

// What the pass needs to know about a class. The values are shared by its instances, so nothing
// that changes during a monster's life, such as its bomb type, belongs here.
struct KindFacts {
    Mover mover = Mover::Plain;
    bool carrier = false;
    bool boat = false;
};

// The chain stops at the first class that fits, so a class derived from another one in the chain
// has to be tested before its base. Without a match the mover stays Plain.
KindFacts findKindFacts(MonsterBase* m)
{
    KindFacts facts;
    if (dynamic_cast<MonsterBoss*>(m))
        facts.mover = Mover::Boss;
    else if (dynamic_cast<MonsterBoss_SnowBall*>(m))
        facts.mover = Mover::SnowBallBoss;
    else if (dynamic_cast<MonsterBoss_3*>(m))
        facts.mover = Mover::Boss3;
    else if (dynamic_cast<MonsterBoss_FireMan*>(m))
        facts.mover = Mover::FireMan;
    else if (dynamic_cast<MonsterBoss_Ship*>(m))
        facts.mover = Mover::BossShip;
    else if (dynamic_cast<MonsterCharge*>(m))
        facts.mover = Mover::Charger;
    else if (dynamic_cast<MonsterWizard_1*>(m))
        facts.mover = Mover::Speeder;
    else if (dynamic_cast<MonsterWizard_2*>(m))
        facts.mover = Mover::Healer;
    else if (dynamic_cast<MonsterBomb1*>(m))
        facts.mover = Mover::Carrier;
    else if (dynamic_cast<MonsterBomb_Money*>(m))
        facts.mover = Mover::Money;
    else if (dynamic_cast<MonsterShip*>(m))
        facts.mover = Mover::Ship;
    else if (dynamic_cast<Chapter_2_Ice*>(m))
        facts.mover = Mover::Ice;
    else if (dynamic_cast<MonsterThrow*>(m))
        facts.mover = Mover::Thrown;
    else if (dynamic_cast<MonsterDragon*>(m))
        facts.mover = Mover::Dragon;
    // Asked apart from the chain, because mover holds a single answer. A MonsterBoss_Ship, for
    // example, ends up with mover BossShip, carrier false and boat true.
    facts.carrier = dynamic_cast<MonsterBomb1*>(m) != nullptr;
    facts.boat = dynamic_cast<MonsterShip*>(m) || dynamic_cast<MonsterBoss_Ship*>(m);
    return facts;
}

// Goes through the per-class lookup instead of running the casts for each monster on each frame.
// stepMonster and moveByKind both ask here, so they agree on the kind.
KindFacts kindFactsOf(MonsterBase* m) { return typefacts::byType<KindFacts, findKindFacts>(m); }

// Starts the looping walk on track 0 again after a stun or a freeze; a frightened monster gets its
// escape animation instead, so the fear outlasts the interruption.
void playWalk(MonsterBase* monster) { monster->playAnimation(0, monster->getIsFearState() ? "escape" : "move", true); }

// A heal or poison over time: the timer runs down, and at 0 the amount is applied and the
// timer starts over.
void tickOverTime(
    MonsterBase* monster, float dt, float timer, float period, float amount, void (MonsterBase::*set)(float))
{
    // The amount falls due on the frame after the timer has reached 0 or less, and the overshoot
    // is not carried over. With a period of 0.05 and a dt of 0.02 the timer goes 0.05, 0.03, 0.01,
    // -0.01, and the fourth frame applies the amount and sets 0.05 again.
    if (timer > 0.0f) {
        (monster->*set)(timer - dt);
        return;
    }
    (monster->*set)(period);
    // The sign decides between the two uses: stepMonster passes the heal as it is and the slime
    // poison negated, so one function serves both.
    monster->onAddblood(amount);
}

// Takes a monster's burning flame off the field.
void dropFireBullet(MonsterBase* monster, e2d::__Array* balls)
{
    // The flag and the pointer are both cleared at the end, so repeated calls do nothing. That
    // matters because a dying monster comes through here on each frame and once more when it is
    // removed.
    e2d::Node* flame = monster->getFireBullet();
    if (!monster->getIsFireBurning() || !flame)
        return;
    // The array and the parent may hold the last references to the flame. Without this one,
    // leaving the array could free it before it is detached from its parent.
    e2d::RefPtr<e2d::Node> keep(flame);
    if (balls)
        balls->removeObject(flame);
    flame->removeFromParentAndCleanup(true);
    monster->setIsFireBurning(false);
    monster->setFireBullet(nullptr);
}

} // namespace

// One frame's pass over the battle's monsters.
class MonsterPass {
public:
    explicit MonsterPass(GameScene& battle)
        : b(battle)
    {
    }
    void run(float dt);

private:
    // Lives for one pass and is built anew on the next, so nothing in it carries over between
    // frames. What has to last, such as the WarningLine flags, is kept in GameScene.
    struct PassState {
        // The last monster in array order that is ready to leave the field.
        e2d::RefPtr<MonsterBase> candidate;
        // Both zone flags start true and a single monster beyond the line turns them false.
        // afterMonsterPass may therefore read them once the whole array has been walked, not
        // earlier.
        bool furyZoneClear = true;
        bool deathZoneClear = true;
        Chapter_3* sea = nullptr;
        // World x of the sea map's land point, with the water to its right. It means something
        // just while sea is set, which its readers test first.
        float shoreline = 0.0f;
        e2d::Node* grass = nullptr; // the grass sprites' layer while the grass hides monsters
        // The HUD as its class, cast once for the node it was cast from (every monster asks).
        e2d::Node* hudNode = nullptr;
        HudLayer* hud = nullptr;
    };

    void stepMonster(MonsterBase* m, float dt, PassState& pass);
    // False for a falling ice block, which takes part in nothing after its move.
    bool moveByKind(MonsterBase* m, float dt, PassState& pass);
    static bool reachesShore(MonsterBase* m, e2d::Node* body, float shoreline);
    void hideInGrass(MonsterBase* m, e2d::Node* grassLayer);
    void checkLines(MonsterBase* m, PassState& pass);
    void slideInPowerUp(HudLayer* hud);
    void landFlier(MonsterBase* m, const PassState& pass);
    void handOverBoatsAndBosses();
    // Every monster of the list dies; the boss whose death called it keeps its own death
    // animation, whose end finishes it.
    void killEveryMonster(MonsterBase* caller);
    void removeFinishedMonster(MonsterBase* c);
    void sendEnergyToGauge(MonsterBase* c, HudLayer* hud);
    void afterMonsterPass(float dt, const PassState& pass);

    GameScene& b;
};

// Hangs a bubble on the monster and returns it, or null when the screen file gives no node. The
// bubble has no lifetime of its own here: the caller adds the action that removes it.
e2d::Node* GameScene::attachMonsterBubble(MonsterBase* monster, const char* file)
{
    e2d::Node* bubble = screens::openScreenFile(file);
    if (!bubble)
        return nullptr;
    monster->addChild(bubble);
    // Upright and readable whichever way the monster faces.
    bubble->setScale(1.0f / monster->getScaleY());
    // Has to follow setScale, which sets both axes. A monster with scale Y 0.5 and move direction
    // -1 gives the bubble scale 2 on both axes and then -2 on X, which undoes the size and the
    // mirroring it inherits.
    bubble->setScaleX(bubble->getScaleX() * static_cast<float>(monster->getMoveDir()));
    // The tag is how stepMonster finds an older bubble and removes it before hanging up the next.
    bubble->setTag(MonsterBase::kTalkTag);
    if (e2d::Node* background = bloodBarBackground(monster))
        bubble->setPosition(background->getPosition());
    screens::keepInsideDesignArea(bubble);
    return bubble;
}

void GameScene::monsterStateCheck(float dt) { MonsterPass(*this).run(dt); }

// The order matters. Stepping fills the temporary boat and boss arrays and picks the candidate;
// the hand-over empties those arrays; the removal waits until the walk is over so that no index
// shifts under it and no monster is skipped; the closing part needs the zone flags of the complete
// walk.
void MonsterPass::run(float dt)
{
    if (!b.m_MonsterArray || !b.m_Game)
        return;
    PassState pass;
    pass.sea = dynamic_cast<Chapter_3*>(b.m_Game->chapterMap);
    if (pass.sea && pass.sea->landPoint)
        pass.shoreline = nodes::worldPosition(pass.sea->landPoint).x;
    auto* grassMap = dynamic_cast<Chapter_2*>(b.m_Game->chapterMap);
    pass.grass = grassMap && grassMap->hasGrass ? grassMap->grassLayer : nullptr;

    // Kinds may add monsters while they move: the walk reads the count anew each step.
    for (ssize_t i = 0; i < b.m_MonsterArray->count(); ++i) {
        auto* monster = typefacts::cast<MonsterBase>(b.m_MonsterArray->getObjectAtIndex(i));
        if (!monster)
            break;
        // A monster's own move or death handling may take it out of the array or off its parent.
        // This reference keeps it valid until its step has ended.
        e2d::RefPtr<MonsterBase> keep(monster);
        stepMonster(monster, dt, pass);
    }

    // Boss minions join the array here, after the walk, so they take their first step on the next
    // frame.
    handOverBoatsAndBosses();
    if (pass.candidate)
        removeFinishedMonster(pass.candidate.get());
    afterMonsterPass(dt, pass);
}

void MonsterPass::stepMonster(MonsterBase* m, float dt, PassState& pass)
{
    // The bubble appears once: the pending flag is cleared before the file is chosen, so a kind
    // without a bubble is not asked again either. It stays for 2.5 seconds, then hides and removes
    // itself.
    if (m->isTalkPending) {
        if (m->talkTimer > 0.0f) {
            m->talkTimer -= dt;
        } else {
            m->isTalkPending = false;
            if (const char* file = talkFile(m)) {
                nodes::removeTagged(m, MonsterBase::kTalkTag);
                if (e2d::Node* bubble = GameScene::attachMonsterBubble(m, file))
                    bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(2.5f), e2d::Hide::create(),
                        e2d::CallFuncN::create(nodes::removeSelf), nullptr));
            }
        }
    }

    // Read before the move, for the two over-time effects. Dying and finished monsters are left
    // out, so a heal cannot lift the blood of a monster whose death has begun.
    const int state = m->getState();
    if (m->getIsAddBlood() && state != MonsterBase::kStateDying && state != MonsterBase::kStateFinished)
        tickOverTime(m, dt, m->getHotTimer(), m->getHotTime(), m->getHotBlood(), &MonsterBase::setHotTimer);
    if (m->getIsSlimeDot() && state != MonsterBase::kStateDying && state != MonsterBase::kStateFinished)
        tickOverTime(
            m, dt, m->getSlimeDotTimer(), m->getSlimeDotTime(), -m->getSlimeDotBlood(), &MonsterBase::setSlimeDotTimer);

    const float groundY = b.m_Game->monsterPointPos.y;
    // The shadow is the monster's child and would rise with it. For a monster aloft the ground
    // point is converted into its own space: with its origin at world y 500, ground at 200 and
    // scale 1, the shadow goes to -300. On the ground it sits at 0.
    if (m->shadowSpr) {
        const bool aloft = m->getIsAirForce() || m->getState() == MonsterBase::kStateInAir;
        m->shadowSpr->setPositionY(aloft ? m->convertToNodeSpace(b.m_Game->monsterPointPos).y : 0.0f);
    }

    const KindFacts kind = kindFactsOf(m);
    auto* carrier = kind.carrier ? static_cast<MonsterBomb1*>(m) : nullptr;
    const bool boat = kind.boat;
    // A monster on foot drowns from 10 units beyond the shoreline: with the shoreline at 600 it
    // still walks at 609 and drowns at 610. Boats, carriers of bomb type 3, fliers, and monsters
    // in the air or just leaving a boat are exempt, since being over the water is normal for them.
    if (pass.sea && !boat && !(carrier && carrier->getBombType() == 3) && !m->getIsAirForce() &&
        m->getPositionX() >= pass.shoreline + 10.0f && m->getState() != MonsterBase::kStateInAir &&
        m->getState() != MonsterBase::kStateLeavingBoat) {
        if (e2d::Node* background = bloodBarBackground(m))
            background->setVisible(false);
        m->setIsInvincible(true);
        m->setIsDrowned(true);
        // The value is written directly and sits below 0, so the blood check at the end of this
        // step finds the monster dead on the fields that decide deaths themselves.
        m->setBlood(-1.0f);
    }

    // For an ice block the step ends here: no grass, no lines, no state timers and no blood check.
    // moveByKind has already marked it for removal if its life is over.
    if (!moveByKind(m, dt, pass))
        return;

    if (pass.grass && m->getMonsterType() == 1 && !dynamic_cast<MonsterBoss*>(m) && !dynamic_cast<MonsterBoss_3*>(m) &&
        !dynamic_cast<MonsterBoss_FireMan*>(m) && !dynamic_cast<MonsterWizard_1*>(m) &&
        !dynamic_cast<MonsterWizard_2*>(m))
        hideInGrass(m, pass.grass);

    checkLines(m, pass);

    const float width = e2d::Director::getInstance()->getWinSize().width;
    const float x = m->getPositionX();
    // Takes strays off the field on the right. With a width of 1000 and a body of 100, a monster
    // with a negative move direction goes beyond 1100, any other beyond 1600. The larger margin
    // leaves room for monsters that start outside the screen and walk in.
    if (x > width + 500.0f + m->getMonsterBodyWidth() || (x > width + m->getMonsterBodyWidth() && m->getMoveDir() < 0))
        pass.candidate = m;

    switch (m->getState()) {
    case MonsterBase::kStateStunned:
        // The stun runs down in two parts. During the last 0.33 seconds the hitback animation
        // plays, started once thanks to its flag; at 0 the monster walks again. A stun of 1 second
        // thus holds for about 0.67 seconds before the hitback.
        if (m->getStiffTimer() <= 0.0f) {
            m->setState(MonsterBase::kStateWalking);
            m->resume();
            playWalk(m);
        } else {
            if (m->getStiffTimer() < 0.33f && !m->getIsRunHitBackAction()) {
                m->setIsRunHitBackAction(true);
                m->playAnimation(0, "hitback", false);
                m->resume();
            }
            m->setStiffTimer(m->getStiffTimer() - dt);
        }
        break;
    case MonsterBase::kStateFrozen:
        if (m->getFrozenTimer() > 0.0f) {
            m->setFrozenTimer(m->getFrozenTimer() - dt);
        } else {
            m->setState(MonsterBase::kStateWalking);
            // MonsterBoss gets just its walking state back here; for the other kinds the skeleton
            // is resumed, the walk restarted and the overlay taken off.
            if (!dynamic_cast<MonsterBoss*>(m)) {
                if (skel::SkeletonAnimation* skeleton = m->getMonsterSkeleton())
                    skeleton->resume();
                playWalk(m);
                nodes::removeTagged(m, MonsterBase::kOverlayTag);
            }
        }
        break;
    case MonsterBase::kStateDying:
        // A shot flier drops at 550 units per second until it is less than 20 above the ground:
        // from 300 up that takes about half a second. landFlier sets the landed flag, so this
        // branch then ends. The height test does not depend on the fall, so a flier that is
        // already low lands at once.
        if (m->getIsAirForce() && !m->getIsFallDownLand()) {
            if (m->getIsCanFallDown())
                m->setPositionY(m->getPositionY() - 550.0f * dt);
            if (m->getPositionY() - groundY < 20.0f)
                landFlier(m, pass);
        }
        dropFireBullet(m, b.m_CannonBallArray.get());
        break;
    case MonsterBase::kStateFinished:
        // A finished monster leaves at the end of the pass, once: the online field's catch
        // is counted there.
        pass.candidate = m;
        break;
    case MonsterBase::kStateSnowFrozen:
        // The thaw timer runs for levels up to 5. Above that, the pass leaves the monster frozen
        // however long it has been.
        if (m->getSnowLevel() <= 5) {
            if (m->getSnowTimer() > 0.0f)
                m->setSnowTimer(m->getSnowTimer() - dt);
            else
                m->snowBulletUnFrozen();
        }
        break;
    default: break;
    }

    // Stands outside the switch, so a slowed monster's timer runs in whatever state it is. The
    // flag is cleared before finishSlow, and the slow ends once.
    if (m->getIsbulletSlowed()) {
        if (m->getIceSlowTimer() > 0.0f) {
            m->setIceSlowTimer(m->getIceSlowTimer() - dt);
        } else {
            m->setIsbulletSlowed(false);
            m->finishSlow();
        }
    }

    // The mirrored field's deaths come from the opponent.
    if (m->getBlood() <= 0.0f &&
        (b.m_GameVSState == GameScene::kVsSinglePlayer || b.m_GameVSState == GameScene::kVsLocalField)) {
        m->checkMonsterDieSelector(&b);
        if (b.m_GameVSState == GameScene::kVsLocalField)
            OnlineSenders::get()->monsterDieSelector(m->getMonsterUDID());
    }
}

// Calls the move of the monster's own class. The static casts rely on findKindFacts having proved
// the class, so a Mover value and the class cast to here must be changed together. Bosses are also
// queued on each frame, because their minions are collected after the walk.
bool MonsterPass::moveByKind(MonsterBase* m, float dt, PassState& pass)
{
    switch (kindFactsOf(m).mover) {
    case Mover::Boss:
        static_cast<MonsterBoss*>(m)->move(dt, &b);
        b.m_TempBossArray->addObject(m);
        break;
    case Mover::SnowBallBoss:
        static_cast<MonsterBoss_SnowBall*>(m)->move(dt, &b);
        b.m_TempBossArray->addObject(m);
        break;
    case Mover::Boss3:
        static_cast<MonsterBoss_3*>(m)->move(dt, &b);
        b.m_TempBossArray->addObject(m);
        break;
    case Mover::FireMan:
        static_cast<MonsterBoss_FireMan*>(m)->move(dt, &b);
        b.m_TempBossArray->addObject(m);
        break;
    case Mover::BossShip: {
        auto* bossShip = static_cast<MonsterBoss_Ship*>(m);
        bossShip->move(dt, &b);
        // The land flag makes this happen once. A landed boss ship no longer gives cannon energy
        // when it is removed; unlike an ordinary ship it stays vulnerable and is not put into the
        // boat array.
        if (pass.sea && !bossShip->getIsLand() && reachesShore(m, bossShip->frameSprite, pass.shoreline)) {
            bossShip->setIsLand(true);
            m->setIsAddCannonEnergy(false);
        }
        b.m_TempBossArray->addObject(m);
        break;
    }
    case Mover::Charger: static_cast<MonsterCharge*>(m)->move(dt, &b); break;
    case Mover::Speeder: static_cast<MonsterWizard_1*>(m)->move(dt, &b); break;
    case Mover::Healer: static_cast<MonsterWizard_2*>(m)->move(dt, &b); break;
    case Mover::Carrier: static_cast<MonsterBomb1*>(m)->move(dt, &b); break;
    case Mover::Money: static_cast<MonsterBomb_Money*>(m)->move(dt, &b); break;
    case Mover::Ship: {
        auto* ship = static_cast<MonsterShip*>(m);
        ship->move(dt, &b);
        // On its first touch of the shore the ship becomes invincible, loses its energy reward and
        // is queued. handOverBoatsAndBosses sees the land flag in the same frame and treats it as
        // landed, not as sunk.
        if (pass.sea && !ship->getIsLand() && reachesShore(m, ship->shipSpr, pass.shoreline)) {
            ship->setIsLand(true);
            m->setIsAddCannonEnergy(false);
            m->setIsInvincible(true);
            b.m_TempShipArray->addObject(m);
        }
        break;
    }
    case Mover::Ice: {
        // A block only lives out its time; it takes part in nothing else.
        auto* ice = static_cast<Chapter_2_Ice*>(m);
        // Either end marks the block: its time running out here, or its blood being used up after
        // the move. It needs no finished state to be taken off the field.
        if (ice->countDownLife(dt))
            pass.candidate = m;
        ice->move(dt, &b);
        if (ice->getBlood() <= 0.0f)
            pass.candidate = m;
        return false;
    }
    case Mover::Thrown: static_cast<MonsterThrow*>(m)->move(dt, &b); break;
    case Mover::Dragon: static_cast<MonsterDragon*>(m)->move(dt, &b); break;
    case Mover::Plain: m->move(dt, &b); break;
    }
    return true;
}

// Tests the left edge of the hull, not its centre. With x 700, width 200 and scale 0.8 the edge is
// at 620, still short of a shoreline at 600; at x 679 it is at 599 and the ship has arrived.
// Without a body node the width counts as 0 and x alone decides.
bool MonsterPass::reachesShore(MonsterBase* m, e2d::Node* body, float shoreline)
{
    const float width = body ? body->getContentSize().width : 0.0f;
    return m->getPositionX() - width * 0.5f * m->getScaleY() < shoreline;
}

// Acts just when the monster enters or leaves the grass, as told by its in-grass flag; otherwise
// the moves and scalings would be added again on each frame. A flier counts as outside, so a
// hidden monster that takes off comes out.
void MonsterPass::hideInGrass(MonsterBase* m, e2d::Node* grassLayer)
{
    bool inGrass = false;
    if (!m->getIsAirForce()) {
        const float x = m->getPositionX();
        for (e2d::Node* grass : grassLayer->getChildren()) {
            const float centre = nodes::worldPosition(grass).x;
            // Half the drawn width, scale included: grass at centre 400, 200 wide and scaled 1.5,
            // covers 250 to 550, both ends excluded. The monster's own x is compared with these
            // world values, so its parent must not be shifted or scaled in x.
            const float half = grass->getContentSize().width * grass->getScaleX() * 0.5f;
            if (x > centre - half && x < centre + half) {
                inGrass = true;
                break;
            }
        }
    }
    skel::SkeletonAnimation* skeleton = m->getMonsterSkeleton();
    if (inGrass && !m->getIsInGrass()) {
        if (m->shadowSpr)
            m->shadowSpr->setVisible(false);
        if (skeleton)
            skeleton->setOpacity(100);
        m->setIsInGrass(true);
        m->setLocalZOrder(m->getLocalZOrder() - 50);
        // Relative actions, so they combine with the walk. The way out uses the exact opposites,
        // -20 and 1 / 0.9, which brings size and height back to where they were; change both pairs
        // together, and the same goes for the 50 in the drawing order.
        m->runAction(e2d::Spawn::create(
            e2d::MoveBy::create(0.7f, e2d::Vec2(0.0f, 20.0f)), e2d::ScaleBy::create(0.7f, 0.9f), nullptr));
    } else if (!inGrass && m->getIsInGrass()) {
        m->setIsInGrass(false);
        if (m->shadowSpr)
            m->shadowSpr->setVisible(true);
        m->runAction(e2d::Spawn::create(
            e2d::MoveBy::create(0.7f, e2d::Vec2(0.0f, -20.0f)), e2d::ScaleBy::create(0.7f, 1.0f / 0.9f), nullptr));
        m->setLocalZOrder(m->getLocalZOrder() + 50);
        if (skeleton)
            skeleton->setOpacity(255);
    }
}

// Monsters come from the right, so a smaller x is closer to the hero. The three WarningLine flags
// make each line's reaction start once, while the zone flags in the pass record whether anyone is
// still beyond the second and third.
void MonsterPass::checkLines(MonsterBase* m, PassState& pass)
{
    const float x = m->getPositionX();
    // The cast is repeated when the scene's HUD node has changed since the last monster, or when
    // the last cast gave null.
    if (pass.hudNode != b.m_Hud || !pass.hud) {
        pass.hudNode = b.m_Hud;
        pass.hud = dynamic_cast<HudLayer*>(b.m_Hud);
    }
    HudLayer* hud = pass.hud;
    // The time scale goes back to 1 so that a battle running at another speed does not end at that
    // speed. If several monsters are beyond the line, the last one in array order is kept as the
    // killer.
    if (x < b.m_Game->deathLinePos.x) {
        // The battle is lost; the pass goes on.
        e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        b.m_KillMonster = m;
        b.m_GameState = GameScene::kStateLost;
    }
    // Nothing in this pass sets the flag back, unlike those of the other two lines, so the
    // power-up slides in for the first monster alone.
    if (x < b.m_Game->waringPointPos.x && !b.WarningLine1Passed) {
        b.WarningLine1Passed = true;
        if (b.m_GameMode == 0 && hud)
            slideInPowerUp(hud);
    }
    if (hud && x < b.m_Game->furyPointPos.x) {
        pass.furyZoneClear = false;
        if (!b.WarningLine2Passed) {
            b.WarningLine2Passed = true;
            // Checked just at the moment of crossing. If the skill reaches state 2 while monsters
            // already stand in the zone, the flash waits until the zone has been cleared and
            // crossed again. One cycle lasts 0.9 + 0.3 + 0.5 = 1.7 seconds and repeats until
            // afterMonsterPass stops it.
            if (UserData::getInstance()->getCannonFurySkillState() == 2 && b.DangerFlash) {
                b.DangerFlash->setVisible(true);
                b.DangerFlash->setOpacity(0);
                b.DangerFlash->runAction(e2d::RepeatForever::create(
                    e2d::Sequence::create(e2d::EaseSineOut::create(e2d::FadeTo::create(0.9f, 180)),
                        e2d::EaseSineIn::create(e2d::FadeTo::create(0.3f, 0)), e2d::DelayTime::create(0.5f), nullptr)));
            }
        }
    }
    if (x < b.m_Game->deathLinePos.x) {
        pass.deathZoneClear = false;
        b.WarningLine3Passed = true;
    }
}

void MonsterPass::slideInPowerUp(HudLayer* hud)
{
    b.isPowerUpShown = true;
    hud->slideInPowerUp();
}

// The touchdown of a shot flier. The landed flag is set first, so it runs once even when there is
// no parent to show effects in. The effects are added to the monster's parent, so they can play on
// after the monster is gone.
void MonsterPass::landFlier(MonsterBase* m, const PassState& pass)
{
    m->setIsFallDownLand(true);
    m->playAnimation(0, "dead_end", false);
    e2d::Node* parent = m->getParent();
    if (!parent)
        return;
    const e2d::Vec2 at = m->getPosition();
    // The same 10 units beyond the shoreline as for drowning, so splash and dust change over where
    // walkers start to drown.
    const bool inSea = pass.sea && at.x >= pass.shoreline + 10.0f;
    e2d::Sprite* puff = nullptr;
    e2d::Animation* animation = nullptr;
    if (inSea) {
        animation = BaseGameEffect::sheetAnimation({"", "stone_water_spr", "stone_water_", 1, 14, 1.0f / 30.0f, false});
        if ((puff = e2d::Sprite::createWithSpriteFrameName("stone_water_1.png"))) {
            puff->setAnchorPoint(e2d::Vec2(0.5f, 0.49f));
            parent->addChild(puff, m->getLocalZOrder() + 1);
            puff->setScale(1.2f);
        }
    } else {
        animation = BaseGameEffect::imageAnimation(
            {"stone_smoke_1.png", "stone_smoke_2.png", "stone_smoke_3.png", "stone_smoke_4.png"}, 1.0f / 15.0f, false);
        if ((puff = BaseGameEffect::imageSprite("stone_smoke_1.png"))) {
            puff->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
            parent->addChild(puff, static_cast<int>(b.m_Game->monsterPointPos.y + 502.0f));
            puff->setScale(0.6f);
        }
    }
    if (puff) {
        puff->setPosition(at);
        // The sprite removes itself at the end of its animation. Without an animation nothing
        // would ever take it away, so it goes at once.
        if (animation)
            puff->runAction(e2d::Sequence::create(
                e2d::Animate::create(animation), e2d::CallFuncN::create(nodes::removeSelf), nullptr));
        else
            puff->removeFromParentAndCleanup(true);
    }
    if (BaseGameEffect* effect = GameEffectFactory::shareInstance()->createEfectObject(10)) {
        parent->addChild(effect, m->getLocalZOrder() + 1);
        effect->setPosition(at + e2d::Vec2(m->getContentSize().width * 0.5f, m->getMonsterBodyHeight() * 0.5f));
        effect->setScale(m->getMonsterBodyProportion());
    }
}

void MonsterPass::handOverBoatsAndBosses()
{
    for (ssize_t i = 0; i < b.m_TempShipArray->count(); ++i) {
        auto* ship = dynamic_cast<MonsterShip*>(b.m_TempShipArray->getObjectAtIndex(i));
        if (!ship)
            break;
        // A queued ship has either landed or been sunk, and the land flag tells which: each case
        // has its own way of releasing the crew and its own task number.
        if (ship->getIsLand()) {
            ship->monsterLandedSelector(&b);
            b.reportTaskProgress(-1.0f, 10006);
        } else {
            ship->shipDieAddMonsterSelector(&b);
            b.reportTaskProgress(-1.0f, 10007);
        }
    }

    // Moves a boss's minions into the battle. The boss's list has to be emptied, because the boss
    // is queued again on the next frame and the same minions would be added twice.
    auto takeMinions = [this](e2d::__Array* minions) {
        if (!minions)
            return;
        for (e2d::Ref* minion : *minions)
            b.m_MonsterArray->addObject(minion);
        minions->removeAllObjects();
    };
    for (ssize_t i = 0; i < b.m_TempBossArray->count(); ++i) {
        e2d::Ref* object = b.m_TempBossArray->getObjectAtIndex(i);
        if (!object)
            break;
        if (auto* boss = dynamic_cast<MonsterBoss*>(object)) {
            takeMinions(boss->getRefreshMonsterArray());
        } else if (auto* snow = dynamic_cast<MonsterBoss_SnowBall*>(object)) {
            takeMinions(snow->getRefreshMonsterArray());
        } else if (auto* ship = dynamic_cast<MonsterBoss_Ship*>(object)) {
            takeMinions(ship->getRefreshMonsterArray());
        } else if (auto* fire = dynamic_cast<MonsterBoss_FireMan*>(object)) {
            // The fire boss's escort comes as spawn records.
            e2d::RefPtr<e2d::__Array> records = fire->getRefreshMonsterArray();
            if (records) {
                for (e2d::Ref* item : *records)
                    if (auto* record = dynamic_cast<CheckPointInfo*>(item))
                        b.addMonster(record->getMonsterType(), record->getMonsterID(), 0);
                records->removeAllObjects();
            }
        } else if (auto* third = dynamic_cast<MonsterBoss_3*>(object)) {
            takeMinions(third->getRefreshMonsterArray());
            // The third boss takes everyone along when it dies. Its minions were taken over just
            // before, so the newest ones die too, and the flag keeps the killing to one frame of
            // its death.
            if (third->getState() == MonsterBase::kStateDying && !third->getIsKillAllMonster()) {
                third->setIsKillAllMonster(true);
                killEveryMonster(third);
            }
        }
    }
    // moveByKind fills the boss array again on each frame, and a landed ship is queued just once,
    // so anything left here would be handled a second time.
    b.m_TempShipArray->removeAllObjects();
    b.m_TempBossArray->removeAllObjects();
}

// Sets the dying state directly, without going through the blood. Speed 0 and an empty hit zone
// keep the dying from walking on or being hit, and resume() with the skeleton's own resume frees
// those held by a stun or a freeze so that the death animation can play. Fliers among them go on
// to the falling branch of stepMonster.
void MonsterPass::killEveryMonster(MonsterBase* caller)
{
    for (e2d::Ref* object : *b.m_MonsterArray) {
        auto* m = dynamic_cast<MonsterBase*>(object);
        if (!m)
            break;
        m->setState(MonsterBase::kStateDying);
        m->setIsInvincible(true);
        m->resume();
        if (m->hitZone)
            m->hitZone->setContentSize(e2d::Size(0.0f, 0.0f));
        m->setSpeed(0.0f);
        if (e2d::Node* background = bloodBarBackground(m))
            background->setVisible(false);
        nodes::removeTagged(m, MonsterBase::kOverlayTag);
        if (skel::SkeletonAnimation* skeleton = m->getMonsterSkeleton())
            skeleton->resume();
        if (m != caller)
            m->playAnimation(0, "dead", false);
    }
}

// Task reports, catch and energy come first, since they read the monster's state and place while
// it is still on the field. The reference is needed because leaving the array and the parent may
// drop the last others.
void MonsterPass::removeFinishedMonster(MonsterBase* c)
{
    e2d::RefPtr<MonsterBase> keep(c);
    const int cannonMode = b.m_Cannon ? b.m_Cannon->getCannonMode() : 0;
    if (cannonMode == 1 && c->getIsAirForce())
        b.reportTaskProgress(1.0f, 10004);
    const int id = c->getMonsterID();
    if (id == 1109 || id == 1210 || id == 1310)
        b.reportTaskProgress(1.0f, 10013);
    if (c->getIsAccelerated())
        b.reportTaskProgress(1.0f, 10011);

    // The state is tested because a monster may also be removed for having left the screen on the
    // right, and that is no catch.
    if (b.m_GameVSState == GameScene::kVsLocalField && c->getState() == MonsterBase::kStateFinished)
        if (auto* online = dynamic_cast<HudLayer_Battle_1P*>(b.m_Hud))
            online->catchMonster(c);

    auto* hud = dynamic_cast<HudLayer*>(b.m_Hud);
    // Energy flies just in cannon mode 0 with the fury skill in state 2. Ships that reached the
    // shore had their energy flag cleared in moveByKind and send nothing.
    if (c->getIsAddCannonEnergy() && UserData::getInstance()->getCannonFurySkillState() == 2 && cannonMode == 0 && hud)
        sendEnergyToGauge(c, hud);

    dropFireBullet(c, b.m_CannonBallArray.get());
    bosssupport::leaveFather(c);
    b.m_MonsterArray->removeObject(c);
    c->removeFromParentAndCleanup(true);
}

// Sends a spark from the monster to the gauge and credits the energy when it arrives. The amount
// travels with the spark as text, 2.5 as "2.500000", because the monster is removed right after
// this call and cannot be asked later.
void MonsterPass::sendEnergyToGauge(MonsterBase* c, HudLayer* hud)
{
    e2d::Sprite* spark = e2d::Sprite::create("cannon_energy_EftSpr.png");
    if (!spark)
        return;
    const e2d::Vec2 from = nodes::worldPosition(c);
    b.addChild(spark, hud->getLocalZOrder() + 1);
    spark->setPosition(b.convertToNodeSpace(from));
    char text[64];
    std::snprintf(text, sizeof text, "%f", c->getMonsterAddCannonEnergy());
    spark->setUserObject(e2d::__String::create(text));

    const e2d::Vec2 to = hud->cannonEnergyBG ? nodes::worldPosition(hud->cannonEnergyBG) : from;
    // The flight takes a second per 1000 units, so 650 units last 0.65 seconds. Without a gauge
    // node the target is the start, the time is 0 and the energy is credited practically at once.
    const float d = from.distance(to) / 1000.0f;
    spark->runAction(e2d::Sequence::create(e2d::EaseSineOut::create(e2d::MoveTo::create(d, b.convertToNodeSpace(to))),
        // The spark is the battle layer's child: the layer outlives the callback.
        e2d::CallFuncN::create([battle = &b](e2d::Node* node) {
            auto* energy = dynamic_cast<e2d::__String*>(node->getUserObject());
            // The cannon is looked up on arrival, not captured at the start, since it may have
            // changed or gone during the flight.
            if (battle->getCannon() && energy)
                battle->getCannon()->killMonsterAddEnergy(static_cast<float>(std::atof(energy->getCString())));
            node->removeFromParentAndCleanup(true);
        }),
        nullptr));
    // Runs beside the flight and lets the spark swell during its last 0.1 seconds: from 0.55 on
    // for a flight of 0.65. The lower bound of 0 covers flights shorter than 0.1 seconds.
    spark->runAction(e2d::Sequence::create(e2d::DelayTime::create(std::max(0.0f, d - 0.1f)),
        e2d::Spawn::create(e2d::ScaleTo::create(0.1f, 3.0f), e2d::FadeTo::create(0.5f, 0), nullptr), nullptr));
}

void MonsterPass::afterMonsterPass(float dt, const PassState& pass)
{
    if (b.m_IsPowerUp) {
        b.m_PowerUpTimer -= dt;
        // The end of the power-up: the attack scale returns to 1 and the flame leaves the hero.
        // The button blinks just in game mode 0, the mode in which checkLines slides the power-up
        // in.
        if (b.m_PowerUpTimer < 0.0f) {
            b.m_IsPowerUp = false;
            GameConfig::getInstance()->setFuryDiamondAttackScale(1.0f);
            auto* hud = dynamic_cast<HudLayer*>(b.m_Hud);
            if (b.m_GameMode == 0 && hud && hud->powerUpBtn)
                hud->powerUpBtnBlinkSelector(hud->powerUpBtn);
            if (b.m_Person)
                nodes::removeTagged(b.m_Person, HudLayer::kPowerUpFlameTag);
        }
    }

    // Removes the hero's bubble if it was shown for the given reason. Clearing the second line
    // thus leaves a bubble about the third one alone, and the other way round.
    auto dropHeroBubble = [this](int reason) {
        e2d::Node* bubble = b.m_Person ? b.m_Person->getChildByTag(kHeroBubbleTag) : nullptr;
        auto* why = bubble ? dynamic_cast<e2d::__String*>(bubble->getUserObject()) : nullptr;
        if (why && why->intValue() == reason)
            bubble->removeFromParentAndCleanup(true);
    };
    // Runs once, on the first pass that finds nobody beyond the second line; clearing the flag
    // also arms the warning again. The idle animation is queued behind the current one, so the
    // hero's movement is not cut off.
    if (pass.furyZoneClear && b.WarningLine2Passed) {
        b.WarningLine2Passed = false;
        if (skel::SkeletonAnimation* hero = b.heroSkeleton())
            hero->addAnimation(0, "idle", true, 0.0f);
        if (b.DangerFlash) {
            b.DangerFlash->setVisible(false);
            b.DangerFlash->stopAllActions();
        }
        dropHeroBubble(2);
    }
    if (pass.deathZoneClear && b.WarningLine3Passed) {
        b.WarningLine3Passed = false;
        dropHeroBubble(3);
    }

    if (b.m_Cannon && b.m_Cannon->getCannonMode() == 1 && b.m_Person) {
        // The smoke behind the hero is held to one puff per 0.04 seconds or a little more. At 60
        // frames per second the timer goes 0.04, 0.023, 0.007, -0.01, so a puff comes on every
        // fourth frame. The front smoke below has no such limit and is called on each frame in
        // this mode.
        if (b.FurySmokeTimer <= 0.0f) {
            b.FurySmokeTimer = 0.04f;
            b.puffHeroSmoke(
                b.m_Game->smokeBackBatch3, GameScene::HeroPuff{200.0f, 0.25f, -1, 255, 1.0f, true, 1.2f, 0.8f});
        } else {
            b.FurySmokeTimer -= dt;
        }
        b.puffHeroSmoke(b.m_Game->smokeFrontBatch3, GameScene::HeroPuff{300.0f, 0.35f, 1, 255, 1.0f, true, 1.5f, 0.8f});
    }
}
