// The common movement step and the hit test, on monsters in the battle's monster array:
// the blood bar, when a monster walks, the walk, the homing and its 0 / 0 point, the
// fliers' wave, and rectangles that touch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "2d/ProgressTimer.h"
#include "MonsterFieldFixture.h"
#include "battle/CannonBall.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"

namespace {

using monstermove::MonsterField;

// Tolerance in points for positions worked out here in a slightly different order of float
// operations than in the game.
constexpr float kNear = 1e-3f;

// The bar is a child of its background, so hiding the background hides both. The tests therefore
// read visibility here and the percentage on the bar.
e2d::Node* barBackground(MonsterBase* m) { return m->bloodBar->getParent(); }

// Where a step of `distance` from `from` straight toward `aim` ends.
e2d::Vec2 toward(e2d::Vec2 from, e2d::Vec2 aim, float distance)
{
    // The two points must differ, or the length is 0 and the result is not a number; the test that
    // starts on the goal gives its expected point directly. A negative distance gives a point on
    // the far side of `from`, away from the aim.
    const double dx = aim.x - from.x, dy = aim.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    return e2d::Vec2(
        static_cast<float>(from.x + distance * dx / length), static_cast<float>(from.y + distance * dy / length));
}

// A macro and not a function, so that a failure reports the line of the test that used it. Both
// arguments are evaluated twice and must have no side effects.
#define EXPECT_AT(monster, expected)                                                                                   \
    do {                                                                                                               \
        EXPECT_NEAR((monster)->getPositionX(), (expected).x, kNear);                                                   \
        EXPECT_NEAR((monster)->getPositionY(), (expected).y, kNear);                                                   \
    } while (0)

TEST_F(MonsterField, TheBloodBarShowsOnlyAfterALossAndSomeKindsKeepTheirs)
{
    startBattle();
    struct Case {
        const char* what;
        // A std::function lets one table hold makers of different monster classes. Each call
        // places a fresh monster, so no case sees the state of another.
        std::function<MonsterBase*()> make;
        int state;
        float blood;      // fraction of Maxblood
        bool visible;     // the bar's background after the step
        float percentage; // the bar's after the step
    };
    auto walker = [this] { return place<MonsterBase>(3, e2d::Vec2(800, 300)); };
    auto boss = [this] { return place<MonsterBoss>(992, e2d::Vec2(800, 300)); };
    auto boss3 = [this] { return place<MonsterBoss_3>(994, e2d::Vec2(800, 300)); };
    // With full blood the hidden bar still goes from 42 to 100, so it is brought up to date even
    // while it does not show. For the dying, the finished and the two bosses, neither the bar nor
    // its background is touched.
    const Case cases[] = {
        {"full blood", walker, 2, 1.0f, false, 100.0f},
        {"after a loss", walker, 2, 0.25f, true, 25.0f},
        {"frozen, after a loss", walker, 5, 0.5f, true, 50.0f},
        {"no blood left", walker, 2, -0.1f, true, 0.0f}, // the bar stops at empty
        // Untouched: the sentinel set below stays.
        {"dying", walker, 11, 0.25f, false, 42.0f},
        {"finished", walker, 4, 0.25f, false, 42.0f},
        {"generic boss", boss, 2, 0.25f, false, 42.0f},
        {"third boss", boss3, 2, 0.25f, false, 42.0f},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        // A mark that none of the blood fractions in the table would produce, so a bar that was
        // left alone can be told from one that was set.
        m->bloodBar->setPercentage(42.0f);
        m->setState(c.state);
        m->setBlood(m->getMaxblood() * c.blood);
        // A step of zero time: the bar is handled, but the monster covers no distance.
        m->move(0.0f, game());
        EXPECT_EQ(barBackground(m)->isVisible(), c.visible) << c.what;
        EXPECT_NEAR(m->bloodBar->getPercentage(), c.percentage, 1e-3) << c.what;
    }
}

TEST_F(MonsterField, OnlyAWalkingOrChargingMonsterThatIsNotHeldMoves)
{
    startBattle();
    struct Case {
        int state;
        bool stopped; // isMoveStopped
        int row;      // row 4 is the monster with id 4
        bool moves;
    };
    // States 2 and 13 walk. The rows after them show that being held stops both, and that the
    // monster with id 4 stays put even in state 2. The other states do not move even when nothing
    // holds the monster.
    const Case cases[] = {
        {2, false, 3, true},
        {13, false, 3, true},
        {2, true, 3, false},
        {13, true, 3, false},
        {2, false, 4, false},
        {1, false, 3, false},
        {5, false, 3, false},
        {6, false, 3, false},
        {8, false, 3, false},
        {9, false, 3, false},
        {10, false, 3, false},
        {14, false, 3, false},
    };
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(c.row, e2d::Vec2(800, 300));
        m->setState(c.state);
        m->isMoveStopped = c.stopped;
        // Half blood makes the bar visible at 50 percent, so each case also shows that the bar is
        // handled apart from the walk.
        m->setBlood(m->getMaxblood() / 2);
        m->move(0.5f, game());
        // An exact comparison is meant: a monster that does not move keeps the very x it was
        // placed at.
        EXPECT_EQ(m->getPositionX() != 800.0f, c.moves) << "state " << c.state << " row " << c.row;
        // The bar follows the blood whether or not the monster walks.
        EXPECT_TRUE(barBackground(m)->isVisible()) << "state " << c.state;
        EXPECT_NEAR(m->bloodBar->getPercentage(), 50.0f, 1e-3) << "state " << c.state;
    }
}

