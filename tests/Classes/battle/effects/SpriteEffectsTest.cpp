// The effects of moving, scaling and fading single sprites: the star bursts, the rising
// smoke, the dust cloud, the hurt and halt marks and the trail puffs.
#include <algorithm>
#include <cmath>
#include <set>

#include "2d/Director.h"
#include "EffectFixture.h"
#include "battle/MarkEffects.h"
#include "battle/SmokeEffects.h"
#include "battle/StarEffects.h"
#include "battle/TrailEffects.h"
#include "renderer/TextureCache.h"

namespace {

using effecttest::EffectFixture;
using effecttest::kStep;

// Adds to the fixture a variant of lifetime that also reports how many children the effect had
// just before it left.
class SpriteEffects : public EffectFixture {
protected:
    // Adds the effect and runs frames until it leaves; the children it had in its last
    // frame are counted.
    float lifetimeCounting(e2d::Node* effect, ssize_t& lastChildren, float limit = 3.0f)
    {
        e2d::RefPtr<e2d::Node> keep(effect);
        scene->addChild(effect);
        for (int n = 1; n <= static_cast<int>(limit / kStep) + 2; ++n) {
            // The count is taken before the frame is run, so on return it is the one from before
            // the step that removed the effect.
            lastChildren = effect->getChildrenCount();
            frame();
            if (!effect->getParent())
                return (n - 1) * kStep;
        }
        return -1;
    }
};

// cos and sin of 180 - 36k degrees.
e2d::Vec2 ringDirection(int k)
{
    // The angle starts at 180 degrees and goes down by 36, so ten values go once round: k = 0
    // gives (-1, 0) and k = 5 gives (1, 0).
    const double angle = (180.0 - 36.0 * k) * M_PI / 180.0;
    return e2d::Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
}

TEST_F(SpriteEffects, StarBurstsLeaveAtHalfASecondWithTheirCircleAndStars)
{
    // One circle and ten stars make 11 children; the second effect has two rings of ten and so 21.
    for (const auto& [number, children] : {std::pair<int, ssize_t>{1, 11}, {2, 21}}) {
        SCOPED_TRACE("number " + std::to_string(number));
        ssize_t last = 0;
        EXPECT_NEAR(lifetimeCounting(make(number), last), 0.51f, kStep * 1.01f);
        // The count before the last step must still be complete, so no star may be removed ahead
        // of the effect.
        EXPECT_EQ(last, children);
    }
}

TEST_F(SpriteEffects, StarsFlyFromTheCentreToTheirJitteredRings)
{
    // Several seeds are tried because the bounds have to hold for whatever the stars draw, not for
    // one lucky run.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameRandom::getInstance()->seed(seed);
        e2d::RefPtr<BaseGameEffect> stars(make(2));
        ASSERT_NE(stars, nullptr);
        ASSERT_EQ(stars->getChildrenCount(), 21);
        // Child 0 is the circle, children 1 to 10 are the first ring and 11 to 20 the second. The
        // same numbering is used below to choose scale, centre and radius.
        for (int i = 1; i <= 20; ++i) {
            e2d::Node* star = stars->getChildren().at(i);
            EXPECT_EQ(star->getPosition(), e2d::Vec2(75, 75)) << "star " << i;
            const float scale = star->getScale();
            // The first ring 0.61..0.99, the second 0.31..0.69.
            const float base = i <= 10 ? 0.8f : 0.5f;
            EXPECT_GE(scale, base - 0.19f - 1e-5f);
            EXPECT_LE(scale, base + 0.19f + 1e-5f);
        }
        scene->addChild(stars.get());
        // The last frame run is at 0.5 s, just ahead of the removal at 0.51 s, so the stars are
        // almost at their end points and still in the scene.
        runFor(0.5f);
        ASSERT_EQ(stars->getParent(), scene) << "still there at 0.5 s";
        EXPECT_FLOAT_EQ(stars->getChildren().at(0)->getScale(), 1.0f) << "the circle has grown";
        for (int i = 1; i <= 20; ++i) {
            e2d::Node* star = stars->getChildren().at(i);
            // Both rings use the same ten directions, so star 11 starts again at k = 0.
            const int k = (i - 1) % 10;
            // The second ring has radius 90 about (45, 45), not about the centre.
            const e2d::Vec2 centre = i <= 10 ? e2d::Vec2(75, 75) : e2d::Vec2(45, 45);
            const float radius = i <= 10 ? 150.0f : 90.0f;
            const e2d::Vec2 ring = centre + ringDirection(k) * radius;
            // The jitter reaches 19 points across and 16 points up or down. The extra 0.05 takes
            // up rounding.
            EXPECT_LE(std::fabs(star->getPositionX() - ring.x), 19.05f) << "star " << i;
            EXPECT_LE(std::fabs(star->getPositionY() - ring.y), 16.05f) << "star " << i;
        }
        // The burst is taken out by hand, as it has not left yet and would otherwise run on beside
        // the one of the next seed.
        scene->removeChild(stars.get());
    }
}

