/*
 * Plays a scripted fight in which the cannon fires by itself, a timed step drags its aim upward
 * and a missile then throws out rings of shrapnel. A step table drives it, except for the drag,
 * which runOwnStep works out tick by tick. autoFire and cannonFire read the same guideStep to
 * decide whether to shoot and whether to aim. battlePass gives missiles, shrapnel and other shots
 * different rules. New pieces and spent shots wait in side arrays until its loop is over, so the
 * projectile array does not change while it is being walked.
 */
#include "tutorials/Guide_5.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "battle/BulletStone.h"
#include "battle/CDBulletFireAction.h"
#include "battle/Cannon.h"
#include "battle/CannonShells.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBase.h"

namespace {

constexpr float kDragUp = 250.0f;
constexpr float kRingGap = 0.56f;
constexpr int kRingPieces = 10;
// Ten pieces at 36 degrees close a full circle of 360, so this step and kRingPieces have to change
// together.
constexpr float kRingStep = 36.0f;
constexpr float kPieceSpeed = 480.0f;
// Shrapnel outside this square is gone.
constexpr float kFieldLow = -200.0f;
constexpr float kFieldHigh = 1200.0f;
constexpr float kHitBurstScale = 2.2f;

bool outsideField(float v) { return v < kFieldLow || v > kFieldHigh; }

} // namespace

Guide_5::Guide_5()
{
    m_StartElevation = 48.6f;
    m_PersonRise = 19.0f;
    m_FirstWait = 2.0f;
}

std::vector<scenemembers::Slot> Guide_5::memberSlots()
{
    std::vector<scenemembers::Slot> slots = Guide_Base::memberSlots();
    slots.push_back(scenemembers::slot("skilItem4", skilItem4));
    slots.push_back(scenemembers::slot("skilItem3", skilItem3));
    slots.push_back(scenemembers::slot("skilItem2", skilItem2));
    return slots;
}

void Guide_5::afterAimDots() { skillIconPos = layerPoint(skilItem2); }

void Guide_5::addMonsters()
{
    // Rows 5 to 7 take their stats from rows 1102 and 1101 but carry the id 3.
    static constexpr LineUpEntry kLineUp[] = {{2104, 2104, 80.0f, 30.0f, 960.0f}, {2104, 2104, 75.0f, 30.0f, 1050.0f},
        {2104, 2104, 70.0f, 30.0f, 1090.0f}, {2104, 2104, 65.0f, 30.0f, 1160.0f}, {1102, 3, 55.0f, 200.0f, 830.0f},
        {1101, 3, 60.0f, 130.0f, 930.0f}, {1102, 3, 55.0f, 100.0f, 960.0f}, {1101, 1101, 60.0f, 50.0f, 1080.0f},
        {1102, 1102, 55.0f, 100.0f, 1120.0f}, {1101, 1101, 60.0f, 50.0f, 1160.0f}};
    lineUpBanded(kLineUp);
}

void Guide_5::afterLandingMark()
{
    addSkillIcon(skilItem4, "person_skill_2.png");
    addSkillIcon(skilItem3, "person_skill_3.png");
    addSkillIcon(skilItem2, "person_skill_4.png");
    clickCircle = addClickCircle(skilItem2);
}

void Guide_5::afterSchedule() { schedule(E2D_SCHEDULE_SELECTOR(Guide_5::autoFire), 0.8f); }

void Guide_5::runStep(float dt)
{
    // A pointer to a method declared in Guide_5 does not turn into a Guide_Base method pointer by
    // itself, hence the cast. It holds because the script runs on a Guide_5 object. useSkill is
    // inherited, so it needs no cast.
    constexpr auto slowIfHandHidden = static_cast<void (Guide_Base::*)()>(&Guide_5::slowIfHandHidden);
    static constexpr ScriptStep kScript[] = {wait(1, 1.0f), drag(true, 200.0f, 2, 2.0f),
        wait(3, 1.0f, slowIfHandHidden), ownStep(), wait(5, 3.0f, &Guide_5::useSkill), wait(kEndStep)};
    runScript(kScript, dt);
}

void Guide_5::slowIfHandHidden()
{
    if (!handSpr->isVisible())
        startSlowMotion();
}

void Guide_5::runOwnStep(float dt)
{
    // The timer is tested before the drag, so the step ends on time however far the hand has
    // climbed.
    if (stepTimer <= 0.0f) {
        guideStep = 4;
        stepTimer = 0.8f;
        // The move lasts as long as step 4's timer, so the hand reaches the slot as that step ends
        // and useSkill is called.
        handSpr->runAction(e2d::Sequence::create(e2d::MoveTo::create(0.8f, handBeside(skillIconPos)), nullptr));
        return;
    }
    if (handSpr->getPositionY() - handStartPos.y >= kDragUp) {
        // The hand stays where it stopped; the field clears once.
        if (landingMark->isVisible())
            stopSlowMotion();
    } else {
        // At 550 points a second the 250 point climb takes about 0.45 of the step's 1.0 second. In
        // that time moveCannon receives about -136 in all, and the rest of the step passes with
        // the hand at rest.
        handSpr->setPositionY(handSpr->getPositionY() + dt * 110.0f * 5.0f);
        moveCannon(dt * -60.0f * 5.0f);
    }
    stepTimer -= dt;
}

