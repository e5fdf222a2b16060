// Demonstration 3: its own automatic-fire countdown, the fury a monster past the line starts
// (faster, harder fire, "violent", the smoke in its two batches, the tip swapped once) and
// ends, and the script's end at 4.
#include "2d/Director.h"
#include "2d/SpriteBatchNode.h"
#include "DemoFixture.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "tutorials/Guide_3.h"

namespace {

using demotest::DemoFixture;

class Guide3 : public DemoFixture {
protected:
    static std::string heroAnimation(Guide_Base* g)
    {
        const skel::TrackEntry* e = g->heroSkeleton()->getCurrent(0);
        return e && e->animation ? e->animation->name : std::string();
    }
    // Every monster walked back behind the line, far to the right.
    static void clearLine(Guide_Base* g)
    {
        for (MonsterBase* m : g->monsters())
            m->setPositionX(1100.0f);
    }
};

TEST_F(Guide3, TheFuryLineTheSmokeBatchesAndTheCountdownAreSetUp)
{
    Guide_3* g = open<Guide_3>(3);
    EXPECT_FLOAT_EQ(g->furyLinePos.x, 420.0f);
    // The line pulses red.
    frames(37);
    EXPECT_EQ(g->furyLine->getColor().r, 255);
    EXPECT_LT(g->furyLine->getColor().g, 20);
    ASSERT_NE(g->backSmokeBatch, nullptr);
    ASSERT_NE(g->frontSmokeBatch, nullptr);
    EXPECT_EQ(g->backSmokeBatch->getLocalZOrder(), 10);
    EXPECT_EQ(g->frontSmokeBatch->getLocalZOrder(), 12);
    EXPECT_EQ(g->backSmokeBatch->getBlendFunc(), (e2d::BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_EQ(g->frontSmokeBatch->getBlendFunc(), (e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_FALSE(g->isFury);
    EXPECT_FLOAT_EQ(g->autoFireTime, 0.8f);
    const std::vector<MonsterBase*> m = g->monsters();
    ASSERT_EQ(m.size(), 5u);
    const int ids[] = {1102, 1103, 1101, 1102, 1101};
    const float speeds[] = {45, 40, 55, 50, 60};
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i]->getMonsterID(), ids[i]);
        EXPECT_FLOAT_EQ(m[i]->getSpeed(), speeds[i]);
    }

    // The countdown runs in steps 0 and 1 but nothing is fired before the drag has ended.
    framesUntilStep(g, 2);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    EXPECT_FLOAT_EQ(g->stepTimer, 12.0f);
    frames(60);
    EXPECT_GT(g->getCannonBallArray()->count(), 0);
    auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getObjectAtIndex(0));
    EXPECT_FLOAT_EQ(ball->getAttack(), 30.0f);
    EXPECT_EQ(ball->getLocalZOrder(), 100);
}

TEST_F(Guide3, AMonsterPastTheLineStartsTheFuryWhichEndsWhenNoneIsLeftThere)
{
    Guide_3* g = open<Guide_3>(3);
    g->guideStep = 2;
    g->stepTimer = 100.0f;
    frames(2);
    g->autoFireTimer = 0.7f;
    g->monsters()[0]->setPositionX(400.0f);
    frames(1);
    EXPECT_TRUE(g->isFury);
    EXPECT_TRUE(g->tipChanged);
    EXPECT_FLOAT_EQ(g->autoFireTime, 0.4f);
    // Cut to the fury's interval, then counted down in the same tick.
    EXPECT_NEAR(g->autoFireTimer, 0.4f - 1.0f / 60.0f, 1e-5f);

    // Smoke: a front puff every tick, a back one whenever the 0.04 s timer has run out (the
    // tick that renews it does not count down: every fourth tick at sixty a second).
    frames(23);
    const std::size_t front = g->frontSmokeBatch->getChildrenCount();
    const std::size_t back = g->backSmokeBatch->getChildrenCount();
    EXPECT_EQ(front, 24u);
    EXPECT_EQ(back, 6u);
    for (e2d::Node* puff : g->frontSmokeBatch->getChildren())
        EXPECT_EQ(puff->getTag(), Guide_3::kPuffTag);

    // Shots of the fury: harder, and the hero plays "violent".
    int n = 0;
    while (heroAnimation(g) != "violent" && n++ < 60)
        frames(1);
    EXPECT_EQ(heroAnimation(g), "violent");
    auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getLastObject());
    EXPECT_FLOAT_EQ(ball->getAttack(), 33.0f);

    // The tip fades out for a second, then shows its second picture.
    frames(60);
    e2d::Texture2D* word = e2d::Director::getInstance()->getTextureCache()->addImage("guide_word_3.png");
    EXPECT_EQ(g->tipSpr->getTexture(), word);

    clearLine(g);
    frames(1);
    EXPECT_FALSE(g->isFury);
    EXPECT_EQ(heroAnimation(g), "idle");
    // The fury's interval stays.
    EXPECT_FLOAT_EQ(g->autoFireTime, 0.4f);
    // The puffs leave within 1.1 s; no new ones come.
    frames(70);
    EXPECT_EQ(g->frontSmokeBatch->getChildrenCount(), 0u);

    // A second fury leaves the tip alone.
    g->tipSpr->setOpacity(77);
    g->monsters()[1]->setPositionX(10.0f);
    frames(1);
    EXPECT_TRUE(g->isFury);
    frames(90);
    EXPECT_EQ(g->tipSpr->getOpacity(), 77);
}

TEST_F(Guide3, AFuryAlreadyDueBeforeTheDragStartsAtOnceAndAShortCountdownKeepsItsValue)
{
    Guide_3* g = open<Guide_3>(3);
    frames(1);
    g->autoFireTimer = 0.25f;
    g->monsters()[2]->setPositionX(100.0f);
    frames(1);
    EXPECT_EQ(g->guideStep, 0);
    EXPECT_TRUE(g->isFury);
    EXPECT_NEAR(g->autoFireTimer, 0.25f - 1.0f / 60.0f, 1e-5f);
    // Nothing is fired before step 2.
    frames(60);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    // No monster at all ends it too.
    g->getMonsterArray()->removeAllObjects();
    frames(1);
    EXPECT_FALSE(g->isFury);
}

TEST_F(Guide3, TheScriptEndsAtFourAfterTwelveAndAHalfSecondsOfFire)
{
    Guide_3* g = open<Guide_3>(3);
    framesUntilStep(g, 2);
    const int fire = framesUntilStep(g, Guide_3::kEndStep);
    EXPECT_NEAR(fire, (12.0f + 0.7f) * 60.0f, 3.0f);
    g->guideStep = 5;
    frames(30);
    EXPECT_EQ(g->guideStep, 5);
}

} // namespace