TEST_F(SpriteEffects, AStarsDrawsGiveItsScaleSpinAndEndPoint)
{
    // Star 0: scale sign +, 5; spin sign +, 10; x sign -, 3; y sign +, 4.
    GameRandom::getInstance()->script({0, 5, 0, 10, 9, 3, 0, 4});
    e2d::RefPtr<BaseGameEffect> stars(make(1));
    ASSERT_NE(stars, nullptr);
    e2d::Node* star = stars->getChildren().at(1);
    // The scale starts from the first ring's 0.8, and the draw of 5 adds five hundredths.
    EXPECT_FLOAT_EQ(star->getScale(), 0.85f);
    scene->addChild(stars.get());
    runFor(0.5f);
    EXPECT_NEAR(star->getRotation(), 10.0f, 1e-3f);
    // Star 0 flies towards k = 0, straight to the left: 75 - 150 gives -75, and the drawn 3 with
    // its minus sign makes -78. The height has no share of the radius, so it is 75 + 4 = 79.
    EXPECT_NEAR(star->getPositionX(), 75 - 150 - 3, 1e-3f);
    EXPECT_NEAR(star->getPositionY(), 75 + 4, 1e-3f);
}

TEST_F(SpriteEffects, TheSmokeAddsAPuffEveryTwoSecondsAndEachLeavesThreeSecondsLater)
{
    e2d::RefPtr<BaseGameEffect> smoke(make(3));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getContentSize(), e2d::Size(80, 80));
    scene->addChild(smoke.get());
    // (seconds, puffs there): one at 2, 4, 6, ...; each gone 3 s after it came.
    const std::pair<float, ssize_t> timeline[] = {
        {1.9f, 0}, {2.1f, 1}, {3.9f, 1}, {4.1f, 2}, {4.9f, 2}, {5.1f, 1}, {6.1f, 2}, {7.1f, 1}};
    float now = 0;
    // The first frame sets the clock to 0, so the loop below can count whole steps between the
    // times of the table.
    frame(); // second 0
    for (const auto& [at, puffs] : timeline) {
        // The half rounds to the nearest step: 1.9 s are 114 frames and the next 0.2 s are 12. The
        // times lie a tenth of a second to either side of a change, so one step more or less does
        // not alter a count.
        frames(static_cast<int>((at - now) / kStep + 0.5f));
        now = at;
        // At 5.1 s the puff of second 2 has gone and the one of second 4 is left. At 7.1 s that
        // one has gone too, and the puff of second 6 remains.
        EXPECT_EQ(smoke->getChildrenCount(), puffs) << "at " << at << " s";
        for (e2d::Node* unit : smoke->getChildren()) {
            EXPECT_NE(dynamic_cast<SmokeUint*>(unit), nullptr);
            EXPECT_EQ(unit->getPosition(), e2d::Vec2(40, 40));
        }
    }
    EXPECT_EQ(smoke->getParent(), scene) << "the smoke never leaves by itself";
}

