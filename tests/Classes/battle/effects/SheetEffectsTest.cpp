// The frame-animation effects and the four-way bursts: each shows its frames in order at its
// delay and leaves its parent at its time (the looping ones never do), the bursts lay out
// their quarters, and the effects' life cycle holds for every number.
#include <cmath>
#include <functional>
#include <typeinfo>

#include "2d/Director.h"
#include "EffectFixture.h"
#include "base/AutoreleasePool.h"
#include "battle/BurstEffects.h"
#include "battle/SheetEffects.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace {

using effecttest::EffectFixture;
using effecttest::kStep;

// One row of expectations for an effect that plays frames. The flag wholeImages decides whether
// the names are looked up in the sheet cache or loaded as textures of their own.
struct SheetRow {
    int number;
    // A type_info cannot be copied, but the object that typeid refers to lives as long as the
    // program, so a reference may be kept in a row.
    const std::type_info& type;
    std::vector<std::string> frames;
    bool wholeImages;
    float delay;
    float removal; // -1: never
    // The sprite that plays the animation.
    std::function<e2d::Sprite*(e2d::Node*)> player;
};

// The effect must have at least one child. The result is null when that child is not a sprite,
// which play checks for.
e2d::Sprite* firstChild(e2d::Node* effect) { return dynamic_cast<e2d::Sprite*>(effect->getChildren().at(0)); }

// In a burst the first child is a quarter, and the quarter's first child plays the animation. The
// other three quarters are not watched.
e2d::Sprite* firstQuarterChild(e2d::Node* burst) { return firstChild(burst->getChildren().at(0)); }

class SheetEffects : public EffectFixture {
protected:
    // Turns a row's names into frames in the same order, so that a position in the result is the
    // frame's number in the row. A name that is not found is reported but still takes its place,
    // which keeps the later numbers right.
    std::vector<e2d::RefPtr<e2d::SpriteFrame>> framesOf(const SheetRow& row)
    {
        std::vector<e2d::RefPtr<e2d::SpriteFrame>> out;
        for (const std::string& name : row.frames) {
            e2d::SpriteFrame* frame = nullptr;
            if (row.wholeImages) {
                // The frame built here is a new object and not the one the effect plays, so the
                // comparison in play rests on what the frames show and not on their being the same
                // object.
                e2d::Texture2D* texture = director->getTextureCache()->addImage(name);
                if (texture)
                    frame = e2d::SpriteFrame::createWithTexture(
                        texture, e2d::Rect(e2d::Vec2::ZERO, texture->getContentSize()));
            } else {
                frame = frameNamed(name);
            }
            EXPECT_NE(frame, nullptr) << name;
            out.push_back(frame);
        }
        return out;
    }

    // Adds the effect, then each frame notes which of the frames its player shows (-1 for
    // none) until the effect leaves or the limit passes; returns the seconds it stayed (-1:
    // still there).
    float play(BaseGameEffect* effect, const SheetRow& row, float limit, std::vector<int>& shown)
    {
        // The reference keeps the effect, and with it the player, alive after it leaves the scene;
        // the loop still asks the effect for its parent then.
        e2d::RefPtr<BaseGameEffect> keep(effect);
        e2d::Sprite* player = row.player(effect);
        EXPECT_NE(player, nullptr);
        // The value -2 is neither a time nor the -1 of an effect that stayed, so the caller's
        // checks on the time fail as well.
        if (!player)
            return -2;
        scene->addChild(effect);
        // Sheet frames are looked up in the cache, so this has to come after make, which has
        // loaded the effect's sheet by then.
        const std::vector<e2d::RefPtr<e2d::SpriteFrame>> frames = framesOf(row);
        // The first frame is second 0, so a span of n steps takes n + 1 frames; one more is added
        // as a margin. A limit of 3 s gives about 182 frames.
        for (int n = 1; n <= static_cast<int>(limit / kStep) + 2; ++n) {
            frame();
            // An effect that is gone after frame 49 stayed 48 steps, which is 0.8 s. The frame in
            // which it leaves is not noted in shown.
            if (!effect->getParent())
                return (n - 1) * kStep;
            // The index stays -1 while the player shows none of the row's frames, as before the
            // animation starts or after a blank frame is put back.
            int index = -1;
            for (size_t i = 0; i < frames.size(); ++i)
                if (player->isFrameDisplayed(frames[i].get()))
                    index = static_cast<int>(i);
            // Only changes are noted, so shown holds the order of the frames and not how long each
            // one lasted.
            if (shown.empty() || shown.back() != index)
                shown.push_back(index);
        }
        return -1;
    }
};

