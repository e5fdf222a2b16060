// The field rules of the skill projectiles: the arrow's turn and its stuck pieces, the two
// catapults' bounces, the missile's split, the sting's slide, the lurker's and the laser's
// ticks, the tree form's hold, the chick burst, the mine ball's arming and the bought mine.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "BulletRulesFixture.h"
#include "battle/BulletMine.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "data/UserData.h"
#include "monsters/MonsterBoss.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

namespace {

using rulestest::Painted;
using rulestest::raw;
using rulestest::RulesFixture;

// Checks the skill projectiles frame by frame: a test places one, sets its timers and flags,
// passes frames to rules() and reads what changed on it, on the monsters and in newBullets, where
// the projectiles it spawns arrive. Random choices are fixed by scripting raw values into the
// shared GameRandom, which hands them out in the order the rule draws them. Where a spawned thing
// has to move or act later, runner->step() plays whole frames. MineTest builds on the same set-up
// and adds a placed mine and the two mine counts.
class SkillRulesTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        startBattle();
    }
    void TearDown() override
    {
        // GameRandom is one shared object, so draws left over from a failed or short test would
        // otherwise decide the random choices of the next one.
        GameRandom::getInstance()->clearScript();
        RulesFixture::TearDown();
    }

    // A place on a monster's body, a little above its feet.
    e2d::Vec2 onBody(MonsterBase* m) const { return m->getPosition() + e2d::Vec2(0.0f, 30.0f); }
};

// ---- the arrow ----