TEST_F(SpriteEffects, ASmokePuffRisesAboutThreeHundredPointsDriftsRightAndFades)
{
    // Drift 70; rise sign -, 20; turn pick true (-180).
    GameRandom::getInstance()->script({70, 6, 20, 8});
    // The unit gets a plain node as its parent, so its leaving can be read from the holder's count
    // without another puff being added in between.
    e2d::Node* holder = e2d::Node::create();
    scene->addChild(holder);
    SmokeUint* unit = SmokeUint::create();
    ASSERT_NE(unit, nullptr);
    holder->addChild(unit);
    e2d::Node* puff = unit->getChildren().at(0);
    runFor(2.95f);
    EXPECT_NEAR(puff->getPositionX(), 40 + 70 * 2.95f / 3, 1.0f);
    // The rise is 300 less the drawn 20, so 280 points in 3 s. After 2.95 s the puff is at about
    // 40 + 275.
    EXPECT_NEAR(puff->getPositionY(), 40 + 280 * 2.95f / 3, 2.0f);
    EXPECT_NEAR(puff->getRotation(), -180 * 2.95f / 3, 1.0f);
    EXPECT_LT(puff->getOpacity(), 20);
    // Four frames take the clock from 2.95 s to about 3.02 s, just past the removal.
    frames(4);
    EXPECT_EQ(holder->getChildrenCount(), 0) << "gone after 3 s";
}

TEST_F(SpriteEffects, DustMakesTwelveToTwentyFivePuffsAndLeavesAfterOnePointTwoSeconds)
{
    // The set is sorted and drops repeated counts, so its first and last entries are the smallest
    // and largest number of puffs over the 40 seeds.
    std::set<ssize_t> counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        GameRandom::getInstance()->seed(seed);
        e2d::RefPtr<BaseGameEffect> dust(make(4));
        ASSERT_NE(dust, nullptr);
        counts.insert(dust->getChildrenCount());
        for (e2d::Node* puff : dust->getChildren()) {
            EXPECT_GE(puff->getPositionX(), 0);
            EXPECT_LT(puff->getPositionX(), 80);
            EXPECT_GE(puff->getPositionY(), 0);
            EXPECT_LT(puff->getPositionY(), 80);
        }
    }
    EXPECT_GE(*counts.begin(), 12);
    EXPECT_LE(*counts.rbegin(), 25);

    // A = 3 and B = 7: 13 puffs of the first group, then 9 of the second.
    GameRandom::getInstance()->script({3, 7});
    e2d::RefPtr<BaseGameEffect> dust(make(4));
    ASSERT_NE(dust, nullptr);
    // The counts fit a floor of six for each group, with the second draw going to the first group:
    // 6 + 7 = 13 and 6 + 3 = 9, which makes 22.
    EXPECT_EQ(dust->getChildrenCount(), 22);
    // Index 12 is the last puff of the first group and index 13 the first of the second. Their
    // different starting scales show where the groups meet.
    EXPECT_FLOAT_EQ(dust->getChildren().at(12)->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(dust->getChildren().at(13)->getScale(), 0.7f);
    EXPECT_NEAR(lifetime(dust.get()), 1.2f, kStep * 1.01f);
}

TEST_F(SpriteEffects, ASecondGroupDustPuffCanShrinkPastZeroAndMirror)
{
    // A = 0, B = 0: six puffs in each group. Each first-group puff draws x, y, its turn and
    // its removal's sign and value; the first of the second group then x, y, its turn, its
    // end scale (sign -, 19: -0.09) and its removal (sign +, 29: 0.99 s).
    std::vector<std::uint32_t> script = {0, 0};
    // Six puffs with five draws each use up 30 values. One too many or too few would shift the
    // draws of the puff this test is about.
    for (int n = 0; n < 6; ++n)
        script.insert(script.end(), {10, 10, 0, 0, 0});
    script.insert(script.end(), {30, 40, 0, 9, 19, 0, 29});
    GameRandom* random = GameRandom::getInstance();
    // The values are handed over one at a time, so the test needs each call to add to those
    // already waiting.
    for (std::uint32_t value : script)
        random->script({value});
    e2d::RefPtr<BaseGameEffect> dust(make(4));
    ASSERT_NE(dust, nullptr);
    ASSERT_EQ(dust->getChildrenCount(), 12);
    // Index 6 is the first puff of the second group. The reference keeps it alive after the dust
    // removes it, as its parent is asked for at the end.
    e2d::RefPtr<e2d::Node> puff(dust->getChildren().at(6));
    EXPECT_EQ(puff->getPosition(), e2d::Vec2(30, 40));
    scene->addChild(dust.get());
    // 0.96 s are 57.6 steps, which runFor rounds to 58, so the clock stands at 0.967 s. The puff
    // is still there and its scale is about 0.7 - 0.79 x 0.967 = -0.06.
    runFor(0.96f);
    ASSERT_EQ(puff->getParent(), dust.get());
    // ScaleTo(1.0, -0.09) from 0.7: below zero after 0.886 s.
    EXPECT_LT(puff->getScale(), 0.0f);
    EXPECT_NEAR(puff->getScale(), 0.7f - 0.79f * 0.96f, 0.02f);
    // runFor adds its extra frame here too, so four frames pass and the clock reaches about 1.03
    // s, beyond the puff's 0.99 s but short of the dust's own 1.2 s.
    runFor(0.05f);
    EXPECT_EQ(puff->getParent(), nullptr) << "gone at 0.99 s";
}

