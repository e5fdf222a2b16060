// What each kind's init sets: identity, attack, trail timer, anchor, scale, opacity, boxes and
// its own fields; the order of its random draws; the stone's strength by weapon level; the
// tree's cut width and the laser's bar.
#include <functional>
#include <string>
#include <vector>

#include "../projectiles/ProjectileFixture.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

namespace {

using projectiletest::ProjectileFixture;

// Runs with a battle already started, so a test can create kinds and hand them to place() at once.
// The stone's look depends on the stored third weapon level, so a test that raises the level
// relies on TearDown to put it back.
class KindsInitTest : public ProjectileFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up first: startBattle() and data() come from it.
        ProjectileFixture::SetUp();
        startBattle();
    }
    void TearDown() override
    {
        // Put back to 0 before the base is taken down, so the level a test stored does not carry
        // over into the next one.
        data()->setUserSkill3Level(0);
        ProjectileFixture::TearDown();
    }
    // The cache hands back the same texture object for a file it has already loaded, so comparing
    // pointers tells whether a sprite shows a given picture. For a file that cannot be loaded the
    // result is null.
    static e2d::Texture2D* texture(const std::string& file)
    {
        return e2d::Director::getInstance()->getTextureCache()->addImage(file);
    }
};

// A box: size (in points over the content scale, or fractions of the content size), anchor.
struct Box {
    float width, height, anchorX, anchorY;
};

// One row of expected values for a freshly made kind. The make function is called inside the loop,
// when the battle is running, and not when the table is built.
struct Kind {
    const char* name;
    std::function<CannonBall*()> make;
    const char* image;
    int id;
    // The two attacks are separate columns because they can differ: the arrow has a base of 1 and
    // an attack of 25. The tail is the starting trail timer in seconds.
    float baseAttack, attack, tail;
    float anchorX, anchorY, scaleX, scaleY;
    int opacity;
    // Boxes in fractions of the content size, else in points over the content scale.
    bool contentBoxes;
    // Both boxes use the same unit, chosen by contentBoxes for the row as a whole.
    Box body, range;
};