// Removal is a figure of its own and not the frame count times the delay. Effect 12 plays 17 x
// 0.03 = 0.51 s and stays until 0.6 s, while effect 28 would need 20 x 0.05 = 1 s and is cut off
// at 0.4 s.
std::vector<SheetRow> sheetRows()
{
    // The fixture's numbered does the same but is protected, so this free function cannot call it.
    auto names = [](const char* format, int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) {
            char name[128];
            std::snprintf(name, sizeof(name), format, i);
            out.emplace_back(name);
        }
        return out;
    };
    // The order of the rows matters: the test of the restored blank frame takes the row at index 4
    // and expects effect 12 there.
    return {
        {5, typeid(EffectPartDisa), names("PartsBomb%d.png", 2, 16), false, 0.05f, 0.8f, firstChild},
        {6, typeid(EffectGunSmoke), names("ShootSmoke%d.png", 1, 13), false, 0.03f, 0.4f, firstChild},
        {7, typeid(EffectBedSmoke), names("WeaponShock%d.png", 1, 18), false, 0.04f, 0.72f, firstChild},
        {10, typeid(EffectMonDeath), names("DeadSmoke%d.png", 1, 16), false, 0.05f, 0.8f, firstChild},
        {12, typeid(EffectTowerBoom), names("HomeBomb%d.png", 1, 17), false, 0.03f, 0.6f, firstChild},
        {13, typeid(EffectChariotBoom), names("TankBomb%d.png", 1, 25), false, 0.03f, 0.75f, firstChild},
        {22, typeid(EffectUpgradeV), names("game/other/updateEffect/SkillUpdate%d.png", 1, 15), true, 0.08f, 0.72f,
            firstChild},
        {23, typeid(EffectCrazyBoy), names("menattack%d.png", 1, 17), false, 0.03f, 0.51f, firstChild},
        {24, typeid(EffectCrazyWin), names("menwin%d.png", 1, 7), false, 0.1f, -1, firstChild},
        {25, typeid(EffectCrazyFail), names("menfail%d.png", 1, 4), false, 0.03f, -1, firstChild},
        // Frame 10 is "touch_border0010.png": the digits are not brought to a fixed width.
        {26, typeid(EffectGunTarget), names("touch_border00%d.png", 1, 20), false, 0.03f, -1, firstChild},
        {27, typeid(EffectGunMisfiring), names("Effect_Ammo_Impact_%d.png", 0, 12), true, 0.03f, 0.4f, firstChild},
        {28, typeid(EffectBossDie), names("Effect_Live_Bomb_1_%d.png", 0, 19), false, 0.05f, 0.4f, firstChild},
        {11, typeid(EffectBoom), names("BombBomb%d.png", 1, 21), false, 0.03f, 0.65f, firstQuarterChild},
        {15, typeid(EffectIceBoom), names("IceBombEffect%d.png", 1, 25), false, 0.03f, 0.75f, firstQuarterChild},
        {16, typeid(StoneHit), names("SkillStone%d.png", 1, 11), false, 0.022f, 0.33f, firstQuarterChild},
        {14, typeid(EffectBigBang), EffectBigBang1::frameImages(), true, 0.08f, 0.96f, firstQuarterChild},
    };
}