TEST_F(SkillRulesTest, AFlyingArrowPointsAlongItsMotionAndALevelOneStraightAlongX)
{
    struct Case {
        float dx, dy, rotation;
    };
    // With a vertical part in the motion, the turn is minus the motion's angle in degrees: (10,
    // 10) gives -45 and (30, -10) gives 18.43, written here as 90 - 71.57. With none, it is 90 to
    // the right and -90 to the left.
    const Case cases[] = {{10, 0, 90}, {-10, 0, -90}, {0, 10, -90}, {0, -10, 90}, {10, 10, -45}, {10, -10, 45},
        {-10, -10, 135}, {-10, 10, -135}, {30, -10, 90.0f - 71.565051f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        SCOPED_TRACE(c.dy);
        BulletArrow* arrow = place(Painted<BulletArrow>::make(), e2d::Vec2(500.0f, 500.0f));
        // StartPos is the place of the frame before, so the rule sees a motion of exactly (dx,
        // dy).
        arrow->StartPos = e2d::Vec2(500.0f - c.dx, 500.0f - c.dy);
        // No case expects 7, so an arrow that was not turned fails the check below.
        arrow->setRotation(7.0f);
        rules(arrow);
        EXPECT_NEAR(arrow->getRotation(), c.rotation, 1e-3);
        // The rule has to move StartPos up to the present place each time; otherwise the next
        // frame would measure the motion from an old point.
        EXPECT_EQ(arrow->StartPos, arrow->getPosition());
        EXPECT_FALSE(spent(arrow));
        arrow->removeFromParentAndCleanup(true);
    }
    // Not moved: neither turned nor its last place changed.
    BulletArrow* still = place(Painted<BulletArrow>::make(), e2d::Vec2(500.0f, 500.0f));
    // A motion of zero has no direction, so the arrow has to keep the turn it had.
    still->StartPos = still->getPosition();
    still->setRotation(7.0f);
    rules(still);
    EXPECT_FLOAT_EQ(still->getRotation(), 7.0f);
}

TEST_F(SkillRulesTest, ALandedArrowIsSpentAndSometimesLeavesAPieceOfItsFamilyStuckInTheGround)
{
    struct Case {
        std::uint32_t chance, number, lift, stay;
        int piece; // 0: none
    };
    // The number is 1 plus the whole part of nine times the fraction: 0.5 gives 1 + 4 = 5. A
    // fraction of 1 would give 10, a picture outside the nine, so it is held at 9.
    const Case cases[] = {
        {raw(0.5), 0, 0, 0, 0},
        {raw(0.75), raw(0.0), raw(0.2), raw(0.0), 1},
        {raw(0.75), raw(0.5), raw(0.7), raw(0.5), 5},
        // The top raw value gives the fraction 1: the number stays in the family.
        {raw(0.75), 0x7fffffffu, raw(1.0 / 3.0), raw(0.9), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        BulletArrow* arrow = place(Painted<BulletArrow>::make(), e2d::Vec2(420.0f, ground() - 2.0f));
        // The order matters: whether a piece is left, which one, its height, and how long it
        // stays. When the first draw says no, the other three stay unused, which is why the script
        // is cleared at the end of each case.
        GameRandom::getInstance()->script({c.chance, c.number, c.lift, c.stay});
        rules(arrow);
        EXPECT_TRUE(spent(arrow));
        int found = 0;
        // All nine names are searched and not just the expected one, so a wrong piece shows up as
        // a wrong number in found.
        for (int n = 1; n <= 9; ++n) {
            std::vector<e2d::Sprite*> pieces = rulestest::spritesOf(field, "arrow_part_" + std::to_string(n) + ".png");
            if (pieces.empty())
                continue;
            found = n;
            ASSERT_EQ(pieces.size(), 1u);
            // The factor turns the 31-bit raw value into a fraction from 0 to 1. The lift then
            // runs from -6 to 24 points: a draw of 0.2 gives 0, 0.7 gives 15 and a third gives 4.
            const float lift = (static_cast<float>(c.lift) * 4.656613e-10f - 0.2f) * 30.0f;
            EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), 420.0f);
            EXPECT_FLOAT_EQ(pieces[0]->getPositionY(), ground() - 2.0f + lift);
            pieces[0]->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(found, c.piece);
        GameRandom::getInstance()->clearScript();
        arrow->removeFromParentAndCleanup(true);
    }
}

// ---- the catapults ----

// The bounce turns back on a side draw of 0.3 or less, 0.3 itself included, and leaves at
// 10 + 35r degrees.
TEST_F(SkillRulesTest, TheBounceTurnsBackOnASideDrawOfAtMostThreeTenths)
{
    // No monster below: the landing draws nothing of its own.
    wearMask(6, 50.0f);
    // Floats near 0.3 lie 2^-25 apart, which is 64 raw steps. Adding 64 therefore gives the very
    // next float above the limit, and a smaller step could round back onto it.
    const std::uint32_t threeTenths = 644245120u; // 0.3f x 2^31
    struct Case {
        std::uint32_t r, side;
        float angle;
    };
    const Case cases[] = {
        {0u, 0u, -10.0f},
        {raw(0.5), threeTenths, -27.5f},
        {raw(0.5), threeTenths + 64u, 27.5f},
        {raw(0.5), 0x7fffffffu, 27.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side draw " << c.side);
        BulletCatapult* shot = Painted<BulletCatapult>::make();
        shot->setAttack(40.0f);
        place(shot, e2d::Vec2(600.0f, ground() - 1.0f));
        // A flight that goes nowhere stands in for the throw and carries the flight tag. The
        // landing has to stop it before relaunching: if it stayed, the lookup by tag below would
        // find this MoveBy first and the cast would give null.
        shot->runAction([] {
            e2d::Action* flight = e2d::MoveBy::create(5.0f, e2d::Vec2(0.0f, 0.0f));
            flight->setTag(CannonBall::kFlightTag);
            return flight;
        }());
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->script({c.r, c.side});
        rules(shot);
        // Both draws must be used up, which shows that the angle and the side take one draw each
        // and that nothing else drew in between.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        auto* relaunch = dynamic_cast<CDBulletFireAction*>(shot->getActionByTag(CannonBall::kFlightTag));
        ASSERT_NE(relaunch, nullptr);
        EXPECT_NEAR(relaunch->Angle, c.angle, 1e-4f);
    }
}

TEST_F(SkillRulesTest, TheBouncingShotHurtsOnBothLandingsAndIsScaledOnceBetweenThem)
{
    wearMask(6, 50.0f);
    MonsterBase* walker = monster(600.0f);
    const float full = walker->getBlood();
    BulletCatapult* shot = Painted<BulletCatapult>::make();
    // With the mask worn at 50, this 40 becomes 20 at the first landing. The last check still
    // expects 20, since a second scaling would leave 10.
    shot->setAttack(40.0f);
    place(shot, e2d::Vec2(600.0f, ground() - 1.0f));
    shot->runAction([] {
        e2d::Action* flight = e2d::MoveBy::create(5.0f, e2d::Vec2(0.0f, 0.0f));
        flight->setTag(CannonBall::kFlightTag);
        return flight;
    }());
    GameRandom::getInstance()->script({raw(0.5), raw(0.2)});
    rules(shot);
    const float afterFirst = walker->getBlood();
    EXPECT_LT(afterFirst, full);
    EXPECT_TRUE(shot->getIsCatapult());
    EXPECT_TRUE(shot->IsBounced);
    EXPECT_FLOAT_EQ(shot->getAttack(), 20.0f);
    EXPECT_FALSE(spent(shot));
    // Relaunched to the back at (10 + 35 × 0.5) degrees.
    auto* relaunch = dynamic_cast<CDBulletFireAction*>(shot->getActionByTag(CannonBall::kFlightTag));
    ASSERT_NE(relaunch, nullptr);
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);

    // Still on the ground: nothing more.
    rules(shot);
    EXPECT_FLOAT_EQ(walker->getBlood(), afterFirst);
    // In the air again, then the second landing.
    shot->setPositionY(ground() + 200.0f);
    // Being in the air clears IsBounced, which opens the way for the second landing. getIsCatapult
    // is what remembers that the one bounce has been used.
    rules(shot);
    EXPECT_FALSE(shot->getIsBoom());
    EXPECT_FALSE(shot->IsBounced);
    shot->setPositionY(ground() - 1.0f);
    rules(shot);
    EXPECT_LT(walker->getBlood(), afterFirst);
    EXPECT_TRUE(spent(shot));
    EXPECT_FLOAT_EQ(shot->getAttack(), 20.0f);
}

TEST_F(SkillRulesTest, TheBigCatapultSquashesStretchesAndJumpsThroughItsFourStates)
{
    BulletMCatapult* bomb = place(Painted<BulletMCatapult>::make(), e2d::Vec2(500.0f, ground() + 100.0f));
    bomb->BounceTimer = 0.05f;
    bomb->setScale(0.6f);
    const float dt = 0.02f;
    rules(bomb, dt); // in the air
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceFlying);
    EXPECT_FALSE(bomb->IsOnGround);

    bomb->setPositionY(ground() - 1.0f);
    // The landing frame only changes the state: the timer keeps its 0.05, and the squash starts
    // counting on the next frame.
    rules(bomb, dt);
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceSquashed);
    EXPECT_TRUE(bomb->IsOnGround);

    // Squash: wider, flatter and lower while the timer runs.
    const float y = bomb->getPositionY();
    rules(bomb, dt);
    // Each squash frame takes dt off the timer, adds dt to the width and takes it off the height,
    // so 0.6 becomes 0.62 and 0.58.
    EXPECT_FLOAT_EQ(bomb->BounceTimer, 0.03f);
    EXPECT_FLOAT_EQ(bomb->getScaleX(), 0.62f);
    EXPECT_FLOAT_EQ(bomb->getScaleY(), 0.58f);
    EXPECT_FLOAT_EQ(bomb->getPositionY(), y - 5.0f * dt);
    // The timer goes to 0.01 and then to -0.01. The change of state waits for the frame that finds
    // it at zero or below.
    rules(bomb, dt);
    rules(bomb, dt);
    EXPECT_LE(bomb->BounceTimer, 0.0f);
    rules(bomb, dt); // run out: the new jump
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceStretched);
    EXPECT_FLOAT_EQ(bomb->BounceTimer, 0.05f);
    EXPECT_NE(dynamic_cast<CDBulletFireAction*>(bomb->getActionByTag(CannonBall::kFlightTag)), nullptr);

    // The stretch counts the same way, 0.03, 0.01, -0.01, and the frame after these three moves on
    // to the easing with a shorter 0.02.
    for (int n = 0; n < 3; ++n)
        rules(bomb, dt);
    rules(bomb, dt);
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceEasing);
    EXPECT_FLOAT_EQ(bomb->BounceTimer, 0.02f);
    // One frame brings the 0.02 to zero, and the next ends the easing and puts the scale back to
    // exactly 0.6, so the changes do not add up from bounce to bounce.
    rules(bomb, dt);
    rules(bomb, dt);
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceFlying);
    EXPECT_FLOAT_EQ(bomb->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(bomb->getScaleY(), 0.6f);
    EXPECT_FALSE(spent(bomb));
    bomb->stopAllActions();
}