TEST_F(KindsInitTest, EachKindsInitSetsItsIdentityAttackLookAndBoxes)
{
    // Level 1 gives the stone its first picture and an attack of 100, which its row below expects.
    data()->setUserSkill3Level(1);
    // The full content size, centred: the box of the kinds that set no smaller one.
    const Box whole{1, 1, 0.5f, 0.5f};
    // Opacity 0 stands in the rows of the big catapult and the laser. Their own sprite is hidden,
    // and a child shows in its place: SpinSprite for the one, LaserBar for the other. Both are
    // checked in the tests below.
    const Kind kinds[] = {
        {"stone", [] { return BulletStone::create(); }, "stone_1.png", 3, 100, 100, 0.06f, 0.5f, 0.5f, 1, 1, 255, true,
            {0.7f, 0.7f, 0.5f, 0.5f}, whole},
        {"tree", [] { return BulletTree::create(); }, "TreeBullet.png", 4, 10, 10, 0.06f, 0.5f, 0.5f, 1, 1, 255, true,
            whole, whole},
        {"tree form", [] { return BulletTreeForm::create(); }, "skillTree.png", 5, 10, 10, 0.06f, 0.5f, 0.0f, 1, 1, 255,
            true, whole, whole},
        {"big catapult", [] { return BulletMCatapult::create(); }, "Ammo_BigBomb_0.png", 10, 18, 18, 0.06f, 0.5f, 0.5f,
            0.6f, 0.6f, 0, true, whole, whole},
        {"arrow", [] { return BulletArrow::create(); }, "arrow.png", 14, 1, 25, 0.06f, 1.0f, 0.5f, 1.2f, 1.2f, 255,
            true, whole, whole},
        {"sting", [] { return BulletSting::create(); }, "tone5.png", 15, 20, 20, 0.06f, 0.5f, 0.5f, 1, 1, 255, true,
            whole, whole},
        {"lurker", [] { return BulletLurker::create(); }, "Pic_Ammo_Bullet_1_Normal_1.png", 16, 1, 1, 0.06f, 0, 0, 1, 1,
            255, true, whole, whole},
        {"laser", [] { return BulletLaser::create(); }, "boss4-light1.png", 17, 10, 10, 0.06f, 0, 0.5f, 5, 1, 0, true,
            whole, whole},
        {"mine", [] { return BulletMine::create(); }, "Pic_Ammo_Mine_0.png", 12, 1500, 1500, 0.06f, 0.5f, 0, 1, 1, 255,
            false, {200, 200, 0.5f, 0.5f}, {800, 800, 0.5f, 0.5f}},
        {"chick", [] { return BulletChick::create(); }, "Pic_Ammo_Normal_300_Normal_0.png", 18, 12, 12, 0.06f, 0.5f,
            0.5f, 1, 1, 255, false, {50, 50, 0.5f, 0.5f}, {240, 150, 0, 0}},
        {"snow", [] { return BulletSnow::create(); }, "bullet_snow.png", 24, 0, 0, 0.03f, 0.5f, 0.5f, 1, 1, 255, false,
            {35, 35, 0.5f, 0.5f}, {160, 100, 0.5f, 0.5f}},
        {"mine ball", [] { return BulletMineBall::create(); }, "bullet_Mine_Ball_1.png", 26, 0, 0, 0.03f, 0.5f, 0.5f, 1,
            1, 255, false, {35, 800, 0.5f, 0.5f}, {270, 800, 0.5f, 0.5f}},
    };
    // Turns box sizes given in points into node units. At a scale of 2 the mine's body box of 200
    // would be 100 wide.
    const float contentScale = director->getContentScaleFactor();
    for (const Kind& k : kinds) {
        const std::string what = k.name;
        CannonBall* ball = place(k.make());
        // Stops the test here, since the checks below read through the pointer.
        ASSERT_NE(ball, nullptr) << what;
        EXPECT_EQ(ball->getTexture(), texture(k.image)) << what;
        EXPECT_EQ(ball->getBulletID(), k.id) << what;
        EXPECT_FLOAT_EQ(ball->getBaseAttack(), k.baseAttack) << what;
        EXPECT_FLOAT_EQ(ball->getAttack(), k.attack) << what;
        EXPECT_FLOAT_EQ(ball->getTailTimer(), k.tail) << what;
        // The hit type and the unexploded state have no column because they are the same for all
        // the kinds in the table.
        EXPECT_EQ(ball->getHitType(), 1) << what;
        EXPECT_FALSE(ball->getIsBoom()) << what;
        EXPECT_FLOAT_EQ(ball->getAnchorPoint().x, k.anchorX) << what;
        EXPECT_FLOAT_EQ(ball->getAnchorPoint().y, k.anchorY) << what;
        EXPECT_FLOAT_EQ(ball->getScaleX(), k.scaleX) << what;
        EXPECT_FLOAT_EQ(ball->getScaleY(), k.scaleY) << what;
        EXPECT_EQ(ball->getOpacity(), k.opacity) << what;
        // The offset is drawn at random and the stream is not scripted here, so only its range can
        // be checked: -25 included, 25 excluded. The mine draws none, and its 0 lies inside the
        // range too.
        EXPECT_GE(ball->getOnGroundOffSetY(), -25.0f) << what;
        EXPECT_LT(ball->getOnGroundOffSetY(), 25.0f) << what;
        // Read from the finished ball and not from the picture, because an init may cut the
        // content size, as the tree form's does.
        const e2d::Size size = ball->getContentSize();
        // A child's position counts from the lower left corner of the content, whatever the
        // parent's anchor. So the boxes sit in the middle even for the arrow, anchored at its
        // right end, or the lurker, anchored at a corner.
        const e2d::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
        for (const auto& [node, want] :
            {std::make_pair(ball->bodyBox(), k.body), std::make_pair(ball->rangeBox(), k.range)}) {
            ASSERT_NE(node, nullptr) << what;
            // With fractions, the stone's body box is 0.7 of the content width. With points, the
            // mine's range box is 800 over the content scale.
            const float w = k.contentBoxes ? want.width * size.width : want.width / contentScale;
            const float h = k.contentBoxes ? want.height * size.height : want.height / contentScale;
            EXPECT_FLOAT_EQ(node->getContentSize().width, w) << what;
            EXPECT_FLOAT_EQ(node->getContentSize().height, h) << what;
            EXPECT_FLOAT_EQ(node->getAnchorPoint().x, want.anchorX) << what;
            EXPECT_FLOAT_EQ(node->getAnchorPoint().y, want.anchorY) << what;
            EXPECT_FLOAT_EQ(node->getPositionX(), centre.x) << what;
            EXPECT_FLOAT_EQ(node->getPositionY(), centre.y) << what;
        }
    }
}

