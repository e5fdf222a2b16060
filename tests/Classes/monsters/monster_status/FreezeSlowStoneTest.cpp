// Freezing, slowing and stone on monsters of a running battle.
#include <string>

#include "2d/ActionInterval.h"
#include "StatusFixture.h"
#include "monsters/MonsterShip.h"
#include "skel/SkeletonAnimation.h"

namespace {

using statustest::raw;
using statustest::StatusFixture;

// Freezes, slows and petrifies monsters placed in a running battle, then checks timers, overlays,
// tint, speed and skeleton playback. Random draws are scripted before a freeze, so its timer and
// talk bubble can be predicted, and the saved skill level must be set first because the freeze
// reads it. Playback is judged by whether the track time still moves over a few frames, and those
// frames count towards the delays being tested. Slow tests multiply several speed factors and
// check which of them remain when the slow ends.
constexpr int kSlowedWalker = 1101; // paxingguai01: speed 42.5, body proportion 1

// Turns a scripted raw draw back into the float fraction that the expected freeze time is built
// from.
float fractionOf(std::uint32_t value) { return static_cast<float>(value) * 4.656613e-10f; }

// The monster must be playing something on track 0, since the entry is read directly.
float trackTime(MonsterBase* monster) { return monster->getMonsterSkeleton()->getCurrent(0)->time; }

// Collects the ice sprites by their tag, in child order, so the one behind the body comes before
// the one in front.
std::vector<e2d::Node*> overlays(MonsterBase* monster)
{
    std::vector<e2d::Node*> out;
    for (e2d::Node* child : monster->getChildren())
        if (child->getTag() == MonsterBase::kOverlayTag)
            out.push_back(child);
    return out;
}

// Whether the skeleton's animation still advances over a few frames.
class StatusEffects : public StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(111);
    }
    // Advances the whole battle by 5 frames, about 0.083 s, so a caller has to count them in its
    // own timing.
    bool animates(MonsterBase* monster)
    {
        const float before = trackTime(monster);
        steps(5);
        return trackTime(monster) > before;
    }
};

TEST_F(StatusEffects, TheFreezeLastsBySavedSkillLevelAndDrawsTheBubbleChanceFirst)
{
    // The battle's own copy of the level is not what counts.
    battle->setSkill2Level(9);
    // In this table levels 1 to 9 give a base time of level + 3 seconds, while 0 and 10 give none.
    // The bubble comes with draws of 0.995 and 0.999 but not with 0.98.
    struct Case {
        int level;
        double bubbleDraw, timeDraw;
        float baseTime;
        bool bubble;
    } cases[] = {
        {0, 0.5, 0.9, 0.0f, false},
        {1, 0.2, 0.0, 4.0f, false},
        {5, 0.995, 0.25, 8.0f, true},
        {5, 0.98, 0.999, 8.0f, false},
        {9, 0.1, 0.5, 12.0f, false},
        {10, 0.999, 0.5, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data()->setUserSkill2Level(c.level);
        MonsterBase* monster = place<MonsterBase>(kSlowedWalker, 900.0f);
        // The order matters: the first value decides the bubble and the second the time. Swapped,
        // the timers and bubbles below would not match.
        GameRandom::getInstance()->script({raw(c.bubbleDraw), raw(c.timeDraw)});
        monster->startIce();
        EXPECT_EQ(monster->getState(), MonsterBase::kStateFrozen);
        // Nothing left in the script means the freeze took both draws, even when no bubble
        // appears.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        // For level 5 and a draw of 0.25 this is 8 + 0.2 * 0.25 = 8.05 s.
        EXPECT_FLOAT_EQ(monster->getFrozenTimer(), c.baseTime + 0.2f * fractionOf(raw(c.timeDraw)));
        EXPECT_LT(monster->getFrozenTimer(), c.baseTime + 0.2f);
        e2d::Node* bubble = monster->getChildByTag(MonsterBase::kTalkTag);
        EXPECT_EQ(bubble != nullptr, c.bubble);
        if (bubble) {
            // Undoes the monster's own scale, so the bubble is drawn at the same height on
            // monsters of different sizes.
            EXPECT_FLOAT_EQ(bubble->getScaleY(), 1.0f / monster->getScaleY());
            EXPECT_EQ(bubble->getPosition(), monster->bloodBar->getParent()->getPosition());
        }
    }
    // The bubble goes after 2.5 s.
    MonsterBase* last = dynamic_cast<MonsterBase*>(battle->getMonsterArray()->getLastObject());
    ASSERT_NE(last, nullptr);
    // 140 frames are 2.33 s, just before the bubble leaves at 2.5 s; 20 more reach 2.67 s.
    steps(140);
    EXPECT_NE(last->getChildByTag(MonsterBase::kTalkTag), nullptr);
    steps(20);
    EXPECT_EQ(last->getChildByTag(MonsterBase::kTalkTag), nullptr);
}

TEST_F(StatusEffects, ASnowFrozenMonsterIsNotFrozen)
{
    data()->setUserSkill2Level(5);
    MonsterBase* monster = place<MonsterBase>(kSlowedWalker, 900.0f);
    monster->setState(MonsterBase::kStateSnowFrozen);
    monster->setFrozenTimer(0.0f);
    GameRandom::getInstance()->script({raw(0.999), raw(0.5)});
    monster->startIce();
    EXPECT_EQ(monster->getState(), MonsterBase::kStateSnowFrozen);
    EXPECT_EQ(monster->getFrozenTimer(), 0.0f);
    // Both draws are still waiting: the freeze turned back before using the random generator.
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 2u);
    EXPECT_TRUE(overlays(monster).empty());
    EXPECT_EQ(monster->getChildByTag(MonsterBase::kTalkTag), nullptr);
    // 0.2 s is past the tenth of a second after which a real freeze stops the skeleton.
    steps(12);
    EXPECT_TRUE(animates(monster));
    // The two unused draws would otherwise be handed to whatever asks for a random number next.
    GameRandom::getInstance()->clearScript();
}

