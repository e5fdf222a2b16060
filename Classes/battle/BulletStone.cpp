/*
 * Builds the boulder for the player's weapon-3 level, launches it, and settles what happens when
 * it meets a monster. The level picks both image and attack in init, and start hands the arc's
 * launch values to the flight. hitOnMonster then consults the hit array, applies the hurt by kind
 * of monster and versus state, shortens LiveTime and sprays chips. The roll itself is left to the
 * hit pass, which works on the public fields.
 */
#include "battle/BulletStone.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "battle/CDBulletFireAction.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "toolkit/GameRandom.h"
#include "versus/OnlineSenders.h"

namespace {

// The stone's attack by weapon-3 level 1 to 9; 0 for any other level.
float stoneAttack(int level)
{
    static const float kAttack[] = {100, 300, 500, 800, 1150, 1550, 2000, 2500, 3000};
    return level >= 1 && level <= 9 ? kAttack[level - 1] : 0.0f;
}

bool isBoss(e2d::Node* monster)
{
    return dynamic_cast<MonsterBoss*>(monster) || dynamic_cast<MonsterBoss_3*>(monster) ||
        dynamic_cast<MonsterBoss_FireMan*>(monster) || dynamic_cast<MonsterBoss_Ship*>(monster);
}

constexpr int kChips = 15;

} // namespace

BulletStone* BulletStone::create() { return createKind<BulletStone>(); }

BulletStone::~BulletStone() = default;

bool BulletStone::init()
{
    // Level 0 has no attack in the table, so it plays as level 1; the epic challenge overrides
    // either with level 9, an attack of 3000.
    int level = UserData::getInstance()->getUserSkill3Level();
    if (level == 0)
        level = 1;
    if (GameConfig::getInstance()->getIsChallengeEpicMode())
        level = 9;
    if (!loadImage("stone_%d.png", level))
        return false;
    setHitArray(e2d::__Array::create());
    initShot(3, stoneAttack(level), 0.06f, kRotationThenGroundOffset);
    LiveTime = 3.5f;
    IsRolling = false;
    spin(1.0f);
    const e2d::Size size = getContentSize();
    addBoxes(e2d::Size(size.width * 0.7f, size.height * 0.7f), size);
    return true;
}

void BulletStone::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    flight->resetAction(angle, e2d::Vec2(270.0f, 400.0f), e2d::Vec2(-20.0f, 550.0f));
    runFlight(flight);
}

bool BulletStone::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

// Starting from 3.5 s, fourteen calls alone use up the whole life.
void BulletStone::shortenLife() { LiveTime = std::max(0.0f, LiveTime - 0.25f); }

void BulletStone::hitOnMonster(e2d::Node* monster, e2d::Node* scene)
{
    auto* target = dynamic_cast<MonsterBase*>(monster);
    auto* battle = dynamic_cast<GameScene*>(scene);
    if (!target || !battle || isHurted(monster))
        return;
    // Entered before the checks below, so a boss that is invincible or takes no hurt now is not
    // tried again by this stone.
    getHitArray()->addObject(monster);
    const int vsState = battle->getGameVSState();
    if (!isBoss(monster)) {
        shortenLife();
        // In other versus states an ordinary monster takes no hurt here, though the stone still
        // loses life and sprays its chips.
        if (vsState == GameScene::kVsSinglePlayer || vsState == GameScene::kVsLocalField) {
            target->onHurt(this);
            if (vsState == GameScene::kVsLocalField)
                OnlineSenders::get()->bulletHitMonsterSelector(target->getMonsterUDID(), getAttack(), getBulletID(),
                    target->getPositionX(), target->getPositionY());
        }
        sprayChips(battle);
    } else {
        // An invincible boss costs the stone no life and gives neither chips nor sound.
        if (target->getIsInvincible())
            return;
        // With any hit type but 1 the stone loses its quarter second on a boss, but does no hurt
        // and shows nothing.
        if (getHitType() != 1) {
            shortenLife();
            return;
        }
        // Only the generic boss has the capped hurt of its own; the other three take the plain one.
        if (auto* boss = dynamic_cast<MonsterBoss*>(monster))
            boss->onHurt(this);
        else
            target->onHurt(this);
        sprayChips(battle);
        shortenLife();
    }
    // The mirrored opponent field is silent.
    if (vsState != GameScene::kVsMirroredField)
        GameScene::playBattleEffect("rock_hit1.mp3");
}

void BulletStone::sprayChips(GameScene* battle)
{
    if (PlayLayer* field = battle->getGame())
        sprayChips(field, field->monsterPointPos.y);
}

void BulletStone::sprayChips(e2d::Node* field, float groundY)
{
    // The chips' draw order follows the ground line: a line at 120 gives 621.
    const int z = static_cast<int>(groundY + 501.0f);
    const e2d::Vector<e2d::SpriteFrame*> frames = imageFrames("stone_Hit_%d.png", 1, 5);
    GameRandom* random = GameRandom::getInstance();
    for (int n = 0; n < kChips; ++n) {
        e2d::Sprite* chip = e2d::Sprite::create("stone_Hit_1.png");
        if (!chip) {
            e2d::log("projectile: the stone chip image stone_Hit_1.png is missing");
            // Giving up at the first failure logs the missing image once instead of once for each
            // chip.
            return;
        }
        field->addChild(chip);
        chip->setScale(0.75f);
        chip->setVisible(false);
        // Each chip draws from the shared generator in a fixed order, x, y, then wait; changing it
        // changes what later draws yield.
        const float r1 = random->fraction();
        const float r2 = random->fraction();
        chip->setPosition(
            getPositionX() + getContentSize().width * 0.5f + r1 * 50.0f, getPositionY() - 30.0f + r2 * 100.0f);
        chip->setLocalZOrder(z);
        const float r3 = random->fraction();
        // The chip stays hidden through its wait (a draw of 0.4 gives 0.06 s), plays its frames
        // once and then removes itself.
        chip->runAction(e2d::Sequence::create(e2d::DelayTime::create(r3 * 0.15f), e2d::Show::create(),
            e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1)),
            e2d::CallFuncN::create([](e2d::Node* done) { done->removeFromParentAndCleanup(true); }), nullptr));
    }
}