TEST_F(SheetEffects, EachShowsItsFramesInOrderAtItsDelayAndLeavesAtItsTime)
{
    for (const SheetRow& row : sheetRows()) {
        SCOPED_TRACE("effect " + std::to_string(row.number));
        BaseGameEffect* effect = make(row.number);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(typeid(*effect), row.type);
        std::vector<int> shown;
        // Three seconds cover several turns of each looping effect, the longest being 7 x 0.1 =
        // 0.7 s. The others get half a second beyond their time, so that a late removal is
        // measured and not just missed.
        const float limit = row.removal < 0 ? 3.0f : row.removal + 0.5f;
        const float stayed = play(effect, row, limit, shown);

        const int count = static_cast<int>(row.frames.size());
        // The blank entries are left out here, because a blank before or after the animation says
        // nothing about the order of the frames.
        std::vector<int> seen;
        for (int index : shown)
            if (index >= 0)
                seen.push_back(index);
        ASSERT_FALSE(seen.empty());
        if (row.removal < 0) {
            EXPECT_FLOAT_EQ(stayed, -1) << "a looping effect stays";
            // One whole loop in order, then it starts again.
            ASSERT_GT(seen.size(), static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(seen[size_t(i)], i);
            EXPECT_EQ(seen[size_t(count)], 0);
            // The checks below need a removal time, which a looping effect does not have.
            continue;
        }
        EXPECT_NEAR(stayed, row.removal, kStep * 1.01f);
        // Frame i shows from i x delay on: the frames in order, as many as fit before it left.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], static_cast<int>(i));
        // Frame i starts at i x delay, so effect 28 gets floor(0.4 / 0.05) + 1 = 9 of its 20
        // frames. The small addition keeps a quotient such as 7.9999 from being cut to 7, and the
        // minimum caps an effect that outlasts its frames.
        const int fit = std::min(count, static_cast<int>(std::floor(row.removal / row.delay + 1e-3f)) + 1);
        // One frame of difference is allowed, because the last one may start at the very moment
        // the effect leaves: frame 8 of effect 28 is due at 0.4 s.
        EXPECT_NEAR(static_cast<double>(seen.size()), fit, 1.0);
    }
}

TEST_F(SheetEffects, ARestoringAnimationPutsBackTheBlankFrameWhenItEndsBeforeTheEffectLeaves)
{
    // The tower's 17 frames end at 0.51 s; it leaves at 0.6 s.
    const SheetRow row = sheetRows()[4];
    // Guards the fixed index above against a change in the order of the rows.
    ASSERT_EQ(row.number, 12);
    std::vector<int> shown;
    play(make(12), row, 1.0f, shown);
    ASSERT_GE(shown.size(), 2u);
    // Index 16 is the last of the 17 frames, and the -1 after it is the blank the sprite returns
    // to in the 0.09 s before the effect leaves.
    EXPECT_EQ(shown[shown.size() - 2], 16);
    EXPECT_EQ(shown.back(), -1);
}

TEST_F(SheetEffects, EffectNodesAndAnimationChildrenHaveTheirSizes)
{
    struct Row {
        int number;
        e2d::Size node;
        float scale;
        e2d::Size child;
        e2d::Vec2 childPosition;
        unsigned char childOpacity;
    };
    // The children sit in the middle of their nodes, as (94, 136) does in 188 x 272. Effect 22 is
    // the exception: its child has no size yet and stands at the origin.
    const Row rows[] = {
        {5, {80, 80}, 0.7f, {150, 80}, {40, 40}, 255},
        {6, {150, 80}, 1, {150, 80}, {75, 40}, 255},
        {7, {200, 80}, 1, {200, 80}, {100, 40}, 255},
        {10, {100, 100}, 1, {100, 100}, {50, 50}, 180},
        {12, {150, 250}, 1, {150, 250}, {75, 125}, 255},
        {13, {100, 200}, 1, {100, 200}, {50, 100}, 255},
        {22, {150, 150}, 1, {0, 0}, {0, 0}, 255},
        {23, {150, 150}, 1, {150, 150}, {75, 75}, 255},
        {24, {150, 150}, 1, {150, 150}, {75, 75}, 255},
        {25, {150, 150}, 1, {150, 150}, {75, 75}, 255},
        {26, {150, 80}, 1, {150, 80}, {75, 40}, 255},
        {27, {150, 80}, 1, {150, 80}, {75, 40}, 255},
        {28, {188, 272}, 1, {188, 188}, {94, 136}, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("effect " + std::to_string(row.number));
        // The effect is never added to the scene, so what is checked is the state make leaves
        // behind, before an action or a frame has changed it.
        e2d::RefPtr<BaseGameEffect> effect(make(row.number));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getContentSize(), row.node);
        EXPECT_EQ(effect->getAnchorPoint(), e2d::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(effect->getScale(), row.scale);
        ASSERT_EQ(effect->getChildrenCount(), 1);
        e2d::Node* child = effect->getChildren().at(0);
        // Before its first frame the animation child keeps the size it was given.
        EXPECT_EQ(child->getContentSize(), row.child);
        EXPECT_EQ(child->getPosition(), row.childPosition);
        EXPECT_EQ(child->getOpacity(), row.childOpacity);
    }
}

TEST_F(SheetEffects, TheShockWaveStartsAtTheOriginAndTheCallersPositionWins)
{
    BaseGameEffect* effect = make(7);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), e2d::Vec2(0, 0));
    // The position is set after make and before the effect enters the scene. The three frames that
    // follow would show an action or an update that moved it back.
    effect->setPosition(e2d::Vec2(300, 120));
    scene->addChild(effect);
    frames(3);
    EXPECT_EQ(effect->getPosition(), e2d::Vec2(300, 120));
}