TEST_F(StatusEffects, TheIceOverlaysSwellToHalfTheBodyBehindAndInFront)
{
    data()->setUserSkill2Level(3);
    MonsterBase* monster = place<MonsterBase>(2220, 900.0f); // body proportion 1
    // Changed before the freeze, which sizes the overlays from it: they start at 0.25 * 1.6 = 0.4
    // and settle at 0.8.
    monster->setMonsterBodyProportion(1.6f);
    monster->startIce();
    std::vector<e2d::Node*> ice = overlays(monster);
    ASSERT_EQ(ice.size(), 2u);
    EXPECT_EQ(ice[0]->getLocalZOrder(), -2);
    EXPECT_EQ(ice[0]->getOpacity(), 255);
    EXPECT_EQ(ice[1]->getLocalZOrder(), 2);
    EXPECT_EQ(ice[1]->getOpacity(), 125);
    for (e2d::Node* overlay : ice) {
        EXPECT_EQ(overlay->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
        EXPECT_EQ(overlay->getPosition(), e2d::Vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(overlay->getScale(), 0.25f * 1.6f);
    }
    // After 4 frames the scale is already beyond its final 0.8; by frame 16 it has come back to
    // it.
    steps(4);
    EXPECT_GT(ice[0]->getScale(), 0.5f * 1.6f); // swelling past half
    steps(12);
    for (e2d::Node* overlay : ice)
        EXPECT_FLOAT_EQ(overlay->getScale(), 0.5f * 1.6f);

    // A second freeze adds a second pair.
    monster->startIce();
    // The first pair is neither reused nor removed, so repeated freezes stack their overlays.
    EXPECT_EQ(overlays(monster).size(), 4u);
}

TEST_F(StatusEffects, TheSkeletonStopsATenthOfASecondAfterAFreezeOrStoneUnlessTheMonsterDied)
{
    struct Case {
        const char* what;
        bool stone;
        int stateMeanwhile; // 0: left as the effect set it
        bool paused;
    } cases[] = {
        {"frozen", false, 0, true},
        {"frozen, then dying", false, 11, false},
        {"frozen, then finished", false, 4, false},
        {"stone", true, 0, true},
        {"stone, then dying", true, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterBase* monster = place<MonsterBase>(kSlowedWalker, 900.0f);
        steps(1);
        if (c.stone)
            monster->startStone();
        else
            monster->startIce();
        // These 5 frames lie within the 6 that make up the tenth of a second, so the state below
        // is changed before the skeleton would stop.
        EXPECT_TRUE(animates(monster)) << "still playing within the tenth";
        if (c.stateMeanwhile)
            monster->setState(c.stateMeanwhile);
        // A finished monster would leave the field in the monster pass: keep it on the field.
        if (c.stateMeanwhile == MonsterBase::kStateFinished)
            battle->getMonsterArray()->removeObject(monster);
        // Brings the count to 8 frames, 0.13 s, past the moment at which the skeleton stops or is
        // left playing.
        steps(3);
        EXPECT_EQ(animates(monster), !c.paused);
        // Only the skeleton stops: the monster's own actions go on.
        monster->runAction(e2d::MoveBy::create(0.1f, e2d::Vec2(-10.0f, 0.0f)));
        const float x = monster->getPositionX();
        steps(10);
        // Exactly 10 points: the action has run to its end, and no walking has added to it.
        EXPECT_FLOAT_EQ(monster->getPositionX(), x - 10.0f);
    }
}

TEST_F(StatusEffects, StoneAddsNoIceOrTintAndNeverEnds)
{
    MonsterBase* monster = place<MonsterBase>(kSlowedWalker, 900.0f);
    // Cleared so that the standing still checked below comes from the stone state and not from
    // this flag.
    monster->isMoveStopped = false;
    monster->startStone();
    EXPECT_EQ(monster->getState(), MonsterBase::kStateStone);
    EXPECT_TRUE(overlays(monster).empty());
    steps(120);
    EXPECT_EQ(monster->getState(), MonsterBase::kStateStone);
    EXPECT_EQ(monster->getMonsterSkeleton()->getColor(), e2d::e2dWHITE);
    const e2d::Vec2 at = monster->getPosition();
    // Calls the movement directly, so the check does not depend on whether the battle would move a
    // stone monster.
    for (int n = 0; n < 30; ++n)
        monster->move(1.0f / 60.0f, battle);
    EXPECT_EQ(monster->getPosition(), at);
}

TEST_F(StatusEffects, ASlowMultipliesWithTheOtherFactorsAndASecondOneIsIgnored)
{
    MonsterBase* monster = place<MonsterBase>(kSlowedWalker, 900.0f);
    // Three different factors, so one that is left out or applied in the wrong place changes the
    // result.
    monster->setAcceleratedScale(2.0f);
    monster->setAcceleratedAniScale(1.5f);
    monster->setFireAcceleratedScale(1.25f);
    skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton();
    const float base = monster->getBaseSpeed();
    const float timeScale = monster->getMonsterBaseTimeScale();

    monster->startSlow(0.3f, 4.0f);
    EXPECT_TRUE(monster->getIsbulletSlowed());
    EXPECT_FLOAT_EQ(monster->getIceSlowTimer(), 4.0f);
    // The argument is the share taken away: 0.3 leaves 0.7.
    EXPECT_FLOAT_EQ(monster->getBulletSlowSpdScale(), 0.7f);
    EXPECT_FLOAT_EQ(monster->getBulletSlowAniScale(), 0.7f);
    // With a base of 42.5 this is 42.5 * 2 * 0.7 * 1.25 = 74.375. The fire factor acts on the
    // speed only; the time scale below gets 1.5 * 0.7.
    EXPECT_FLOAT_EQ(monster->getSpeed(), base * 2.0f * 0.7f * 1.25f);
    EXPECT_FLOAT_EQ(skeleton->getTimeScale(), timeScale * 1.5f * 0.7f);
    EXPECT_EQ(skeleton->getColor(), e2d::Color3B(83, 193, 247));

    // Differs from both the first slow's 4 s and the second's 9 s, so a restarted timer would
    // show.
    monster->setIceSlowTimer(2.5f);
    monster->startSlow(0.5f, 9.0f);
    EXPECT_FLOAT_EQ(monster->getIceSlowTimer(), 2.5f);
    EXPECT_FLOAT_EQ(monster->getBulletSlowSpdScale(), 0.7f);
    EXPECT_FLOAT_EQ(monster->getSpeed(), base * 2.0f * 0.7f * 1.25f);

    // The end takes the tint off whatever it is, and leaves the flag to its caller.
    skeleton->setColor(e2d::Color3B(255, 0, 0));
    monster->finishSlow();
    EXPECT_FLOAT_EQ(monster->getBulletSlowSpdScale(), 1.0f);
    EXPECT_FLOAT_EQ(monster->getBulletSlowAniScale(), 1.0f);
    // Only the 0.7 is taken out: 42.5 * 2 * 1.25 = 106.25.
    EXPECT_FLOAT_EQ(monster->getSpeed(), base * 2.0f * 1.25f);
    EXPECT_FLOAT_EQ(skeleton->getTimeScale(), timeScale * 1.5f);
    EXPECT_EQ(skeleton->getColor(), e2d::e2dWHITE);
    EXPECT_TRUE(monster->getIsbulletSlowed());
    EXPECT_FLOAT_EQ(monster->getIceSlowTimer(), 2.5f);
}

TEST_F(StatusEffects, ABoatIsFrozenBelowItsHullAndTintedThroughIt)
{
    auto* boat = place<MonsterShip>(2111, 900.0f);
    if (!boat->shipSpr) {
        boat->shipSpr = e2d::Sprite::create("ice_forzen.png");
        boat->addChild(boat->shipSpr);
    }
    const float hull = boat->shipSpr->getContentSize().height;
    // With a height of 0 the offset below would be 0 too, and the position check would prove
    // nothing.
    ASSERT_GT(hull, 0.0f);
    boat->startIce();
    for (e2d::Node* overlay : overlays(boat))
        EXPECT_FLOAT_EQ(overlay->getPositionY(), -0.3f * hull);
    boat->startSlow(0.4f, 3.0f);
    // On a boat the slow's tint goes on the hull sprite, and the end of the slow has to turn that
    // same sprite white again.
    EXPECT_EQ(boat->shipSpr->getColor(), e2d::Color3B(83, 193, 247));
    boat->finishSlow();
    EXPECT_EQ(boat->shipSpr->getColor(), e2d::e2dWHITE);
}

} // namespace
