// The field rules of the shore map's water, the rolling stone, the plain ball and the shells
// without a rule of their own (trails, landing bursts), the fragments and the field bounds.
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "BulletRulesFixture.h"
#include "battle/BaseGameEffect.h"
#include "battle/BulletStone.h"
#include "battle/BurstEffects.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "battle/TrailEffects.h"
#include "renderer/TextureCache.h"

namespace {

using rulestest::Painted;
using rulestest::RulesFixture;
using rulestest::spritesOf;

// Whether any node below holds a sprite of the image.
bool showsImage(e2d::Node* node, const char* image)
{
    // Looks at the direct children first and then goes down into each of them. The node's own
    // picture is not looked at, so a caller passes the parent of what it is after.
    if (!spritesOf(node, image).empty())
        return true;
    for (e2d::Node* child : node->getChildren())
        if (showsImage(child, image))
            return true;
    return false;
}

// The factory effects on the play field that were added after the first `before` children.
std::vector<BaseGameEffect*> effectsAfter(e2d::Node* field, std::size_t before)
{
    // Relies on new children being appended to the list. That holds while nothing is removed and
    // no frame is drawn in between, since drawing sorts the children by z order. The tests call
    // rules() directly, so no frame comes between.
    std::vector<BaseGameEffect*> out;
    const auto& children = field->getChildren();
    // The child list counts with a signed type, hence the cast. Children that are not factory
    // effects, such as plain smoke sprites, are passed over.
    for (ssize_t i = static_cast<ssize_t>(before); i < children.size(); ++i)
        if (auto* effect = dynamic_cast<BaseGameEffect*>(children.at(i)))
            out.push_back(effect);
    return out;
}

std::size_t count(const std::vector<std::string>& sounds, const std::string& file)
{
    std::size_t n = 0;
    // A match adds 1 and a mismatch 0. The whole name has to be equal, extension included.
    for (const std::string& s : sounds)
        n += s == file;
    return n;
}

// ---- the water of the shore map ----

class WaterTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        // Level 211 is played on the shore map, which shore() needs.
        startBattle(211);
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("stone_water_spr.plist");
        // Can be read only after the battle has started, because the map belongs to its play
        // field.
        w = shore();
    }

    // The projectile with its body box at the world place.
    void putAt(CannonBall* ball, e2d::Vec2 world)
    {
        // The tests think in world coordinates, like the shore point, while a child's position is
        // in those of the field.
        place(ball, field->convertToNodeSpace(world));
        // With the timer at 0, a kind's own flying rule would leave a trail at once and set the
        // timer anew. A timer still at 0 after a frame therefore shows that this rule did not run.
        ball->setTailTimer(0.0f);
    }

    // The shore's land point in world coordinates: x is where the water begins, and the depth for
    // the plunge is measured down from y.
    e2d::Vec2 w;
};

// A row for the plunge test. The kinds that do not sink go through the same steps and must make no
// splash.
struct Kind {
    const char* name;
    std::function<CannonBall*()> make;
    bool sinks;
};

const std::vector<Kind>& kinds()
{
    // Built at the first call and kept. The rows hold functions and not projectiles, so nothing
    // here outlives a battle. Painted gives a kind its picture and boxes without running its own
    // init.
    static const std::vector<Kind> all = {
        {"plain ball", [] { return CannonBall::create(); }, true},
        {"charged shot", [] { return Painted<BulletBig>::make(); }, true},
        {"frozen shell", [] { return Painted<BulletFrozen>::make(); }, true},
        {"slow shell", [] { return Painted<BulletIceSlow>::make(); }, true},
        {"iron ball", [] { return Painted<BulletHitFly>::make(); }, true},
        {"chick", [] { return Painted<BulletChick>::make(); }, true},
        {"tree seed", [] { return Painted<BulletTree>::make(); }, true},
        {"big catapult", [] { return Painted<BulletMCatapult>::make(); }, true},
        {"fragment", [] { return Painted<BulletShrapnel>::make(); }, false},
        {"snow shot", [] { return Painted<BulletSnow>::make(); }, false},
    };
    return all;
}