TEST_F(SpriteEffects, AHurtMarkPopsDriftsAndLeavesAndASecondImageReplacesTheFirst)
{
    e2d::RefPtr<BaseGameEffect> hurt(make(8));
    ASSERT_NE(hurt, nullptr);
    hurt->initWithFile("effectstar10.png");
    ASSERT_EQ(hurt->getChildrenCount(), 1);
    EXPECT_FLOAT_EQ(hurt->getChildren().at(0)->getScale(), 0.8f);
    scene->addChild(hurt.get());
    runFor(0.5f);
    // The second call is made while the first mark is still on its way. It must take out that mark
    // and its pending removal, and start the pop, the drift and the 0.8 s over again.
    hurt->initWithFile("effectstar11.png");
    ASSERT_EQ(hurt->getChildrenCount(), 1);
    auto* mark = dynamic_cast<e2d::Sprite*>(hurt->getChildren().at(0));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getTexture(), director->getTextureCache()->addImage("effectstar11.png"));
    EXPECT_EQ(mark->getPosition(), e2d::Vec2(100, 100));
    // The first mark's leaving at 0.8 s was cancelled with it: this one leaves 0.8 s on.
    runFor(0.5f);
    EXPECT_EQ(hurt->getParent(), scene);
    // Popped to 1.15 and back to 1, then drifting by (4, 10).
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
    EXPECT_GT(mark->getPositionY(), 100.0f);
    // Another 20 frames bring the second mark to about 0.83 s, just past its time.
    runFor(0.31f);
    EXPECT_EQ(hurt->getParent(), nullptr);
    // Its leaving at 0.8 s stopped the drift, which began at 0.24 s, 0.56 s into its 0.6 s.
    EXPECT_NEAR(mark->getPositionX(), 100 + 4 * 0.56f / 0.6f, 4 * kStep / 0.6f * 1.01f);
    EXPECT_NEAR(mark->getPositionY(), 100 + 10 * 0.56f / 0.6f, 10 * kStep / 0.6f * 1.01f);
}

TEST_F(SpriteEffects, AHaltMarkSpinsItsWayAndLeavesAfterThreeTenthsOfASecond)
{
    // The values 399 and 400 lie on either side of the switch between the two directions. 1399
    // turns like 399, so the draw is wrapped before it is compared.
    for (const auto& [draw, turn] : {std::pair<std::uint32_t, float>{399, -360}, {400, 360}, {1399, -360}}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        GameRandom::getInstance()->script({draw});
        BaseGameEffect* halt = make(17);
        ASSERT_NE(halt, nullptr);
        halt->initWithFile("effectstar10.png");
        // The mark is held separately, because its rotation is read after the effect has left and
        // may have been freed.
        e2d::RefPtr<e2d::Node> mark(halt->getChildren().at(0));
        EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
        EXPECT_NEAR(lifetime(halt), 0.3f, kStep * 1.01f);
        // A full turn in 5 s: 0.3 s of it by the time the effect left.
        EXPECT_NEAR(mark->getRotation(), turn * 0.3f / 5, std::fabs(turn) * kStep / 5 * 1.01f);
    }
}

