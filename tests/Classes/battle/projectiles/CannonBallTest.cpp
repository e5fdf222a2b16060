// The plain cannon ball and what every kind shares: its values by weapon level, the
// combo-win challenge, its boxes, the random ground offset, the hurt lists and the halo.
#include <cmath>
#include <limits>

#include "2d/Director.h"
#include "ProjectileFixture.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

namespace {

using projectiletest::ProjectileFixture;

// Creates balls under chosen weapon levels, challenge flag and random draws, then reads back what
// init left in them. Level, flag and scripted draws must be in place before create() runs, because
// a ball takes its attack, picture and ground offset at that moment. Where time matters, place()
// puts the ball into a running battle and the runner advances it by fixed steps. Pictures are
// compared by pointer, since the texture cache hands back the same object for the same file.
class CannonBallTest : public ProjectileFixture {
protected:
    static e2d::Texture2D* texture(const char* file)
    {
        return e2d::Director::getInstance()->getTextureCache()->addImage(file);
    }
};

TEST_F(CannonBallTest, ThePlainBallsAttackAndImageFollowTheWeaponLevel)
{
    // Entry 0 belongs to level 1, hence the level - 1 below: level 3 expects 55, level 9 expects
    // 240.
    const float attack[] = {20, 33, 55, 72, 90, 118, 150, 190, 240};
    for (int level = 1; level <= 9; ++level) {
        data()->setUserSkill1Level(level);
        CannonBall* ball = keep(CannonBall::create());
        ASSERT_NE(ball, nullptr) << level;
        EXPECT_FLOAT_EQ(ball->getBaseAttack(), attack[level - 1]) << level;
        EXPECT_FLOAT_EQ(ball->getAttack(), attack[level - 1]) << level;
        const std::string file = "bullet_normal_" + std::to_string(level) + ".png";
        EXPECT_EQ(ball->getTexture(), texture(file.c_str())) << level;
    }
    for (int level : {0, 10, -1})
        EXPECT_FLOAT_EQ(CannonBall::cannonShotAttack(level), 0.0f) << level;
    // No picture for a level outside the weapon's: the ball is not made.
    data()->setUserSkill1Level(10);
    EXPECT_EQ(keep(CannonBall::create()), nullptr);
}

TEST_F(CannonBallTest, TheComboWinChallengeFiresTheTopLevelWhateverThePlayerHas)
{
    // Level 10 has no picture outside the challenge and no ball is made for it, so a ball here
    // shows that the flag replaces the level before the attack and the picture are chosen.
    for (int level : {1, 4, 10}) {
        data()->setUserSkill1Level(level);
        GameConfig::getInstance()->setIsChallengeEpicMode(true);
        CannonBall* ball = keep(CannonBall::create());
        ASSERT_NE(ball, nullptr) << level;
        EXPECT_FLOAT_EQ(ball->getBaseAttack(), 240.0f) << level;
        EXPECT_EQ(ball->getTexture(), texture("bullet_normal_9.png")) << level;
    }
}

TEST_F(CannonBallTest, ConstructionAndInitValuesAndTheBoxes)
{
    // Constructed but not initialised: no boxes, no size, bullet id 0. The different values after
    // create() further down, such as the tail timer going from 0.2 to 0.03, are therefore init's
    // work.
    e2d::RefPtr<CannonBall> bare = projectiletest::made<CannonBall>();
    EXPECT_FLOAT_EQ(bare->getTailTimer(), 0.2f);
    EXPECT_FLOAT_EQ(bare->getAttack(), 1.0f);
    EXPECT_FLOAT_EQ(bare->getBaseAttack(), 0.0f);
    EXPECT_EQ(bare->getHitType(), 1);
    EXPECT_EQ(bare->getBulletID(), 0);
    EXPECT_FALSE(bare->getIsBoom());
    EXPECT_EQ(bare->getBaseSize(), e2d::Size(0, 0));
    EXPECT_EQ(bare->bodyBox(), nullptr);
    EXPECT_EQ(bare->rangeBox(), nullptr);

    data()->setUserSkill1Level(3);
    CannonBall* ball = keep(CannonBall::create());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getBulletID(), 1);
    EXPECT_FLOAT_EQ(ball->getTailTimer(), 0.03f);
    EXPECT_EQ(ball->getHitType(), 1);
    EXPECT_EQ(ball->getBaseSize(), ball->getContentSize());
    EXPECT_EQ(ball->getBaseSize(), e2d::Size(40, 40));
    struct Box {
        e2d::Node* node;
        e2d::Size size;
    } boxes[] = {{ball->bodyBox(), {35, 35}}, {ball->rangeBox(), {160, 100}}};
    // The boxes are children of the ball, so their position is in its own coordinates: half of the
    // 40 × 40 picture is (20, 20), and the centred anchor lets the larger range box reach out
    // evenly around it.
    for (const Box& box : boxes) {
        ASSERT_NE(box.node, nullptr);
        EXPECT_EQ(box.node->getParent(), ball);
        EXPECT_EQ(box.node->getContentSize(), box.size);
        EXPECT_EQ(box.node->getAnchorPoint(), e2d::Vec2(0.5f, 0.5f));
        EXPECT_EQ(box.node->getPosition(), e2d::Vec2(20, 20));
    }
}