TEST_F(WaterTest, TheSinkingKindsPassOverTheWaterAndPlungeOnceWhenTheirBodyBoxIsFortyBelowTheShore)
{
    // shore() gives the zero point when the map has no shore, and the places below would then mean
    // nothing.
    ASSERT_GT(w.x, 0.0f);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        CannonBall* ball = kind.make();
        ASSERT_NE(ball, nullptr);
        // Over the water, 39 points below the shore's height: still flying over it.
        putAt(ball, e2d::Vec2(w.x + 50.0f, w.y - 39.0f));
        rules(ball);
        if (kind.sinks) {
            // For a sinking kind the water takes over from the kind's own landing: at this height
            // over land it would have burst already.
            EXPECT_FALSE(spent(ball));
            EXPECT_FLOAT_EQ(ball->getTailTimer(), 0.0f) << "the kind's own rule ran";
        }
        // Reading the sounds also moves the mark on, so the next reading holds just those of the
        // plunge.
        EXPECT_EQ(count(sounds(), "cannon_boom_inwater.caf"), 0u);

        // 41 below: the splash, once.
        ball->setPosition(field->convertToNodeSpace(e2d::Vec2(w.x + 50.0f, w.y - 41.0f)));
        // Taken after the first frame, so whatever that frame added to the field does not count as
        // the splash.
        const std::size_t before = field->getChildrenCount();
        rules(ball);
        // A second frame at the same place: the ball has burst by now and must not splash again.
        rules(ball);
        const std::vector<std::string> heard = sounds();
        EXPECT_EQ(count(heard, "cannon_boom_inwater.caf"), kind.sinks ? 1u : 0u);
        if (kind.sinks) {
            // Being spent means being on the battle's removal list. The ball is still a child of
            // the field until it is taken off by hand below.
            EXPECT_TRUE(spent(ball));
            EXPECT_TRUE(ball->getIsBoom());
            ASSERT_GT(field->getChildrenCount(), before);
            // The splash is the first child added since the count was taken.
            e2d::Node* splash = field->getChildren().at(static_cast<ssize_t>(before));
            EXPECT_EQ(splash->getLocalZOrder(), static_cast<int>(ground() + 502.0f));
            EXPECT_FLOAT_EQ(splash->getScale(), 1.2f);
            EXPECT_FLOAT_EQ(splash->getAnchorPoint().x, 0.57f);
            EXPECT_FLOAT_EQ(splash->getAnchorPoint().y, 0.4f);
        }
        ball->removeFromParentAndCleanup(true);
        // Emptied along with the field, so the next kind starts without a spent projectile on the
        // list.
        battle->getRemoveBulletArray()->removeAllObjects();
    }
}

