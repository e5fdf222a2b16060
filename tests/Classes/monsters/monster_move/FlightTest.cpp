// Flights and their ends: the magma knock's path from its draws, the callbacks that end a
// flight, a landing and a fall into the water, and the death in the water with its splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "MonsterFieldFixture.h"
#include "base/Value.h"
#include "battle/SheetEffects.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"

namespace {

using monstermove::MonsterField;
using monstermove::rawFor;
using monstertest::current;

// The splash frames "stone_water_1.png" to "stone_water_14.png" but `missing`, on some
// picture of the pack: frame i is the 8 x 8 square at x = 4 i.
void addSplashFrames(int missing = 0)
{
    // The x offset tells the frames apart: frame 1 starts at x = 4 and frame 14 at x = 56, so a
    // test can read from a sprite's texture rectangle which frame it shows. Neighbouring squares
    // overlap, which does no harm because the tests look at the rectangle and not at the pixels.
    e2d::ValueMap frames;
    for (int i = 1; i <= 14; ++i) {
        // The default 0 lies below the first i, so it leaves out no frame.
        if (i == missing)
            continue;
        e2d::ValueMap frame;
        frame["frame"] = e2d::Value("{{" + std::to_string(4 * i) + ",0},{8,8}}");
        frame["offset"] = e2d::Value("{0,0}");
        frame["sourceSize"] = e2d::Value("{8,8}");
        frames["stone_water_" + std::to_string(i) + ".png"] = e2d::Value(frame);
    }
    e2d::ValueMap metadata;
    metadata["format"] = e2d::Value(1);
    e2d::ValueMap sheet;
    sheet["frames"] = e2d::Value(frames);
    sheet["metadata"] = e2d::Value(metadata);
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(
        sheet, e2d::Director::getInstance()->getTextureCache()->addImage("monstershadow.png"));
}

// The sprites among the nodes: the splash, beside the death effect.
std::vector<e2d::Sprite*> splashes(const std::vector<e2d::Node*>& nodes)
{
    // The tests that count these sprites rely on the death effect not being an e2d::Sprite itself.
    std::vector<e2d::Sprite*> out;
    for (e2d::Node* node : nodes)
        if (auto* sprite = dynamic_cast<e2d::Sprite*>(node))
            out.push_back(sprite);
    return out;
}

// Each case scripts the random draws, flies the monster frame by frame, and compares the highest
// point and the landing place with a path worked out here from the same draws.
TEST_F(MonsterField, TheMagmaKnockFollowsItsDrawsAndEndsWalking)
{
    // Level 411: leftward with probability 0.7, a knock of 40 + 60 r points.
    startBattle(411);
    struct Case {
        double r, r1, r2, distanceDraw;
        bool feared;
        float direction;
    };
    // The first case gives a control point at x = 700 + 40 * 1.25 = 750, y = 260 + 550 * 0.8 = 700
    // and an end at x = 770. Halfway that is a top of 32.5 + 525 + 32.5 = 590 at x = 87.5 + 562.5
    // + 96.25 = 746.25.
    const Case cases[] = {
        {0.9, 0.5, 0.0, 0.5, false, 1.0f},
        {0.5, 1.0 / 3, 0.75, 0.25, true, -1.0f},
        {0.3, 0.0, 0.5, 0.0, false, -1.0f},
    };
    for (const Case& c : cases) {
        const e2d::Vec2 p(700, 260);
        MonsterBase* m = place<MonsterBase>(3, p);
        // Off the battle's list: the monster pass would walk it on once it has landed.
        game()->getMonsterArray()->removeObject(m);
        m->setIsFearState(c.feared);
        m->setState(MonsterBase::kStateInAir);
        // The order matters: side, control point's x, control point's y, then distance. The check
        // for nothing left over shows that the flight took all four.
        GameRandom::getInstance()->script({rawFor(c.r), rawFor(c.r1), rawFor(c.r2), rawFor(c.distanceDraw)});
        m->showFlyAction();
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        EXPECT_EQ(current(m), c.feared ? "blow3" : "blow");

        const float controlX = p.x + c.direction * 40.0f * (1.0f + 0.5f * static_cast<float>(c.r1));
        const float controlY = p.y + 550.0f * (0.8f + 0.3f * static_cast<float>(c.r2));
        const float endX = p.x + c.direction * static_cast<float>(40.0 + 60.0 * c.distanceDraw);
        // Both control points at one place: the top of the path is halfway, at
        // 1/8 start + 3/4 control + 1/8 end.
        float top = p.y, xAtTop = p.x;
        // The flight's end is seen as the change out of the in-air state. The limit of 120 frames
        // keeps a flight that never ends from hanging the test; the state check after the loop
        // then fails.
        for (int n = 0; n < 120 && m->getState() == MonsterBase::kStateInAir; ++n) {
            runner->step();
            if (m->getPositionY() > top) {
                top = m->getPositionY();
                xAtTop = m->getPositionX();
            }
        }
        // The path is sampled once a frame, so its true top may fall between two frames. That is
        // why the tolerances here are wider than those for the landing place.
        EXPECT_NEAR(top, 0.125f * p.y + 0.75f * controlY + 0.125f * p.y, 1.0f);
        EXPECT_NEAR(xAtTop, 0.125f * p.x + 0.75f * controlX + 0.125f * endX, 3.0f);
        EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
        EXPECT_NEAR(m->getPositionX(), endX, 1e-3);
        EXPECT_NEAR(m->getPositionY(), p.y, 1e-3);
        EXPECT_EQ(current(m), c.feared ? "escape" : "move");
    }
}

// The callbacks are called on one monster with another as the argument. A callback that worked on
// its own object would change the caller and leave the argument as it was, and the checks on both
// would show it.
TEST_F(MonsterField, TheEndCallbacksActOnTheNodeThatRanTheAction)
{
    startBattle();
    using Callback = void (MonsterBase::*)(e2d::Node*);
    struct Case {
        const char* what;
        Callback callback;
        int from;
        bool feared;
        bool clearsInvincible; // and puts the shadow back and resets the time scale
        const char* animation; // after the call
    };
    // The fly end changes just the state and the animation. The two others also clear the
    // invincibility, the shadow's offset and the time scale, and the water one keeps "blow" even
    // for a feared monster.
    const Case cases[] = {
        {"fly end", &MonsterBase::flyEnd, 10, false, false, "move"},
        {"fly end, feared", &MonsterBase::flyEnd, 10, true, false, "escape"},
        {"land end", &MonsterBase::monsterLandEnd, 1, false, true, "move"},
        {"land end, feared", &MonsterBase::monsterLandEnd, 1, true, true, "escape"},
        {"fall in the water end", &MonsterBase::monsterFallWaterEnd, 1, true, true, "blow"},
    };
    // Placed once and used for every case, so a change made to it by an earlier callback would
    // still show in the later ones.
    MonsterBase* caller = place<MonsterBase>(3, e2d::Vec2(900, 300));
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
        m->setState(c.from);
        m->setIsFearState(c.feared);
        // The values from here to the time scale are marks that differ from what a reset leaves.
        // The 3.0 goes straight onto the skeleton, so it survives only if the callback does not
        // set the scale again from the monster's own factors.
        m->setIsInvincible(true);
        m->shadowSpr->setPositionY(-40.0f);
        m->setBulletSlowAniScale(0.5f);
        m->setAcceleratedAniScale(1.5f);
        m->getMonsterSkeleton()->setTimeScale(3.0f);
        m->playAnimation(0, "blow", true);

        (caller->*c.callback)(m);
        EXPECT_EQ(m->getState(), MonsterBase::kStateWalking) << c.what;
        EXPECT_EQ(current(m), c.animation) << c.what;
        EXPECT_EQ(m->getIsInvincible(), !c.clearsInvincible) << c.what;
        EXPECT_FLOAT_EQ(m->shadowSpr->getPositionY(), c.clearsInvincible ? 0.0f : -40.0f) << c.what;
        EXPECT_FLOAT_EQ(m->getMonsterSkeleton()->getTimeScale(), c.clearsInvincible ? m->animationScaleProduct() : 3.0f)
            << c.what;
        EXPECT_EQ(caller->getState(), MonsterBase::kStateWalking) << c.what;
        EXPECT_EQ(current(caller), "move") << c.what;

        // A node that is not a monster is left as it is.
        e2d::Node* plain = e2d::Node::create();
        (caller->*c.callback)(plain);
        (caller->*c.callback)(nullptr);
    }
}

