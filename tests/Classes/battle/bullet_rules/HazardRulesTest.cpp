// The field rules of what monsters and maps leave on the field (a carrier's bomb, the floating
// bomb, a flame, an eruption, a volcano rock, a rolling snowball) and of skill 10's iron ball.
#include <functional>
#include <string>
#include <vector>

#include "BulletRulesFixture.h"
#include "battle/CannonShells.h"
#include "battle/HazardBullets.h"
#include "battle/SnowBullets.h"
#include "maps/Chapter_2_Ice.h"

namespace {

using rulestest::Painted;
using rulestest::RulesFixture;

// Drives one projectile at a time by hand: a test puts monsters and the projectile at chosen spots
// around the ground line, sets the projectile's state fields directly, and calls rules() for one
// frame of a chosen length. It then reads the monsters' blood and state, the projectile's own
// timers and spent(). Since no time passes between those calls, the timer values can be worked out
// exactly from the frame lengths. The battle is started after the base set-up and before any
// monster is placed.
class HazardRulesTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        startBattle();
    }
};

TEST_F(HazardRulesTest, ALandedCarrierBombHurtsAndStunsTheWalkersInItsAreaOnce)
{
    MonsterBase* walker = monster(500.0f);
    MonsterBase* stunned = monster(520.0f);
    MonsterBase* flying = monster(540.0f);
    MonsterBase* far = monster(900.0f);
    // Two victims start in states of their own, so the test can tell that the stun goes to the
    // walking one alone: the flying one loses blood but stays in the air.
    stunned->setState(MonsterBase::kStateStunned);
    flying->setState(MonsterBase::kStateInAir);
    // An unusual stun length, so that finding 0.7 on the timer afterwards proves it was taken from
    // this monster and is not a fixed value.
    walker->setStiffTime(0.7f);
    // The second size is the area that hurts: 300 wide around x 520 reaches from 370 to 670, which
    // takes in the three near monsters and leaves out the one at 900.
    BulletMonsterBomb* bomb = Painted<BulletMonsterBomb>::make(e2d::Size(50, 50), e2d::Size(300, 200));
    bomb->setAttack(30.0f);
    place(bomb, e2d::Vec2(520.0f, ground() + 200.0f));
    rules(bomb); // in the air: nothing
    EXPECT_FLOAT_EQ(walker->getBlood(), walker->getMaxblood());
    EXPECT_FALSE(spent(bomb));

    bomb->setPositionY(ground() - 1.0f);
    bomb->BombState = BulletMonsterBomb::kBombInert;
    rules(bomb); // not armed: nothing
    EXPECT_FLOAT_EQ(walker->getBlood(), walker->getMaxblood());

    bomb->BombState = BulletMonsterBomb::kBombArmed;
    rules(bomb);
    EXPECT_LT(walker->getBlood(), walker->getMaxblood());
    EXPECT_LT(stunned->getBlood(), stunned->getMaxblood());
    EXPECT_LT(flying->getBlood(), flying->getMaxblood());
    EXPECT_FLOAT_EQ(far->getBlood(), far->getMaxblood());
    EXPECT_EQ(walker->getState(), MonsterBase::kStateStunned);
    EXPECT_FLOAT_EQ(walker->getStiffTimer(), 0.7f);
    EXPECT_FALSE(walker->getIsRunHitBackAction());
    EXPECT_EQ(stunned->getState(), MonsterBase::kStateStunned);
    EXPECT_EQ(flying->getState(), MonsterBase::kStateInAir);
    EXPECT_TRUE(bomb->getIsBoom());
    EXPECT_TRUE(spent(bomb));
}

TEST_F(HazardRulesTest, OnTheMirroredFieldTheCarrierBombTakesNoBlood)
{
    // Only the blood is spared on this field; the bomb must still be spent, or it would stay lying
    // on the ground.
    battle->setGameVSState(GameScene::kVsMirroredField);
    MonsterBase* walker = monster(500.0f);
    BulletMonsterBomb* bomb = Painted<BulletMonsterBomb>::make(e2d::Size(50, 50), e2d::Size(300, 200));
    place(bomb, e2d::Vec2(500.0f, ground() - 1.0f));
    rules(bomb);
    EXPECT_FLOAT_EQ(walker->getBlood(), walker->getMaxblood());
    EXPECT_TRUE(spent(bomb));
    battle->setGameVSState(GameScene::kVsSinglePlayer);
}

TEST_F(HazardRulesTest, AFloatingBombBurstsAtOnceOnAllButTheInvincible)
{
    MonsterBase* walker = monster(500.0f);
    MonsterBase* shielded = monster(520.0f);
    shielded->setIsInvincible(true);
    BulletOnWater* bomb = Painted<BulletOnWater>::make(e2d::Size(50, 50), e2d::Size(300, 200));
    // Placed 100 above the ground on purpose: unlike the carrier's bomb, this one needs no landing
    // to burst.
    place(bomb, e2d::Vec2(510.0f, ground() + 100.0f));
    rules(bomb);
    EXPECT_LT(walker->getBlood(), walker->getMaxblood());
    EXPECT_FLOAT_EQ(shielded->getBlood(), shielded->getMaxblood());
    EXPECT_TRUE(bomb->getIsBoom());
    EXPECT_TRUE(spent(bomb));
}