// The water's edges: a body box exactly 40 below the shore still flies; at the shore's own x
// 41 below it plunges; a point short of the shore it lands by its own rule.
TEST_F(WaterTest, ExactlyFortyBelowItStillFliesAndAtTheShoresOwnXItPlunges)
{
    struct Case {
        const char* what;
        e2d::Vec2 offset; // of the body box from the shore point
        // Two results, because a projectile can be spent without a plunge: in the last row it
        // bursts on the land.
        bool plunges, spent;
    };
    const Case cases[] = {
        {"40 below, over the water", {50.0f, -40.0f}, false, false},
        {"41 below, at the shore's own x", {0.0f, -41.0f}, true, true},
        {"41 below, a point short of the shore", {-1.0f, -41.0f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannonBall* ball = Painted<BulletFrozen>::make();
        const e2d::Vec2 target = w + c.offset;
        putAt(ball, target);
        e2d::Node* box = ball->bodyBox();
        ASSERT_NE(box, nullptr);
        // The rule looks at the body box and not at the ball's own position, so the place is
        // measured through the ball's transform, just as it stands after rounding.
        auto boxAt = [&] { return ball->convertToWorldSpace(box->getPosition()); };
        // Transforms round: nudge the ball until its body box is at the point itself.
        for (int n = 0; n < 16 && boxAt().x != target.x; ++n)
            ball->setPositionX(std::nextafter(ball->getPositionX(), boxAt().x < target.x ? 1e9f : -1e9f));
        // Moves by the smallest step a float can make, towards the target, at most 16 times. The
        // 1e9 gives only the direction.
        for (int n = 0; n < 16 && boxAt().y != target.y; ++n)
            ball->setPositionY(std::nextafter(ball->getPositionY(), boxAt().y < target.y ? 1e9f : -1e9f));
        // The rows sit right on the borders, where one rounding step would turn the result, so
        // nearly equal is not enough here.
        ASSERT_EQ(boxAt(), target);
        const std::size_t heard = count(sounds(), "cannon_boom_inwater.caf");
        rules(ball);
        EXPECT_EQ(count(sounds(), "cannon_boom_inwater.caf") - heard, c.plunges ? 1u : 0u);
        EXPECT_EQ(spent(ball), c.spent);
        ball->removeFromParentAndCleanup(true);
        battle->getRemoveBulletArray()->removeAllObjects();
    }
}

// The height is one at which a shell over water plunges. One point to the land side of the shore
// it bursts as on any ground, with the usual boom.
TEST_F(WaterTest, OverTheLandAShellLandsUnderItsOwnRule)
{
    CannonBall* ball = CannonBall::create();
    putAt(ball, e2d::Vec2(w.x - 1.0f, w.y - 41.0f));
    rules(ball);
    EXPECT_TRUE(spent(ball));
    // Kept in a variable because a second call would find no sounds left, and two of them have to
    // be counted.
    const std::vector<std::string> heard = sounds();
    EXPECT_EQ(count(heard, "canon_boom.mp3"), 1u);
    EXPECT_EQ(count(heard, "cannon_boom_inwater.caf"), 0u);
}

TEST_F(WaterTest, AMissileBeyondTheShorePlungesByItsOwnPositionAndSkipsItsLanding)
{
    BulletMissiles* missile = BulletMissiles::create();
    ASSERT_NE(missile, nullptr);
    missile->MissileTimer = 1.0f;
    // At 30 below the shore the missile still flies on. At 60 below, further down, it is in the
    // water.
    place(missile, field->convertToNodeSpace(e2d::Vec2(w.x + 10.0f, w.y - 30.0f)));
    rules(missile);
    EXPECT_FALSE(spent(missile));
    missile->setPosition(field->convertToNodeSpace(e2d::Vec2(w.x + 10.0f, w.y - 60.0f)));
    rules(missile);
    EXPECT_TRUE(spent(missile));
    // One splash for one plunge.
    EXPECT_EQ(count(sounds(), "cannon_boom_inwater.caf"), 1u);
}

// At the shore's own x a missile is over the water already; a point short of it lands.
TEST_F(WaterTest, AMissileAtTheShoresOwnXPlunges)
{
    struct Case {
        // The distance from the shore in x, negative on the land side.
        float dx;
        bool plunges;
    };
    for (const Case& c : {Case{-1.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.dx);
        BulletMissiles* missile = BulletMissiles::create();
        ASSERT_NE(missile, nullptr);
        missile->MissileTimer = 1.0f;
        place(missile, field->convertToNodeSpace(e2d::Vec2(w.x + c.dx, w.y - 60.0f)));
        // Sets x once more without the rounding of the conversion, so that a distance of 0 is
        // exactly the shore's x. This takes the field's x and the world's x to be the same.
        missile->setPositionX(w.x + c.dx);
        const std::size_t heard = count(sounds(), "cannon_boom_inwater.caf");
        rules(missile);
        EXPECT_EQ(count(sounds(), "cannon_boom_inwater.caf") - heard, c.plunges ? 1u : 0u);
        // Both rows end with the missile spent, so the splash sound is what tells the two apart.
        EXPECT_TRUE(spent(missile)) << "in the water or burst on the land";
        missile->removeFromParentAndCleanup(true);
        battle->getRemoveBulletArray()->removeAllObjects();
    }
}

// ---- the rolling stone ----

class StoneTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        // The default level, which is not on the shore map. The tests of the water's edge start
        // another battle themselves.
        startBattle();
    }

    // A stone on the ground at x, already rolling unless told otherwise.
    BulletStone* stoneAt(float x, bool rolling = true)
    {
        // Painted does not run the stone's init, so the hit list and the life time are filled in
        // by hand below. The roll speed is left at its starting value of 420.
        BulletStone* stone = Painted<BulletStone>::make(e2d::Size(30, 30), e2d::Size(40, 40), "stone_1.png");
        stone->setHitArray(e2d::__Array::create());
        stone->LiveTime = 3.5f;
        stone->IsRolling = rolling;
        // One point below the walking line, so the ground test takes the stone as landed.
        place(stone, e2d::Vec2(x, ground() - 1.0f));
        return stone;
    }
};

TEST_F(StoneTest, ALandingStoneSitsOnTheLineStopsItsFlightAndPlaysTheLandingOnceOnlyOffTheMirror)
{
    // State 2 is the mirrored field of an online battle. The stone behaves the same there but
    // makes no landing sound.
    for (int vs : {0, 1, 2}) {
        SCOPED_TRACE(vs);
        battle->setGameVSState(vs);
        BulletStone* stone = stoneAt(300.0f, false);
        e2d::Action* flight = e2d::MoveBy::create(5.0f, e2d::Vec2(100.0f, 0.0f));
        // The landing finds the flight action by this tag. A flight left running would go on
        // moving the stone while it rolls.
        flight->setTag(CannonBall::kFlightTag);
        stone->runAction(flight);
        rules(stone);
        EXPECT_TRUE(stone->IsRolling);
        EXPECT_EQ(stone->getActionByTag(CannonBall::kFlightTag), nullptr);
        // The stone is lifted from where it touched to a fixed height: a fifth of its scaled
        // height above the line.
        EXPECT_FLOAT_EQ(stone->getPositionY(), ground() + 0.2f * stone->getContentSize().height * stone->getScale());
        // It rolls in the very frame it lands: 420 / 60 is 7 points, so it is at 307.
        EXPECT_FLOAT_EQ(stone->getPositionX(), 300.0f + 420.0f / 60.0f);
        EXPECT_FLOAT_EQ(stone->RollSpeed, 418.0f);
        // Touching the ground again while rolling is no new landing.
        stone->setPositionY(ground() - 1.0f);
        rules(stone);
        // Both frames are counted together, so one sound means that the second touch made none.
        EXPECT_EQ(count(sounds(), "rock_hitearth.mp3"), vs == 2 ? 0u : 1u);
        stone->removeFromParentAndCleanup(true);
    }
    // The state belongs to the battle, so it is put back to a single player's once the loop is
    // over.
    battle->setGameVSState(GameScene::kVsSinglePlayer);
}

TEST_F(StoneTest, TheRollSlowsByTwiceTheBattleSpeedEveryFrameWhateverTheFrameTime)
{
    struct Case {
        // The drop is the speed lost in one frame, twice the time scale: 3 at a scale of 1.5 and 1
        // at 0.5. The second row doubles the frame time and still loses 2.
        float timeScale, dt, drop;
    };
    for (const Case& c : {Case{1.0f, 1.0f / 60.0f, 2.0f}, Case{1.0f, 1.0f / 30.0f, 2.0f},
             Case{1.5f, 1.0f / 60.0f, 3.0f}, Case{0.5f, 1.0f / 60.0f, 1.0f}}) {
        SCOPED_TRACE(c.timeScale);
        SCOPED_TRACE(c.dt);
        // The scheduler is shared. The fixture's TearDown sets the scale back to 1.
        director->getScheduler()->setTimeScale(c.timeScale);
        BulletStone* stone = stoneAt(200.0f);
        stone->RollSpeed = 300.0f;
        const float rotation = stone->getRotation();
        rules(stone, c.dt);
        // The move and turn use the speed before this frame's slowing.
        EXPECT_FLOAT_EQ(stone->getPositionX(), 200.0f + 300.0f * c.dt);
        // The turn in degrees is the same number as the move in points: 300 / 60 is 5 of both.
        EXPECT_FLOAT_EQ(stone->getRotation(), rotation + 300.0f * c.dt);
        EXPECT_FLOAT_EQ(stone->RollSpeed, 300.0f - c.drop);
        rules(stone, c.dt);
        // The loss is a fixed amount and not a share of the speed: at a scale of 1 it goes from
        // 300 to 298 to 296.
        EXPECT_FLOAT_EQ(stone->RollSpeed, 300.0f - 2.0f * c.drop);
        stone->removeFromParentAndCleanup(true);
    }
}

// The slowing can carry the speed just below zero for a frame, as from 1 to -1. The next frame
// sets it to 0, where it stays.
TEST_F(StoneTest, AStoppingStoneComesToRestAtZero)
{
    BulletStone* stone = stoneAt(200.0f);
    stone->RollSpeed = 1.0f;
    rules(stone);
    EXPECT_FLOAT_EQ(stone->RollSpeed, -1.0f);
    rules(stone);
    EXPECT_FLOAT_EQ(stone->RollSpeed, 0.0f);
    // Taken once the speed has reached 0, so the last frame has to leave the stone where it is.
    const float x = stone->getPositionX();
    rules(stone);
    EXPECT_FLOAT_EQ(stone->RollSpeed, 0.0f);
    EXPECT_FLOAT_EQ(stone->getPositionX(), x);
}

TEST_F(StoneTest, DustRisesBehindAFastStoneAtARhythmOfItsSpeed)
{
    BulletStone* stone = stoneAt(200.0f);
    stone->RollSpeed = 200.0f;
    stone->setTailTimer(0.0f);
    rules(stone);
    std::vector<e2d::Sprite*> dust = spritesOf(field, "bulletStone_Dust.png");
    ASSERT_EQ(dust.size(), 1u);
    // The wait until the next puff uses the speed after this frame's slowing, 198 and not 200,
    // which makes about 0.16 s. At half that speed the wait would be twice as long.
    EXPECT_FLOAT_EQ(stone->getTailTimer(), 0.2f / 198.0f * 160.0f);
    EXPECT_EQ(dust[0]->getLocalZOrder(), stone->getLocalZOrder() + 1);
    EXPECT_FLOAT_EQ(dust[0]->getAnchorPoint().y, 0.0f);
    // The puff sits low on the stone, below its position by two fifths of its height, and grows
    // upwards from its bottom edge.
    EXPECT_FLOAT_EQ(dust[0]->getPositionY(), stone->getPositionY() - 0.4f * stone->getContentSize().height);
    // Between puffs the timer runs down.
    rules(stone);
    EXPECT_FLOAT_EQ(stone->getTailTimer(), 0.2f / 198.0f * 160.0f - 1.0f / 60.0f);
    EXPECT_EQ(spritesOf(field, "bulletStone_Dust.png").size(), 1u);

    // Slowed to 15 or less it raises none.
    BulletStone* slow = stoneAt(400.0f);
    // One frame takes 17 down to exactly 15, so this checks that the limit itself raises no dust.
    slow->RollSpeed = 17.0f;
    slow->setTailTimer(0.0f);
    rules(slow);
    // Still the one puff of the first stone.
    EXPECT_EQ(spritesOf(field, "bulletStone_Dust.png").size(), 1u);
    // A slow stone leaves the timer alone: it is neither set anew nor run down.
    EXPECT_FLOAT_EQ(slow->getTailTimer(), 0.0f);
}

TEST_F(StoneTest, AtTheEndOfItsLifeTheStoneReportsWhatItCrushedAndIsSpent)
{
    BulletStone* stone = stoneAt(200.0f);
    // Plain nodes will do as crushed monsters, since the report gives just the length of the list.
    stone->getHitArray()->addObject(e2d::Node::create());
    stone->getHitArray()->addObject(e2d::Node::create());
    stone->LiveTime = 0.01f;
    rules(stone);
    // A life of 0.01 s is used up within this frame of 1/60 s, but the end comes with the next
    // one, which finds the time below zero.
    EXPECT_FALSE(spent(stone));
    EXPECT_TRUE(tasks.empty());
    EXPECT_LT(stone->LiveTime, 0.0f);
    rules(stone);
    EXPECT_TRUE(spent(stone));
    // Compared with its order: a stone whose life runs out reports 10047 before 10002, and one
    // that ends in the water the other way round.
    const std::vector<std::pair<int, float>> want = {{10047, 2.0f}, {10002, 2.0f}};
    EXPECT_EQ(tasks, want);
}

TEST_F(StoneTest, OnTheShoreMapAStoneReachingTheWaterEnds)
{
    // The battle of SetUp has to go first, and one frame lets its scene leave before the shore
    // map's battle starts.
    runner.reset();
    frame();
    startBattle(211);
    const float shoreX = shore().x;
    BulletStone* stone = stoneAt(shoreX - 1.0f);
    stone->getHitArray()->addObject(e2d::Node::create());
    // One frame moves it by 5 points, from 1 short of the shore to 4 beyond. The water is checked
    // after the move, so it ends in this same frame.
    stone->RollSpeed = 300.0f;
    rules(stone);
    EXPECT_TRUE(spent(stone));
    const std::vector<std::pair<int, float>> want = {{10002, 1.0f}, {10047, 1.0f}};
    EXPECT_EQ(tasks, want);
}

// A standing stone ends at the shore's own x and beyond it; a point short of it rolls on.
TEST_F(StoneTest, AStoneAtTheShoresOwnXEndsInTheWater)
{
    runner.reset();
    frame();
    startBattle(211);
    const float shoreX = shore().x;
    struct Case {
        float dx;
        bool ends;
    };
    for (const Case& c : {Case{-1.0f, false}, Case{0.0f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.dx);
        BulletStone* stone = stoneAt(shoreX + c.dx);
        stone->getHitArray()->addObject(e2d::Node::create());
        // Without speed the stone stays at exactly the x it was given, so the border is tested and
        // not a place next to it.
        stone->RollSpeed = 0.0f;
        // The reports pile up over the battle, so those of the row before are dropped.
        tasks.clear();
        rules(stone);
        EXPECT_FLOAT_EQ(stone->getPositionX(), shoreX + c.dx) << "it stands";
        EXPECT_EQ(spent(stone), c.ends);
        // An ending stone makes its two reports, and one that goes on makes none.
        EXPECT_EQ(tasks.size(), c.ends ? 2u : 0u);
    }
}

// ---- the plain ball and the shells ----

class ShellTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        startBattle();
    }
};

