// The ground line and projectiles: each lands at its own offset from the line, measured at
// the world height of its body box; an arrow by its own position.
#include "ProjectileFixture.h"
#include "battle/PiercingBullets.h"

namespace {

using projectiletest::ProjectileFixture;

// An arrow with a body box well above its position (its picture is not made yet).
class BoxedArrow : public BulletArrow {
public:
    BoxedArrow() { m_BodyBox = addBox(e2d::Size(10, 10), e2d::Vec2(0.5f, 0.5f), e2d::Vec2(0, 80)); }
};

class GroundHitTest : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        startBattle();
        ground = runner->battle()->getGround();
        ASSERT_NE(ground, nullptr);
        top = ground->getPositionY() + ground->getContentSize().height;
    }
    // Places the projectile on the field so that the world height of the point `local` of it is `worldY`.
    void putAt(CannonBall* ball, e2d::Vec2 local, float worldY)
    {
        const e2d::Vec2 at = field()->convertToNodeSpace(e2d::Vec2(300.0f, worldY));
        ball->setPosition(at.x, at.y);
        const float off = ball->convertToWorldSpace(local).y - worldY;
        ball->setPosition(at.x, at.y - off / field()->getScaleY());
    }

    Ground* ground = nullptr;
    float top = 0.0f;
};

TEST_F(GroundHitTest, AProjectileLandsAtItsOwnOffsetFromTheLine)
{
    EXPECT_FLOAT_EQ(top, field()->monsterPointPos.y);
    struct Case {
        float offset, aboveLine;
        bool hit;
    } cases[] = {
        {20, 20, true},
        {20, 20.5f, false},
        {20, 5, true},
        {-20, -20, true},
        {-20, -19.5f, false},
        {0, 0, true},
        {0, 0.5f, false},
        {-25, -30, true},
    };
    for (const Case& c : cases) {
        CannonBall* ball = place(CannonBall::create());
        ball->setOnGroundOffSetY(c.offset);
        putAt(ball, ball->bodyBox()->getPosition(), top + c.aboveLine);
        EXPECT_EQ(ground->isHit(ball), c.hit) << c.offset << " " << c.aboveLine;
    }
}

TEST_F(GroundHitTest, TheBodyBoxDecidesForAProjectileAndThePositionForAnArrow)
{
    // The box moved 80 points up: the ball whose position is under the line is still flying.
    CannonBall* ball = place(CannonBall::create());
    ball->setOnGroundOffSetY(0.0f);
    ball->bodyBox()->setPosition(ball->bodyBox()->getPosition() + e2d::Vec2(0, 80));
    ball->setPosition(300.0f, top - 40.0f);
    ASSERT_GT(ball->convertToWorldSpace(ball->bodyBox()->getPosition()).y, top);
    EXPECT_FALSE(ground->isHit(ball));

    BoxedArrow* arrow = place(projectiletest::made<BoxedArrow>());
    arrow->setOnGroundOffSetY(10.0f);
    arrow->setPosition(300.0f, top + 10.0f);
    EXPECT_TRUE(ground->isHit(arrow)) << "its own y, offset included";
    arrow->setPosition(300.0f, top + 10.5f);
    EXPECT_FALSE(ground->isHit(arrow));

    // Any other node is tested by its position alone.
    e2d::Node* item = e2d::Node::create();
    item->setPosition(300.0f, top);
    EXPECT_TRUE(ground->isHit(item));
    item->setPosition(300.0f, top + 0.5f);
    EXPECT_FALSE(ground->isHit(item));
}

} // namespace