// Makes the kinds one after another and keeps them all on the field, because the later checks go
// back to the earlier ones: the run of five steps looks at bomb and mine, and the list check looks
// at the piercing kinds.
TEST_F(KindsInitTest, EachKindsOwnFieldsStartAsTheHitPassExpects)
{
    BulletStone* stone = place(BulletStone::create());
    ASSERT_NE(stone, nullptr);
    // Life times here are in seconds. The stone's field rules count this one down and end the
    // stone once it has run out.
    EXPECT_FLOAT_EQ(stone->LiveTime, 3.5f);
    EXPECT_FALSE(stone->IsRolling);
    EXPECT_FLOAT_EQ(stone->RollSpeed, 420.0f);

    BulletTree* tree = place(BulletTree::create());
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->getIsTree());

    BulletTreeForm* form = place(BulletTreeForm::create());
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->LiveTime, 10.0f);

    BulletMCatapult* bomb = place(BulletMCatapult::create());
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(bomb->BounceTimer, 0.05f);
    // The bomb starts in the flying state with a short bounce timer already set, and not yet on
    // the ground.
    EXPECT_EQ(bomb->BounceState, BulletMCatapult::kBounceFlying);
    EXPECT_FALSE(bomb->IsOnGround);
    // What shows of the bomb is its turning picture at its centre.
    ASSERT_NE(bomb->SpinSprite, nullptr);
    // The bomb's own sprite has opacity 0, so without this child nothing of it would be seen.
    EXPECT_EQ(bomb->SpinSprite->getParent(), bomb);
    EXPECT_EQ(bomb->SpinSprite->getTexture(), texture("Ammo_BigBomb_0.png"));
    EXPECT_FLOAT_EQ(bomb->SpinSprite->getPositionX(), bomb->getContentSize().width * 0.5f);

    BulletSting* sting = place(BulletSting::create());
    ASSERT_NE(sting, nullptr);
    EXPECT_FALSE(sting->IsLanded);
    // A new sting has no lurker attached, so code that reads it has to expect null.
    EXPECT_EQ(sting->getTheLurker(), nullptr);
    EXPECT_FLOAT_EQ(sting->SlideSpeed, 100.0f);

    BulletLurker* lurker = place(BulletLurker::create());
    ASSERT_NE(lurker, nullptr);
    EXPECT_FLOAT_EQ(lurker->LiveTime, 20.0f);
    EXPECT_FLOAT_EQ(lurker->HurtTimer, 1.0f);

    BulletMine* mine = place(BulletMine::create());
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->IsBombing);

    BulletMineBall* mineBall = place(BulletMineBall::create());
    ASSERT_NE(mineBall, nullptr);
    EXPECT_FALSE(mineBall->IsOnGround);
    EXPECT_FLOAT_EQ(mineBall->GroundTimer, 0.0f);
    EXPECT_FALSE(mineBall->IsArmed);
    // The mine ball keeps the size it was made with as its base size. The chick below does not, so
    // a base size cannot be relied on for every kind.
    EXPECT_EQ(mineBall->getBaseSize().width, mineBall->getContentSize().width);
    // It blinks between its two pictures, a twelfth of a second each.
    const e2d::Vec2 minePlace = mine->getPosition();
    // 0.1 s at the fixture's step: the first step only starts the actions' clocks.
    runner->run(5);
    // At 0.1 s the first picture's twelfth of a second (about 0.083 s) is over and the second's,
    // which lasts to about 0.167 s, is still running.
    EXPECT_EQ(mineBall->getTexture(), texture("bullet_Mine_Ball_2.png"));
    // The picture turns once in 3 s; the mine neither turns nor moves.
    EXPECT_NEAR(bomb->SpinSprite->getRotation(), 12.0f, 0.5f);
    // The mine is the counterpart to the bomb, whose picture has turned by 360 / 3 * 0.1 = 12
    // degrees in the same time.
    EXPECT_FLOAT_EQ(mine->getRotation(), 0.0f);
    EXPECT_EQ(mine->getPosition(), minePlace);

    BulletChick* chick = place(BulletChick::create());
    ASSERT_NE(chick, nullptr);
    EXPECT_EQ(chick->getBaseSize().width, 0.0f) << "the chick keeps the base's empty size";

    BulletSnow* snow = place(BulletSnow::create());
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getBaseSize().height, snow->getContentSize().height);

    // Every piercing kind starts with a list of its own, empty.
    BulletArrow* arrow = place(BulletArrow::create());
    BulletLaser* laser = place(BulletLaser::create());
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(laser, nullptr);
    // These balls are all still alive, so two equal pointers would mean a list that is really
    // shared, and not an address used again.
    const std::vector<e2d::__Array*> lists = {stone->getHitArray(), tree->getHitArray(), form->getHitArray(),
        bomb->getHitArray(), arrow->getHitArray(), sting->getHitArray(), lurker->getHitArray(), laser->getHitArray()};
    for (size_t i = 0; i < lists.size(); ++i) {
        ASSERT_NE(lists[i], nullptr) << i;
        EXPECT_EQ(lists[i]->count(), 0) << i;
        // Compares a list with those before it, which covers each pair once. With a shared list, a
        // target hit by one projectile would count as hit by another.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(lists[i], lists[j]) << i << " " << j;
    }
}

