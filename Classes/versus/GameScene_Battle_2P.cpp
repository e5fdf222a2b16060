#include "versus/GameScene_Battle_2P.h"

#include <string>

#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "battle/BulletStone.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "versus/BulletFireObj.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/HitMonsterObj.h"
#include "versus/RefreshMonsterObj.h"

namespace {

// The opponent's face-mask skills (game event 10).
constexpr int kGodSkill = 10;
constexpr int kGhostSkill = 11;
// The wave count the mirror's plans are drawn for lies this far below the saved one.
constexpr int kMirrorWaveLag = 2;
// The kinds of the mirror's drop lines.
constexpr int kMonsterDrops = 0;
constexpr int kProjectileDrops = 1;

// A queue of GameConfig_Opponent and the replay of one of its records. The queues are replayed
// in one fixed order each running frame: a spawn and a hit of the same frame find their monster
// because spawns go first.
struct MirrorQueue {
    e2d::__Array* (GameConfig_Opponent::*records)() const;
    void (GameScene_Battle_2P::*replay)(e2d::Ref*);
};

} // namespace

GameScene_Battle_2P* GameScene_Battle_2P::create()
{
    auto* field = new GameScene_Battle_2P();
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool GameScene_Battle_2P::init()
{
    if (!GameScene::init())
        return false;
    const int saved = UserData::getInstance()->getEndLessWaveCount();
    setWaveCount(saved >= kMirrorWaveLag ? saved - kMirrorWaveLag : 0);
    GameConfig::getInstance()->setEndlessWaveCount(getWaveCount());
    setIsEndlessMode(true);
    return true;
}

bool GameScene_Battle_2P::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void GameScene_Battle_2P::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void GameScene_Battle_2P::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void GameScene_Battle_2P::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

void GameScene_Battle_2P::update(float dt)
{
    forgetShotsFired();
    _dropLog.advance(dt);
    // The frozen frame still runs to its end; the next one never comes.
    freezeOnLostConnection();
    if (FieldMissing)
        return;
    switch (getGameState()) {
    case kStateSetUp: setUpMirror(); return;
    case kStateGuideStart: prepareOnlinePlan(false, 0); return;
    case kStateBeforeStart: refreshOpponentMask(); return;
    case kStateRunning:
        easeCannon();
        replayQueues();
        GameScene::update(dt);
        return;
    // After its own defeat (21) the mirror stands still and the receipt queues nothing more for
    // it: the match's outcome comes from the result event, not from the mirror.
    case kStateMineOffer:
    case kStateWon:
    case kStateLost: GameConfig_Opponent::getInstance()->markMirrorStopped(); return;
    default: GameScene::update(dt); return;
    }
}

void GameScene_Battle_2P::setUpMirror()
{
    initGameScene();
    if (!getGame() || !getChapterBg()) {
        e2d::log("online battle: the opponent's field could not be built; the mirror stays empty");
        FieldMissing = true;
        return;
    }
    GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
    setSkill1Level(opponent->getSkill1Level());
    setSkill2Level(opponent->getSkill2Level());
    setSkill3Level(opponent->getSkill3Level());
    setSkill4Level(opponent->getSkill4Level());
    setFaceMaskID(opponent->getFaceMaskID());
    // The opponent's level has no fallback: without its record the mirror has no mask power.
    takeFaceMaskLevel(opponent->getFaceMaskLevel());
    setGameVSState(kVsMirroredField);
    setSlowActionScale(1.0f);
    applyBattleTimeScale();
    setGameState(kStateGuideStart);
}

void GameScene_Battle_2P::refreshOpponentMask()
{
    if (getFaceMaskID() >= 1)
        takeFaceMaskLevel(GameConfig_Opponent::getInstance()->getFaceMaskLevel());
    setGameState(kStateStartPrompts);
}

void GameScene_Battle_2P::easeCannon()
{
    Cannon* cannon = getCannon();
    if (!cannon)
        return;
    // A tenth of the remaining way towards the opponent's reported angle each frame.
    const double angle = cannon->getAngle();
    const double target = GameConfig_Opponent::getInstance()->getCannonAngle();
    cannon->setAngle(static_cast<float>(90.0 - (angle + (angle - target) * -0.1)));
}

void GameScene_Battle_2P::replayQueues()
{
    static const MirrorQueue kQueues[] = {
        {&GameConfig_Opponent::getRefreshMonsterArray, &GameScene_Battle_2P::replaySpawn},
        {&GameConfig_Opponent::getReceiveFireBulletArray, &GameScene_Battle_2P::replayShot},
        {&GameConfig_Opponent::getHitMonsterArray, &GameScene_Battle_2P::replayHit},
        {&GameConfig_Opponent::getDeadMonsterArray, &GameScene_Battle_2P::replayDeath},
        {&GameConfig_Opponent::getMonsterChargeSkillArray, &GameScene_Battle_2P::replayCharge},
        {&GameConfig_Opponent::getMonsterWizard_1SkillArray, &GameScene_Battle_2P::replaySpeedUp},
        {&GameConfig_Opponent::getMonsterWizard_2SkillArray, &GameScene_Battle_2P::replayHealing},
        {&GameConfig_Opponent::getFaceMaskSkillArray, &GameScene_Battle_2P::replayFaceMaskSkill},
        {&GameConfig_Opponent::getBulletFrozenMonsterArray, &GameScene_Battle_2P::replayFreeze},
        {&GameConfig_Opponent::getBulletSlowMonsterArray, &GameScene_Battle_2P::replaySlow},
        {&GameConfig_Opponent::getFaceMaskGodGhostArray, &GameScene_Battle_2P::replayGodGhost},
        {&GameConfig_Opponent::getFaceMaskFearArray, &GameScene_Battle_2P::replayFear},
        {&GameConfig_Opponent::getFaceMaskHitFlyArray, &GameScene_Battle_2P::replayHitFly},
        {&GameConfig_Opponent::getFaceMaskAddChickArray, &GameScene_Battle_2P::replayChick},
    };
    GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
    for (const MirrorQueue& queue : kQueues) {
        e2d::RefPtr<e2d::__Array> records((opponent->*queue.records)());
        if (!records || records->count() == 0)
            continue;
        for (ssize_t i = 0; i < records->count(); ++i)
            (this->*queue.replay)(records->getObjectAtIndex(i));
        records->removeAllObjects();
        // After the shots the easing aims at where the last shot left the cannon, until the
        // next cannon-angle event.
        if (queue.replay == &GameScene_Battle_2P::replayShot && getCannon())
            opponent->setCannonAngle(getCannon()->getAngle());
    }
}

MonsterBase* GameScene_Battle_2P::monsterNumbered(int udid) const
{
    // Spawn numbers start at 1; a record naming 0 (a missing key) names nobody, not the
    // monsters the field made without a number.
    e2d::__Array* monsters = getMonsterArray();
    if (!monsters || udid < 1)
        return nullptr;
    for (ssize_t i = 0; i < monsters->count(); ++i) {
        auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
        if (monster && monster->getMonsterUDID() == udid)
            return monster;
    }
    return nullptr;
}

CannonBall* GameScene_Battle_2P::hitProjectile(int bulletId)
{
    switch (bulletId) {
    case 1: return CannonBall::create();
    case 2: return BulletBig::create();
    case 3: return BulletStone::create();
    case 6: return BulletFrozen::create();
    case 7: return BulletIceSlow::create();
    case 8: return BulletShrapnel::create();
    case 13: return BulletHitFly::create();
    default: return nullptr;
    }
}

bool GameScene_Battle_2P::roomFor(e2d::__Array* held, int limit, int kind, const char* what)
{
    if (!held || held->count() < limit)
        return true;
    _dropLog.log(kind,
        "online battle: the opponent's field already holds " + std::to_string(limit) + " " + what +
            "; more are dropped");
    return false;
}

void GameScene_Battle_2P::replaySpawn(e2d::Ref* record)
{
    auto* spawn = dynamic_cast<RefreshMonsterObj*>(record);
    if (spawn && roomFor(getMonsterArray(), kMaxMonsters, kMonsterDrops, "monsters"))
        addMonster(spawn->getVsType(), spawn->getMonsterID(), spawn->getMonsterUDID());
}

void GameScene_Battle_2P::replayShot(e2d::Ref* record)
{
    auto* shot = dynamic_cast<BulletFireObj*>(record);
    if (!shot)
        return;
    const int kind =
        roomFor(getCannonBallArray(), kMaxProjectiles, kProjectileDrops, "projectiles") ? shot->getBulletID() : 0;
    switch (kind) {
    case 1: fireBulletSelector(); break;
    case 2:
        // The opponent's charged shot of face mask 4.
        setMaskSkillActive(true);
        fireBulletSelector();
        break;
    case 3: startSkill3(); break;
    case 6: startSkill4(); break;
    case 9: startSkill2(); break;
    case 10: startSkill7(); break;
    case 13: startSkill10(); break;
    case 18: startSkill8(); break;
    default: break;
    }
    if (Cannon* cannon = getCannon())
        cannon->setAngle(90.0f - shot->getCannonAngle());
}

void GameScene_Battle_2P::replayHit(e2d::Ref* record)
{
    auto* hit = dynamic_cast<HitMonsterObj*>(record);
    MonsterBase* monster = hit ? monsterNumbered(hit->getMonsterUDID()) : nullptr;
    if (!monster)
        return;
    CannonBall* projectile = hitProjectile(hit->getBulletID());
    if (!projectile)
        return;
    projectile->setAttack(hit->getHitBlood());
    monster->onHurt(projectile);
    monster->setPositionX(hit->getMonsterPosX());
    // It only carried the attack: its spin would keep it on the action manager for good.
    projectile->cleanup();
}

void GameScene_Battle_2P::replayDeath(e2d::Ref* record)
{
    auto* death = dynamic_cast<HitMonsterObj*>(record);
    if (MonsterBase* monster = death ? monsterNumbered(death->getMonsterUDID()) : nullptr)
        monster->checkMonsterDieSelector(this);
}

void GameScene_Battle_2P::replayCharge(e2d::Ref* record)
{
    auto* charge = dynamic_cast<HitMonsterObj*>(record);
    if (auto* charger = dynamic_cast<MonsterCharge*>(charge ? monsterNumbered(charge->getMonsterUDID()) : nullptr))
        charger->setStage(1);
}

template <class Wizard>
void GameScene_Battle_2P::replayCast(e2d::Ref* record, void (Wizard::*cast)(e2d::Node*, e2d::Node*))
{
    auto* spell = dynamic_cast<HitMonsterObj*>(record);
    if (!spell)
        return;
    // The target's spawn number travels in the record's bullet id.
    auto* wizard = dynamic_cast<Wizard*>(monsterNumbered(spell->getMonsterUDID()));
    MonsterBase* target = monsterNumbered(spell->getBulletID());
    if (!wizard || !target)
        return;
    (wizard->*cast)(this, target);
    wizard->setStage(2);
}

void GameScene_Battle_2P::replaySpeedUp(e2d::Ref* record) { replayCast(record, &MonsterWizard_1::castSkillAddSpeed); }

void GameScene_Battle_2P::replayHealing(e2d::Ref* record) { replayCast(record, &MonsterWizard_2::castSkillAddBlood); }

void GameScene_Battle_2P::replayFaceMaskSkill(e2d::Ref* record)
{
    auto* skill = dynamic_cast<BulletFireObj*>(record);
    if (!skill)
        return;
    if (skill->getBulletID() == kGhostSkill)
        startSkill6();
    else if (skill->getBulletID() == kGodSkill)
        startSkill5();
}

void GameScene_Battle_2P::replayFreeze(e2d::Ref* record)
{
    auto* freeze = dynamic_cast<HitMonsterObj*>(record);
    if (MonsterBase* monster = freeze ? monsterNumbered(freeze->getMonsterUDID()) : nullptr)
        monster->startIce();
}

void GameScene_Battle_2P::replaySlow(e2d::Ref* record)
{
    // The ratio is the one the sender applied (its shell's, or its mask's share).
    auto* slow = dynamic_cast<HitMonsterObj*>(record);
    if (MonsterBase* monster = slow ? monsterNumbered(slow->getMonsterUDID()) : nullptr)
        monster->startSlow(slow->getSlowScale(), slow->getSlowTimer());
}

void GameScene_Battle_2P::replayGodGhost(e2d::Ref* record)
{
    auto* power = dynamic_cast<BulletFireObj*>(record);
    // Without the opponent's level record the mirror has no mask power (logged once).
    if (!power || !faceMaskDataUsable("", "the opponent's god and ghost are not replayed"))
        return;
    setFaceGod_Ghost_State(power->getBulletID());
    const float attackShare = faceMaskProperty(1);
    const float coolDownShare = faceMaskProperty(2);
    setMaskSkillTimeLeft(faceMaskProperty(3));
    setMaskSkillActive(true);
    if (getFaceGod_Ghost_State() == kMaskPowerGod)
        setGodAttackScale(attackShare / 100.0f + 1.0f);
    else if (getFaceGod_Ghost_State() == kMaskPowerGhost)
        setGhostCoolDownScale(1.0f - coolDownShare / 100.0f);
}

void GameScene_Battle_2P::replayFear(e2d::Ref* record)
{
    auto* fear = dynamic_cast<HitMonsterObj*>(record);
    if (MonsterBase* monster = fear ? monsterNumbered(fear->getMonsterUDID()) : nullptr)
        monster->faceMaskFearSelector();
}

void GameScene_Battle_2P::replayHitFly(e2d::Ref* record)
{
    // The x the monster is knocked to travels in the record's hit blood.
    auto* flight = dynamic_cast<HitMonsterObj*>(record);
    if (MonsterBase* monster = flight ? monsterNumbered(flight->getMonsterUDID()) : nullptr)
        monster->faceMaskHitFlySelector(flight->getHitBlood(), this);
}

void GameScene_Battle_2P::replayChick(e2d::Ref* record)
{
    auto* chick = dynamic_cast<HitMonsterObj*>(record);
    if (chick && roomFor(getMonsterArray(), kMaxMonsters, kMonsterDrops, "monsters"))
        addChickMonsterSelector(e2d::Vec2(chick->getMonsterPosX(), chick->getMonsterPosY()), chick->getMonsterUDID());
}