TEST_F(MonsterField, AWalkerGoesStraightLeftUpToTheApproachLineThenHomesOnTheGoal)
{
    startBattle();
    const float approach = field()->furyPointPos.x;
    const e2d::Vec2 goal = field()->deathLinePos;
    // The places below depend on this layout: 300 must lie left of the approach line and right of
    // the goal.
    ASSERT_FLOAT_EQ(approach, 420.0f);
    ASSERT_FLOAT_EQ(goal.x, 150.0f);

    // Starting 90 points above the goal tells the two kinds of step apart: a straight one keeps y,
    // a homing one lowers it.
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(approach, goal.y + 90));
    const float v = m->getSpeed();
    // With no speed the first step would not cross the line, and the second would not home.
    ASSERT_GT(v, 0.0f);
    m->move(0.25f, game()); // at the line: still straight
    EXPECT_AT(m, e2d::Vec2(approach - v * 0.25f, goal.y + 90));

    // The first step has taken the monster left of the line, so from here the next one must head
    // for the goal.
    const e2d::Vec2 below = m->getPosition();
    m->move(0.25f, game());
    EXPECT_AT(m, toward(below, goal, v * 0.25f));

    // A monster walking away (MoveDir -1) steps away from the goal by the same rule.
    MonsterBase* fleeing = place<MonsterBase>(3, e2d::Vec2(300, goal.y + 90));
    // The direction is still worked out toward the goal; the negative speed turns the step round,
    // just as the negative distance does in toward().
    fleeing->setSpeed(-v);
    fleeing->move(0.25f, game());
    EXPECT_AT(fleeing, toward(e2d::Vec2(300, goal.y + 90), goal, -v * 0.25f));
}

TEST_F(MonsterField, HomingLevelWithTheAimMovesStraightAtItAndOnTheAimStays)
{
    startBattle();
    const e2d::Vec2 goal = field()->deathLinePos;
    struct Case {
        const char* what;
        e2d::Vec2 from;
        e2d::Vec2 to; // after a step of 50 points
    };
    // At speed 100 a step of 0.5 s covers 50 points, so 120 points from the goal become 70. All
    // starts are left of the approach line, the farthest at x = 270, so the first step already
    // homes. On the goal both differences are 0 and dividing by the length would give 0 / 0, so
    // the monster has to stay.
    const Case cases[] = {
        {"right of the goal, level with it", e2d::Vec2(goal.x + 120, goal.y), e2d::Vec2(goal.x + 70, goal.y)},
        {"left of the goal, level with it", e2d::Vec2(goal.x - 120, goal.y), e2d::Vec2(goal.x - 70, goal.y)},
        {"above the goal", e2d::Vec2(goal.x, goal.y + 120), e2d::Vec2(goal.x, goal.y + 70)},
        {"below the goal", e2d::Vec2(goal.x, goal.y - 120), e2d::Vec2(goal.x, goal.y - 70)},
        {"on the goal", goal, goal},
    };
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, c.from);
        m->setSpeed(100.0f);
        m->move(0.5f, game());
        // Checked apart from the position so that the failure names the case, which EXPECT_AT does
        // not.
        EXPECT_FALSE(std::isnan(m->getPositionX()) || std::isnan(m->getPositionY())) << c.what;
        EXPECT_AT(m, c.to);
    }
}

