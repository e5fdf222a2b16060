/*
 * Runs a scripted fight in which the cannon fires by itself and one skill shot throws a stone that
 * rolls along the ground. A step table moves guideStep on, while autoFire runs on its own 0.8
 * second schedule and reads guideStep to know whether it may shoot. Balls and stones share one
 * projectile array, and battlePass sorts them by type, sending stones to stonePass. Spent
 * projectiles are first listed during the pass and removed after its loop.
 */
#include "tutorials/Guide_4.h"

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "battle/BulletStone.h"
#include "battle/Cannon.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBase.h"

namespace {

// Dust rises while the roll is faster than this.
constexpr float kDustSpeed = 15.0f;

} // namespace

Guide_4::Guide_4()
{
    m_StartElevation = 48.6f;
    m_PersonRise = 19.0f;
    m_FirstWait = 2.0f;
}

std::vector<scenemembers::Slot> Guide_4::memberSlots()
{
    std::vector<scenemembers::Slot> slots = Guide_Base::memberSlots();
    slots.push_back(scenemembers::slot("skilItem4", skilItem4));
    slots.push_back(scenemembers::slot("skilItem3", skilItem3));
    return slots;
}

void Guide_4::afterAimDots() { skillIconPos = layerPoint(skilItem3); }

void Guide_4::addMonsters()
{
    static constexpr LineUpEntry kLineUp[] = {{1102, 1102, 45.0f, 240.0f, 720.0f}, {1103, 1103, 50.0f, 400.0f, 790.0f},
        {1102, 1102, 45.0f, 240.0f, 930.0f}, {1101, 1101, 60.0f, 180.0f, 990.0f}, {1102, 1102, 45.0f, 240.0f, 1020.0f},
        {1101, 1101, 60.0f, 180.0f, 1100.0f}, {1103, 1103, 50.0f, 400.0f, 1160.0f}};
    // The line-up stands on the ground line in z-order by its own offset, not in bands.
    for (const LineUpEntry& entry : kLineUp) {
        MonsterInfoDTO* row = monsterRow(entry.row);
        if (!row)
            continue;
        MonsterBase* monster = makeMonster(row, entry.id, entry.speed, entry.blood);
        if (!monster)
            continue;
        // The offset changes only the drawing order, since the height passed on is the same ground
        // line for the whole line-up. An offset of 12.5 gives z 47 after truncation, so a smaller
        // offset is drawn further in front.
        const float offset = row->getPosOffSetY() + rand01() * row->getPosOffSetYRan();
        monster->setLocalZOrder(static_cast<int>(60.0f - offset));
        placeMonster(monster, row, e2d::Vec2(entry.x, monsterPos.y));
    }
}

void Guide_4::afterLandingMark()
{
    addSkillIcon(skilItem4, "person_skill_2.png");
    addSkillIcon(skilItem3, "person_skill_3.png");
    clickCircle = addClickCircle(skilItem3);
}

void Guide_4::afterSchedule() { schedule(E2D_SCHEDULE_SELECTOR(Guide_4::autoFire), 0.8f); }

void Guide_4::runStep(float dt)
{
    // The entry at index n serves step n. Its step number is the one that follows, and its
    // callback runs as the step ends, so useSkill comes at the end of step 3. Inserting an entry
    // shifts the steps that autoFire tests.
    static constexpr ScriptStep kScript[] = {wait(1, 1.0f), drag(true, 200.0f, 2, 2.0f),
        wait(3, 2.4f, &Guide_4::pointAtSkill), wait(4, 3.0f, &Guide_4::useSkill), wait(kEndStep)};
    runScript(kScript, dt);
}

void Guide_4::autoFire(float)
{
    if (guideStep < 2 || guideStep > 4)
        return;
    playShotAnimations("attack", false);
    cannonFire();
}

void Guide_4::cannonFire() { fireBall(30.0f, 0.6f, 100, true); }