// ---- the missile ----

TEST_F(SkillRulesTest, AMissileSplitsIntoTenFragmentsEveryFiftySixHundredthsOfASecond)
{
    struct Case {
        double r;
        const char* sound;
    };
    // The sound of the whole part of r × 5: 2, 3 and 4 their own, any other the first.
    // The draw's ends: the highest raw value is still a fourth, r staying below 1.
    for (const Case& c : {Case{0.0, "airbullet2_fire1.mp3"}, Case{0.1, "airbullet2_fire1.mp3"},
             Case{0.3, "airbullet2_fire1.mp3"}, Case{0.5, "airbullet2_fire2.mp3"}, Case{0.7, "airbullet2_fire3.mp3"},
             Case{0.9, "airbullet2_fire4.mp3"}, Case{rulestest::kHighestDraw, "airbullet2_fire4.mp3"}}) {
        SCOPED_TRACE(c.sound);
        // Made by its own create() and placed at depth 400, so that the fragments' depth of 399
        // shows they are drawn just behind it.
        BulletMissiles* missile = place(BulletMissiles::create(), e2d::Vec2(300.0f, 500.0f), 400);
        missile->setRotation(10.0f);
        missile->MissileTimer = 0.0f;
        newBullets->removeAllObjects();
        GameRandom::getInstance()->script({raw(c.r)});
        rules(missile);
        EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
        // The timer is set to the full 0.56 on the firing frame, without that frame's time taken
        // off.
        EXPECT_FLOAT_EQ(missile->MissileTimer, 0.56f);
        ASSERT_EQ(newBullets->count(), 10);
        for (ssize_t i = 0; i < 10; ++i) {
            auto* fragment = dynamic_cast<BulletShrapnel*>(newBullets->getObjectAtIndex(i));
            ASSERT_NE(fragment, nullptr);
            // Ten fragments 36 degrees apart make a full circle. It starts one step past the
            // missile's own turn: 46 degrees for the first and 370, the missile's 10 again, for
            // the last.
            EXPECT_FLOAT_EQ(fragment->getRotation(), 10.0f + 36.0f * static_cast<float>(i + 1));
            EXPECT_EQ(fragment->getParent(), field);
            EXPECT_EQ(fragment->getLocalZOrder(), 399);
            EXPECT_EQ(fragment->getPosition(), missile->getPosition());
        }
        // A second later each fragment has flown 480 points along its angle.
        auto* first = dynamic_cast<BulletShrapnel*>(newBullets->getObjectAtIndex(0));
        const e2d::Vec2 d = CDBulletFireAction::getDefVector(46.0f);
        // Far longer than the second played next, so no new split can add fragments while the
        // first one's flight is measured.
        missile->MissileTimer = 5.0f;
        // (The first frame only starts the flight's clock.)
        for (int n = 0; n < 61; ++n)
            runner->step();
        EXPECT_NEAR(first->getPositionX(), 300.0f + d.x * 480.0f, 2.0f);
        EXPECT_NEAR(first->getPositionY(), 500.0f + d.y * 480.0f, 2.0f);
        for (ssize_t i = 0; i < newBullets->count(); ++i)
            dynamic_cast<e2d::Node*>(newBullets->getObjectAtIndex(i))->removeFromParentAndCleanup(true);
        missile->removeFromParentAndCleanup(true);
        // Reading the sounds also empties them, so this drops what the played second left and the
        // next case starts with none.
        sounds();
    }
}

