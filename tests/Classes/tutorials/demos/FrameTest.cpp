// The demonstration frame, on demonstration 1 unless a case needs another: the scene files'
// members, the private field, the step machine's timing, the drag with its slow motion and
// the aiming preview, the aimed-shot search, and the frame's pass over shots and monsters.
#include <cmath>
#include <functional>

#include "../../../engine/platform/DeathTestFolder.h"
#include "2d/Sprite.h"
#include "DemoFixture.h"
#include "base/LegacyDictionary.h"
#include "battle/EffectSprite.h"
#include "battle/PlayLayer.h"
#include "battle/SheetEffects.h"
#include "battle/TrailEffects.h"
#include "skel/SkeletonAnimation.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_2.h"
#include "tutorials/Guide_3.h"
#include "tutorials/Guide_4.h"
#include "tutorials/Guide_5.h"

namespace {

using demotest::DemoFixture;

// Shared helpers for cases on the frame: one opens demonstration 1 with its script held, one
// places a ball by hand, one finds where a monster can be struck, and one names the animation a
// skeleton is playing. A case sets up members directly, runs a counted number of frames and then
// reads the result.
class DemoFrame : public DemoFixture {
protected:
    // Demonstration 1 with its script held in a step it does not name: only the pass runs.
    Guide_1* idleField(float step = 1.0f / 60.0f)
    {
        Guide_1* guide = open<Guide_1>(1, step);
        guide->guideStep = 42;
        return guide;
    }

    // A ball placed by hand and entered in the list, not launched.
    CannonBall* placeBall(Guide_Base* guide, const e2d::Vec2& at, float attack)
    {
        CannonBall* ball = CannonBall::create();
        ball->setAttack(attack);
        ball->setPosition(at);
        // Any action the ball was given at creation would move it away from the chosen point, so
        // it is stopped before the ball enters the layer.
        ball->stopAllActions();
        guide->addChild(ball);
        guide->getCannonBallArray()->addObject(ball);
        return ball;
    }

    static e2d::Vec2 hitPoint(MonsterBase* monster)
    {
        // The zone's position is given in its parent's space, so the parent does the conversion,
        // not the zone. The result is in world coordinates; a caller that places a ball must still
        // convert it to the layer's space.
        return monster->hitZone->getParent()->convertToWorldSpace(monster->hitZone->getPosition());
    }

