// Wave spawning: the plan's records turned into monsters at their time, the boss once the
// field is clear, the endless refills, the campaign's clear, and the chicks of a chick burst.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/CDBulletFireAction.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "maps/Chapter_1.h"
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
#include "monsters/MonsterChick.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterShip.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/NodeSupport.h"
#include "versus/HitMonsterObj.h"
#include "versus/OnlineSenders.h"

namespace {

// The monster classes a table row can become: kindOf chooses one and createKind makes it. A new
// class needs a value here, a rule or id list for kindOf and a case in createKind; otherwise its
// monsters come out as plain walkers.
enum class Kind { Base, Barrier, Charge, Bomb1, Throw, Wizard1, Wizard2, Dragon, BombMoney, Ship, Ship2 };

struct KindIds {
    // The list only refers to its ids and does not own them. They live as long as the static table
    // below, so an entry must not be kept from a list built inside a function.
    Kind kind;
    std::initializer_list<int> ids;
};

// The monster ids of each kind; the lists are disjoint and every other id is a plain walker.
const KindIds kKindIds[] = {
    {Kind::Barrier,
        {2, 12, 22, 1103, 1206, 1306, 3104, 3204, 3304, 4104, 4204, 4304, 5104, 6103, 12006, 12106, 12206, 13006, 13106,
            13206, 31004, 31104, 31204, 31304, 31404, 32004, 32104, 32204, 32304, 33004, 33104, 33204, 41004, 41104,
            41204, 41304, 42004, 42104, 42204, 43004, 43104, 43204, 43304, 80604, 90104, 90604}},
    {Kind::Charge,
        {99, 1209, 1309, 4107, 4182, 4207, 4282, 4307, 4382, 5108, 6109, 12009, 12109, 12209, 13009, 13109, 13209,
            41007, 41107, 41207, 41307, 42007, 42107, 42207, 43007, 43107, 43207, 43307, 80607, 90107, 90607}},
    {Kind::Bomb1,
        {85, 91, 92, 2119, 2219, 2220, 2319, 2320, 3106, 3206, 3219, 3306, 3319, 4108, 4208, 4308, 4319, 5106, 6106,
            22019, 22020, 22119, 22120, 22219, 22220, 23019, 23020, 23119, 23120, 31006, 31106, 31206, 31306, 31406,
            32006, 32019, 32106, 32119, 32206, 32219, 32306, 32319, 33006, 33019, 33106, 33119, 33206, 33219, 41008,
            41108, 41208, 41308, 42008, 42108, 42208, 43008, 43019, 43108, 43119, 43208, 43219, 90609, 90619}},
    {Kind::Throw, {86, 1104, 1204, 1304, 12004, 12104, 12204, 13004, 13104, 13204, 80608, 90108, 90608}},
    {Kind::Wizard1,
        {89, 3154, 3254, 3353, 4353, 31054, 31154, 31254, 31354, 31454, 32054, 32154, 32254, 32354, 33053, 33153, 33253,
            43053, 43153, 43253, 80653, 90653}},
    {Kind::Wizard2,
        {90, 1354, 3354, 4154, 4183, 4254, 4283, 4354, 4383, 13054, 13154, 13254, 33054, 33154, 33254, 41054, 41154,
            41254, 41354, 42054, 42154, 42254, 43054, 43154, 43254, 80654, 90654}},
    {Kind::Dragon,
        {3107, 3207, 3307, 4106, 4206, 4306, 31007, 31107, 31207, 31307, 31407, 32007, 32107, 32207, 32307, 33007,
            33107, 33207, 41006, 41106, 41206, 41306, 42006, 42106, 42206, 43006, 43106, 43206, 80606, 90106, 90606,
            91106, 91206}},
};

// Boats are told by the row's type, whatever their id.
constexpr int kShipType = 101;
constexpr int kShip2Type = 102;
// Spawn types of monsters sent across an online battle.
constexpr int kFirstPlayerType = 1000;
// addMonster turns these two into the player state and the 1P or 2P marker above the monster.
constexpr int kSecondPlayerType = 2000;
constexpr int kChickId = 83;

bool listed(std::initializer_list<int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The order decides: the boat types come first, then the money range of 99988 to 99999, then the
// id lists. A row with id 4107 is listed under Charge, but with type 101 it still becomes a ship.
Kind kindOf(const MonsterInfoDTO* dto)
{
    if (dto->getMonsterType() == kShipType)
        return Kind::Ship;
    if (dto->getMonsterType() == kShip2Type)
        return Kind::Ship2;
    const int id = dto->getMonsterID();
    if (id >= 99988 && id <= 99999)
        return Kind::BombMoney;
    for (const KindIds& entry : kKindIds)
        if (listed(entry.ids, id))
            return entry.kind;
    return Kind::Base;
}

// Base leaves the switch and gets the plain class at the end. The result can be null when the
// create fails, so callers must test it.
MonsterBase* createKind(Kind kind)
{
    switch (kind) {
    case Kind::Barrier: return MonsterBarrier::create();
    case Kind::Charge: return MonsterCharge::create();
    case Kind::Bomb1: return MonsterBomb1::create();
    case Kind::Throw: return MonsterThrow::create();
    case Kind::Wizard1: return MonsterWizard_1::create();
    case Kind::Wizard2: return MonsterWizard_2::create();
    case Kind::Dragon: return MonsterDragon::create();
    case Kind::BombMoney: return MonsterBomb_Money::create();
    case Kind::Ship: return MonsterShip::create();
    case Kind::Ship2: return MonsterShip2::create();
    case Kind::Base: break;
    }
    return MonsterBase::create();
}

// Lets a row without a file name pass on null instead of calling through a null string.
const char* text(e2d::__String* value) { return value ? value->getCString() : nullptr; }

// The row's stats, with the blood and the spawn type given.
void applyRow(MonsterBase* monster, const MonsterInfoDTO* dto, float blood, int type)
{
    monster->setMonsterProperty(dto->getMonsterBaseSpeed(), blood, dto->getMonsterID(), type,
        dto->getMonsterIsAirForce(), dto->getMonsterBodyScale(), dto->getmonsterHitSize(), dto->getMonsterStiffTimer(),
        dto->getMonsterBodyWidth(), dto->getMonsterBodyHeight(), dto->getMonsterBodyProportion(), dto->getIsCanOvergo(),
        dto->getMonsterHitZonePos(), dto->getIsCanHitFly(), dto->getIsCanFear(), dto->getMonsterAddCannonEnergy(),
        dto->getAirforceFloatSpeed(), dto->getAirforceFloatAmplitude());
}

// Callers run this after applyRow and before they start an animation or ask for the skeleton.
void animateFromRow(MonsterBase* monster, const MonsterInfoDTO* dto)
{
    monster->setSpriterAnimate(text(dto->getMonsterActionFireName()), text(dto->getMonsterPNGFileName()),
        dto->getMonsterAnimationBaseScale(), dto->getMonsterSkinFileName());
}

// The talk chance of threshold p: a fresh draw above p makes the monster talk 5 to 15 s later.
void talkChance(MonsterBase* monster, float p)
{
    // A high threshold means a rare talk: 0.95 lets about one monster in twenty speak, 0.99 about
    // one in a hundred.
    if (GameScene::randomFraction() > p) {
        monster->isTalkPending = true;
        monster->talkTimer = GameScene::randomFraction() * 10.0f + 5.0f;
    }
}

} // namespace

// Spawns the records that are due and drops them from the plan. Once the plan is empty, the
// endless modes load the next one, while the campaign brings its bosses and then ends the battle.
// dt is used only for the pause between the waves of mode 3.
void GameScene::addMonsterCheck(float dt)
{
    GameWaveInfo* plan = m_MonsterRefreshInfo.get();
    e2d::__Array* records = plan ? plan->getMonsterArray() : nullptr;
    if (!records)
        return;
    GameConfig* config = GameConfig::getInstance();

    // The walk spawns; the array changes only after it.
    std::vector<e2d::RefPtr<e2d::Ref>> spawned;
    for (ssize_t i = 0; i < records->count(); ++i) {
        auto* record = dynamic_cast<CheckPointInfo*>(records->getObjectAtIndex(i));
        if (!record)
            break;
        // A record is due only when the battle time has passed its timer; at exactly the same time
        // it waits for the next check.
        if (!(record->getRefreshTimer() < BattleTime))
            continue;
        spawned.emplace_back(record);
        // The local field gives each monster a new number and sends it with the id, so both sides
        // can name the same monster later. In the other states the monster gets number 0 and
        // nothing is sent.
        if (m_GameVSState == kVsLocalField) {
            config->setRefreshMonsterUDID(config->getRefreshMonsterUDID() + 1);
            const int number = config->getRefreshMonsterUDID();
            addMonster(record->getMonsterType(), record->getMonsterID(), number);
            OnlineSenders::get()->addMonsterSelector(record->getMonsterID(), number);
        } else {
            addMonster(record->getMonsterType(), record->getMonsterID(), 0);
        }
    }
    // Removing a record during the walk would move the later ones down by one index, and the walk
    // would skip the next.
    for (const auto& record : spawned)
        records->removeObject(record.get());
    // Neither a refill nor the end of the battle is considered until the last record has spawned.
    if (records->count() > 0)
        return;

    // Only mode 0 goes on to the campaign's code below the switch; the other cases return.
    switch (m_GameMode) {
    case 0: break;
    case 1:
    case 2:
        // Modes 1 and 2 refill as soon as the plan is empty, without waiting for the monsters
        // still alive. The battle time restarts at zero because the new records' timers are
        // compared with it.
        config->setEndlessWaveCount(config->getEndlessWaveCount() + 1);
        setMonsterRefreshInfo(m_GameMode == 1 ? config->setSnowBallModeRefreshInfo() : config->setPVPModeRefreshInfo());
        BattleTime = 0.0f;
        return;
    case 3:
        // The pause runs only while the plan is empty. From 8 seconds, with checks half a second
        // apart, sixteen checks count down to zero and the seventeenth loads the plan and sets the
        // pause again for the next wave.
        if (m_HitAirForceModeAddMonsterDelay > 0.0f) {
            m_HitAirForceModeAddMonsterDelay -= dt;
            return;
        }
        m_HitAirForceModeAddMonsterDelay = 8.0f;
        config->setEndlessWaveCount(config->getEndlessWaveCount() + 1);
        setMonsterRefreshInfo(config->setHitAirForceModeRefreshInfo());
        BattleTime = 0.0f;
        return;
    default: return;
    }

    // The campaign: anything alive but falling ice holds back the boss and the clear.
    if (!isFieldClear())
        return;
    // Only the first boss record is handled in one call. Further ones wait until the field is
    // clear again, so the bosses come one after another.
    e2d::__Array* bosses = plan->getBossArray();
    if (bosses && bosses->count() > 0) {
        if (auto* record = dynamic_cast<CheckPointInfo*>(bosses->getObjectAtIndex(0))) {
            // On a Chapter_1 map both hazard flags go off before the boss is added; other maps are
            // left as they are.
            if (auto* volcano = dynamic_cast<Chapter_1*>(m_Game ? m_Game->chapterMap : nullptr)) {
                volcano->hasVolcano = false;
                volcano->hasGroundFire = false;
            }
            addBOSS(record->getMonsterType(), record->getMonsterID());
        }
        // The record goes even when it produced no boss, so a bad record cannot keep the battle
        // from ending.
        bosses->removeObjectAtIndex(0);
    }
    // The field is tested again because the boss just added now stands on it. Without this second
    // test the battle would be won in the very call that brings the last boss.
    if ((bosses && bosses->count() > 0) || !isFieldClear())
        return;

    // The scheduler's speed goes back to normal first, so what follows the battle does not run at
    // a changed speed.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    m_GameState = kStateSkillAwardCheck;
    stopFieldAtEnd();
}

// The id finds the table row, which gives the class and the stats, while type only chooses the
// player marker. Without a row, the play field or the monster array nothing is made. The udid is
// stored as the monster's number; callers with no number to give pass 0.
void GameScene::addMonster(int type, int id, int udid)
{
    MonsterInfoDTO* dto = bosssupport::monsterRow(id, "battle");
    if (!dto || !m_Game || !m_MonsterArray)
        return;
    GameConfig* config = GameConfig::getInstance();

    // The endless modes toughen their monsters by a fifth of the table blood per full 8 waves.
    // A counter seeded from a damaged (negative) saved count has no full waves: no bonus, as
    // it gets the first plan, rather than a share of blood taken away.
    float bonus = 0.0f;
    // The division drops the remainder: a count of 17 holds two full eights, so a monster with 100
    // blood gets 40 more. Mode 2 adds nothing.
    if (m_GameMode == 1 || m_GameMode == 3)
        bonus = static_cast<float>(std::max(0, config->getEndlessWaveCount() / 8)) * 0.2f * dto->getMonsterBlood();

    // The offset is used twice, for the height on the field and for the drawing order, so both
    // must come from this one draw.
    const float yoff = randomFraction() * dto->getPosOffSetYRan() + dto->getPosOffSetY();
    const e2d::Vec2 point = m_Game->monsterPointPos;
    const float csf = e2d::Director::getInstance()->getContentScaleFactor();
    e2d::Vec2 position(point.x + dto->getMonsterBodyWidth(), point.y + yoff);
    // Levels above the ground; a level outside 1 to 4 stands on the ground.
    const int level = dto->getMonsterPosHeightLevel();
    // At level 3 with a content scale of 2, the monster stands 120 above the line, give or take 5,
    // plus its own offset.
    if (level >= 2 && level <= 4) {
        const float height = level == 2 ? 210.0f : level == 3 ? 240.0f : 290.0f;
        position.y = point.y + height / csf + randomFraction() * 10.0f - 5.0f + yoff;
    }

    const Kind kind = kindOf(dto);
    MonsterBase* monster = createKind(kind);
    if (!monster) {
        e2d::log("battle: monster %d could not be made", id);
        return;
    }
    // Only dragons take these flight values, so the row's dragon columns go unread for the other
    // classes.
    if (auto* dragon = dynamic_cast<MonsterDragon*>(monster))
        dragon->initDragonInfo(dto->getDragonSpeedXOffSet(), dto->getDragonSpeedY(), dto->getDragonSpeedYOffSet(),
            dto->getDragonUpTime(), dto->getDragonDownTime(), dto->getDragonHorizontalTime(),
            dto->getDragonHorizontalSpeecXOffset());
    const bool boat = kind == Kind::Ship || kind == Kind::Ship2;
    // Lowers the boat only; yoff stays as it was, so its drawing order does not change.
    if (boat)
        position.y -= 20.0f;

    // The stats receive the row's own type and not the type argument, since a monster sent by a
    // player would otherwise lose its table type to 1000 or 2000.
    applyRow(monster, dto, dto->getMonsterBlood() + bonus, dto->getMonsterType());
    monster->setMonsterUDID(udid);

    // The first class that fits settles the talk. Barriers get the better chance, plain walkers
    // and ordinary bomb carriers the small one. Carriers of bomb type 3, money bombs and boats get
    // no draw at all.
    if (dynamic_cast<MonsterBarrier*>(monster)) {
        talkChance(monster, 0.95f);
    } else if (auto* carrier = dynamic_cast<MonsterBomb1*>(monster)) {
        carrier->addBomb();
        if (carrier->getBombType() != 3)
            talkChance(monster, 0.99f);
    } else if (auto* money = dynamic_cast<MonsterBomb_Money*>(monster)) {
        money->addBomb();
    } else if (boat) {
        monster->isTalkPending = false;
    } else {
        talkChance(monster, 0.99f);
    }

    animateFromRow(monster, dto);

    // Bomb type 3 appears in the middle of the field, at an x from 660 to 960, with the carrier
    // hidden and only the bomb fading in. This has to follow animateFromRow, which sets up the
    // skeleton that is hidden here.
    auto* carrier = dynamic_cast<MonsterBomb1*>(monster);
    if (carrier && carrier->getBombType() == 3) {
        position.x = randomFraction() * 300.0f + 660.0f;
        if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
            skeleton->setVisible(false);
        if (carrier->bombSpr) {
            carrier->bombSpr->setOpacity(0);
            carrier->bombSpr->runAction(e2d::FadeTo::create(0.7f, 255));
        }
    }

    const char* marker = nullptr;
    if (type == kSecondPlayerType) {
        monster->setVsState(MonsterBase::kVsFromPlayer2);
        marker = "monster_2p.png";
    } else if (type == kFirstPlayerType) {
        monster->setVsState(MonsterBase::kVsFromPlayer1);
        marker = "monster_1p.png";
    }
    if (marker) {
        if (e2d::Sprite* sprite = e2d::Sprite::create(marker)) {
            // With the anchor at the bottom centre, the marker stands on top of the body at the
            // body's height. As a child of the monster it moves and scales along.
            sprite->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
            sprite->setPosition(e2d::Vec2(0.0f, monster->getMonsterBodyHeight()));
            monster->addChild(sprite);
        }
    }

    m_Game->addChild(monster);
    monster->setPosition(position);
    m_MonsterArray->addObject(monster);
    monster->setScale(dto->getMonsterScale());
    // A monster standing higher gets a lower order and is drawn behind those nearer the front: an
    // offset of 30 gives 470, an offset of 0 gives 500.
    monster->setLocalZOrder(static_cast<int>(500.0f - yoff));

    // The passengers come last, when the boat already has its parent, position, scale and order.
    if (auto* ship = dynamic_cast<MonsterShip*>(monster)) {
        if (skel::SkeletonAnimation* skeleton = ship->getMonsterSkeleton())
            skeleton->setVisible(false);
        ship->addMonsterOnShip();
        if (ship->shadowSpr)
            ship->shadowSpr->setVisible(false);
        keepBoatAboveSkillRow(ship);
    }

    // Must stay after setPosition above, because the throw replaces the position with its own
    // starting point.
    if (dynamic_cast<MonsterThrow*>(monster))
        throwIn(monster, point);
}

// Sends the monster flying in from 150 right of and 150 above the spawn point. It is invincible
// and in the air state meanwhile, so startSkill9 cannot frighten it. Nothing in this method ends
// that state.
void GameScene::throwIn(MonsterBase* monster, e2d::Vec2 point)
{
    monster->setPosition(e2d::Vec2(point.x + 150.0f, point.y + 150.0f));
    // Successive throws fan out over the 15 degrees below -20.
    SpawnOffset += 2.0f + randomFraction() * 2.0f;
    // SpawnOffset is kept between throws and grows by 2 to 4 degrees each time. With a range of
    // 15, a step of 3 from 14 gives 17, which wraps to 2, so this throw leaves at -22 degrees.
    if (SpawnOffset > SpawnOffsetRange)
        SpawnOffset -= SpawnOffsetRange;
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, 0.0f);
    flight->resetAction(-20.0f - SpawnOffset, e2d::Vec2(720.0f, 400.0f), e2d::Vec2(20.0f, 190.0f));
    flight->setTag(1);