TEST_F(SkillRulesTest, TheGodMasksGiveTheFragmentsTheirAttackFactor)
{
    // Mask 0 is the control: the same scale is set on the battle, but without one of the two masks
    // the fragments must keep their base attack.
    battle->setGodAttackScale(2.5f);
    for (int mask : {0, 12, 16}) {
        SCOPED_TRACE(mask);
        battle->setFaceMaskID(mask);
        BulletMissiles* missile = place(BulletMissiles::create(), e2d::Vec2(300.0f, 500.0f));
        missile->MissileTimer = -0.1f;
        newBullets->removeAllObjects();
        rules(missile);
        ASSERT_EQ(newBullets->count(), 10);
        auto* fragment = dynamic_cast<BulletShrapnel*>(newBullets->getObjectAtIndex(0));
        EXPECT_FLOAT_EQ(fragment->getAttack(), fragment->getBaseAttack() * (mask == 0 ? 1.0f : 2.5f));
        for (ssize_t i = 0; i < newBullets->count(); ++i)
            dynamic_cast<e2d::Node*>(newBullets->getObjectAtIndex(i))->removeFromParentAndCleanup(true);
        missile->removeFromParentAndCleanup(true);
    }
}

TEST_F(SkillRulesTest, AMissileBurstsOnTheGroundOnceAndAnAlreadyBurstOneInTheAirIsSpent)
{
    BulletMissiles* missile = place(BulletMissiles::create(), e2d::Vec2(300.0f, 500.0f));
    missile->MissileTimer = 1.0f;
    rules(missile);
    EXPECT_FALSE(spent(missile));
    // In the air a frame does nothing but count down by the default frame length, a sixtieth of a
    // second.
    EXPECT_FLOAT_EQ(missile->MissileTimer, 1.0f - 1.0f / 60.0f);
    // The flag is set by hand while the missile is high up, so it is the flag alone that ends it
    // here and not the ground.
    missile->setIsBoom(true);
    rules(missile);
    EXPECT_TRUE(spent(missile));

    BulletMissiles* landing = place(BulletMissiles::create(), e2d::Vec2(300.0f, ground() - 30.0f));
    landing->MissileTimer = 1.0f;
    rules(landing);
    EXPECT_TRUE(landing->getIsBoom());
    EXPECT_TRUE(spent(landing));
}