TEST_F(MonsterField, AFliersWaveIsOneStepPerMoveWhateverTheFrameTime)
{
    startBattle();
    struct Case {
        float dt;
        float floatSpeed;
    };
    // The first two cases differ just in frame time and must raise the phase equally. The third
    // has no float speed: the phase stays at 0.3, yet y still rises by sin(0.3) * 2, about 0.59,
    // at each move.
    for (const Case& c : {Case{1.0f / 60, 0.1f}, Case{1.0f / 30, 0.1f}, Case{1.0f / 60, 0.0f}}) {
        MonsterBase* m = place<MonsterBase>(2104, e2d::Vec2(600, 400));
        ASSERT_TRUE(m->getIsAirForce());
        // Despite its name this value is the phase of the sine, in radians, and not a speed.
        m->setAirforceSpeedY(0.3f);
        m->setAirforceFloatSpeed(c.floatSpeed);
        m->setAirforceFloatAmplitude(2.0f);
        const float v = m->getSpeed();
        float phase = 0.3f, x = 600, y = 400;
        for (int step = 0; step < 3; ++step) {
            m->move(c.dt, game());
            // The phase is raised before its sine is taken, so the first move uses 0.4 and lifts y
            // by sin(0.4) * 2, about 0.78. Only x depends on the frame time.
            phase += c.floatSpeed;
            x -= v * c.dt;
            y += std::sin(phase) * 2.0f;
            EXPECT_NEAR(m->getAirforceSpeedY(), phase, 1e-5) << c.dt;
            EXPECT_NEAR(m->getPositionX(), x, kNear) << c.dt;
            EXPECT_NEAR(m->getPositionY(), y, kNear) << c.dt << " step " << step;
        }
    }
}

TEST_F(MonsterField, AFlierLeftOfTwoHundredAndFiftyClimbsTowardAboveTheGoal)
{
    startBattle();
    // Fliers home on a point 160 above the goal that walkers head for.
    const e2d::Vec2 aim = field()->deathLinePos + e2d::Vec2(0, 160);
    MonsterBase* m = place<MonsterBase>(2104, e2d::Vec2(249, aim.y - 100));
    // A large amplitude, so that a wave added to the homing step would push the monster clearly
    // off the expected point.
    m->setAirforceFloatAmplitude(5.0f);
    m->setAirforceFloatSpeed(0.2f);
    const float phase = m->getAirforceSpeedY();
    const float v = m->getSpeed();
    m->move(0.5f, game());
    EXPECT_AT(m, toward(e2d::Vec2(249, aim.y - 100), aim, v * 0.5f));
    EXPECT_FLOAT_EQ(m->getAirforceSpeedY(), phase) << "no wave while homing";
    EXPECT_GT(m->getPositionY(), aim.y - 100);
}

// x 250 itself is still the wave's; only left of it does a flier home.
TEST_F(MonsterField, AFlierAtTwoHundredAndFiftyStillWaves)
{
    startBattle();
    struct Case {
        float x;
        bool waves;
    };
    // The phase tells which branch ran: a wave step raises it by 0.2 and a homing step leaves it
    // alone. The three places lie just right of the limit, on it and just left of it.
    for (const Case& c : {Case{250.5f, true}, Case{250.0f, true}, Case{249.5f, false}}) {
        MonsterBase* m = place<MonsterBase>(2104, e2d::Vec2(c.x, 400));
        m->setAirforceFloatSpeed(0.2f);
        const float phase = m->getAirforceSpeedY();
        m->move(1.0f / 60, game());
        EXPECT_FLOAT_EQ(m->getAirforceSpeedY(), c.waves ? phase + 0.2f : phase) << c.x;
    }
}

TEST_F(MonsterField, AProjectileHitsOnTheHitZonesClosedRectangleScaledByTheVerticalScale)
{
    startBattle();
    // Row 3: hit zone 50 x 115 at the feet.
    struct Case {
        const char* what;
        float scaleX, scaleY;
        e2d::Vec2 shot; // offset of the shot's centre from the monster's feet, in world points
        e2d::Size size; // the shot's content size
        bool hits;
    };
    // At scale 1 the zone reaches 25 to each side and 115 up, and the shot adds half its size:
    // contact ends at 30 sideways and at 120 above. With a vertical scale of 2 those limits become
    // 55 and 235 although the horizontal scale is 1. At half scale the side limit is 17.5, so a
    // shot at 20 misses.
    const Case cases[] = {
        {"inside", 1, 1, e2d::Vec2(0, 50), e2d::Size(10, 10), true},
        {"touching the right edge", 1, 1, e2d::Vec2(30, 50), e2d::Size(10, 10), true},
        {"just past the right edge", 1, 1, e2d::Vec2(30.5f, 50), e2d::Size(10, 10), false},
        {"touching the top edge", 1, 1, e2d::Vec2(0, 120), e2d::Size(10, 10), true},
        {"just above the top", 1, 1, e2d::Vec2(0, 120.5f), e2d::Size(10, 10), false},
        {"touching the bottom", 1, 1, e2d::Vec2(0, -5), e2d::Size(10, 10), true},
        {"a point on the left edge", 1, 1, e2d::Vec2(-25, 10), e2d::Size(0, 0), true},
        {"scaled twice: wider", 1, 2, e2d::Vec2(54, 50), e2d::Size(10, 10), true},
        {"scaled twice: taller", 1, 2, e2d::Vec2(0, 234), e2d::Size(10, 10), true},
        {"mirrored: as wide both ways", -1, 1, e2d::Vec2(-30, 50), e2d::Size(10, 10), true},
        {"mirrored: no wider", -1, 1, e2d::Vec2(30.5f, 50), e2d::Size(10, 10), false},
        {"half scale: narrower", 0.5f, 0.5f, e2d::Vec2(20, 20), e2d::Size(10, 10), false},
    };
    const e2d::Vec2 feet(700, 300);
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, feet);
        m->setScaleX(c.scaleX);
        m->setScaleY(c.scaleY);
        e2d::Node* shot = e2d::Node::create();
        shot->setContentSize(c.size);
        field()->addChild(shot);
        // The offset is added in world space and then taken back to the field, so the distances in
        // the table hold whatever the field's own scale.
        const e2d::Vec2 world = field()->convertToWorldSpace(feet) + c.shot;
        shot->setPosition(field()->convertToNodeSpace(world));
        EXPECT_EQ(m->isHit(shot), c.hits) << c.what;
        // Removed after each case so that no shots pile up on the field.
        shot->removeFromParent();
    }
}