    const int id = monster->getMonsterID();
    // Only these three ids bring a bubble. It stays hidden for 0.8 seconds, shows for 1.5 seconds
    // and then removes itself.
    if (id == 1104 || id == 1204 || id == 1304) {
        if (e2d::Node* bubble = attachMonsterBubble(monster, "talk_mtg.sbi")) {
            bubble->setVisible(false);
            bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.8f), e2d::Show::create(),
                e2d::DelayTime::create(1.5f), e2d::Hide::create(), e2d::CallFuncN::create(nodes::removeSelf), nullptr));
        }
    }

    monster->setState(MonsterBase::kStateInAir);
    monster->setIsInvincible(true);
    monster->runAction(flight);
    // Slows the skeleton to 40 percent of the speed it has now, so a speed set earlier still
    // counts.
    if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
        skeleton->setTimeScale(skeleton->getTimeScale() * 0.4f);
    monster->playAnimation(0, "blow", true);
}

// Differs from addMonster in that the boss's stats take the type argument, its blood has no
// endless bonus, and it gets no number and no talk.
void GameScene::addBOSS(int type, int id)
{
    MonsterInfoDTO* dto = bosssupport::monsterRow(id, "battle");
    if (!dto || !m_Game || !m_MonsterArray)
        return;
    const float yoff = randomFraction() * dto->getPosOffSetYRan() + dto->getPosOffSetY();

    const int bossId = dto->getMonsterID();
    MonsterBase* boss = nullptr;
    // The id alone picks the class. An id outside these lists is logged and spawns nothing, and
    // the caller drops its record all the same.
    if (listed({991, 9912, 9913}, bossId))
        boss = MonsterBoss_FireMan::create();
    else if (listed({992, 9922, 9923}, bossId))
        boss = MonsterBoss::create();
    else if (listed({993, 9932, 9933}, bossId))
        boss = MonsterBoss_Ship::create();
    else if (listed({994, 9942, 9943}, bossId))
        boss = MonsterBoss_3::create();
    else if (bossId == 995)
        boss = MonsterBoss_SnowBall::create();
    else {
        e2d::log("battle: monster %d is no boss; the boss record spawns nothing", id);
        return;
    }
    if (!boss) {
        e2d::log("battle: boss %d could not be made", id);
        return;
    }

    applyRow(boss, dto, dto->getMonsterBlood(), type);
    animateFromRow(boss, dto);

    const e2d::Vec2 point = m_Game->monsterPointPos;
    const e2d::Vec2 position(point.x + dto->getMonsterBodyWidth(), point.y + yoff);
    const int z = static_cast<int>(500.0f - yoff);
    // In each branch setBossFrame comes after the position, order and scale are set; keep that
    // order when adding a boss. The branches differ in the animation's name and in where the boss
    // stands.
    if (auto* walker = dynamic_cast<MonsterBoss*>(boss)) {
        boss->playAnimation(0, "run_normal", true);
        boss->setPosition(position);
        boss->setLocalZOrder(z);
        boss->setScale(dto->getMonsterScale());
        walker->setBossFrame();
    } else if (auto* ship = dynamic_cast<MonsterBoss_Ship*>(boss)) {
        boss->playAnimation(0, "run", true);
        boss->setPosition(position);
        boss->setLocalZOrder(z);
        boss->setScale(dto->getMonsterScale());
        // This boss's frame setup also needs the scene itself, unlike the others.
        ship->setBossFrame(this);
    } else if (auto* third = dynamic_cast<MonsterBoss_3*>(boss)) {
        boss->playAnimation(0, "run", true);
        boss->setPosition(position);
        // Starts from 200 instead of 500, so this boss is drawn behind ordinary monsters: an
        // offset of 30 gives 170 where theirs would be 470.
        boss->setLocalZOrder(static_cast<int>(200.0f - yoff));
        boss->setScale(dto->getMonsterScale());
        third->setBossFrame();
    } else if (auto* snow = dynamic_cast<MonsterBoss_SnowBall*>(boss)) {
        // The snowball boss stands at a fixed x whatever the spawn point or its body width. No
        // animation is started for it here, and it begins invincible.
        boss->setPosition(e2d::Vec2(1000.0f, point.y + yoff));
        boss->setLocalZOrder(200);
        boss->setScale(dto->getMonsterScale());
        snow->setBossFrame();
        boss->setIsInvincible(true);
    } else if (auto* fire = dynamic_cast<MonsterBoss_FireMan*>(boss)) {
        boss->playAnimation(0, "move", true);
        boss->setPosition(position);
        boss->setLocalZOrder(z);
        boss->setScale(dto->getMonsterScale());
        fire->setBossFrame();
    }

    // The order chosen in the branch is handed on, so adding the boss does not reset it.
    m_Game->addChild(boss, boss->getLocalZOrder());
    // From here on the boss counts as a monster of the field, which holds back the campaign's end.
    m_MonsterArray->addObject(boss);
}