// ---- the sting and its marks ----

TEST_F(SkillRulesTest, ALandedStingSlidesLosingSixTenthsOfAPercentEachFrameAndEndsBelowTen)
{
    BulletSting* sting = place(Painted<BulletSting>::make(), e2d::Vec2(300.0f, ground() - 3.0f), 320);
    sting->runAction(e2d::RotateBy::create(5.0f, 360.0f));
    rules(sting);
    EXPECT_TRUE(sting->IsLanded);
    // The sting is lifted from where it came down until its lower edge rests on the ground line,
    // half its height below its centre.
    EXPECT_FLOAT_EQ(sting->getPositionY(), ground() + sting->getContentSize().height * 0.5f);
    // It slides already on the landing frame, with the starting speed of 100 a second, and loses
    // speed afterwards. MarkPos keeps the landing point from before that slide.
    EXPECT_FLOAT_EQ(sting->getPositionX(), 300.0f + 100.0f / 60.0f);
    EXPECT_FLOAT_EQ(sting->SlideSpeed, 99.4f);
    EXPECT_FLOAT_EQ(sting->MarkPos.x, 300.0f);

    float x = sting->getPositionX();
    float speed = sting->SlideSpeed;
    int frames = 1;
    // The loss is counted per frame and not per second: 100 × 0.994^n first drops below 10 at n =
    // 383, after about 250 points, so 1000 frames leave ample room.
    while (!spent(sting) && frames < 1000) {
        rules(sting);
        x += speed / 60.0f;
        speed *= 0.994f;
        ++frames;
    }
    ASSERT_TRUE(spent(sting));
    EXPECT_LT(sting->SlideSpeed, 10.0f);
    // Undoing the last loss gives at least 10, so the sting ended on the very first frame below
    // the limit and not some frames later.
    EXPECT_GE(sting->SlideSpeed / 0.994f, 10.0f);
    EXPECT_NEAR(sting->getPositionX(), x, 0.01f);
    EXPECT_TRUE(sting->getIsBoom());
}

TEST_F(SkillRulesTest, ALurkerHurtsWhatStandsOnItEverySecondAndFadesInItsLastFourTenths)
{
    MonsterBase* onIt = monster(500.0f);
    MonsterBase* away = monster(900.0f);
    const float full = onIt->getBlood();
    BulletLurker* mark = place(Painted<BulletLurker>::make(), onBody(onIt));
    mark->LiveTime = 0.5f;
    // A timer at zero hurts on the first frame. It then restarts at a full 1.0, while the life
    // loses its 0.05 on that same frame.
    mark->HurtTimer = 0.0f;
    rules(mark, 0.05f);
    EXPECT_LT(onIt->getBlood(), full);
    EXPECT_FLOAT_EQ(away->getBlood(), away->getMaxblood());
    EXPECT_FLOAT_EQ(mark->HurtTimer, 1.0f);
    EXPECT_FLOAT_EQ(mark->LiveTime, 0.45f);
    EXPECT_FALSE(mark->getIsBoom());

    const float once = onIt->getBlood();
    rules(mark, 0.1f);
    EXPECT_FLOAT_EQ(onIt->getBlood(), once);
    EXPECT_FLOAT_EQ(mark->HurtTimer, 0.9f);
    EXPECT_TRUE(mark->getIsBoom()) << "below 0.4 s it fades";
    // The life goes 0.25, 0.15, 0.05, -0.05. Running out is noticed on the following frame, so the
    // mark is still there after these four.
    for (int n = 0; n < 4; ++n)
        rules(mark, 0.1f);
    EXPECT_FALSE(spent(mark));
    rules(mark, 0.1f);
    EXPECT_TRUE(spent(mark));
}

TEST_F(SkillRulesTest, TheLaserTicksEveryThreeTenthsWhileTheIronManMaskLastsAndEndsWithIt)
{
    MonsterBase* walker = monster(500.0f);
    const float full = walker->getBlood();
    // The beam's box covers the monster's place (its rectangle starts there).
    BulletLaser* beam = place(Painted<BulletLaser>::make(), e2d::Vec2(500.0f, ground() + 10.0f));
    battle->setIsIronMan(true);
    beam->HurtTimer = 0.0f;
    rules(beam);
    EXPECT_LT(walker->getBlood(), full);
    EXPECT_FLOAT_EQ(beam->HurtTimer, 0.3f);
    const float once = walker->getBlood();
    // The timer goes 0.1 and then -0.1 without a hit. The next frame finds it run out, hurts, and
    // sets it back to 0.3.
    rules(beam, 0.2f);
    rules(beam, 0.2f);
    EXPECT_FLOAT_EQ(walker->getBlood(), once);
    rules(beam, 0.2f);
    EXPECT_LT(walker->getBlood(), once);
    EXPECT_FLOAT_EQ(beam->HurtTimer, 0.3f);
    EXPECT_FALSE(spent(beam));
    // The beam has no life of its own in this test: it ends on the first frame that finds the mask
    // gone.
    battle->setIsIronMan(false);
    rules(beam);
    EXPECT_TRUE(spent(beam));
}

