// The two flights: the per-frame cap of the flight clock by the frame-rate setting, the path
// of a launch frame by frame, the shape of the arc and the line, and one flight per projectile.
#include <cmath>
#include <functional>

#include "ProjectileFixture.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"

namespace {

using projectiletest::made;
using projectiletest::ProjectileFixture;

// Checks the arc and the straight line a projectile flies, first on bare actions updated by hand,
// then on projectiles launched in a headless battle. The battle tests keep one order: start the
// battle, place the projectile on its field, launch it, then step the runner and read position and
// clock. The expected places come from closed formulas of a flight time f, which is the action's
// progress times its 10 s duration times its speed factor. The first frame after a launch only
// starts the action, so N frames give N - 1 advances.
class FlightTest : public ProjectileFixture { };

TEST_F(FlightTest, TheFrameRateSettingCapsTheStepOfTheFlightClock)
{
    // The cap depends on the exact setting: 0.0025 at 60 and 0.005 at 30. Other rates, 59.9
    // included, let the step through, so 0.004 becomes 0.0025 at 60 but stays 0.004 at 59.9. A
    // step equal to the cap or below it is unchanged, and so is a negative one.
    struct Case {
        float fps, step, advanced;
    } cases[] = {
        {60, 0.004f, 0.0025f},
        {60, 0.0025f, 0.0025f},
        {60, 0.001f, 0.001f},
        {30, 0.004f, 0.004f},
        {30, 0.006f, 0.005f},
        {30, 0.005f, 0.005f},
        {45, 0.5f, 0.5f},
        {0, 0.2f, 0.2f},
        {120, 0.01f, 0.01f},
        {59.9f, 0.004f, 0.004f},
        {60, -0.1f, -0.1f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CDBulletFireAction::capStep(c.step, c.fps), c.advanced) << c.fps << " " << c.step;
}

TEST_F(FlightTest, AnActionWithoutATargetStillAdvancesItsClock)
{
    GameConfig* config = GameConfig::getInstance();
    // The rates cover both caps and one uncapped setting. Calling update by hand, with no target
    // set, shows that the clock moves without a node to place.
    for (float fps : {60.0f, 30.0f, 50.0f}) {
        config->setGameSetFPS(fps);
        CDBulletFireAction* arc = CDBulletFireAction::create(10.0f, 45.0f);
        CDBulletFireFuryAction* line = CDBulletFireFuryAction::create(10.0f, 45.0f);
        arc->update(0.004f);
        line->update(0.004f);
        // At 60 the first update is cut from 0.004 to 0.0025. The later update to 0.008 is again
        // more than one cap ahead, so it ends at 0.005. At 30 both steps are 0.004, under the
        // 0.005 cap, and at 50 there is no cap, so the clock reaches 0.008.
        const float expected = fps == 60.0f ? 0.0025f : 0.004f;
        EXPECT_FLOAT_EQ(arc->Progress, expected) << fps;
        EXPECT_FLOAT_EQ(line->Progress, expected) << fps;
        // The next frame goes on from where the capped clock stands.
        arc->update(0.008f);
        EXPECT_FLOAT_EQ(arc->Progress, fps == 60.0f ? 0.005f : 0.008f) << fps;
    }
    config->setGameSetFPS(60.0f);
}

TEST_F(FlightTest, DefaultsAndTheDirectionVector)
{
    CDBulletFireAction* arc = CDBulletFireAction::create(10.0f, 30.0f);
    EXPECT_FLOAT_EQ(arc->SpeedScale, 1.0f);
    EXPECT_FLOAT_EQ(arc->FlightDuration, 10.0f);
    EXPECT_FLOAT_EQ(arc->Angle, 30.0f);
    EXPECT_EQ(arc->LaunchSpeed, e2d::Vec2(550.0f, 570.0f));
    EXPECT_EQ(arc->DriftGravity, e2d::Vec2(-37.0f, 172.0f));
    // Both return null, so a flight can't be used where a copy or a reversed action is needed.
    EXPECT_EQ(arc->clone(), nullptr);
    EXPECT_EQ(arc->reverse(), nullptr);
    arc->resetAction(12.0f, e2d::Vec2(1.0f, 2.0f), e2d::Vec2(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(arc->Angle, 12.0f);
    EXPECT_EQ(arc->LaunchSpeed, e2d::Vec2(1.0f, 2.0f));
    EXPECT_EQ(arc->DriftGravity, e2d::Vec2(3.0f, 4.0f));

    // The angle is measured from straight up towards positive x, so the vector is (sin, cos): 0
    // points up, 90 along positive x, and 36 gives (0.588, 0.809).
    struct Case {
        float angle, x, y;
    } cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {36, 0.58778525f, 0.80901699f}};
    for (const Case& c : cases) {
        const e2d::Vec2 d = CDBulletFireAction::getDefVector(c.angle);
        // An absolute tolerance is needed because the sine of 180 degrees, worked out in floating
        // point, is a tiny number and not exactly 0.
        EXPECT_NEAR(d.x, c.x, 1e-6) << c.angle;
        EXPECT_NEAR(d.y, c.y, 1e-6) << c.angle;
    }
}

// Worked out beside the code in single precision, op by op, from the engine's clock: the
// first frame starts the action at 0, each later one adds 0.025 s; at the 60 setting the
// capped clock falls behind the engine's by a rounding now and then.
TEST_F(FlightTest, APlainLaunchAtFortyFiveDegreesFollowsItsGoldenPathFrameByFrame)
{
    // A 0.025 s step of a 10 s flight is 0.0025 of progress, exactly the cap at 60, so each frame
    // sits on the edge between capped and uncapped.
    startBattle(0.025f, 60);
    CannonBall* ball = place(CannonBall::create());
    ball->start(45.0f);
    // The second row traced: f = 0.0025 * 10 * 1.7 = 0.0425. Then x = 200 + f * (550 * sin 45 -
    // 37) = 214.956 and y = 300 + f * 570 * cos 45 - f * f * 172 = 316.819.
    struct Frame {
        float progress, x, y;
    } golden[] = {
        {0.0f, 200.0f, 300.0f},
        {0.00249999994f, 214.956131f, 316.819f},
        {0.00499999989f, 229.912247f, 333.016632f},
        {0.00749999983f, 244.868362f, 348.592896f},
        {0.00999999978f, 259.824493f, 363.547852f},
        {0.0124999993f, 274.780609f, 377.881439f},
        {0.0149999987f, 289.736725f, 391.593658f},
        {0.0174999982f, 304.692841f, 404.68454f},
        {0.0199999977f, 319.648956f, 417.154083f},
        {0.0224999972f, 334.605072f, 429.002258f},
        {0.0249999966f, 349.561188f, 440.229095f},
        {0.0274999961f, 364.517334f, 450.834595f},
        {0.0299999956f, 379.473419f, 460.818726f},
        {0.0324999951f, 394.429565f, 470.181549f},
        {0.0349999964f, 409.385681f, 478.922943f},
        {0.0374999978f, 424.341827f, 487.043091f},
    };
    CDBulletFireAction* arc = arcOf(ball);
    ASSERT_NE(arc, nullptr);
    EXPECT_FLOAT_EQ(arc->SpeedScale, 1.7f);
    for (size_t k = 0; k < sizeof golden / sizeof golden[0]; ++k) {
        runner->step();
        // These comparisons are exact, without a tolerance. Reordering the float operations of the
        // flight, or doing some of them in double precision, can change the last digit and fail
        // here.
        EXPECT_EQ(arc->Progress, golden[k].progress) << "frame " << k;
        EXPECT_EQ(ball->getPositionX(), golden[k].x) << "frame " << k;
        EXPECT_EQ(ball->getPositionY(), golden[k].y) << "frame " << k;
    }
}

TEST_F(FlightTest, AHorizontalLaunchNeverRisesAndAnUprightOneDriftsBack)
{
    startBattle(0.025f, 60);
    CannonBall* level = place(CannonBall::create());
    CannonBall* upright = place(CannonBall::create());
    // At 90 degrees the upward part of the launch speed vanishes and leaves only the fall; at 0
    // the sideways part vanishes and leaves only the drift of -37.
    level->start(90.0f);
    upright->start(0.0f);
    float lastY = level->getPositionY();
    for (int n = 0; n < 120; ++n) {
        runner->step();
        // Progress is a fraction of the 10 s flight, so this is the scaled flight time. After 40
        // advances of 0.0025 it is 0.1 * 10 * 1.7 = 1.7.
        const float f = arcOf(level)->Progress * 10.0f * 1.7f;
        // The first frame starts the action at progress 0 and leaves the ball at its launch
        // height, so that frame gets a small allowance; from then on the height must strictly
        // fall.
        EXPECT_LT(level->getPositionY(), n == 0 ? lastY + 1e-3f : lastY) << n;
        lastY = level->getPositionY();
        EXPECT_NEAR(level->getPositionY(), 300.0f - f * f * 172.0f, 1e-2f) << n;
        EXPECT_NEAR(level->getPositionX(), 200.0f + f * (550.0f - 37.0f), 1e-2f) << n;
        EXPECT_NEAR(upright->getPositionX(), 200.0f - f * 37.0f, 1e-2f) << n;
        EXPECT_NEAR(upright->getPositionY(), 300.0f + f * 570.0f - f * f * 172.0f, 1e-2f) << n;
    }
}

TEST_F(FlightTest, AFuryLineKeepsItsDisplacementLinear)
{
    // At 30 the cap is 0.005 and the step is 0.0025 of progress, so the cap plays no part in the
    // measured distances.
    startBattle(0.025f, 30);
    CannonBall* ball = place(CannonBall::create());
    ball->furyLineStart(60.0f);
    CDBulletFireFuryAction* line = lineOf(ball);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->SpeedScale, 1.7f);
    // Eleven frames are the starting frame and ten advances; the next ten frames bring ten more.
    // The clock therefore exactly doubles, which the linear check below depends on.
    runner->run(11);
    const e2d::Vec2 first = ball->getPosition() - e2d::Vec2(200.0f, 300.0f);
    const float f1 = line->Progress;
    runner->run(10);
    const e2d::Vec2 second = ball->getPosition() - e2d::Vec2(200.0f, 300.0f);
    ASSERT_NEAR(line->Progress, 2.0f * f1, 1e-6f);
    EXPECT_NEAR(second.x, 2.0f * first.x, 1e-3f);
    EXPECT_NEAR(second.y, 2.0f * first.y, 1e-3f);
    // With no drift or gravity the slope comes from the speeds alone: 570 * cos 60 / (550 * sin
    // 60) = 285 / 476.3, about 0.598. The divisor 57.29578 turns degrees into radians.
    EXPECT_NEAR(first.y / first.x, std::cos(60.0 / 57.29578) * 570.0 / (std::sin(60.0 / 57.29578) * 550.0), 1e-4);
}

// Each launch of the table: the flight it runs under tag 1 (or inside an untagged speed
// wrapper), its vectors and its speed factor.
TEST_F(FlightTest, EachLaunchRunsItsOwnVectors)
{
    startBattle(0.025f, 60);
    // Each launch casts its node without a check, so entry i of the balls below must be of the
    // kind that row i launches. A new row needs a ball at the same index.
    struct Case {
        const char* name;
        std::function<void(e2d::Node*)> launch;
        e2d::Vec2 speed, driftGravity;
        float speedScale;
    } cases[] = {
        {"start", [](e2d::Node* b) { static_cast<CannonBall*>(b)->start(20.0f); }, {550, 570}, {-37, 172}, 1.7f},
        {"snowball mode", [](e2d::Node* b) { static_cast<CannonBall*>(b)->resetSnowBallModeAction(20.0f); }, {450, 470},
            {-37, 172}, 1.7f},
        {"stone", [](e2d::Node* b) { static_cast<BulletStone*>(b)->start(20.0f); }, {270, 400}, {-20, 550}, 1.0f},
        {"tree", [](e2d::Node* b) { static_cast<BulletTree*>(b)->start(20.0f); }, {550, 570}, {-37, 172}, 1.0f},
        {"big catapult", [](e2d::Node* b) { static_cast<BulletMCatapult*>(b)->start(20.0f); }, {550, 570}, {-37, 172},
            1.0f},
        {"iron ball", [](e2d::Node* b) { static_cast<BulletHitFly*>(b)->start(20.0f); }, {550, 570}, {-37, 172}, 1.0f},
        {"sting", [](e2d::Node* b) { static_cast<BulletSting*>(b)->start(20.0f); }, {400, 400}, {-20, 250}, 1.0f},
        {"snow shot", [](e2d::Node* b) { static_cast<BulletSnow*>(b)->start(20.0f); }, {450, 470}, {-37, 172}, 1.0f},
        {"catapult bounce", [](e2d::Node* b) { static_cast<BulletCatapult*>(b)->restart(20.0f); }, {350, 330},
            {20, 230}, 1.0f},
    };
    // Kinds whose pictures are not made yet fly all the same: their launch needs no image.
    e2d::RefPtr<CannonBall> balls[] = {
        CannonBall::create(),
        CannonBall::create(),
        made<BulletStone>(),
        made<BulletTree>(),
        made<BulletMCatapult>(),
        BulletHitFly::create(),
        made<BulletSting>(),
        made<BulletSnow>(),
        BulletCatapult::create(),
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        CannonBall* ball = place(balls[i].get());
        c.launch(ball);
        // No frame has run yet: the launch itself attaches the tagged action, so its vectors can
        // be read at once.
        CDBulletFireAction* arc = arcOf(ball);
        ASSERT_NE(arc, nullptr) << c.name;
        EXPECT_EQ(arc->LaunchSpeed, c.speed) << c.name;
        EXPECT_EQ(arc->DriftGravity, c.driftGravity) << c.name;
        EXPECT_FLOAT_EQ(arc->SpeedScale, c.speedScale) << c.name;
        EXPECT_FLOAT_EQ(arc->Angle, 20.0f) << c.name;
    }
}

TEST_F(FlightTest, TheCatapultBounceDriftsBySignOfItsAngle)
{
    startBattle(0.025f, 60);
    struct Case {
        float angle, drift;
    } cases[] = {{35.0f, 20.0f}, {-12.5f, -20.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        BulletCatapult* shot = place(BulletCatapult::create());
        shot->restart(c.angle);
        EXPECT_FLOAT_EQ(arcOf(shot)->DriftGravity.x, c.drift) << c.angle;
        // Only this angle has neither a sideways speed nor a drift, so x must stay at the launch
        // value through the whole run.
        if (c.angle == 0.0f) {
            runner->run(30);
            EXPECT_FLOAT_EQ(shot->getPositionX(), 200.0f) << "straight up and no drift";
        }
    }
}

// A new launch stops the running flight: two launches leave one flight, which ends with a
// stop of tag 1 (nothing moves the projectile after it).
TEST_F(FlightTest, EveryLaunchLeavesExactlyOneFlight)
{
    startBattle(0.025f, 60);
    // The pairs cover a repeat of the same flight and changes between arc and line in both
    // directions, since a launch must also stop a flight of the other type.
    struct Case {
        const char* name;
        std::function<void(CannonBall*)> first, second;
    } cases[] = {
        {"start twice", [](CannonBall* b) { b->start(30.0f); }, [](CannonBall* b) { b->start(60.0f); }},
        {"start then fury", [](CannonBall* b) { b->start(30.0f); }, [](CannonBall* b) { b->furyLineStart(60.0f); }},
        {"fury then snowball mode", [](CannonBall* b) { b->furyLineStart(30.0f); },
            [](CannonBall* b) { b->resetSnowBallModeAction(60.0f); }},
        {"start then snowball mode", [](CannonBall* b) { b->start(30.0f); },
            [](CannonBall* b) { b->resetSnowBallModeAction(60.0f); }},
    };
    for (const Case& c : cases) {
        CannonBall* ball = place(CannonBall::create());
        c.first(ball);
        runner->run(5);
        c.second(ball);
        runner->run(5);
        // Taken before the stop, as the reference for the last check. A second flight left under
        // tag 1 would show up in the tag lookup, and one running under another tag would move the
        // ball during the five frames that follow.
        const e2d::Vec2 flying = ball->getPosition();
        EXPECT_NE(flying, e2d::Vec2(200.0f, 300.0f)) << c.name;
        ball->stopActionByTag(CannonBall::kFlightTag);
        EXPECT_EQ(ball->getActionByTag(CannonBall::kFlightTag), nullptr) << c.name;
        runner->run(5);
        EXPECT_EQ(ball->getPosition(), flying) << c.name;
    }
}

// The missile's flight and the mine ball's run inside an untagged speed action: the flight
// clock runs at the wrapper's rate, and a stop of tag 1 does not reach it.
TEST_F(FlightTest, WrappedFlightsRunAtTheirWrappersRate)
{
    startBattle(0.025f, 60);
    BulletMissiles* missile = place(BulletMissiles::create());
    missile->start(50.0f);
    BulletMineBall* mineBall = place(made<BulletMineBall>());
    mineBall->start(50.0f);
    CannonBall* ball = place(CannonBall::create());
    ball->start(50.0f);
    EXPECT_EQ(missile->getActionByTag(CannonBall::kFlightTag), nullptr);
    EXPECT_EQ(mineBall->getActionByTag(CannonBall::kFlightTag), nullptr);

    // Converts 50 degrees to radians, as the position formulas below need.
    const double a = 50.0 / 57.29578;
    const int frames = 41;
    runner->run(frames);
    // The flight clock of the missile: half of 40 steps of 0.025 s, never capped at 0.00125 a frame.
    const double fm = (frames - 1) * 0.025 * 0.5;
    // With f = 40 * 0.025 * 0.5 = 0.5 and no 1.7 factor, x is 200 + 0.5 * 700 * sin 50 - 0.5 * 80,
    // about 428.1, and y is about 475.0.
    EXPECT_NEAR(missile->getPositionX(), 200.0 + fm * 700.0 * std::sin(a) - fm * 80.0, 0.05);
    EXPECT_NEAR(missile->getPositionY(), 300.0 + fm * 700.0 * std::cos(a) - fm * fm * 200.0, 0.05);
    // The mine ball flies the plain ball's path at 0.7 of its clock.
    const float fb = arcOf(ball)->Progress * 10.0f * 1.7f;
    // The wrapper's 0.7 multiplies the usual 1.7 factor: 1 s of frames gives f = 1.19, against 1.7
    // for the plain ball.
    const double fmb = (frames - 1) * 0.025 * 0.7 * 1.7;
    EXPECT_NEAR(fb, (frames - 1) * 0.025 * 1.7, 1e-3);
    EXPECT_NEAR(mineBall->getPositionX(), 200.0 + fmb * (550.0 * std::sin(a) - 37.0), 0.05);
    EXPECT_NEAR(mineBall->getPositionY(), 300.0 + fmb * 570.0 * std::cos(a) - fmb * fmb * 172.0, 0.05);

    missile->stopActionByTag(CannonBall::kFlightTag);
    const e2d::Vec2 before = missile->getPosition();
    runner->step();
    EXPECT_NE(missile->getPosition(), before) << "the wrapper keeps flying";
}

TEST_F(FlightTest, AMissileInFuryFliesStraightAtAQuarterOfItsClock)
{
    startBattle(0.025f, 60);
    BulletMissiles* missile = place(BulletMissiles::create());
    missile->start(40.0f);
    runner->run(3);
    missile->furyLineStart(40.0f);
    // Read after the fury launch and before its first frame, so it is the point the line starts
    // from.
    const e2d::Vec2 from = missile->getPosition();
    runner->run(41);
    // The arc's wrapper still runs underneath; the line, added later, places the missile last.
    const double a = 40.0 / 57.29578;
    // The 41 frames hold 40 advances, 1 s in all; a quarter of that times 1.7 gives f = 0.425.
    // Across, that is 0.425 * 550 * sin 40, about 150 points, with no drift or fall.
    const double f = 40 * 0.025 * 0.25 * 1.7;
    EXPECT_NEAR(missile->getPositionX(), from.x + f * 550.0 * std::sin(a), 0.05);
    EXPECT_NEAR(missile->getPositionY(), from.y + f * 570.0 * std::cos(a), 0.05);
}

} // namespace