// The node carries its spawn points as a user object: an array of nodes whose positions say where
// the chicks go. A null node or one without such an array makes no chicks and sends nothing.
void GameScene::addChickMonster(e2d::Node* node)
{
    auto* points = node ? dynamic_cast<e2d::__Array*>(node->getUserObject()) : nullptr;
    if (!points)
        return;
    GameConfig* config = GameConfig::getInstance();
    e2d::RefPtr<e2d::__Array> wire = e2d::__Array::create();
    for (ssize_t i = 0; i < points->count(); ++i) {
        auto* point = dynamic_cast<e2d::Node*>(points->getObjectAtIndex(i));
        if (!point)
            break;
        // Chicks draw from the same counter as the wave monsters, so their numbers do not clash
        // with those. A number is taken in every state, but the record for the opponent is built
        // only on the local field.
        config->setRefreshMonsterUDID(config->getRefreshMonsterUDID() + 1);
        const int number = config->getRefreshMonsterUDID();
        if (m_GameVSState == kVsLocalField) {
            if (HitMonsterObj* record = HitMonsterObj::create()) {
                record->setMonsterPosX(point->getPositionX());
                record->setMonsterPosY(point->getPositionY());
                record->setMonsterUDID(number);
                wire->addObject(record);
            }
        }
        // The chick gets the same position and number that were written to the record.
        addChickMonsterSelector(point->getPosition(), number);
    }
    // The opponent's mirror makes the same chicks with the same numbers.
    if (m_GameVSState == kVsLocalField)
        OnlineSenders::get()->faceMask_Add_Chick(wire.get());
}

// Makes one chick exactly at the given place in the play field, without the random offset, height
// level or talk draw of addMonster. Its class is fixed and only the stats come from the row of
// kChickId. Without that row, the field or the array it does nothing.
void GameScene::addChickMonsterSelector(e2d::Vec2 position, int udid)
{
    MonsterInfoDTO* dto = bosssupport::monsterRow(kChickId, "battle");
    if (!dto || !m_Game || !m_MonsterArray)
        return;
    MonsterChick* chick = MonsterChick::create();
    if (!chick) {
        e2d::log("battle: a chick could not be made");
        return;
    }
    applyRow(chick, dto, dto->getMonsterBlood(), dto->getMonsterType());
    animateFromRow(chick, dto);
    chick->setMonsterUDID(udid);
    m_Game->addChild(chick);
    chick->setPosition(position);
    m_MonsterArray->addObject(chick);
}
