// A plain ball among three placed monsters with known boxes, through the battle's own frame:
// the one it touches and the one its burst reaches are hurt and stunned, the third is left
// alone, and the ball bursts once and leaves the field at the end of the frame.
#include "HitsFixture.h"
#include "data/GameConfig.h"
#include "skel/SkeletonAnimation.h"

namespace {

using hitstest::HitsFixture;

class GoldenScenario : public HitsFixture { };

TEST_F(GoldenScenario, APlainBallAmongThreeWalkers)
{
    MonsterBase* touched = walker(700.0f);
    MonsterBase* reached = walker(760.0f);
    MonsterBase* farAway = walker(1000.0f);
    const float full = touched->getBlood();
    const float stiff = touched->getStiffTime();
    ASSERT_NE(static_cast<int>(stiff), -1);

    e2d::RefPtr<CannonBall> ball(shoot(CannonBall::create(), bodyCentre(touched)));
    ball->setAttack(12.0f);
    ball->stopAllActions();
    ASSERT_TRUE(ball->isHit(touched));
    ASSERT_FALSE(ball->isHit(reached));
    ASSERT_TRUE(reached->isHit(ball->rangeBox()));
    ASSERT_FALSE(farAway->isHit(ball->rangeBox()));
    steps(1);

    const float damage = 12.0f * GameConfig::getInstance()->getFuryDiamondAttackScale();
    EXPECT_FLOAT_EQ(touched->getBlood(), full - damage);
    EXPECT_FLOAT_EQ(reached->getBlood(), full - damage);
    EXPECT_FLOAT_EQ(farAway->getBlood(), full);
    for (MonsterBase* stunned : {touched, reached}) {
        EXPECT_EQ(stunned->getState(), MonsterBase::kStateStunned);
        // The monster pass of the same frame has counted the stun down once.
        EXPECT_NEAR(stunned->getStiffTimer(), stiff - 1.0f / 60.0f, 1e-5f);
        EXPECT_FALSE(stunned->getIsRunHitBackAction());
        EXPECT_EQ(monstertest::current(stunned), "hit");
    }
    EXPECT_EQ(farAway->getState(), MonsterBase::kStateWalking);

    EXPECT_FALSE(listed(ball.get()));
    EXPECT_EQ(ball->getParent(), nullptr);
    ASSERT_EQ(sounds().effects().size(), 2u);
    EXPECT_EQ(sounds().effects()[0].substr(0, 4), "hit_");
    EXPECT_EQ(sounds().effects()[1], "canon_boom.mp3");
    // One burst, on the ground's z-order.
    int bursts = 0;
    for (e2d::Node* child : field->getChildren())
        if (child->getLocalZOrder() == static_cast<int>(field->monsterPointPos.y + 502.0f))
            ++bursts;
    EXPECT_EQ(bursts, 1);
    EXPECT_TRUE(senders().empty());
}

} // namespace
