// The seven shells: their values by weapon level, the challenge flag where they honour it,
// their boxes (the frozen shell's wide one under face mask 10), the order of their random
// draws, and a picture that is missing.
#include <functional>

#include "ProjectileFixture.h"
#include "battle/CannonShells.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

namespace {

using projectiletest::ProjectileFixture;

// Makes shells under chosen levels, face mask and challenge flag and compares their attack, scale,
// pictures and boxes, for the most part from one table of cases. The player data, the game config
// and the random generator are shared objects, so each test sets what its shells depend on before
// it calls create(). Scripted draws then show in which order a shell uses random numbers, and
// levels without a picture show when none is made.
class CannonShellsTest : public ProjectileFixture {
protected:
    // Sets the three together, so that a level from an earlier case cannot linger. Skill 1 drives
    // the big shot and the catapult, skill 2 the frozen and slow shells, skill 4 the shrapnel.
    void levels(int skill1, int skill2, int skill4)
    {
        data()->setUserSkill1Level(skill1);
        data()->setUserSkill2Level(skill2);
        data()->setUserSkill4Level(skill4);
    }
};

struct ShellCase {
    const char* name;
    // A function, so that the shell is made only once the row's levels, mask and flag are in
    // place; one built along with the table would have read whatever was set before.
    std::function<CannonBall*()> make;
    int skill1, skill2, skill4;
    bool challenge;
    int faceMask;
    int bulletId;
    float attack, baseAttack, scale;
    e2d::Size body, range; // 0 × 0: the picture's own size
};

TEST_F(CannonShellsTest, EachShellTakesItsValuesFromItsWeaponLevel)
{
    const e2d::Size own;
    // The kinds treat odd levels differently. The frozen shell counts level 0 as 1 and has 60,
    // while the shrapnel keeps 0 and has no attack. The big shot at 12 is past its table, so its
    // attack is 0, yet it is still made. Face mask 10 makes the frozen shell's range four times as
    // wide and high, 270 × 210 to 1080 × 840, and leaves the slow shell's 450 × 450 alone.
    const ShellCase cases[] = {
        {"big shot", [] { return BulletBig::create(); }, 5, 1, 1, false, 0, 2, 90, 90, 1.2f, {50, 50}, {240, 150}},
        {"big shot ignores the challenge", [] { return BulletBig::create(); }, 2, 1, 1, true, 0, 2, 33, 33, 1.2f,
            {50, 50}, {240, 150}},
        {"big shot past the table", [] { return BulletBig::create(); }, 12, 1, 1, false, 0, 2, 0, 0, 1.2f, {50, 50},
            {240, 150}},
        {"catapult", [] { return BulletCatapult::create(); }, 8, 1, 1, false, 0, 11, 190, 190, 1, own, own},
        {"catapult ignores the challenge", [] { return BulletCatapult::create(); }, 3, 1, 1, true, 0, 11, 55, 55, 1,
            own, own},
        {"frozen", [] { return BulletFrozen::create(); }, 1, 4, 1, false, 3, 6, 120, 120, 1, {35, 35}, {270, 210}},
        {"frozen level 0 is 1", [] { return BulletFrozen::create(); }, 1, 0, 1, false, 0, 6, 60, 60, 1, {35, 35},
            {270, 210}},
        {"frozen honours the challenge", [] { return BulletFrozen::create(); }, 1, 2, 1, true, 0, 6, 440, 440, 1,
            {35, 35}, {270, 210}},
        {"frozen under mask 10", [] { return BulletFrozen::create(); }, 1, 9, 1, false, 10, 6, 440, 440, 1, {35, 35},
            {1080, 840}},
        {"slow", [] { return BulletIceSlow::create(); }, 1, 6, 1, false, 10, 7, 230, 230, 1, {35, 35}, {450, 450}},
        {"slow ignores the challenge", [] { return BulletIceSlow::create(); }, 1, 2, 1, true, 0, 7, 75, 75, 1, {35, 35},
            {450, 450}},
        {"missile", [] { return BulletMissiles::create(); }, 1, 1, 7, false, 0, 9, 10, 10, 1, own, own},
        {"missile in the challenge", [] { return BulletMissiles::create(); }, 1, 1, 0, true, 0, 9, 10, 10, 1, own, own},
        {"shrapnel", [] { return BulletShrapnel::create(); }, 1, 1, 4, false, 0, 8, 256, 256, 1.5f, own, own},
        {"shrapnel level 0 stays 0", [] { return BulletShrapnel::create(); }, 1, 1, 0, false, 0, 8, 0, 0, 1.5f, own,
            own},
        {"shrapnel honours the challenge", [] { return BulletShrapnel::create(); }, 1, 1, 2, true, 0, 8, 786, 786, 1.5f,
            own, own},
        {"iron ball", [] { return BulletHitFly::create(); }, 1, 1, 1, false, 0, 13, 400, 400, 1.2f, {35, 35},
            {400, 160}},
    };
    for (const ShellCase& c : cases) {
        levels(c.skill1, c.skill2, c.skill4);
        // Written for every row, even when it is 0, since mask 10 would otherwise carry over into
        // the rows after it.
        data()->setFaceMaskID(c.faceMask);
        GameConfig::getInstance()->setIsChallengeEpicMode(c.challenge);
        CannonBall* shell = keep(c.make());
        ASSERT_NE(shell, nullptr) << c.name;
        EXPECT_EQ(shell->getBulletID(), c.bulletId) << c.name;
        EXPECT_FLOAT_EQ(shell->getAttack(), c.attack) << c.name;
        EXPECT_FLOAT_EQ(shell->getBaseAttack(), c.baseAttack) << c.name;
        EXPECT_FLOAT_EQ(shell->getTailTimer(), 0.06f) << c.name;
        EXPECT_EQ(shell->getHitType(), 1) << c.name;
        EXPECT_FLOAT_EQ(shell->getScale(), c.scale) << c.name;
        // Unlike the plain ball, which stores its picture's size here, a shell leaves the base
        // size at zero.
        EXPECT_EQ(shell->getBaseSize(), e2d::Size(0, 0)) << c.name;
        const e2d::Size body = c.body.width > 0 ? c.body : shell->getContentSize();
        const e2d::Size range = c.range.width > 0 ? c.range : shell->getContentSize();
        ASSERT_NE(shell->bodyBox(), nullptr) << c.name;
        ASSERT_NE(shell->rangeBox(), nullptr) << c.name;
        // Content size takes no account of scale: the big shot is scaled by 1.2 and its body box
        // still reads 50 × 50.
        EXPECT_EQ(shell->bodyBox()->getContentSize(), body) << c.name;
        EXPECT_EQ(shell->rangeBox()->getContentSize(), range) << c.name;
        const e2d::Vec2 centre(shell->getContentSize().width * 0.5f, shell->getContentSize().height * 0.5f);
        EXPECT_EQ(shell->rangeBox()->getPosition(), centre) << c.name;
        EXPECT_EQ(shell->rangeBox()->getAnchorPoint(), e2d::Vec2(0.5f, 0.5f)) << c.name;
    }
}

TEST_F(CannonShellsTest, AFrozenShellsChallengePictureAndTheShellsOwnFields)
{
    levels(1, 3, 1);
    GameConfig::getInstance()->setIsChallengeEpicMode(true);
    BulletFrozen* frozen = keep(BulletFrozen::create());
    BulletIceSlow* slow = keep(BulletIceSlow::create());
    ASSERT_NE(frozen, nullptr);
    ASSERT_NE(slow, nullptr);
    auto* textures = e2d::Director::getInstance()->getTextureCache();
    // With skill 2 at 3, the flag moves the frozen shell to picture 9, while the slow shell stays
    // with picture 3.
    EXPECT_EQ(frozen->getTexture(), textures->addImage("bullet_ice_9.png"));
    EXPECT_EQ(slow->getTexture(), textures->addImage("bullet_ice_3.png"));
    EXPECT_FALSE(slow->IsFromMonster);
    EXPECT_FLOAT_EQ(slow->getSlowScale(), 0.0f);

    GameConfig::getInstance()->setIsChallengeEpicMode(false);
    for (int level = 0; level <= 9; ++level) {
        levels(1, level, 1);
        BulletIceSlow* shell = keep(BulletIceSlow::create());
        ASSERT_NE(shell, nullptr) << level;
        // Level 0 counts as level 1, so both give 4; from there the time is level + 3, and level 6
        // gives 9.
        EXPECT_FLOAT_EQ(shell->getSlowTime(), level == 0 ? 4.0f : level + 3.0f) << level;
    }

    BulletMissiles* missile = keep(BulletMissiles::create());
    BulletCatapult* catapult = keep(BulletCatapult::create());
    BulletHitFly* iron = keep(BulletHitFly::create());
    ASSERT_TRUE(missile && catapult && iron);
    EXPECT_FLOAT_EQ(missile->MissileTimer, 0.56f);
    EXPECT_FALSE(catapult->getIsCatapult());
    EXPECT_FALSE(catapult->IsBounced);
    EXPECT_FALSE(iron->IsOnGround);
}

// Every shell draws its ground offset before its rotation; the shrapnel draws no rotation.
TEST_F(CannonShellsTest, TheShellsDrawTheirOffsetThenTheirRotation)
{
    const std::function<CannonBall*()> rotating[] = {
        [] { return BulletBig::create(); },
        [] { return BulletCatapult::create(); },
        [] { return BulletFrozen::create(); },
        [] { return BulletIceSlow::create(); },
        [] { return BulletMissiles::create(); },
        [] { return BulletHitFly::create(); },
    };
    GameRandom* random = GameRandom::getInstance();
    for (const auto& make : rotating) {
        // The first value is for the offset: 2^30 / 2^31 × 50 - 25 = 0. The second is for the
        // rotation: 725 is two full turns and 5 degrees. Drawn the other way round, 725 would put
        // the offset close to -25 and the check would fail.
        random->script({1u << 30, 725u});
        CannonBall* shell = keep(make());
        ASSERT_NE(shell, nullptr);
        EXPECT_FLOAT_EQ(shell->getOnGroundOffSetY(), 0.0f);
        EXPECT_FLOAT_EQ(shell->getRotation(), 5.0f);
        EXPECT_EQ(random->scriptedLeft(), 0u);
    }
    random->script({0u, 725u});
    BulletShrapnel* shrapnel = keep(BulletShrapnel::create());
    ASSERT_NE(shrapnel, nullptr);
    EXPECT_FLOAT_EQ(shrapnel->getOnGroundOffSetY(), -25.0f);
    EXPECT_FLOAT_EQ(shrapnel->getRotation(), 0.0f);
    // The 725 is still waiting, so the shrapnel drew only once.
    EXPECT_EQ(random->scriptedLeft(), 1u);
    // The generator is shared, so the unused value is removed before another draw can pick it up.
    random->clearScript();
}

TEST_F(CannonShellsTest, AShellWhosePictureIsMissingIsNotMade)
{
    // create() answers null here and not a shell without a picture, so its callers have to check
    // the result.
    levels(0, 1, 1);
    // Level 0 asks for "bullet_normal_0.png", which the game does not have.
    EXPECT_EQ(keep(BulletCatapult::create()), nullptr);
    // Skill 1 is back at a level that has a picture, so the refusals below come from the 12 given
    // to the other two.
    levels(1, 12, 12);
    EXPECT_EQ(keep(BulletFrozen::create()), nullptr);
    EXPECT_EQ(keep(BulletIceSlow::create()), nullptr);
    EXPECT_EQ(keep(BulletMissiles::create()), nullptr);
    EXPECT_NE(keep(BulletShrapnel::create()), nullptr) << "one picture for every level";
}

} // namespace