TEST_F(SkillRulesTest, ASlidingStingLeavesALurkerWhereItLandsAndOneEveryFifteenPoints)
{
    BulletSting* sting = place(BulletSting::create(), e2d::Vec2(300.0f, ground() - 3.0f));
    sting->setOnGroundOffSetY(0.0f);
    // Fast enough to make marks within a few frames: 6 points on the landing frame, then 5.96 and
    // 5.93, each a little less as the speed decays.
    sting->SlideSpeed = 600.0f;
    rules(sting, 0.01f);
    ASSERT_EQ(newBullets->count(), 1);
    auto* first = dynamic_cast<BulletLurker*>(newBullets->getObjectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), field);
    EXPECT_FLOAT_EQ(first->getPositionX(), 300.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), sting->getPositionY() - 0.8f * sting->getContentSize().height);
    EXPECT_EQ(first->getOpacity(), 0);
    // About 6 points a frame: the next mark once the sting is more than 15 past the last one
    // (the landing frame's slide included).
    rules(sting, 0.01f);
    // At this point the sting is 11.96 points past the landing mark. The third frame makes it
    // 17.89, and the new mark is laid at the sting's place after the move, not at exactly 15.
    EXPECT_EQ(newBullets->count(), 1);
    rules(sting, 0.01f);
    ASSERT_EQ(newBullets->count(), 2);
    EXPECT_FLOAT_EQ(sting->MarkPos.x, sting->getPositionX());
    EXPECT_GT(sting->MarkPos.x - 300.0f, 15.0f);
}

TEST_F(SkillRulesTest, AFlyingTreeSeedTrailsAndALandedOneGrowsOneTreeFormThatHoldsForTheMasksTime)
{
    // The mask's 6.0 comes back below as the tree form's LiveTime.
    wearMask(9, 6.0f);
    BulletTree* seed = place(BulletTree::create(), e2d::Vec2(400.0f, ground() + 200.0f), 350);
    seed->setOnGroundOffSetY(0.0f);
    // Run out, so a piece of trail is due on this very frame. The timer then starts again at 0.06.
    seed->setTailTimer(0.0f);
    const ssize_t before = field->getChildrenCount();
    rules(seed);
    EXPECT_FLOAT_EQ(seed->getTailTimer(), 0.06f);
    EXPECT_EQ(field->getChildrenCount(), before + 1) << "the trail";

    seed->setPositionY(ground() - 5.0f);
    // An odd turn, so that the 0 expected after landing shows the seed was set upright.
    seed->setRotation(33.0f);
    rules(seed);
    EXPECT_TRUE(seed->getIsTree());
    EXPECT_TRUE(seed->getIsBoom());
    EXPECT_FLOAT_EQ(seed->getRotation(), 0.0f);
    EXPECT_TRUE(spent(seed));
    ASSERT_EQ(newBullets->count(), 1);
    auto* form = dynamic_cast<BulletTreeForm*>(newBullets->getObjectAtIndex(0));
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->LiveTime, 6.0f);
    EXPECT_EQ(form->getParent(), field);
    EXPECT_EQ(form->getLocalZOrder(), 800);
    EXPECT_FLOAT_EQ(form->getPositionX(), 400.0f);
    EXPECT_FLOAT_EQ(form->getPositionY(), ground() - 0.3f * seed->getContentSize().height);
    EXPECT_FLOAT_EQ(form->getScale(), 0.6f);
    // Landed again (still on the ground): no second tree.
    rules(seed);
    EXPECT_EQ(newBullets->count(), 1);
}

// ---- the tree form ----