TEST_F(MonsterField, ADeathInTheWaterFinishesTheMonsterWithTheSplash)
{
    startBattle();
    addSplashFrames();
    MonsterBase* caller = place<MonsterBase>(3, e2d::Vec2(900, 300));
    // The z order 420 differs from the default 500 of place(), so the 421 expected below must come
    // from this monster: one above it.
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(640, 280), 420);
    // Taken before the call, so that newChildren() later gives just what the death put on the
    // field.
    const std::vector<e2d::Node*> before = children();

    caller->monstersetDie(m);
    EXPECT_EQ(m->getState(), MonsterBase::kStateFinished);
    EXPECT_EQ(caller->getState(), MonsterBase::kStateWalking);
    e2d::Sprite* splash = nullptr;
    EffectMonDeath* effect = nullptr;
    for (e2d::Node* added : newChildren(before)) {
        auto* sprite = dynamic_cast<e2d::Sprite*>(added);
        // An x of 4 is the first frame made by addSplashFrames(), which picks the splash out from
        // other new sprites.
        if (sprite && sprite->getTextureRect().origin.x == 4.0f)
            splash = sprite;
        if (auto* smoke = dynamic_cast<EffectMonDeath*>(added))
            effect = smoke;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), m->getPosition() + e2d::Vec2(0, m->getMonsterBodyHeight() * 0.5f));
    EXPECT_EQ(effect->getLocalZOrder(), 421);
    EXPECT_FLOAT_EQ(effect->getScale(), m->getMonsterBodyProportion());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getLocalZOrder(), 421);
    // The splash has a fixed scale, while the death effect's scale follows the monster's body.
    EXPECT_FLOAT_EQ(splash->getScale(), 1.2f);
    EXPECT_EQ(splash->getAnchorPoint(), e2d::Vec2(0.57f, 0.4f));
    EXPECT_EQ(splash->getPosition(), m->getPosition());

    // Fourteen frames at a thirtieth of a second each, then it goes.
    splash->retain();
    // This stops about halfway through the 14/30 s. The second run brings the total to 15/30 s,
    // just past the end.
    runFor(7.0f / 30.0f);
    EXPECT_EQ(splash->getParent(), field());
    EXPECT_GT(splash->getTextureRect().origin.x, 4.0f) << "later frames show";
    runFor(8.0f / 30.0f);
    EXPECT_EQ(splash->getParent(), nullptr);
    // Balances the retain above, which kept the splash alive so that its parent could be read
    // after it left the field.
    splash->release();

    // Nothing for a node that is not a monster.
    e2d::Sprite* plain = e2d::Sprite::create();
    field()->addChild(plain);
    // The plain sprite is already in this list, so an empty result means that the calls added
    // nothing.
    const std::vector<e2d::Node*> withPlain = children();
    caller->monstersetDie(plain);
    caller->monstersetDie(nullptr);
    EXPECT_TRUE(newChildren(withPlain).empty());
}