TEST_F(CannonBallTest, ThePlainBallSpinsOnceASecond)
{
    startBattle(0.025f, 60);
    CannonBall* ball = place(CannonBall::create());
    const float from = ball->getRotation();
    runner->run(21); // the first frame starts the spin at 0
    // Twenty steps count: 20 × 0.025 s = 0.5 s, half a turn. The tolerance takes up the rounding
    // of the summed steps.
    EXPECT_NEAR(ball->getRotation() - from, 180.0f, 1e-2f);
}

// r = raw / 2^31 in double: the largest raw value stays below 25 even in single precision.
TEST_F(CannonBallTest, TheGroundOffsetLiesInItsHalfOpenRange)
{
    // The offset is r × 50 - 25, so 3 << 29 gives r = 0.75 and 12.5. The last two raws fall short
    // of 25 by less than half the gap between neighbouring floats there (about 0.00000095);
    // 0x7fffffe0 misses it by about 0.00000075. Plain rounding would turn both into 25, so the
    // float just below is expected.
    struct Case {
        std::uint32_t raw;
        float offset;
    } cases[] = {
        {0u, -25.0f},
        {1u << 30, 0.0f},
        {3u << 29, 12.5f},
        {0x7fffffffu, std::nextafter(25.0f, 0.0f)},
        {0x7fffffe0u, std::nextafter(25.0f, 0.0f)},
    };
    GameRandom* random = GameRandom::getInstance();
    for (const Case& c : cases) {
        random->script({c.raw});
        EXPECT_EQ(CannonBall::randomGroundOffset(), c.offset) << c.raw;
    }
    // The fixed seed makes these draws repeat from run to run; -25 itself is allowed, 25 is not.
    random->seed(3);
    for (int n = 0; n < 2000; ++n) {
        const float offset = CannonBall::randomGroundOffset();
        ASSERT_GE(offset, -25.0f);
        ASSERT_LT(offset, 25.0f);
    }
    // The plain ball draws its offset in init.
    random->script({0x7fffffffu});
    CannonBall* ball = keep(CannonBall::create());
    ASSERT_NE(ball, nullptr);
    EXPECT_LT(ball->getOnGroundOffSetY(), 25.0f);
    random->script({0u});
    EXPECT_FLOAT_EQ(keep(CannonBall::create())->getOnGroundOffSetY(), -25.0f);
}