void Guide_5::autoFire(float)
{
    if (guideStep < 2 || guideStep > 4)
        return;
    playShotAnimations("attack", false);
    cannonFire();
}

void Guide_5::cannonFire()
{
    // autoFire calls this only in steps 2 to 4, so of its shots those in step 2 are aimed. In
    // steps 3 and 4 the balls follow the angle to which the drag has turned the cannon.
    const bool aimed = guideStep == 1 || guideStep == 2 || guideStep == 5 || guideStep == 6;
    fireBall(40.0f, 0.6f, 10, aimed);
}

void Guide_5::cannonFireIce()
{
    BulletMissiles* missile = BulletMissiles::create();
    if (!missile)
        return;
    addChild(missile);
    // battlePass does not test a missile against monsters, so the harm it does comes from its
    // pieces, each with an attack of 10.
    missile->setAttack(400.0f);
    missile->setLocalZOrder(10);
    missile->setScale(1.2f);
    missile->setOpacity(0);
    missile->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f), e2d::FadeTo::create(0.1f, 255), nullptr));
    missile->setPosition(firePosition());
    missile->start(cannon->getAngle());
    getCannonBallArray()->addObject(missile);
}

void Guide_5::battlePass(float dt)
{
    setRemoveBulletArray(e2d::__Array::create());
    e2d::__Array* newBullets = e2d::__Array::create();
    for (CannonBall* ball : projectiles()) {
        levelBlastArea(ball);
        auto* missile = dynamic_cast<BulletMissiles*>(ball);
        const bool stone = dynamic_cast<BulletStone*>(ball) != nullptr;
        const bool shrapnel = dynamic_cast<BulletShrapnel*>(ball) != nullptr;
        MonsterBase* struck = nullptr;
        if (!missile && !stone)
            struck = strikeMonsters(ball, [this, ball, shrapnel](MonsterBase* monster) {
                monster->onHurt(ball);
                if (!shrapnel) {
                    addNormalBombEffect(ball);
                } else if (!ball->getIsBoom()) {
                    // The flag keeps a piece to one burst, even when it strikes a monster and dips
                    // below the ground line in the same pass.
                    ball->setIsBoom(true);
                    addDisappearEffect(ball, kHitBurstScale);
                }
                addDiedBulletArray(ball);
            });
        if (struck && !shrapnel && !stone)
            splashMonsters(ball, struck, [ball](MonsterBase* monster) { monster->onHurt(ball); });

        if (stone)
            continue;
        if (missile) {
            // Never listed for removal: it showers the field as long as the layer lives.
            if (missile->MissileTimer > 0.0f)
                missile->MissileTimer -= dt;
            else
                releaseRing(missile, newBullets);
            continue;
        }
        const bool grounded = ball->getPositionY() < monsterPos.y;
        if (shrapnel) {
            if (grounded) {
                if (!ball->getIsBoom()) {
                    ball->setIsBoom(true);
                    addDisappearEffect(ball, 1.0f);
                }
                addDiedBulletArray(ball);
            }
            // Pieces fly straight on without end, and those thrown upward do not come down to the
            // ground line. Without this test they would stay in the array.
            if (outsideField(ball->getPositionX()) || outsideField(ball->getPositionY()))
                addDiedBulletArray(ball);
            continue;
        }
        leaveTrail(ball, dt, dynamic_cast<BulletFrozen*>(ball) ? 19 : 9);
        if (grounded) {
            if (!ball->getIsBoom()) {
                ball->setIsBoom(true);
                addNormalBombEffect(ball);
            }
            addDiedBulletArray(ball);
        }
    }
    // Joined only now, so a new piece is first tested against monsters on the next tick.
    getCannonBallArray()->addObjectsFromArray(newBullets);
    removeListedProjectiles();
    monsterPass(dt);
}

void Guide_5::releaseRing(BulletMissiles* missile, e2d::__Array* newBullets)
{
    missile->MissileTimer = kRingGap;
    const float turn = missile->getRotation();
    e2d::Node* parent = missile->getParent();
    if (!parent)
        return;
    // Divides the speed below: at a factor of 2 a piece covers 240 points a second instead of 480.
    const float csf = e2d::Director::getInstance()->getContentScaleFactor();
    for (int k = 1; k <= kRingPieces; ++k) {
        BulletShrapnel* piece = BulletShrapnel::create();
        if (!piece)
            continue;
        // The ring turns with the missile: at rotation 30 the first piece leaves at 66 and the
        // tenth at 390, which is 30 again.
        const float angle = turn + kRingStep * static_cast<float>(k);
        parent->addChild(piece, missile->getLocalZOrder() + 1);
        piece->setRotation(angle);
        piece->setAttack(10.0f);
        piece->setPosition(convertToNodeSpace(parent->convertToWorldSpace(missile->getPosition())));
        piece->setOpacity(0);
        piece->runAction(e2d::FadeTo::create(0.1f, 255));
        const e2d::Vec2 d = CDBulletFireAction::getDefVector(angle);
        piece->runAction(e2d::RepeatForever::create(
            e2d::MoveBy::create(1.0f, e2d::Vec2(kPieceSpeed * d.x / csf, kPieceSpeed * d.y / csf))));
        newBullets->addObject(piece);
    }
}

void Guide_5::afterWalk(MonsterBase* monster, float dt) { thawFrozen(monster, dt, 0.0f); }
