// Auto-aim by simulating the ball path, and turning the cannon by a drag with its aim dots.
// The expected angles were worked out apart from the game, from the path formula in double
// precision; each lies well inside the 15-point reach and its next larger angle well outside.
#include <cmath>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "FiringFixture.h"
#include "data/UserData.h"

namespace {

using firingtest::FiringFixture;

// A fixed launch point for the direct calls, so that the expected angles do not hang on where the
// skeleton puts the muzzle.
const e2d::Vec2 kStart(150.0f, 150.0f);

class AimingTest : public FiringFixture {
protected:
    // The expected angles are worked out for a content scale of 1. A failed assertion in SetUp
    // keeps the test body from running, so another scale shows up here and not as a row of wrong
    // angles.
    void SetUp() override
    {
        FiringFixture::SetUp();
        runningBattle();
        ASSERT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    }
};

TEST_F(AimingTest, APathThroughATouchPointTakesTheLowestDirectBarrelAndAnUnreachablePointAimsAt45)
{
    struct Case {
        e2d::Vec2 target;
        bool fury;
        // Degrees from upright: 90 is a level barrel, smaller values point up and larger ones
        // below the horizontal. The lowest barrel that hits is thus the largest angle that does.
        float angle;
    };
    // In fury the path is a straight line, which makes {500, 100} easy to follow. From (150, 150)
    // an angle of 100 falls about 64 over the 350 across and passes some 14 under the point,
    // within reach; 101 falls about 70.5 and misses by 20.
    const Case cases[] = {
        {{500, 100}, false, 88},
        {{700, 100}, false, 77},
        {{600, 160}, false, 74},
        {{450, 260}, false, 63},
        {{300, 120}, false, 102},
        {{500, 100}, true, 100},
        {{700, 100}, true, 96},
        {{850, 100}, true, 95},
        // Nothing flies back over the hero's head.
        {{-2000, 3000}, false, 45},
        {{-2000, 3000}, true, 45},
    };
    for (const Case& c : cases) {
        setFury(c.fury);
        EXPECT_FLOAT_EQ(battle->autoSetCannonAngle(kStart, c.target), c.angle)
            << c.target.x << "," << c.target.y << (c.fury ? " fury" : "");
    }
}

TEST_F(AimingTest, AutoAimTakesTheNearestValidMonster)
{
    struct Placed {
        float x, y;
        bool flier;
        const char* skip; // "", "invincible", "grass", "dying", "finished"
    };
    // A negative `angle` stands for "the same as aiming at the point {900, 100}", which the loop
    // works out with the overload that takes a target.
    struct Case {
        const char* name;
        bool fury;
        std::vector<Placed> monsters;
        float angle;
    };
    // Several rows lean on the touch-point table above: a monster at {500, 100} gives the same 88
    // as the bare point. In fury a walker at {700, 40} gives the 96 of the point {700, 100}, 60
    // higher, while a flier at {850, 100} gives the 95 of its own position.
    const Case cases[] = {
        {"the nearer of two", false, {{700, 100, false, ""}, {500, 100, false, ""}}, 88},
        {"equal x: the earlier in the list", false, {{650, 140, false, ""}, {650, 80, false, ""}}, 75},
        {"equal x, the other order", false, {{650, 80, false, ""}, {650, 140, false, ""}}, 82},
        {"a flier left of 800", false, {{700, 100, true, ""}}, 77},
        {"a flier at 850 is passed over outside fury", false, {{850, 100, true, ""}, {900, 100, false, ""}}, -1},
        {"in fury a flier at any x", true, {{850, 100, true, ""}}, 95},
        {"in fury 60 above a ground monster", true, {{700, 40, false, ""}}, 96},
        {"invincible, in grass, dying and finished monsters are passed over", false,
            {{400, 100, false, "invincible"}, {400, 100, false, "grass"}, {400, 100, false, "dying"},
                {400, 100, false, "finished"}, {500, 100, false, ""}},
            88},
    };
    for (const Case& c : cases) {
        battle->getMonsterArray()->removeAllObjects();
        // This runs a frame, so it comes while the list is empty and before fury is set: the frame
        // can neither act on the monsters of the case nor end its fury.
        aimAt(60.0f);
        setFury(c.fury);
        const float current = cannon()->getAngle();
        for (const Placed& p : c.monsters) {
            MonsterBase* monster = addMonster(p.x, p.y, p.flier);
            const std::string skip = p.skip;
            // Both flags are written for each monster, so one with an empty `skip` is plainly
            // neither invincible nor in grass.
            monster->setIsInvincible(skip == "invincible");
            monster->setIsInGrass(skip == "grass");
            if (skip == "dying")
                monster->setState(MonsterBase::kStateDying);
            if (skip == "finished")
                monster->setState(MonsterBase::kStateFinished);
        }
        const float expected = c.angle < 0 ? battle->autoSetCannonAngle(kStart, {900, 100}) : c.angle;
        EXPECT_FLOAT_EQ(battle->autoSetCannonAngle(kStart), expected) << c.name;
        // With no target the call hands back the barrel's present angle. Starting from 60, which
        // no row expects, shows that a monster was really chosen.
        EXPECT_NE(battle->autoSetCannonAngle(kStart), current) << c.name;
    }
}

// A miss is answered differently here than for a touch point: {-2000, 3000} gives 45 when passed
// as a target, but as the position of the only monster it leaves the present angle.
TEST_F(AimingTest, WithoutAMonsterToAimAtTheBarrelStays)
{
    struct Case {
        const char* name;
        bool fury;
        std::vector<e2d::Vec2> fliers;
        std::vector<e2d::Vec2> walkers;
    };
    const Case cases[] = {
        {"an empty field", false, {}, {}},
        {"an empty field in fury", true, {}, {}},
        {"only a flier at 850", false, {{850, 100}}, {}},
        {"a monster whose every path misses", false, {}, {{-2000, 3000}}},
    };
    for (const Case& c : cases) {
        battle->getMonsterArray()->removeAllObjects();
        aimAt(70.0f);
        setFury(c.fury);
        for (const e2d::Vec2& at : c.fliers)
            addMonster(at.x, at.y, true);
        for (const e2d::Vec2& at : c.walkers)
            addMonster(at.x, at.y);
        // Checked first because the next line compares with the barrel itself and would also pass
        // if the barrel had already moved away from 70.
        EXPECT_NEAR(cannon()->getAngle(), 70.0f, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(battle->autoSetCannonAngle(kStart), cannon()->getAngle()) << c.name;
    }
}

class DragTest : public AimingTest {
protected:
    // The gun bone's rotation above the horizontal after the drags, each in its own frame.
    float dragFrom(float rotation, const std::vector<std::pair<float, int>>& drags)
    {
        // `rotation` is measured up from the horizontal and `aimAt` takes degrees from upright, so
        // a start of 10 is passed as 80.
        aimAt(90.0f - rotation);
        for (const auto& [delta, direction] : drags) {
            battle->moveCannon(delta, direction);
            runner->step();
        }
        return cannon()->getGunBone()->rotation;
    }

    // Dots as the touch handler lays them: sprites on the battle layer, listed in PointArray.
    std::vector<e2d::Sprite*> layDots(int count)
    {
        std::vector<e2d::Sprite*> dots;
        for (int i = 0; i < count; ++i) {
            e2d::Sprite* dot = e2d::Sprite::create();
            // A position off any expected path, so a dot that was never laid out fails the
            // position check.
            dot->setPosition(e2d::Vec2(-1, -1));
            battle->addChild(dot, 900);
            battle->getPointArray()->addObject(dot);
            dots.push_back(dot);
        }
        return dots;
    }

    // The hint is known only by its z-order of 901, one above the dots at 900. The result is null
    // if the layer has no such child, and the callers use it without a check.
    e2d::Node* touchHint() const
    {
        for (e2d::Node* child : battle->getChildren())
            if (child->getLocalZOrder() == 901)
                return child;
        return nullptr;
    }

    // The muzzle in the play layer's space, as the skeleton last placed the fire bone.
    e2d::Vec2 muzzle() const
    {
        // The bone's world coordinates are relative to the skeleton, so they go through the
        // skeleton's parent to the screen world and from there into the play layer. They date from
        // the last frame, which is why a test calls `aimAt`, with its step, before reading the
        // muzzle.
        skel::Bone* bone = cannon()->getFireBone();
        const e2d::Vec2 world =
            cannon()->getCannonSkeleton()->getParent()->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
        return battle->getGame()->convertToNodeSpace(world);
    }
};

TEST_F(DragTest, DragsTurnTheBarrelWithinItsStops)
{
    struct Case {
        const char* name;
        float from;
        std::vector<std::pair<float, int>> drags;
        float rotation;
    };
    // Direction 2 is vertical and 1 horizontal, and a negative delta raises the barrel: -20 gives
    // 10 + 6 = 16 one way and 10 + 4 = 14 the other. Above the horizontal stop of 41.4 a barrel at
    // 42 can still be lowered, but one at 43 (30 + 43.3334 * 0.3) is held in both directions.
    const Case cases[] = {
        {"a vertical drag raises by 0.3 a point of delta", 10, {{-20, 2}}, 16},
        {"a vertical drag that would reach 90 stops at 81", 0, {{-300, 2}}, 81},
        {"a vertical drag down stops at -28", 0, {{300, 2}}, -28},
        {"a horizontal drag turns by 0.2 a point", 10, {{-20, 1}}, 14},
        {"a horizontal drag up stops at 41.4", 0, {{-300, 1}}, 41.4f},
        {"a horizontal drag down stops at -28", 0, {{300, 1}}, -28},
        {"from 42 a horizontal drag may still come down", 42, {{10, 1}}, 40},
        {"but not go up past its stop", 42, {{-10, 1}}, 42},
        {"raised to 43 by a vertical drag, horizontal drags no longer move it", 30, {{-43.3334f, 2}, {10, 1}, {-10, 1}},
            43},
        {"another direction turns nothing", 20, {{-50, 3}}, 20},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dragFrom(c.from, c.drags), c.rotation, 1e-3f) << c.name;
}

TEST_F(DragTest, TheAimDotsFollowTheGuideLineSetting)
{
    for (bool fury : {false, true}) {
        data()->setGuideLineState(1);
        // The order matters: `aimAt` steps a frame, which would end a fury without energy, so the
        // mode is set after it and no frame runs before the dots are checked.
        aimAt(40.0f);
        setFury(fury);
        std::vector<e2d::Sprite*> dots = layDots(20);
        touchHint()->setVisible(true);
        // A drag of zero lays the dots again without turning the barrel, so the path can be worked
        // out from the 40 degrees set above.
        battle->moveCannon(0.0f, 2);

        const e2d::Vec2 m = muzzle();
        const float speedX = 550.0f * std::sin(40.0f / 57.29578f), speedY = 570.0f * std::cos(40.0f / 57.29578f);
        const float ground = battle->getGame()->monsterPointPos.y;
        bool sawHidden = false, sawShown = false;
        for (size_t i = 0; i < dots.size(); ++i) {
            // The first dot stands at 0.15 and the twentieth at 3.0. At 40 degrees the speeds are
            // about 353.5 and 436.7, so the first dot lies some 53.0 right and 65.5 up in fury,
            // and 47.5 right and 61.6 up on the arc.
            const float t = static_cast<float>(i + 1) * 0.15f;
            const e2d::Vec2 expected = fury
                ? e2d::Vec2(m.x + t * speedX, m.y + t * speedY)
                : e2d::Vec2(m.x + t * speedX - 37.0f * t, m.y + t * speedY - 172.0f * t * t);
            EXPECT_NEAR(dots[i]->getPositionX(), expected.x, 0.01f) << i;
            EXPECT_NEAR(dots[i]->getPositionY(), expected.y, 0.01f) << i;
            // A dot exactly on the ground line counts as hidden; the comparison is strict.
            EXPECT_EQ(dots[i]->isVisible(), expected.y > ground) << i;
            (dots[i]->isVisible() ? sawShown : sawHidden) = true;
        }
        EXPECT_TRUE(sawShown);
        // A straight line climbs for ever; the arc comes down below the ground line.
        EXPECT_EQ(sawHidden, !fury);
        EXPECT_FALSE(touchHint()->isVisible());

        // Off: every dot and the hint hidden, nothing moved.
        data()->setGuideLineState(2);
        touchHint()->setVisible(true);
        // Kept through the rest of the pass: neither the "off" setting nor the unknown one may
        // move the dots, even when the barrel turns.
        const e2d::Vec2 before = dots[0]->getPosition();
        battle->moveCannon(0.0f, 2);
        for (e2d::Sprite* dot : dots)
            EXPECT_FALSE(dot->isVisible());
        EXPECT_EQ(dots[0]->getPosition(), before);
        EXPECT_FALSE(touchHint()->isVisible());

        // Any other value leaves dots and hint as they are, though the barrel still turns.
        data()->setGuideLineState(0);
        dots[0]->setVisible(true);
        touchHint()->setVisible(true);
        battle->moveCannon(-10.0f, 2);
        EXPECT_TRUE(dots[0]->isVisible());
        EXPECT_EQ(dots[0]->getPosition(), before);
        EXPECT_TRUE(touchHint()->isVisible());
        // 40 from upright is a rotation of 50, and a vertical drag of -10 adds 3.
        EXPECT_NEAR(cannon()->getGunBone()->rotation, 53.0f, 1e-3f);

        // The dots are held in two places, as children of the layer and in PointArray. Both are
        // emptied so that the second pass works with its own twenty alone.
        for (e2d::Sprite* dot : dots)
            dot->removeFromParent();
        battle->getPointArray()->removeAllObjects();
    }
}

} // namespace