TEST_F(MonsterField, ASplashFrameThatIsNotLoadedIsLoggedAndTheSplashPlaysWithTheOthers)
{
    startBattle();
    addSplashFrames(5);
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(640, 280));
    const std::vector<e2d::Node*> before = children();
    monstermove::CapturedOutput output;
    m->monstersetDie(m);
    const std::string log = output.take();
    // The quotes are part of the search, so the log must name the frame in quotes.
    EXPECT_NE(log.find("\"stone_water_5.png\""), std::string::npos) << log;
    // A loaded neighbour must not be reported. The underscore before the 4 keeps
    // "stone_water_14.png" from matching.
    EXPECT_EQ(log.find("stone_water_4.png"), std::string::npos) << log;
    EXPECT_EQ(m->getState(), MonsterBase::kStateFinished);
    const std::vector<e2d::Sprite*> made = splashes(newChildren(before));
    ASSERT_EQ(made.size(), 1u) << "the splash plays with the frames it has";
    // Holds the splash past its removal, so that the parent can still be read.
    e2d::RefPtr<e2d::Node> splash = made.front();
    runFor(15.0f / 30.0f);
    EXPECT_EQ(splash->getParent(), nullptr);
}

// No frames are added here, so the test needs a frame cache that does not hold the splash frames
// already.
TEST_F(MonsterField, WithoutTheSplashSheetTheDeathInTheWaterStillFinishes)
{
    startBattle();
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(600, 280));
    const std::vector<e2d::Node*> before = children();
    monstermove::CapturedOutput output;
    m->monstersetDie(m);
    const std::string log = output.take();
    // The first and the last name stand for the whole range: the search for frames must not stop
    // at the first one it misses.
    for (const char* name : {"\"stone_water_1.png\"", "\"stone_water_14.png\""})
        EXPECT_NE(log.find(name), std::string::npos) << log;
    EXPECT_EQ(m->getState(), MonsterBase::kStateFinished);
    EXPECT_TRUE(splashes(newChildren(before)).empty());
}

} // namespace
