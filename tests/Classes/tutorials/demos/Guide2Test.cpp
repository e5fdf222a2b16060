// Demonstration 2: a drag without a shot, aimed automatic fire every 0.8 s, the hand on the
// ice skill's slot, the ice shot with its freeze and splash, the thaw three seconds late and
// the cool-down sweep.
#include "2d/ProgressTimer.h"
#include "DemoFixture.h"
#include "battle/CannonShells.h"
#include "skel/SkeletonAnimation.h"
#include "tutorials/Guide_2.h"

namespace {

using demotest::DemoFixture;

// Cases on demonstration 2, some running its script and others holding it at step 42 so that only
// the pass over shots and monsters acts. The helpers count the shots in the list and put a shot of
// a chosen class straight onto a monster.
class Guide2 : public DemoFixture {
protected:
    static std::size_t count(Guide_Base* g) { return static_cast<std::size_t>(g->getCannonBallArray()->count()); }

    // A shot of the kind placed by hand on the monster's hit zone, not launched.
    template <class Kind> e2d::RefPtr<Kind> shotOn(Guide_Base* g, MonsterBase* monster, float attack)
    {
        Kind* ball = Kind::create();
        ball->setAttack(attack);
        ball->stopAllActions();
        // From the hit zone's parent to the world and then into the layer, since the ball becomes
        // a child of the layer.
        ball->setPosition(
            g->convertToNodeSpace(monster->hitZone->getParent()->convertToWorldSpace(monster->hitZone->getPosition())));
        g->addChild(ball);
        g->getCannonBallArray()->addObject(ball);
        // The pass may remove the shot in the very next frame, so the caller gets a counted
        // reference and can still look at it afterwards.
        return e2d::RefPtr<Kind>(ball);
    }
};

TEST_F(Guide2, TheDragFiresNothingThenTheCannonFiresAimedShotsEveryEightTenths)
{
    Guide_2* g = open<Guide_2>(2);
    framesUntilStep(g, 2);
    // The drag and the waits before it fired nothing, although the timer ran.
    EXPECT_EQ(count(g), 0u);
    EXPECT_FALSE(g->handSpr->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    std::vector<int> shotFrames;
    // Four seconds of frames. At 0.8 seconds, or 48 frames, between shots, that leaves room for
    // the four or more expected below.
    for (int frame = 0; frame < 240; ++frame) {
        // Taken anew in each frame, because shots that strike something leave the list and the
        // total does not only grow.
        const std::size_t before = count(g);
        frames(1);
        if (count(g) > before) {
            shotFrames.push_back(frame);
            auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getLastObject());
            EXPECT_FLOAT_EQ(ball->getAttack(), 20.0f);
            EXPECT_EQ(ball->getLocalZOrder(), 80);
            // The cannon is turned to the shot's angle.
            frames(1);
            // The extra frame above has to be counted too, or the gaps measured between shots
            // would come out one frame short.
            ++frame;
        }
    }
    ASSERT_GE(shotFrames.size(), 4u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 48, 1);
    skel::SkeletonAnimation* hero = g->heroSkeleton();
    EXPECT_FLOAT_EQ(hero->getTimeScale(), 1.5f);
}

TEST_F(Guide2, TheHandRestsBesideTheSlotThenFadesAsTheIceShotLeavesAndTheSweepRunsDown)
{
    Guide_2* g = open<Guide_2>(2);
    framesUntilStep(g, 3);
    EXPECT_TRUE(g->handSpr->isVisible());
    const e2d::Size hand = g->handSpr->getContentSize();
    EXPECT_EQ(g->skillIconPos, g->skilItem4->getPosition());
    // The hand is set off from the slot by 0.4 of its own size, to the right and downward.
    EXPECT_NEAR(g->handSpr->getPositionX(), g->skillIconPos.x + 0.4f * hand.width, 1e-3f);
    EXPECT_NEAR(g->handSpr->getPositionY(), g->skillIconPos.y - 0.4f * hand.height, 1e-3f);
    ASSERT_NE(g->clickCircle, nullptr);
    EXPECT_EQ(g->clickCircle->getParent(), g->skilItem4);
    EXPECT_FLOAT_EQ(g->clickCircle->getPercentage(), 0.0f);

    framesUntilStep(g, 4);
    BulletFrozen* ice = nullptr;
    // Aimed cannon balls may still be flying in the same list, so the ice shot is found by its
    // class and not by its place.
    for (ssize_t i = 0; i < g->getCannonBallArray()->count(); ++i)
        if (auto* frozen = dynamic_cast<BulletFrozen*>(g->getCannonBallArray()->getObjectAtIndex(i)))
            ice = frozen;
    ASSERT_NE(ice, nullptr);
    EXPECT_FLOAT_EQ(ice->getAttack(), 40.0f);
    EXPECT_FLOAT_EQ(ice->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(g->stepTimer, 8.0f);
    frames(31);
    EXPECT_FALSE(g->handSpr->isVisible());
    // The sweep falls from 99.9 to 0.1 over 600 frames, so 31 frames after the shot it stands near
    // 94.7.
    EXPECT_NEAR(g->clickCircle->getPercentage(), 99.9f - 99.8f * 31.0f / 600.0f, 0.2f);

    // The eight-second wait is 480 frames and 31 have passed, so about 449 remain. The 120 frames
    // after it bring the total to about 600, the sweep's full length.
    EXPECT_GT(framesUntilStep(g, Guide_2::kEndStep), 400);
    frames(120);
    EXPECT_NEAR(g->clickCircle->getPercentage(), 0.1f, 1e-3f);
}

TEST_F(Guide2, TheIceShotFreezesWhatItStrikesAndItsSplashFreezesWithoutHurting)
{
    Guide_2* g = open<Guide_2>(2);
    g->guideStep = 42;
    frames(1);
    std::vector<MonsterBase*> m = g->monsters();
    // A struck monster, a neighbour in the splash box and one turned to stone beside it.
    m[1]->setPosition(m[0]->getPosition() + e2d::Vec2(30.0f, 0.0f));
    m[2]->setPosition(m[0]->getPosition() + e2d::Vec2(-30.0f, 0.0f));
    m[2]->setState(MonsterBase::kStateStone);
    m[3]->setPosition(e2d::Vec2(1100.0f, m[0]->getPositionY()));
    const float blood[] = {m[0]->getBlood(), m[1]->getBlood(), m[2]->getBlood()};
    auto ice = shotOn<BulletFrozen>(g, m[0], 40.0f);
    frames(1);
    // The walk goes on over every monster it touches: the last one struck is spared the splash.
    int frozen = 0, hurt = 0;
    for (int i = 0; i < 3; ++i) {
        frozen += m[i]->getState() == MonsterBase::kStateFrozen ? 1 : 0;
        hurt += m[i]->getBlood() < blood[i] ? 1 : 0;
    }
    EXPECT_EQ(m[2]->getState(), MonsterBase::kStateStone);
    // The stone monster keeps its state, so a count of two can only mean the first and second are
    // both frozen.
    EXPECT_GE(frozen, 2);
    EXPECT_GE(hurt, 1);
    EXPECT_EQ(ice->getParent(), nullptr);
    EXPECT_TRUE(ice->getIsBoom());
    EXPECT_EQ(m[3]->getState(), MonsterBase::kStateWalking);
}

TEST_F(Guide2, ANormalShotsSplashHurtsTheOthersButNeverTheStruckMonster)
{
    Guide_2* g = open<Guide_2>(2);
    g->guideStep = 42;
    frames(1);
    std::vector<MonsterBase*> m = g->monsters();
    // Sixty points is far enough that the ball does not touch the neighbours, but its splash still
    // reaches them. The one in the grass is spared.
    m[1]->setPosition(m[0]->getPosition() + e2d::Vec2(60.0f, 0.0f));
    m[2]->setPosition(m[0]->getPosition() + e2d::Vec2(-60.0f, 0.0f));
    m[2]->setIsInGrass(true);
    m[3]->setPosition(e2d::Vec2(1100.0f, m[0]->getPositionY()));
    const float blood[] = {m[0]->getBlood(), m[1]->getBlood(), m[2]->getBlood(), m[3]->getBlood()};
    shotOn<CannonBall>(g, m[0], 20.0f);
    frames(1);
    // One hit of 20 and no more: if the splash also counted for the struck monster it would lose
    // 40.
    EXPECT_FLOAT_EQ(m[0]->getBlood(), blood[0] - 20.0f);
    EXPECT_FLOAT_EQ(m[1]->getBlood(), blood[1] - 20.0f);
    EXPECT_FLOAT_EQ(m[2]->getBlood(), blood[2]);
    EXPECT_FLOAT_EQ(m[3]->getBlood(), blood[3]);
}

TEST_F(Guide2, AFrozenMonsterThawsThreeSecondsPastItsFreeze)
{
    Guide_2* g = open<Guide_2>(2, 0.25f);
    g->guideStep = 42;
    frames(1);
    MonsterBase* m = g->monsters()[0];
    m->startIce();
    frames(1);
    // Starting at -2.5 skips most of the freeze. Quarter-second frames give -2.75 and then exactly
    // -3, where the monster is still frozen, and the tick after that thaws it.
    m->setFrozenTimer(-2.5f);
    const float x = m->getPositionX();
    frames(1);
    EXPECT_EQ(m->getState(), MonsterBase::kStateFrozen);
    EXPECT_FLOAT_EQ(m->getFrozenTimer(), -2.75f);
    frames(1);
    EXPECT_FLOAT_EQ(m->getFrozenTimer(), -3.0f);
    EXPECT_NE(m->getChildByTag(MonsterBase::kOverlayTag), nullptr);
    frames(1);
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(m->getChildByTag(MonsterBase::kOverlayTag), nullptr);
    const skel::TrackEntry* track = m->getMonsterSkeleton()->getCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animation->name, "move");
    // Frozen, it stood still.
    EXPECT_FLOAT_EQ(m->getPositionX(), x);
}

TEST_F(Guide2, AShotThatStrikesNothingBurstsOnTheGroundLineAndTheScriptEndsAtFive)
{
    Guide_2* g = open<Guide_2>(2);
    g->guideStep = 42;
    g->getMonsterArray()->removeAllObjects();
    frames(1);
    g->cannonFire();
    auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getObjectAtIndex(0));
    // The loop asks the ball for its parent after the pass has removed it, so a reference must
    // keep it alive.
    e2d::RefPtr<CannonBall> held(ball);
    int n = 0;
    // The limit of 600 frames ends the loop even if the ball never bursts; the check on its parent
    // then fails.
    while (ball->getParent() && n < 600) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(ball->getParent(), nullptr);
    // The ball moves in whole frames, so it is found a little below the line and not on it; 40
    // points is the allowance.
    EXPECT_LT(ball->getPositionY(), g->monsterPos.y);
    EXPECT_GT(ball->getPositionY(), g->monsterPos.y - 40.0f);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);

    // A fresh scene, because the first one had its script held and its monsters taken out of the
    // list.
    Guide_2* whole = open<Guide_2>(2);
    framesUntilStep(whole, Guide_2::kEndStep);
    EXPECT_EQ(whole->guideStep, Guide_2::kEndStep);
}

} // namespace