TEST_F(SkillRulesTest, ATreeFormFadesInItsLastSecondAndReleasesOnlyTheMonstersItStillHolds)
{
    MonsterBase* held = monster(500.0f);
    MonsterBase* gone = monster(520.0f);
    held->setState(MonsterBase::kStateHeld);
    // This one was caught too but has since been stunned by something else. Setting it walking
    // would cut that stun short, so the release has to look at the state and not just at the list.
    gone->setState(MonsterBase::kStateStunned);
    BulletTreeForm* form = place(Painted<BulletTreeForm>::make(), e2d::Vec2(480.0f, ground()));
    form->setHitArray(e2d::__Array::create());
    form->getHitArray()->addObject(held);
    form->getHitArray()->addObject(gone);
    // The first frame leaves 0.95, which is below the last second and starts the fade. Nine more
    // leave 0.05, and the one after ends the form on the same frame that takes its life below
    // zero, without a further frame as with the lurker.
    form->LiveTime = 1.05f;
    rules(form, 0.1f);
    EXPECT_TRUE(form->getIsBoom());
    EXPECT_EQ(held->getState(), MonsterBase::kStateHeld);
    for (int n = 0; n < 9; ++n)
        rules(form, 0.1f);
    EXPECT_FALSE(spent(form));
    rules(form, 0.1f);
    EXPECT_TRUE(spent(form));
    EXPECT_EQ(held->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(gone->getState(), MonsterBase::kStateStunned);
}

// ---- the mine ball ----

TEST_F(SkillRulesTest, AMineBallLandsShowsItsGroundImageAndIsArmedAfterThreeSeconds)
{
    BulletMineBall* ball = place(Painted<BulletMineBall>::make(), e2d::Vec2(500.0f, ground() + 100.0f));
    rules(ball, 0.5f);
    EXPECT_FALSE(ball->IsOnGround);
    // The time before landing does not count towards arming.
    EXPECT_FLOAT_EQ(ball->GroundTimer, 0.0f);
    ball->setPositionY(ground() - 2.0f);
    // Set on the line by its flying picture's height, before it shows the landed one.
    const float height = ball->getContentSize().height * ball->getScale();
    rules(ball, 0.5f);
    EXPECT_TRUE(ball->IsOnGround);
    EXPECT_FLOAT_EQ(ball->getPositionY(), ground() - 0.1f * height);
    EXPECT_EQ(
        ball->getTexture(), e2d::Director::getInstance()->getTextureCache()->addImage("bullet_Mine_Ball_Ground_1.png"));
    EXPECT_FLOAT_EQ(ball->GroundTimer, 0.5f);
    // Together with the landing frame this makes exactly 3.0, which is not yet enough: the timer
    // has to be past 3.
    for (int n = 0; n < 5; ++n)
        rules(ball, 0.5f);
    EXPECT_FLOAT_EQ(ball->GroundTimer, 3.0f);
    EXPECT_FALSE(ball->IsArmed);
    // The limit is compared before the frame's time is added, so this frame still sees 3.0. The
    // next one sees 3.5 and arms the ball.
    rules(ball, 0.5f);
    EXPECT_FLOAT_EQ(ball->GroundTimer, 3.5f);
    EXPECT_FALSE(ball->IsArmed);
    rules(ball, 0.5f);
    EXPECT_TRUE(ball->IsArmed);
    EXPECT_FALSE(spent(ball));
}

// ---- the chick shot ----

TEST_F(SkillRulesTest, AChickBurstMarksTheOrdinaryMonstersInItsAreaOnTheFieldsThatKeepBlood)
{
    for (int vs : {0, 1, 2}) {
        SCOPED_TRACE(vs);
        // The monsters of the last round would stand in the same places and be counted as victims
        // again.
        battle->getMonsterArray()->removeAllObjects();
        battle->setGameVSState(vs);
        tasks.clear();
        MonsterBase* near = monster(500.0f);
        MonsterBase* far = monster(900.0f);
        // The mark is for ordinary monsters, so the test makes sure that the fixture's monster is
        // of that type before relying on it.
        ASSERT_EQ(near->getMonsterType(), 1);
        // Set so that the burst has something to take away: a marked monster must no longer give
        // cannon energy.
        near->setIsAddCannonEnergy(true);
        BulletChick* chick = place(Painted<BulletChick>::make(), e2d::Vec2(500.0f, ground() - 1.0f));
        // The number of children before the burst is also the index of the first one added by it,
        // which is how the cloud is found below.
        const std::size_t before = field->getChildrenCount();
        rules(chick);
        EXPECT_TRUE(spent(chick));
        EXPECT_TRUE(chick->getIsBoom());
        if (vs == 2) {
            EXPECT_GT(near->getBlood(), 0.0f);
            EXPECT_TRUE(tasks.empty());
        } else {
            // The blood is set just below zero whatever it was before, which makes the monster
            // count as dead.
            EXPECT_FLOAT_EQ(near->getBlood(), -1.0f);
            EXPECT_FALSE(near->getIsAddCannonEnergy());
            const std::vector<std::pair<int, float>> want = {{10015, 1.0f}};
            EXPECT_EQ(tasks, want);
        }
        EXPECT_GT(far->getBlood(), 0.0f);
        // The cloud carries the victims to the chick maker.
        ASSERT_GT(field->getChildrenCount(), before);
        auto* cloud = dynamic_cast<e2d::Sprite*>(field->getChildren().at(static_cast<ssize_t>(before)));
        ASSERT_NE(cloud, nullptr);
        EXPECT_FLOAT_EQ(cloud->getScale(), 2.5f);
        auto* victims = dynamic_cast<e2d::__Array*>(cloud->getUserObject());
        ASSERT_NE(victims, nullptr);
        // The list is there even when it is empty, so the chick maker finds an array on the cloud
        // in both cases.
        EXPECT_EQ(victims->count(), vs == 2 ? 0 : 1);
        // The chicks come 0.6 s later (GameScene::addChickMonster).
        for (int n = 0; n < 40; ++n)
            runner->step();
        chick->removeFromParentAndCleanup(true);
        battle->getRemoveBulletArray()->removeAllObjects();
    }
    battle->setGameVSState(GameScene::kVsSinglePlayer);
}

// ---- the bought mine ----

class MineTest : public SkillRulesTest {
protected:
    void SetUp() override
    {
        SkillRulesTest::SetUp();
        // The battle and the player's saved data keep separate counts. Both start at two, so one
        // blast leaves a mine over and the two can be seen going down together.
        battle->setMineCount(2);
        data()->setMineCount(2);
        // The blast box is 800 wide around x 150, so it ends at 550.
        mine = place(Painted<BulletMine>::make(e2d::Size(200, 200), e2d::Size(800, 800)), e2d::Vec2(150.0f, ground()));
        mine->setAttack(1500.0f);
    }

    BulletMine* mine = nullptr;
};

TEST_F(MineTest, AMonsterNearTheHeroSetsTheMineOffAndItCountsTheBloodItTookBelowZero)
{
    MonsterBase* trigger = monster(200.0f);
    MonsterBase* exact = monster(300.0f);
    MonsterBase* tough = monster(400.0f);
    // One point beyond the box. Its blood of 100 would not survive the blast, so any touch would
    // show.
    MonsterBase* outside = monster(551.0f);
    // Around the attack of 1500 these end at -1, 0 and 1. Only the first is below zero, so each
    // task is reported with 1.0: a monster left at exactly 0 is not counted.
    trigger->setBlood(1499.0f);
    exact->setBlood(1500.0f);
    tough->setBlood(1501.0f);
    outside->setBlood(100.0f);
    rules(mine);
    EXPECT_TRUE(mine->IsBombing);
    EXPECT_FLOAT_EQ(trigger->getBlood(), -1.0f);
    EXPECT_FLOAT_EQ(exact->getBlood(), 0.0f);
    EXPECT_FLOAT_EQ(tough->getBlood(), 1.0f);
    EXPECT_FLOAT_EQ(outside->getBlood(), 100.0f);
    EXPECT_EQ(battle->getMineCount(), 1);
    EXPECT_EQ(UserData::getInstance()->getMineCount(), 1);
    const std::vector<std::pair<int, float>> want = {
        {10003, 1.0f}, {10045, 1.0f}, {10032, 1.0f}, {10033, 1.0f}, {10034, 1.0f}, {10035, 1.0f}};
    EXPECT_EQ(tasks, want);
    EXPECT_EQ(sounds(), std::vector<std::string>{"mine_bomb.mp3"});
    EXPECT_FALSE(spent(mine));
    // While it plays, the mine does not go off again.
    rules(mine);
    EXPECT_EQ(battle->getMineCount(), 1);
}

TEST_F(MineTest, TheMineWaitsForAMonsterWithinReachAndLeavesTheFrameAfterTheLastMine)
{
    // One point past the 210 within which a monster sets the mine off, though well inside the
    // blast box: the reach is measured from the hero's side and not from the mine.
    monster(211.0f);
    rules(mine);
    EXPECT_FALSE(mine->IsBombing);
    EXPECT_EQ(battle->getMineCount(), 2);
    EXPECT_TRUE(sounds().empty());
    // With no mine left the projectile goes even though it never went off.
    battle->setMineCount(0);
    rules(mine);
    EXPECT_TRUE(spent(mine));
}

TEST_F(MineTest, OnTheMirroredFieldTheBlastIsHeardAndTakesBloodAllTheSame)
{
    battle->setGameVSState(GameScene::kVsMirroredField);
    MonsterBase* trigger = monster(200.0f);
    trigger->setBlood(1000.0f);
    rules(mine);
    EXPECT_FLOAT_EQ(trigger->getBlood(), -500.0f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"mine_bomb.mp3"});
    EXPECT_TRUE(tasks.empty()) << "the mirror's progress is the opponent's";
    battle->setGameVSState(GameScene::kVsSinglePlayer);
}

} // namespace