TEST_F(HazardRulesTest, AFlameBurnsItsMonsterEveryHalfSecondAndStays)
{
    MonsterBase* burning = monster(500.0f);
    BulletFire* flame = Painted<BulletFire>::make();
    // The flame finds its victim through its parent node, so it has to be a child of the monster
    // and gets no place of its own.
    burning->addChild(flame);
    flame->BurnInterval = 0.0f;
    rules(flame, 0.2f);
    const float once = burning->getBlood();
    EXPECT_LT(once, burning->getMaxblood());
    EXPECT_FLOAT_EQ(flame->BurnInterval, 0.5f);
    // The interval goes 0.5, 0.3, 0.1, -0.1 over these three frames. It is looked at before the
    // frame's time is taken off, so the burn comes on the frame after it has run out.
    for (int n = 0; n < 3; ++n)
        rules(flame, 0.2f);
    EXPECT_FLOAT_EQ(burning->getBlood(), once);
    rules(flame, 0.2f);
    EXPECT_LT(burning->getBlood(), once);
    EXPECT_FALSE(spent(flame));
}

TEST_F(HazardRulesTest, TimedAndLandingHazardsEndAsTheirRulesSay)
{
    struct Case {
        const char* name;
        std::function<CannonBall*()> make;
        e2d::Vec2 at;
        float dt;
        int framesToEnd; // frames until spent; 0: never within ten
    };
    const float g = ground();
    // The eruption's 0.25 s goes to 0.15, 0.05 and -0.05, and the fourth frame finds it run out.
    // The two iron balls share one height below the ground line and differ in IsOnGround alone,
    // which shows that the flag decides and not the height.
    const Case cases[] = {
        {"eruption with 0.25 s",
            [] {
                BulletMagma* magma = Painted<BulletMagma>::make();
                magma->LiveTime = 0.25f;
                return magma;
            },
            e2d::Vec2(400.0f, g), 0.1f, 4},
        {"volcano rock in the air", [] { return Painted<BulletVolcannoFire>::make(); }, e2d::Vec2(400.0f, g + 300.0f),
            0.1f, 0},
        {"volcano rock landing", [] { return Painted<BulletVolcannoFire>::make(); }, e2d::Vec2(400.0f, g - 1.0f), 0.1f,
            1},
        {"iron ball not on the ground", [] { return Painted<BulletHitFly>::make(); }, e2d::Vec2(400.0f, g - 1.0f), 0.1f,
            0},
        {"iron ball on the ground",
            [] {
                BulletHitFly* ball = Painted<BulletHitFly>::make();
                ball->IsOnGround = true;
                return ball;
            },
            e2d::Vec2(400.0f, g - 1.0f), 0.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannonBall* ball = place(c.make(), c.at);
        int frames = 0;
        // Ten frames are the limit, so a hazard that never ends gives 0 below and does not hang
        // the test.
        while (!spent(ball) && frames < 10) {
            rules(ball, c.dt);
            ++frames;
        }
        EXPECT_EQ(spent(ball) ? frames : 0, c.framesToEnd);
        ball->removeFromParentAndCleanup(true);
        battle->getRemoveBulletArray()->removeAllObjects();
    }
}

TEST_F(HazardRulesTest, ASnowballRollsFasterEverySecondAndLeavesPastTenFifty)
{
    BulletSnowBall* snowball = place(Painted<BulletSnowBall>::make(), e2d::Vec2(900.0f, ground() + 800.0f));
    // At 200 a second, half a second moves it 100 points and turns it 100 degrees. The speed then
    // grows by 100 a second to 250, after the move: growing first would put it at 1025.
    snowball->RollSpeed = 200.0f;
    snowball->setRotation(0.0f);
    rules(snowball, 0.5f);
    EXPECT_FLOAT_EQ(snowball->getPositionX(), 1000.0f);
    EXPECT_FLOAT_EQ(snowball->getRotation(), 100.0f);
    EXPECT_FLOAT_EQ(snowball->RollSpeed, 250.0f);
    EXPECT_FALSE(spent(snowball));
    rules(snowball, 0.2f); // to 1050: not yet past it
    EXPECT_FLOAT_EQ(snowball->getPositionX(), 1050.0f);
    EXPECT_FALSE(spent(snowball));
    // The speed is now 270, so this frame adds 2.7 points and ends at 1052.7. The limit is checked
    // after the move, and 1050 itself is still inside.
    rules(snowball, 0.01f);
    EXPECT_TRUE(spent(snowball));
}

} // namespace