TEST_F(MonsterField, AProjectilesBodyBoxStandsForItInTheHitTest)
{
    startBattle();
    // Row 3's hit zone: x 675 to 725, y 300 to 415 on the field.
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
    CannonBall* ball = CannonBall::create();
    ASSERT_NE(ball, nullptr);
    field()->addChild(ball);
    e2d::Node* box = ball->bodyBox();
    ASSERT_NE(box, nullptr);
    // A half width of 10 puts the last contact at 725 + 10 = 735, and 736 misses. Widening the box
    // to 22 makes the half width 11, and 736 touches again.
    box->setContentSize(e2d::Size(20, 20));
    // Needed for the miss at 736 to mean anything: more than 24 wide, the ball itself would reach
    // past the zone's edge from there.
    ASSERT_GT(ball->getContentSize().width, 24.0f) << "its own size would reach further";
    // Puts the box's centre at the field point.
    auto boxAt = [&](e2d::Vec2 at) {
        // From the origin, the box's place on the field is its offset from the ball. Taking that
        // offset off the target puts the box, and not the ball, on the point.
        ball->setPosition(e2d::Vec2::ZERO);
        const e2d::Vec2 offset = field()->convertToNodeSpace(ball->convertToWorldSpace(box->getPosition()));
        ball->setPosition(at - offset);
    };
    boxAt(e2d::Vec2(735, 350));
    EXPECT_TRUE(m->isHit(ball)) << "the box's edge touches";
    boxAt(e2d::Vec2(736, 350));
    EXPECT_FALSE(m->isHit(ball)) << "the ball's own size does not count";
    box->setContentSize(e2d::Size(22, 20));
    EXPECT_TRUE(m->isHit(ball));

    // The box where it is, not the ball.
    box->setPosition(box->getPosition() + e2d::Vec2(200, 0));
    // The ball now stands inside the hit zone while its box has been moved away, so a hit would
    // mean that the ball's own place was used.
    ball->setPosition(e2d::Vec2(700, 350));
    EXPECT_FALSE(m->isHit(ball));
}

TEST_F(MonsterField, TheHitZonesOwnPlaceCountsAndAMonsterWithoutOneIsAPoint)
{
    startBattle();
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
    // The zone now spans about 775 to 825, so a shot straight above the feet at 700 misses and one
    // at 800 hits.
    m->hitZone->setPosition(e2d::Vec2(100, 0));
    e2d::Node* shot = e2d::Node::create();
    shot->setContentSize(e2d::Size(4, 4));
    field()->addChild(shot);
    shot->setPosition(e2d::Vec2(700, 350));
    EXPECT_FALSE(m->isHit(shot));
    shot->setPosition(e2d::Vec2(800, 350));
    EXPECT_TRUE(m->isHit(shot));

    // Never set up: the monster's own 0 x 0 rectangle at its feet.
    MonsterBase* bare = MonsterBase::create();
    bare->setPosition(e2d::Vec2(500, 200));
    field()->addChild(bare);
    // The shot spans 500 to 504 and 200 to 204, so its corner just touches the feet at (500, 200).
    // One point higher it starts at 201 and misses.
    shot->setPosition(e2d::Vec2(502, 202));
    EXPECT_TRUE(bare->isHit(shot));
    shot->setPosition(e2d::Vec2(502, 203));
    EXPECT_FALSE(bare->isHit(shot));
    // A null projectile counts as no hit.
    EXPECT_FALSE(bare->isHit(nullptr));
}

} // namespace