TEST_F(CannonBallTest, AHurtListHoldsOnlyTheVeryMonstersPutInIt)
{
    e2d::Node* monster = e2d::Node::create();
    e2d::Node* other = e2d::Node::create();
    EXPECT_FALSE(CannonBall::holdsMonster(nullptr, monster));
    e2d::__Array* list = e2d::__Array::create();
    EXPECT_FALSE(CannonBall::holdsMonster(list, monster));
    list->addObject(other);
    EXPECT_FALSE(CannonBall::holdsMonster(list, monster));
    list->addObject(monster);
    EXPECT_TRUE(CannonBall::holdsMonster(list, monster));
    EXPECT_TRUE(CannonBall::holdsMonster(list, other));
}

TEST_F(CannonBallTest, TheHurtListOfAPiercingKindIsHeldByTheKind)
{
    e2d::RefPtr<BulletStone> stone = projectiletest::made<BulletStone>();
    e2d::Node* monster = e2d::Node::create();
    EXPECT_FALSE(stone->isHurted(monster));
    e2d::__Array* list = e2d::__Array::create();
    const unsigned before = list->getReferenceCount();
    stone->setHitArray(list);
    EXPECT_EQ(list->getReferenceCount(), before + 1);
    // The stone holds one reference of its own, and handing it the list it already has must
    // neither add a second nor lose the first.
    stone->setHitArray(list);
    EXPECT_EQ(list->getReferenceCount(), before + 1) << "setting the same list again changes nothing";
    // Added after the list was handed over: the stone sees the monster because it keeps this very
    // list, not a copy.
    list->addObject(monster);
    EXPECT_TRUE(stone->isHurted(monster));
    // Replacing the list gives back the reference to the old one, and the answer now follows the
    // new, empty list.
    stone->setHitArray(e2d::__Array::create());
    EXPECT_EQ(list->getReferenceCount(), before);
    EXPECT_FALSE(stone->isHurted(monster));
}

TEST_F(CannonBallTest, TheHaloIsSmallerOnAMissileAndAFrozenShell)
{
    startBattle(0.025f, 60);
    struct Case {
        const char* name;
        CannonBall* ball;
        float scale;
    } cases[] = {
        {"plain ball", keep(CannonBall::create()), 1.5f},
        {"missile", keep(BulletMissiles::create()), 0.7f},
        {"frozen shell", keep(BulletFrozen::create()), 0.9f},
        {"slow shell", keep(BulletIceSlow::create()), 1.5f},
        {"big shot", keep(BulletBig::create()), 1.5f},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.ball, nullptr) << c.name;
        place(c.ball);
        // The two boxes are children already, so the halo is recognised as one child more, at the
        // end of the list.
        const size_t children = c.ball->getChildren().size();
        c.ball->addBallBg();
        ASSERT_EQ(c.ball->getChildren().size(), children + 1) << c.name;
        auto* halo = dynamic_cast<e2d::Sprite*>(c.ball->getChildren().back());
        ASSERT_NE(halo, nullptr) << c.name;
        EXPECT_FLOAT_EQ(halo->getScale(), c.scale) << c.name;
        EXPECT_EQ(halo->getPosition(),
            e2d::Vec2(c.ball->getContentSize().width * 0.5f, c.ball->getContentSize().height * 0.5f))
            << c.name;
        EXPECT_EQ(halo->getTexture(), texture("fxsonicboom0.png")) << c.name;
    }
    // Seven frames of 0.05 s, over and over: the fourth frame shows at 0.175 s and again at
    // 0.525 s (the first step of an action starts it at 0).
    e2d::Sprite* halo = dynamic_cast<e2d::Sprite*>(cases[0].ball->getChildren().back());
    // 0.175 s is the middle of the fourth frame (0.15 to 0.2 s), so small rounding of the steps
    // cannot change the picture.
    runner->run(8);
    EXPECT_EQ(halo->getTexture(), texture("fxsonicboom3.png"));
    // Fourteen more steps are 0.35 s, one full round of 7 × 0.05 s; an animation played once would
    // not be back on this picture.
    runner->run(14);
    EXPECT_EQ(halo->getTexture(), texture("fxsonicboom3.png"));
}

} // namespace