TEST_F(ShellTest, AFlyingShellLeavesItsTrailEveryThirtiethOfASecond)
{
    struct Case {
        // The mask is part of a row because the trail can depend on it. Mask 2 changes the plain
        // ball's picture, while the frozen shell keeps its ice trail with the mask on.
        const char* name;
        std::function<CannonBall*()> make;
        int mask;
        const char* trail; // the trail's picture
        bool ice;
    };
    const Case cases[] = {
        {"plain ball", [] { return CannonBall::create(); }, 0, "effectstar10.png", false},
        {"plain ball, mask 2", [] { return CannonBall::create(); }, 2, "effectstar11.png", false},
        {"charged shot", [] { return Painted<BulletBig>::make(); }, 0, "effectstar10.png", false},
        {"frozen shell, mask 2", [] { return Painted<BulletFrozen>::make(); }, 2, "ice_tail1.png", true},
        {"snow shot", [] { return Painted<BulletSnow>::make(); }, 0, "effectstar10.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->setFaceMaskID(c.mask);
        // Well above the ground and inside the field, so nothing but the flying rule applies. The
        // z order of 320 is what the trail's 319 is measured from.
        CannonBall* ball = place(c.make(), e2d::Vec2(400.0f, 500.0f), 320);
        // A timer that has run out makes the first frame leave a trail.
        ball->setTailTimer(0.0f);
        std::size_t before = field->getChildrenCount();
        rules(ball);
        EXPECT_FLOAT_EQ(ball->getTailTimer(), 0.03f);
        std::vector<BaseGameEffect*> trail = effectsAfter(field, before);
        ASSERT_EQ(trail.size(), 1u);
        // One below the shell, so the trail is drawn behind it.
        EXPECT_EQ(trail[0]->getLocalZOrder(), 319);
        EXPECT_EQ(dynamic_cast<EffectFireIce*>(trail[0]) != nullptr, c.ice);
        EXPECT_TRUE(showsImage(trail[0], c.trail));
        EXPECT_EQ(trail[0]->getPosition(), ball->getPosition());
        before = field->getChildrenCount();
        rules(ball);
        // 0.03 - 1/60 leaves about 0.013 s, so the second frame adds no trail.
        EXPECT_FLOAT_EQ(ball->getTailTimer(), 0.03f - 1.0f / 60.0f);
        EXPECT_TRUE(effectsAfter(field, before).empty());
        EXPECT_FALSE(spent(ball));
        ball->removeFromParentAndCleanup(true);
    }
    // The mask belongs to the battle and not to the ball, so it is taken off again.
    battle->setFaceMaskID(0);
}

TEST_F(ShellTest, APlainBallLandsOnceWithItsBoomOffTheMirrorAndItsSmokeOnEveryField)
{
    for (int vs : {0, 1, 2}) {
        SCOPED_TRACE(vs);
        battle->setGameVSState(vs);
        // Far enough below the line for the body box to touch the ground at once.
        CannonBall* ball = place(CannonBall::create(), e2d::Vec2(400.0f, ground() - 50.0f));
        rules(ball);
        // The second frame finds the ball burst already. One boom and one puff of smoke after both
        // show that it landed once.
        rules(ball);
        EXPECT_TRUE(spent(ball));
        EXPECT_TRUE(ball->getIsBoom());
        // The mirrored field stays silent. The smoke checked below does appear there too.
        EXPECT_EQ(count(sounds(), "canon_boom.mp3"), vs == 2 ? 0u : 1u);
        std::vector<e2d::Sprite*> smoke = spritesOf(field, "stone_smoke_1.png");
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_EQ(smoke[0]->getLocalZOrder(), static_cast<int>(ground() + 502.0f));
        EXPECT_FLOAT_EQ(smoke[0]->getScale(), 0.6f);
        EXPECT_FLOAT_EQ(smoke[0]->getAnchorPoint().x, 0.57f);
        // The smoke takes the world place of the body box as its own position on the field.
        EXPECT_EQ(smoke[0]->getPosition(), ball->convertToWorldSpace(ball->bodyBox()->getPosition()));
        // Taken away by hand, as the next pass searches the field for the same picture and expects
        // to find one.
        smoke[0]->removeFromParentAndCleanup(true);
        ball->removeFromParentAndCleanup(true);
        battle->getRemoveBulletArray()->removeAllObjects();
    }
    battle->setGameVSState(GameScene::kVsSinglePlayer);
}

// The slow shell ends in an effect of its own, one z step behind it, and without a sound.
TEST_F(ShellTest, ASlowShellLandsWithTheIceBurstEffect)
{
    BulletIceSlow* shell = place(Painted<BulletIceSlow>::make(), e2d::Vec2(400.0f, ground() - 50.0f), 310);
    const std::size_t before = field->getChildrenCount();
    rules(shell);
    std::vector<BaseGameEffect*> burst = effectsAfter(field, before);
    ASSERT_EQ(burst.size(), 1u);
    // The cast tells the kind of effect, which the count of one alone would not.
    EXPECT_NE(dynamic_cast<EffectIceBoom*>(burst[0]), nullptr);
    EXPECT_EQ(burst[0]->getLocalZOrder(), 309);
    EXPECT_FLOAT_EQ(burst[0]->getScale(), 1.5f);
    EXPECT_TRUE(spent(shell));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ShellTest, ShellsAndFragmentsLeavingTheFieldAreSpent)
{
    struct Case {
        // The places lie one point to either side of the limits: -200 and 1200 across, 1200 at the
        // top. They are high above the ground, so landing cannot be what spends the ball.
        float x, y;
        bool out;
    };
    const Case cases[] = {{-199.0f, 900.0f, false}, {-201.0f, 900.0f, true}, {1199.0f, 900.0f, false},
        {1201.0f, 900.0f, true}, {500.0f, 1199.0f, false}, {500.0f, 1201.0f, true}};
    // The fragments have a rule of their own, and it must hold to the same limits as the plain
    // ball's.
    for (bool fragment : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fragment ? "fragment" : "plain ball");
            SCOPED_TRACE(c.x);
            SCOPED_TRACE(c.y);
            CannonBall* ball =
                fragment ? static_cast<CannonBall*>(Painted<BulletShrapnel>::make()) : CannonBall::create();
            place(ball, e2d::Vec2(c.x, c.y));
            rules(ball);
            EXPECT_EQ(spent(ball), c.out);
            ball->removeFromParentAndCleanup(true);
            battle->getRemoveBulletArray()->removeAllObjects();
        }
    }
}

// Runs the fragment first in the air and then below the line. Its landing marks it burst and
// spent, without a sound.
TEST_F(ShellTest, AFragmentLeavesNoTrailAndLandsOnce)
{
    BulletShrapnel* fragment = place(Painted<BulletShrapnel>::make(), e2d::Vec2(400.0f, 600.0f));
    fragment->setTailTimer(0.0f);
    std::size_t before = field->getChildrenCount();
    rules(fragment);
    // The timer is set anew as for a shell that leaves a trail. That nothing was added to the
    // field is what shows there is none.
    EXPECT_FLOAT_EQ(fragment->getTailTimer(), 0.03f);
    EXPECT_EQ(field->getChildrenCount(), before);
    fragment->setPositionY(ground() - 40.0f);
    rules(fragment);
    EXPECT_TRUE(spent(fragment));
    EXPECT_TRUE(fragment->getIsBoom());
    EXPECT_TRUE(sounds().empty());
}

} // namespace