TEST_F(SheetEffects, BurstsLayTheirFourQuartersAboutTheirCentre)
{
    struct Row {
        int number;
        e2d::Size size;
        const std::type_info& quarter;
        float angles[4];
        float scale;
        e2d::Vec2 at;
    };
    // The four quarters share one position and have their anchor in the corner, so they turn about
    // the burst's centre, and steps of 90 degrees spread them round it. Effect 14 steps the other
    // way, and its centre is half of 150.
    const Row rows[] = {
        {11, {300, 300}, typeid(BoomSmall), {0, 90, 180, 270}, 0.75f, {150, 150}},
        {15, {300, 300}, typeid(IceSmall), {0, 90, 180, 270}, 1.0f, {150, 150}},
        {16, {300, 300}, typeid(StoneHitSmall), {0, 90, 180, 270}, 1.0f, {150, 150}},
        {14, {150, 150}, typeid(EffectBigBang1), {0, -90, -180, -270}, 1.0f, {75, 75}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("effect " + std::to_string(row.number));
        e2d::RefPtr<BaseGameEffect> burst(make(row.number));
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getContentSize(), row.size);
        EXPECT_EQ(burst->getAnchorPoint(), e2d::Vec2(0.5f, 0.5f));
        ASSERT_EQ(burst->getChildrenCount(), 4);
        for (int i = 0; i < 4; ++i) {
            e2d::Node* quarter = burst->getChildren().at(i);
            EXPECT_EQ(typeid(*quarter), row.quarter);
            EXPECT_FLOAT_EQ(quarter->getRotation(), row.angles[i]);
            EXPECT_FLOAT_EQ(quarter->getScale(), row.scale);
            EXPECT_EQ(quarter->getAnchorPoint(), e2d::Vec2(0, 0));
            EXPECT_EQ(quarter->getPosition(), row.at);
        }
    }
}

TEST_F(SheetEffects, TheStoneHitsQuartersPutTheirAnimationCornerOnTheBurstsCentreAndTheBurstTurns)
{
    // The scripted value is taken by the burst's draw for its rotation. It lies above 360 on
    // purpose: 725 % 360 = 5, which shows that the draw is wrapped.
    GameRandom::getInstance()->script({725});
    e2d::RefPtr<BaseGameEffect> hit(make(16));
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->getRotation(), 725 % 360);
    for (e2d::Node* quarter : hit->getChildren()) {
        e2d::Node* child = quarter->getChildByTag(1);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getAnchorPoint(), e2d::Vec2(0, 0));
        EXPECT_EQ(child->getPosition(), e2d::Vec2(0, 0));
    }
    scene->addChild(hit.get());
    // This makes 16 frames, the first at second 0, so the clock ends at 0.25 s. The turn goes from
    // 5 to 50 degrees, give or take the 3 degrees of one step.
    runFor(0.25f);
    // RotateBy(2, 360): 45 degrees in a quarter of a second.
    EXPECT_NEAR(hit->getRotation(), 725 % 360 + 45, 180 * kStep * 1.01);
}

