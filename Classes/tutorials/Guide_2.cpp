/*
 * Stages automatic fire and a freezing shot. The script in runStep aims the cannon and sets off
 * the skill, while a separate schedule calls autoFire, which reads guideStep to decide whether to
 * shoot. On each battle pass the shots are handled before the monsters, and afterWalk sees to the
 * thawing.
 */
#include "tutorials/Guide_2.h"

#include "2d/Sprite.h"
#include "battle/Cannon.h"
#include "battle/CannonShells.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBase.h"
#include "skel/SkeletonAnimation.h"

namespace {

struct MonsterEntry {
    int id;
    float extraSpeed;
    float x;
};
// Each takes its row's speed (plus the extra) and its row's blood plus 200.
constexpr MonsterEntry kMonsters[] = {
    {1102, 0.0f, 830.0f}, {1101, 0.0f, 890.0f}, {1102, 0.0f, 920.0f}, {1102, 10.0f, 1150.0f}};
constexpr float kExtraBlood = 200.0f;

// A freeze lasts three seconds past the time the ice shot gives it.
constexpr float kThawAt = -3.0f;
constexpr int kShotZ = 80;

} // namespace

Guide_2::Guide_2()
{
    m_StartElevation = 48.6f;
    m_PersonRise = 19.0f;
    m_FirstWait = 2.0f;
}

std::vector<scenemembers::Slot> Guide_2::memberSlots()
{
    // The slot's sprite joins the inherited members, because the hooks below use it without a
    // test.
    std::vector<scenemembers::Slot> slots = Guide_Base::memberSlots();
    slots.push_back(scenemembers::slot("skilItem4", skilItem4));
    return slots;
}

void Guide_2::afterAimDots() { skillIconPos = layerPoint(skilItem4); }

void Guide_2::addMonsters()
{
    for (const MonsterEntry& entry : kMonsters) {
        MonsterInfoDTO* row = monsterRow(entry.id);
        // A missing row drops this one monster and the others still come.
        if (!row)
            continue;
        // With a row of speed 40 and blood 100, the fourth entry would walk at 50 with 300 blood.
        MonsterBase* monster = makeMonster(
            row, entry.id, row->getMonsterBaseSpeed() + entry.extraSpeed, row->getMonsterBlood() + kExtraBlood);
        if (monster)
            placeBandedMonster(monster, row, entry.x);
    }
}

void Guide_2::afterLandingMark()
{
    addSkillIcon(skilItem4, "person_skill_2.png");
    clickCircle = addClickCircle(skilItem4);
}

void Guide_2::afterSchedule() { schedule(E2D_SCHEDULE_SELECTOR(Guide_2::autoFire), 0.8f); }

void Guide_2::runStep(float dt)
{
    // pointAtSkill and useSkill are inherited, so they need no cast to serve as step actions.
    static constexpr ScriptStep kScript[] = {wait(1, 1.0f), drag(true, 200.0f, 2, 2.0f),
        wait(3, 2.4f, &Guide_2::pointAtSkill), wait(4, 8.0f, &Guide_2::useSkill), wait(kEndStep)};
    runScript(kScript, dt);
}

void Guide_2::autoFire(float)
{
    // The schedule starts before the aiming is done and does not stop by itself, so step 1 and the
    // end step 5 are kept silent here.
    if (guideStep < 2 || guideStep > 4)
        return;
    playShotAnimations("attack", false);
    if (skel::SkeletonAnimation* hero = heroSkeleton())
        hero->setTimeScale(1.5f);
    cannonFire();
}

void Guide_2::cannonFire() { fireBall(20.0f, 0.6f, kShotZ, true); }

void Guide_2::cannonFireIce()
{
    BulletFrozen* ball = BulletFrozen::create();
    if (!ball)
        return;
    ball->setAttack(40.0f);
    ball->setScale(0.7f);
    addChild(ball, kShotZ);
    ball->setPosition(firePosition());
    ball->start(cannon->getAngle());
    getCannonBallArray()->addObject(ball);
}

void Guide_2::battlePass(float dt)
{
    // Spent shots are gathered in a new list and removed after the loop, so the shots are not
    // changed while they are walked through.
    setRemoveBulletArray(e2d::__Array::create());
    for (CannonBall* ball : projectiles())
        splashingShot(ball, dt, true);
    removeListedProjectiles();
    monsterPass(dt);
}

void Guide_2::afterWalk(MonsterBase* monster, float dt) { thawFrozen(monster, dt, kThawAt); }