TEST_F(SpriteEffects, TrailPuffsShowTheirImageWithTheirSpreadAndLeaveAtTheirTime)
{
    struct Row {
        int number;
        float removal;
        e2d::Vec2 low, high; // the sprite's position range
        float scaleLow, scaleHigh;
        int opacityLow, opacityHigh;
        bool turnsItself;
    };
    // Most ranges are 16 points to either side of (40, 40), the middle of the 80 x 80 node. Effect
    // 21 has no spread in place, scale or opacity, so its low and high values are the same.
    const Row rows[] = {
        {9, 0.6f, {24, 24}, {56, 56}, 0.6f, 0.9f, 150, 150, false},
        {30, 0.6f, {24, 24}, {56, 56}, 0.6f, 0.9f, 150, 150, false},
        {29, 0.6f, {24, 24}, {56, 56}, 0.3f, 0.4f, 255, 255, false},
        {32, 1.2f, {32, 24}, {48, 32}, 1.5f, 1.7f, 150, 200, false},
        {19, 0.6f, {24, 24}, {56, 56}, 0.4f, 0.6f, 255, 255, true},
        {20, 0.6f, {24, 24}, {56, 56}, 0.4f, 0.6f, 255, 255, true},
        {21, 0.4f, {40, 40}, {40, 40}, 0.4f, 0.4f, 255, 255, true},
    };
    for (const Row& row : rows) {
        for (std::uint32_t seed : {3u, 9u, 27u}) {
            SCOPED_TRACE("number " + std::to_string(row.number) + " seed " + std::to_string(seed));
            GameRandom::getInstance()->seed(seed);
            BaseGameEffect* puff = make(row.number);
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(puff->getContentSize(), e2d::Size(80, 80));
            // The image sprite is found by its tag 4. Place, scale and opacity are checked on the
            // sprite, while the turn is checked on the puff around it.
            e2d::Node* sprite = puff->getChildByTag(4);
            ASSERT_NE(sprite, nullptr);
            EXPECT_GE(sprite->getPositionX(), row.low.x);
            EXPECT_LE(sprite->getPositionX(), row.high.x);
            EXPECT_GE(sprite->getPositionY(), row.low.y);
            EXPECT_LE(sprite->getPositionY(), row.high.y);
            EXPECT_GE(sprite->getScale(), row.scaleLow - 1e-5f);
            EXPECT_LE(sprite->getScale(), row.scaleHigh + 1e-5f);
            EXPECT_GE(sprite->getOpacity(), row.opacityLow);
            EXPECT_LE(sprite->getOpacity(), row.opacityHigh);
            if (row.turnsItself) {
                EXPECT_GE(puff->getRotation(), -30);
                EXPECT_LE(puff->getRotation(), 29);
            } else {
                EXPECT_FLOAT_EQ(puff->getRotation(), 0);
            }
            // This comes last in the loop because no reference is held here: once the puff has
            // left the scene it may be gone, and the pointer is not used again.
            EXPECT_NEAR(lifetime(puff), row.removal, kStep * 1.01f);
        }
    }
}

TEST_F(SpriteEffects, TheBackSmokeRisesEightyPointsASecondAddsItsLightAndLeavesBeforeItIsClear)
{
    // The reference is needed because the position and the opacity are read after the smoke has
    // left the scene.
    e2d::RefPtr<BaseGameEffect> smoke(make(32));
    ASSERT_NE(smoke, nullptr);
    auto* sprite = dynamic_cast<e2d::Sprite*>(smoke->getChildByTag(4));
    ASSERT_NE(sprite, nullptr);
    // Source alpha with a destination factor of one adds the sprite's colour to what is behind it,
    // where the usual blend would cover it.
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<GLenum>(GL_ONE));
    smoke->setPosition(e2d::Vec2(500, 100));
    EXPECT_NEAR(lifetime(smoke.get()), 1.2f, kStep * 1.01f);
    // The rise is 80 x 1.2 = 96 points from the height set above, with one step of travel as the
    // tolerance. The move must leave the horizontal position alone.
    EXPECT_NEAR(smoke->getPositionY(), 100 + 96, 80 * kStep * 1.01f);
    EXPECT_FLOAT_EQ(smoke->getPositionX(), 500);
    // FadeTo(1.3, 0): not yet clear when it left.
    EXPECT_GT(smoke->getOpacity(), 0);
    // At 1.2 s of the 1.3 s fade a thirteenth of the opacity is left; a start of 255 would leave
    // about 20.
    EXPECT_LT(smoke->getOpacity(), 30);
}

} // namespace