// The draws an init takes from the stream: each kind's offset and starting rotation come
// from the scripted raw values in its own order, and it takes no more than those.
TEST_F(KindsInitTest, EachInitDrawsItsGroundOffsetAndRotationInItsOrder)
{
    // 2^30 gives the offset 0 and the rotation 64; 725 the offset -25 (nearly) and 5.
    constexpr std::uint32_t kHalf = 1u << 30;
    // Which of the two scripted values an init uses, and for what. The first value goes to the
    // first draw named, so swapping two draws changes both results.
    enum Draws { none, offsetOnly, rotationOnly, offsetThenRotation, rotationThenOffset };
    // The expected numbers are worked out from the draws in the switch below, so a new kind needs
    // only a row here.
    struct Case {
        const char* name;
        std::function<CannonBall*()> make;
        Draws draws;
    } cases[] = {
        {"plain ball", [] { return CannonBall::create(); }, offsetOnly},
        {"big shot", [] { return BulletBig::create(); }, offsetThenRotation},
        {"shrapnel", [] { return BulletShrapnel::create(); }, offsetOnly},
        {"iron ball", [] { return BulletHitFly::create(); }, offsetThenRotation},
        {"snowball", [] { return BulletSnowBall::create(); }, offsetOnly},
        {"stone", [] { return BulletStone::create(); }, rotationThenOffset},
        {"tree", [] { return BulletTree::create(); }, offsetThenRotation},
        {"tree form", [] { return BulletTreeForm::create(); }, offsetOnly},
        {"big catapult", [] { return BulletMCatapult::create(); }, offsetOnly},
        {"arrow", [] { return BulletArrow::create(); }, rotationOnly},
        {"sting", [] { return BulletSting::create(); }, offsetThenRotation},
        {"lurker", [] { return BulletLurker::create(); }, offsetOnly},
        {"laser", [] { return BulletLaser::create(); }, offsetOnly},
        {"mine", [] { return BulletMine::create(); }, none},
        {"chick", [] { return BulletChick::create(); }, offsetThenRotation},
        {"snow", [] { return BulletSnow::create(); }, offsetThenRotation},
        {"mine ball", [] { return BulletMineBall::create(); }, offsetOnly},
    };
    GameRandom* random = GameRandom::getInstance();
    for (const Case& c : cases) {
        // Two values are enough for any row. They give different results for offset and rotation,
        // which is how the order shows: offset first gives 0 and 5, rotation first gives 64 and
        // -25.
        random->script({kHalf, 725});
        CannonBall* ball = place(c.make());
        ASSERT_NE(ball, nullptr) << c.name;
        float offset = 0.0f, rotation = 0.0f;
        // Starts from the case without draws: both values left, offset and rotation 0.
        size_t left = 2;
        switch (c.draws) {
        case none: break;
        case offsetOnly:
            // The first value is half of the stream's range, so it lands in the middle of -25 to
            // 25. That equals the default 0, and it is the count of values left that tells this
            // case from no draw.
            offset = 0.0f;
            left = 1;
            break;
        case rotationOnly:
            // 2^30 is 1073741824, which leaves 64 when divided by 360.
            rotation = 64.0f;
            left = 1;
            break;
        case offsetThenRotation:
            offset = 0.0f;
            // 725 is twice 360 and 5 over.
            rotation = 5.0f;
            left = 0;
            break;
        case rotationThenOffset:
            // 725 out of 2^31 times the span of 50 is about 0.00002 above -25, inside the
            // tolerance of the check below.
            offset = -25.0f;
            rotation = 64.0f;
            left = 0;
            break;
        }
        EXPECT_EQ(random->scriptedLeft(), left) << c.name;
        EXPECT_NEAR(ball->getOnGroundOffSetY(), offset, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(ball->getRotation(), rotation) << c.name;
        // Drops unused values, so they are not fed to the next kind or to the battle.
        random->clearScript();
    }
}

// Levels 0 and 1 share the first picture and attack. In the challenge mode the stored level does
// not count, and the stone is the one of level 9.
TEST_F(KindsInitTest, TheStonesPictureAndAttackFollowTheThirdWeaponsLevel)
{
    struct Case {
        int level;
        bool challenge;
        int image;
        float attack;
    } cases[] = {
        {0, false, 1, 100},
        {1, false, 1, 100},
        {2, false, 2, 300},
        {3, false, 3, 500},
        {4, false, 4, 800},
        {5, false, 5, 1150},
        {6, false, 6, 1550},
        {7, false, 7, 2000},
        {8, false, 8, 2500},
        {9, false, 9, 3000},
        {0, true, 9, 3000},
        {4, true, 9, 3000},
    };
    for (const Case& c : cases) {
        data()->setUserSkill3Level(c.level);
        // Set in every pass, so a row never runs with the mode of the row before it.
        GameConfig::getInstance()->setIsChallengeEpicMode(c.challenge);
        BulletStone* stone = place(BulletStone::create());
        ASSERT_NE(stone, nullptr) << c.level;
        EXPECT_EQ(stone->getTexture(), texture("stone_" + std::to_string(c.image) + ".png")) << c.level;
        EXPECT_FLOAT_EQ(stone->getBaseAttack(), c.attack) << c.level;
        EXPECT_FLOAT_EQ(stone->getAttack(), c.attack) << c.level;
    }
    // Has to be off before the next check, because the mode would replace level 10 with the stone
    // of level 9 and the create would succeed. It also keeps the mode from reaching later tests.
    GameConfig::getInstance()->setIsChallengeEpicMode(false);
    // A stored level past the table names a picture that is not there.
    data()->setUserSkill3Level(10);
    // The missing picture makes the create fail as a whole: the result is null and not a stone
    // without a picture, so a caller has to check it.
    EXPECT_EQ(BulletStone::create(), nullptr);
}

TEST_F(KindsInitTest, TheTreeFormHoldsWithFourFifthsOfItsPicturesWidth)
{
    e2d::Texture2D* picture = texture("skillTree.png");
    ASSERT_NE(picture, nullptr);
    // The size comes from the texture because the sprite's own size is the one already cut. A
    // picture 100 wide gives a form 80 wide at full height.
    const e2d::Size full = picture->getContentSize();
    BulletTreeForm* form = place(BulletTreeForm::create());
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->getContentSize().width, full.width * 0.8f);
    EXPECT_FLOAT_EQ(form->getContentSize().height, full.height);
    // The boxes are made from the cut size, so the part that is cut off neither hits nor is hit.
    EXPECT_FLOAT_EQ(form->bodyBox()->getContentSize().width, full.width * 0.8f);
    EXPECT_FLOAT_EQ(form->rangeBox()->getContentSize().width, full.width * 0.8f);
}