    static std::string currentAnimation(skel::SkeletonAnimation* skeleton, int track = 0)
    {
        const skel::TrackEntry* entry = skeleton ? skeleton->getCurrent(track) : nullptr;
        // A missing skeleton, an empty track or an entry without an animation gives an empty
        // string, so a comparison fails in the normal way instead of reading through a null
        // pointer.
        return entry && entry->animation ? entry->animation->name : std::string();
    }
};

TEST_F(DemoFrame, EachSceneFileBindsItsMembersAndTheFieldIsBuiltOnEntry)
{
    // One row per demonstration. The function checks the members that only that demonstration's
    // class has; number 1 has none to check and returns true. The static_casts rely on number n
    // opening class Guide_n.
    struct Case {
        int n;
        std::size_t monsters;
        float elevation;
        float personRise;
        std::function<bool(Guide_Base*)> ownMembers;
    };
    const Case cases[] = {
        {1, 2, 40.6f, 23.0f, [](Guide_Base*) { return true; }},
        {2, 4, 48.6f, 19.0f, [](Guide_Base* g) { return static_cast<Guide_2*>(g)->skilItem4 != nullptr; }},
        {3, 5, 48.6f, 19.0f,
            [](Guide_Base* g) {
                auto* three = static_cast<Guide_3*>(g);
                return three->furyLine && three->tipSpr;
            }},
        {4, 7, 48.6f, 19.0f,
            [](Guide_Base* g) {
                auto* four = static_cast<Guide_4*>(g);
                return four->skilItem4 && four->skilItem3;
            }},
        {5, 10, 48.6f, 19.0f,
            [](Guide_Base* g) {
                auto* five = static_cast<Guide_5*>(g);
                return five->skilItem4 && five->skilItem3 && five->skilItem2;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Guide_Base* g = open<Guide_Base>(c.n);
        ASSERT_NE(g, nullptr);
        for (e2d::Node* member : std::initializer_list<e2d::Node*>{g->cannonPoint, g->personPoint, g->monsterPoint,
                 g->mineSprPoint, g->volcanno, g->volcannoFirePoint, g->flag, g->mountainsBG, g->backLayer})
            EXPECT_NE(member, nullptr);
        EXPECT_TRUE(c.ownMembers(g));
        EXPECT_EQ(g->getContentSize().width, 1136.0f);
        EXPECT_EQ(g->guideStep, 0);

        // The cannon and the person are both checked as offsets from the scene's cannon point, so
        // moving that point in a scene file does not break the case. Only the person's rise
        // differs: 23 in demonstration 1 and 19 in the others.
        const e2d::Vec2 base = g->cannonPoint->getPosition();
        EXPECT_EQ(g->cannon->getPosition(), base + e2d::Vec2(-20.0f, 20.0f));
        EXPECT_FLOAT_EQ(g->cannon->getScale(), 0.9f);
        EXPECT_EQ(g->cannon->getLocalZOrder(), 10);
        EXPECT_EQ(g->person->getPosition(), base + e2d::Vec2(-17.0f, c.personRise));
        EXPECT_EQ(g->person->getOpacity(), 0);
        EXPECT_EQ(g->person->getLocalZOrder(), 11);
        ASSERT_NE(g->heroSkeleton(), nullptr);
        EXPECT_EQ(currentAnimation(g->heroSkeleton()), "idle");
        EXPECT_NE(dynamic_cast<Ground*>(g->ground), nullptr);
        EXPECT_EQ(g->monsterPos, g->monsterPoint->getPosition());

        EXPECT_FALSE(g->handSpr->isVisible());
        EXPECT_NEAR(g->handSpr->getPositionX(), 681.6f, 1e-3f);
        EXPECT_FLOAT_EQ(g->handSpr->getPositionY(), 426.0f);
        EXPECT_EQ(g->handStartPos, g->handSpr->getPosition());
        EXPECT_EQ(g->handSpr->getLocalZOrder(), 999);
        // The middle of the window: half of 1136 by half of 640.
        EXPECT_EQ(g->maskSpr->getPosition(), e2d::Vec2(568.0f, 320.0f));
        EXPECT_EQ(g->maskSpr->getOpacity(), 0);
        EXPECT_EQ(g->maskSpr->getLocalZOrder(), 140);
        ASSERT_EQ(g->getPointArray()->count(), 19);
        for (ssize_t i = 0; i < 19; ++i) {
            auto* dot = dynamic_cast<e2d::Node*>(g->getPointArray()->getObjectAtIndex(i));
            EXPECT_FALSE(dot->isVisible());
            EXPECT_EQ(dot->getLocalZOrder(), 900);
        }
        EXPECT_FALSE(g->landingMark->isVisible());
        EXPECT_EQ(g->landingMark->getLocalZOrder(), 901);
        EXPECT_EQ(g->landingMark->getChildrenCount(), 1u);
        EXPECT_EQ(g->monsters().size(), c.monsters);
        // Read before any frame has run, because the first wait starts counting down as soon as
        // the ticks do.
        EXPECT_FLOAT_EQ(g->stepTimer, 2.0f);
        EXPECT_EQ(g->getRemoveBulletArray(), nullptr);

        // The skeleton works out the elevation set on the gun bone in the next frame.
        frames(1);
        // The cannon's angle is measured from the vertical, so 90 minus it is the elevation above
        // the horizontal: an elevation of 40.6 is an angle of 49.4.
        EXPECT_NEAR(90.0f - g->cannon->getAngle(), c.elevation, 1e-3f);
        EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    }
}

TEST_F(DemoFrame, DemonstrationOneStandsItsTwoMonstersOnTheGroundLineInOrder)
{
    Guide_1* g = open<Guide_1>(1);
    const std::vector<MonsterBase*> monsters = g->monsters();
    ASSERT_EQ(monsters.size(), 2u);
    // List order is not left to right. The first monster stands at 1300, beyond the layer's 1136
    // width, and the second at 930, already in view. Cases that index the list depend on this.
    EXPECT_EQ(monsters[0]->getPosition(), e2d::Vec2(1300.0f, g->monsterPos.y));
    EXPECT_EQ(monsters[1]->getPosition(), e2d::Vec2(930.0f, g->monsterPos.y));
    for (MonsterBase* m : monsters) {
        EXPECT_EQ(m->getMonsterID(), 1102);
        EXPECT_FLOAT_EQ(m->getSpeed(), 60.0f);
        EXPECT_FLOAT_EQ(m->getBlood(), 10.0f);
        EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    }
}

TEST_F(DemoFrame, AMonsterWhoseRowTheTableLacksIsLeftOutAndTheScriptPlaysOn)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
    // The reference keeps the row alive after the table lets go of it, so the same object can be
    // put back.
    e2d::RefPtr<e2d::Ref> row(table->objectForKey("1102"));
    ASSERT_NE(row.get(), nullptr);
    table->removeObjectForKey("1102");
    Guide_1* g = open<Guide_1>(1);
    // The table belongs to a shared instance, so the row goes back as soon as the scene is built
    // and before any assertion can leave the case. The field has taken its monsters by then, so
    // restoring the row adds none to it.
    table->setObject(row.get(), "1102");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->monsters().empty());
    framesUntilStep(g, Guide_1::kEndStep);
    EXPECT_EQ(g->guideStep, Guide_1::kEndStep);
}

using DemoFrameDeath = DemoFrame;

TEST_F(DemoFrameDeath, AMemberTheFileLacksOrGivesOfAnotherClassIsFatalAndOtherNamesAreDeclined)
{
    e2dtest::ThreadsafeDeathTests deaths;
    Guide_1* bare = Guide_1::create();
    ASSERT_NE(bare, nullptr);
    // EXPECT_DEATH runs its statement in a child process, so the fatal call leaves this process
    // untouched and the same layer can serve the checks that follow.
    EXPECT_DEATH(bare->onNodeLoadFinished(bare, nullptr), "Guide_1: this->cannonPoint is missing");
    e2d::Sprite* sprite = e2d::Sprite::create();
    EXPECT_DEATH(bare->onAssignSBMemberVariable(bare, "backLayer", sprite), "this->backLayer");
    EXPECT_DEATH(bare->onAssignSBMemberVariable(bare, "mountainsBG", sprite), "this->mountainsBG");
    // The sprite refused for the two members above is accepted here, which shows that the check is
    // on each member's own class and not on the sprite.
    EXPECT_TRUE(bare->onAssignSBMemberVariable(bare, "flag", sprite));
    EXPECT_EQ(bare->flag, sprite);
    // Two ways to be declined without dying: a name this class does not have, and a known name
    // offered for a target other than the layer itself. The second must leave cannonPoint null.
    EXPECT_FALSE(bare->onAssignSBMemberVariable(bare, "skilItem4", sprite));
    EXPECT_FALSE(bare->onAssignSBMemberVariable(sprite, "cannonPoint", sprite));
    EXPECT_EQ(bare->cannonPoint, nullptr);

    Guide_5* five = Guide_5::create();
    EXPECT_TRUE(five->onAssignSBMemberVariable(five, "skilItem2", sprite));
    // A plain node is not of the class this member needs, so a demonstration's own members are
    // checked as strictly as the shared ones.
    EXPECT_DEATH(five->onAssignSBMemberVariable(five, "skilItem3", e2d::Node::create()), "this->skilItem3");
}

TEST_F(DemoFrame, AWaitEndsOnTheTickAfterItsTimerRunsOutAndThatTickDoesNotCountDown)
{
    // Quarter-second frames keep the timer's arithmetic exact.
    Guide_1* g = open<Guide_1>(1, 0.25f);
    // Half a second takes four frames to end the wait: one starts the clock, two bring the timer
    // to 0.25 and then 0, and the fourth finds it run out and changes the step.
    g->stepTimer = 0.5f;
    frames(1); // the tick's first frame only starts its clock
    frames(1);
    EXPECT_FLOAT_EQ(g->stepTimer, 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(g->stepTimer, 0.0f);
    EXPECT_EQ(g->guideStep, 0);
    frames(1);
    EXPECT_EQ(g->guideStep, 1);
    // Exactly 1.0 and not 0.75: the tick that changes the step sets the new timer and takes
    // nothing off it.
    EXPECT_FLOAT_EQ(g->stepTimer, 1.0f);
    // The drag begins on the tick after the change.
    EXPECT_FALSE(g->handSpr->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    frames(1);
    EXPECT_TRUE(g->handSpr->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
}

TEST_F(DemoFrame, AStepTheScriptDoesNotNameDoesNothingWhileThePassGoesOn)
{
    Guide_1* g = idleField(0.25f);
    frames(1);
    const float x = g->monsters()[1]->getPositionX();
    const float timer = g->stepTimer;
    frames(4);
    EXPECT_EQ(g->guideStep, 42);
    EXPECT_FLOAT_EQ(g->stepTimer, timer);
    EXPECT_FALSE(g->handSpr->isVisible());
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    // Four frames of a quarter second at 60 points a second carry the monster 60 points to the
    // left.
    EXPECT_FLOAT_EQ(g->monsters()[1]->getPositionX(), x - 4 * 0.25f * 60.0f);
}

TEST_F(DemoFrame, ADragSlowsTheGameTurnsTheCannonWithTheHandAndEndsAtMostOneMovePastItsDistance)
{
    Guide_1* g = open<Guide_1>(1);
    // With the timer already at zero, the first counting tick ends the wait, so the case does not
    // run through two seconds of frames.
    g->stepTimer = 0.0f;
    frames(2); // clock start, then the wait's end
    ASSERT_EQ(g->guideStep, 1);
    const float startY = g->handSpr->getPositionY();
    const float elevation = 90.0f - g->cannon->getAngle();

    // The first tick still has the unslowed delta: the time scale drops within it.
    frames(1);
    EXPECT_TRUE(g->handSpr->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    // At full speed the hand moves 550 / 60, about 9.17 points, in this first tick. Each later
    // frame is slowed to a fifth and moves it 110 / 60, about 1.83 points.
    EXPECT_NEAR(g->handSpr->getPositionY(), startY - 550.0f / 60.0f, 1e-3f);
    frames(1);
    // The angle read here trails the hand by one frame, as the skeleton applies a turn in the next
    // frame. After two frames only the first turn of 60 / 60 = 1 degree shows; the third frame
    // adds the first slowed turn of 0.2.
    EXPECT_NEAR(90.0f - g->cannon->getAngle(), elevation - 60.0f / 60.0f, 1e-3f);
    frames(1);
    EXPECT_NEAR(g->handSpr->getPositionY(), startY - 550.0f / 60.0f - 2 * 110.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(90.0f - g->cannon->getAngle(), elevation - 1.0f - 0.2f, 1e-3f);
    EXPECT_TRUE(g->landingMark->isVisible());
    frames(60);
    EXPECT_EQ(g->maskSpr->getOpacity(), 200);

    const int dragFrames = framesUntilStepLeaves(g);
    ASSERT_EQ(g->guideStep, 2);
    // At the end of the drag handStartPos holds the place where the hand stopped, so the distance
    // is taken from the height saved before it began. The drag ends on the first tick that finds
    // 200 points covered, which allows an overshoot of less than one slowed move.
    const float moved = startY - g->handStartPos.y;
    EXPECT_GE(moved, 200.0f);
    EXPECT_LT(moved, 200.0f + 110.0f / 60.0f + 1e-3f);
    EXPECT_GT(dragFrames, 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(g->handSpr->isVisible());
    EXPECT_FALSE(g->landingMark->isVisible());
    for (ssize_t i = 0; i < g->getPointArray()->count(); ++i)
        EXPECT_FALSE(dynamic_cast<e2d::Node*>(g->getPointArray()->getObjectAtIndex(i))->isVisible()) << i;
    EXPECT_FLOAT_EQ(g->stepTimer, 2.0f);
    // The drag's end fires along the cannon's angle.
    ASSERT_EQ(g->getCannonBallArray()->count(), 1);
    auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getObjectAtIndex(0));
    EXPECT_FLOAT_EQ(ball->getAttack(), 20.0f);
    EXPECT_FLOAT_EQ(ball->getScale(), 0.6f);
    EXPECT_EQ(ball->getLocalZOrder(), 10);
    EXPECT_EQ(currentAnimation(g->heroSkeleton()), "attack");
    EXPECT_EQ(currentAnimation(g->cannon->getCannonSkeleton()), "Attack");
    frames(12);
    EXPECT_EQ(g->maskSpr->getOpacity(), 0);
}

TEST_F(DemoFrame, TheElevationStaysWithinItsLimitsWhateverTheDrag)
{
    Guide_1* g = idleField();
    // The order matters. The first value drives the barrel to its lower limit and the second
    // pushes on against it; the third swings it across the whole range to the upper limit and the
    // fourth pushes there. A positive value lowers the barrel.
    for (float delta : {1000.0f, 1.0f, -2000.0f, -1.0f}) {
        g->moveCannon(delta);
        frames(1);
        const float limit = delta > 0.0f ? -28.0f : 81.0f;
        EXPECT_NEAR(90.0f - g->cannon->getAngle(), limit, 1e-3f) << delta;
    }
}

TEST_F(DemoFrame, TheAimDotsLieOnThePathAndHideLowOnTheWindowWhileTheMarkerFindsTheGroundLine)
{
    Guide_1* g = idleField();
    g->moveCannon(1000.0f); // barrel 28 degrees down: the path falls through the window's floor
    frames(1);
    // A call that turns nothing still works out the preview again, now from the angle the skeleton
    // took up in the frame before. Without it the velocity and the dots would belong to the
    // earlier angle.
    g->moveCannon(0.0f);
    const e2d::Vec2 p = g->firePosition();
    const float radians = -28.0f / 57.29578f;
    // The two axes have different launch speeds, so this is not one speed split by the angle. At
    // 28 degrees down it gives about 485.6 across and -267.6 upward.
    const e2d::Vec2 v(550.0f * std::cos(radians), 570.0f * std::sin(radians));
    EXPECT_NEAR(g->shotVelocity.x, v.x, 1e-3f);
    EXPECT_NEAR(g->shotVelocity.y, v.y, 1e-3f);
    int hidden = 0;
    for (ssize_t i = 0; i < g->getPointArray()->count(); ++i) {
        auto* dot = dynamic_cast<e2d::Node*>(g->getPointArray()->getObjectAtIndex(i));
        // The dots stand 0.15 seconds of flight apart, from 0.15 to 2.85. The first lies about
        // 67.3 points right of the muzzle, 0.15 * (485.6 - 37), and about 44 below it. The 37 is a
        // steady drift, while the 172 grows with the square of the time.
        const float t = 0.15f * static_cast<float>(i + 1);
        EXPECT_NEAR(dot->getPositionX(), p.x + t * v.x - 37.0f * t, 1e-2f) << i;
        EXPECT_NEAR(dot->getPositionY(), p.y + t * v.y - 172.0f * t * t, 1e-2f) << i;
        // The limit is 0.27 * 640 = 172.8 points; a dot at or below it is hidden but still placed
        // on the path.
        EXPECT_EQ(dot->isVisible(), dot->getPositionY() > 0.27f * 640.0f) << i;
        hidden += dot->isVisible() ? 0 : 1;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_TRUE(g->landingMark->isVisible());
    EXPECT_FLOAT_EQ(g->landingMark->getPositionY(), g->monsterPos.y);
    // The marker stands where the path first comes within 3 points of the ground line.
    float t = 0.0f;
    for (int k = 1; k < 100000; ++k) {
        t = 0.01f * static_cast<float>(k);
        // The difference is signed, so a step that lands below the line also ends the search. The
        // time is computed from k at each step, so no rounding error builds up.
        if (p.y + t * v.y - t * t * 172.0f - g->monsterPos.y < 3.0f)
            break;
    }
    EXPECT_NEAR(g->landingMark->getPositionX(), p.x + t * v.x - 37.0f * t, 1e-2f);

    // A ground line no path reaches leaves the marker where it was.
    const e2d::Vec2 before = g->landingMark->getPosition();
    // With 172 * t * t as the drop, reaching this depth would take a flight of some 76,000
    // seconds.
    g->monsterPos.y = -1e12f;
    g->moveCannon(0.0f);
    EXPECT_EQ(g->landingMark->getPosition(), before);
}

TEST_F(DemoFrame, ALayerRemovedDuringADragLeavesTheTimeScaleAtSlowMotion)
{
    Guide_1* g = open<Guide_1>(1);
    g->stepTimer = 0.0f;
    // One frame starts the clock and one ends the wait, so the other eight fall inside the drag.
    frames(10);
    ASSERT_EQ(g->guideStep, 1);
    ASSERT_FLOAT_EQ(timeScale(), 0.2f);
    // The hosts that remove a demonstration set the speed back; the layer itself does not.
    g->removeFromParentAndCleanup(true);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    frames(30);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
}

// A naive search that tries the angles from the steepest up, for comparison.
bool searchLowToHigh(const e2d::Vec2& start, const e2d::Vec2& target, float& angle)
{
    // Angles are from the vertical, so 8 is almost straight up and 135 points 45 degrees below the
    // horizontal. That is why the sine goes with x and the cosine with y.
    for (int a = 8; a <= 135; ++a) {
        const double r = a / 57.29578;
        const double vx = 550.0 * std::sin(r), vy = 570.0 * std::cos(r);
        for (int i = 1; i <= 1999; ++i) {
            const double t = 0.01 * i;
            // A hit means being within 10 points on both axes at the same hundredth of a second.
            // The first angle to hit is returned, so the result is the smallest one; with no hit
            // the caller's value is left alone.
            if (std::fabs(start.x + t * vx - 37.0 * t - target.x) < 10.0 &&
                std::fabs(start.y + t * vy - 172.0 * t * t - target.y) < 10.0) {
                angle = static_cast<float>(a);
                return true;
            }
        }
    }
    return false;
}

TEST_F(DemoFrame, TheAimedShotTakesTheMostDownwardAngleWhoseArcPassesTheTarget)
{
    // A target both a flat and a steep arc pass through.
    const e2d::Vec2 start(150.0f, 365.0f), target(800.0f, 330.0f);
    const e2d::Vec2 speed(550.0f, 570.0f), gravity(-37.0f, 172.0f);
    float high = 0.0f, low = 0.0f;
    ASSERT_TRUE(Guide_Base::searchAimAngle(start, target, speed, gravity, high));
    ASSERT_TRUE(searchLowToHigh(start, target, low));
    EXPECT_NE(high, low);
    EXPECT_GT(high, low);
    // An elevation of 21 degrees. The speed across is 550 * sin 69 - 37, about 476, so the 650
    // points take about 1.36 seconds, when the path is near a height of 324, within 10 of the
    // target's 330.
    EXPECT_EQ(high, 69.0f);

    // Nothing passes near a target far above the window.
    float angle = 12.5f;
    EXPECT_FALSE(Guide_Base::searchAimAngle(start, e2d::Vec2(2000.0f, 2000.0f), speed, gravity, angle));
    EXPECT_EQ(angle, 12.5f);
}

TEST_F(DemoFrame, TheAimedShotTargetsTheLeftmostMonsterAndFallsBackToTheCannonsAngle)
{
    Guide_2* g = open<Guide_2>(2);
    g->guideStep = 42;
    frames(1);
    const e2d::Vec2 start = g->firePosition();
    std::vector<MonsterBase*> monsters = g->monsters();
    ASSERT_EQ(monsters.size(), 4u);
    // Two at the same smallest x: the earlier in the list is aimed at, whatever its state.
    monsters[2]->setPosition(e2d::Vec2(700.0f, 330.0f));
    // The same x at another height needs another arc, so aiming at the wrong one of the two would
    // show in the angle.
    monsters[3]->setPosition(e2d::Vec2(700.0f, 500.0f));
    monsters[2]->setState(MonsterBase::kStateDying);
    float expected = 0.0f;
    ASSERT_TRUE(Guide_Base::searchAimAngle(start, monsters[2]->getPosition(), g->shotSpeed, g->shotGravity, expected));
    EXPECT_EQ(g->aimAtLeftmostMonster(start), expected);

    g->getMonsterArray()->removeAllObjects();
    EXPECT_EQ(g->aimAtLeftmostMonster(start), g->cannon->getAngle());
}

TEST_F(DemoFrame, AShotOverlappingTwoMonstersHurtsBothBurstsForEachAndIsRemovedOnce)
{
    Guide_1* g = idleField();
    std::vector<MonsterBase*> monsters = g->monsters();
    // Both monsters stand on one spot, so a single ball overlaps both hit zones in the same tick.
    // With 100 blood each, a hit of 20 leaves 80 and no death disturbs the counts.
    monsters[0]->setPosition(monsters[1]->getPosition());
    monsters[0]->setBlood(100.0f);
    monsters[1]->setBlood(100.0f);
    frames(1);
    const std::size_t before = g->getChildrenCount();
    // The reference keeps the ball readable after the pass has taken it out of both the layer and
    // the list.
    e2d::RefPtr<CannonBall> ball(placeBall(g, g->convertToNodeSpace(hitPoint(monsters[1])), 20.0f));
    frames(1);
    EXPECT_FLOAT_EQ(monsters[0]->getBlood(), 80.0f);
    EXPECT_FLOAT_EQ(monsters[1]->getBlood(), 80.0f);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    // Two bursts where it was.
    int bursts = 0;
    // The bursts are recognised by their anchor point, which serves here as their mark among the
    // layer's children.
    for (e2d::Node* child : g->getChildren())
        bursts += child->getAnchorPoint() == e2d::Vec2(0.57f, 0.4f) ? 1 : 0;
    EXPECT_EQ(bursts, 2);
    EXPECT_GE(g->getChildrenCount(), before + 1);
}

TEST_F(DemoFrame, TwoDeathsInOneTickRemoveTheLaterAtOnceAndTheEarlierInTheNextWithASecondBurst)
{
    Guide_1* g = idleField();
    frames(1);
    std::vector<MonsterBase*> monsters = g->monsters();
    // Held so that its parent can still be checked once the layer and the list have both dropped
    // it.
    e2d::RefPtr<MonsterBase> first(monsters[0]);
    // One is at exactly zero and the other below it: both count as dead.
    monsters[0]->setBlood(0.0f);
    monsters[1]->setBlood(-5.0f);
    frames(1);
    EXPECT_EQ(childrenOf<EffectMonDeath>(g).size(), 2u);
    ASSERT_EQ(g->monsters().size(), 1u);
    EXPECT_EQ(g->monsters()[0], first.get());
    EXPECT_NE(first->getParent(), nullptr);
    frames(1);
    // Two bursts from the first tick and one more for the earlier monster, which was still in the
    // list with no blood left.
    EXPECT_EQ(childrenOf<EffectMonDeath>(g).size(), 3u);
    EXPECT_TRUE(g->monsters().empty());
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(DemoFrame, AShotThatMissesFliesOnLeavingItsTrailAndIsNeverRemoved)
{
    Guide_1* g = idleField();
    // With no monster in the list nothing can stop the shot.
    g->getMonsterArray()->removeAllObjects();
    frames(1);
    g->cannonFire();
    CannonBall* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getObjectAtIndex(0));
    frames(3);
    EXPECT_FALSE(childrenOf<EffectFireUnit>(g).empty());
    // Ten seconds of flight, enough to carry the ball more than 1000 points below the ground line.
    frames(600);
    EXPECT_EQ(g->getCannonBallArray()->count(), 1);
    EXPECT_EQ(ball->getParent(), g);
    EXPECT_LT(ball->getPositionY(), g->monsterPos.y - 1000.0f);
}

} // namespace