void Guide_4::cannonFireIce()
{
    BulletStone* stone = BulletStone::create();
    if (!stone)
        return;
    addChild(stone);
    stone->setAttack(180.0f);
    stone->setLocalZOrder(200);
    stone->setScale(0.7f);
    stone->setOpacity(0);
    stone->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f), e2d::FadeTo::create(0.1f, 255), nullptr));
    stone->setPosition(firePosition());
    stone->start(cannon->getAngle());
    getCannonBallArray()->addObject(stone);
}

void Guide_4::battlePass(float dt)
{
    setRemoveBulletArray(e2d::__Array::create());
    for (CannonBall* ball : projectiles()) {
        if (auto* stone = dynamic_cast<BulletStone*>(ball))
            stonePass(stone, dt);
        else
            splashingShot(ball, dt, false);
    }
    removeListedProjectiles();
    monsterPass(dt);
}

void Guide_4::stonePass(BulletStone* stone, float dt)
{
    levelBlastArea(stone);
    if (!stone->getHitArray())
        stone->setHitArray(e2d::__Array::create());
    strikeMonsters(stone, [this, stone](MonsterBase* monster) {
        // A rolling stone overlaps the same monster for many ticks. The hit array filled below
        // lets the first contact count and turns the later ones away.
        if (stone->isHurted(monster))
            return;
        stone->getHitArray()->addObject(monster);
        stone->shortenLife();
        monster->onHurt(stone);
        stone->sprayChips(this, monsterPos.y);
    });

    if (stone->getPositionY() < monsterPos.y) {
        // Lifts the stone clear of the line by a fifth of its drawn height: 100 points at scale
        // 0.7 gives 14.
        stone->setPositionY(monsterPos.y + 0.2f * stone->getContentSize().height * stone->getScale());
        if (!stone->IsRolling) {
            stone->IsRolling = true;
            stone->stopAllActions();
        }
    }
    if (!stone->IsRolling)
        return;
    stone->setPositionX(stone->getPositionX() + stone->RollSpeed * dt);
    stone->setRotation(stone->getRotation() + stone->RollSpeed * dt);
    if (stone->RollSpeed <= 0.0f) {
        stone->RollSpeed = 0.0f;
    } else {
        // Slowed once a tick, not per second: the roll lasts longer at a higher frame rate.
        stone->RollSpeed -= 2.0f * e2d::Director::getInstance()->getScheduler()->getTimeScale();
        if (stone->RollSpeed > kDustSpeed) {
            if (stone->getTailTimer() <= 0.0f) {
                // The gap between puffs grows as the roll slows: 0.2 seconds at speed 160, 0.4
                // seconds at speed 80.
                stone->setTailTimer(0.2f / stone->RollSpeed * 160.0f);
                addStoneDust(stone);
            } else {
                stone->setTailTimer(stone->getTailTimer() - dt);
            }
        }
    }
    // Life runs down only while rolling, because a stone still in flight has returned above.
    if (stone->LiveTime > 0.0f)
        stone->LiveTime -= dt;
    else
        addDiedBulletArray(stone);
}

void Guide_4::addStoneDust(BulletStone* stone)
{
    e2d::Sprite* dust = e2d::Sprite::create("bulletStone_Dust.png");
    if (!dust || !stone->getParent())
        return;
    dust->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    dust->setScale(0.3f);
    dust->setPosition(e2d::Vec2(stone->getPositionX(), stone->getPositionY() - 0.4f * stone->getContentSize().height));
    stone->getParent()->addChild(dust, stone->getLocalZOrder() + 1);
    // The scale sequence ends after 1 second, long before the 15 second fade. Opacity has then
    // dropped only from 255 to about 238, so the puff is seen to swell and shrink rather than
    // fade.
    dust->runAction(e2d::Spawn::create(e2d::FadeTo::create(15.0f, 0),
        e2d::Sequence::create(e2d::EaseSineOut::create(e2d::ScaleTo::create(0.45f, 0.6f + 0.2f * rand01())),
            e2d::EaseSineIn::create(e2d::ScaleTo::create(0.55f, 0.3f)),
            e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Guide_4::removeFromParent)), nullptr),
        nullptr));
}