TEST_F(KindsInitTest, TheLasersBarGrowsFromTheRootAlongTheBeam)
{
    BulletLaser* laser = place(BulletLaser::create());
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->HurtTimer, 1.0f);
    e2d::ProgressTimer* bar = laser->LaserBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), laser);
    // A bar shows a straight part of its picture. The midpoint sets the side it grows from, and
    // the change rate sets the axes along which it grows.
    EXPECT_EQ(bar->getType(), e2d::ProgressTimer::Type::BAR);
    // A midpoint at x 0 keeps the left end fixed, which is the beam's root, as the laser itself is
    // anchored at its left edge.
    EXPECT_FLOAT_EQ(bar->getMidpoint().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->getMidpoint().y, 0.0f);
    EXPECT_FLOAT_EQ(bar->getBarChangeRate().x, 1.0f);
    // With no change in height, a half-full bar shows half the length at full thickness.
    EXPECT_FLOAT_EQ(bar->getBarChangeRate().y, 0.0f);
    // The bar starts just short of full, showing 99 hundredths of its length.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 99.0f);
    ASSERT_NE(bar->getSprite(), nullptr);
    EXPECT_EQ(bar->getSprite()->getTexture(), texture("boss4-light1.png"));
    EXPECT_FLOAT_EQ(bar->getPositionX(), laser->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), laser->getContentSize().height * 0.5f);
}

} // namespace