TEST_F(SheetEffects, AStoneQuartersAnchorMovesItsTaggedChildOnlyWhenItHasOne)
{
    // The quarter is made by itself, without a burst that would set its anchor afterwards, so the
    // child can be seen as init left it.
    e2d::RefPtr<StoneHitSmall> quarter(StoneHitSmall::create());
    ASSERT_NE(quarter, nullptr);
    e2d::Node* child = quarter->getChildByTag(1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getPosition(), e2d::Vec2(75, 75)) << "the anchor of init came before the child";
    // Setting the quarter's anchor also hands the anchor to the child with tag 1 and moves that
    // child to the origin. Code that places the child must therefore run after this call.
    quarter->setAnchorPoint(e2d::Vec2(0.25f, 0.75f));
    EXPECT_EQ(child->getAnchorPoint(), e2d::Vec2(0.25f, 0.75f));
    EXPECT_EQ(child->getPosition(), e2d::Vec2(0, 0));
    EXPECT_EQ(quarter->getAnchorPoint(), e2d::Vec2(0.25f, 0.75f));

    // With the tag changed the quarter no longer finds its child, so the next anchor must reach
    // the quarter alone. The position (5, 5) is chosen so that a move back to the origin would
    // show.
    child->setTag(2);
    child->setPosition(e2d::Vec2(5, 5));
    quarter->setAnchorPoint(e2d::Vec2(1, 1));
    EXPECT_EQ(quarter->getAnchorPoint(), e2d::Vec2(1, 1));
    EXPECT_EQ(child->getAnchorPoint(), e2d::Vec2(0.25f, 0.75f));
    EXPECT_EQ(child->getPosition(), e2d::Vec2(5, 5));
}

TEST_F(SheetEffects, LoopingEffectsRunUntilTheirParentIsRemoved)
{
    e2d::Node* parent = e2d::Node::create();
    scene->addChild(parent);
    // The references keep the effects alive after their parent is gone, and the count at the end
    // relies on their being the only ones left.
    std::vector<e2d::RefPtr<BaseGameEffect>> effects;
    for (int number : {24, 25, 26}) {
        effects.emplace_back(make(number));
        parent->addChild(effects.back().get());
    }
    // Ten seconds are far more than one loop of any of the three, so a removal tied to the end of
    // a loop would have happened by now.
    runFor(10.0f);
    for (auto& effect : effects)
        EXPECT_EQ(effect->getParent(), parent);
    // The fail look turns 270 degrees a second, the target frame pulses between 0.9 and 1.1.
    e2d::Node* failLook = effects[1]->getChildren().at(0);
    const float before = failLook->getRotation();
    // Six frames are a tenth of a second, and 270 degrees a second make 27 degrees in that time.
    frames(6);
    EXPECT_NEAR(failLook->getRotation() - before, 27.0f, 0.1f);
    // This is effect 26, the third number of the list. The bounds are a hundredth wider than the
    // pulse, which leaves room for rounding.
    const float pulse = effects[2]->getChildren().at(0)->getScale();
    EXPECT_GE(pulse, 0.89f);
    EXPECT_LE(pulse, 1.11f);

    // The scene held the parent, so this call frees it, and the pointer must not be used
    // afterwards.
    scene->removeChild(parent);
    for (auto& effect : effects) {
        EXPECT_FALSE(effect->isRunning());
        // Only this test holds them: their actions went with the parent.
        EXPECT_EQ(effect->getReferenceCount(), 1u);
    }
}

} // namespace
