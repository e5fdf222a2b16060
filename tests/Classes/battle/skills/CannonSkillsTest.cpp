// The skill buttons' dispatch and the cannon's three skills: missile, rolling stone and ice
// shell, with their bubbles, sounds, placement, fade-in, face-mask variants, tasks and the
// shot events of an online battle.
#include <cmath>

#include "2d/ActionInterval.h"
#include "SkillsFixture.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"

namespace {

using skilltest::SkillsFixture;

class CannonSkillsTest : public SkillsFixture {
protected:
    // The one projectile the skill id's button fired.
    CannonBall* fire(int skillID)
    {
        const ssize_t mark = shotCount();
        button(skillID)->start(0);
        std::vector<CannonBall*> shots = shotsSince(mark);
        EXPECT_EQ(shots.size(), 1u) << "skill id " << skillID;
        return shots.empty() ? nullptr : shots.front();
    }
    // How far the projectile has gone after the frames.
    e2d::Vec2 after(CannonBall* ball, int frames)
    {
        e2d::RefPtr<CannonBall> keep(ball);
        const e2d::Vec2 start = ball->getPosition();
        runner->run(frames);
        return ball->getPosition() - start;
    }
};

TEST_F(CannonSkillsTest, EachSkillIdFiresItsOperationAndRestartsTheCoolDown)
{
    startBattle(5);
    struct Case {
        int skillID;
        int bulletID; // 0: none
        int count;
    };
    const Case cases[] = {{2, 9, 1}, {3, 3, 1}, {4, 6, 1}, {5, 14, 20}, {6, 10, 1}, {7, 18, 1}, {8, 15, 1}, {9, 4, 1},
        {12, 13, 1}, {17, 17, 1}, {18, 26, 1}, {13, 0, 0}, {14, 0, 0}, {15, 0, 0}, {16, 0, 0}, {1, 0, 0}};
    const float timeScale = director->getScheduler()->getTimeScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillID);
        const ssize_t mark = shotCount();
        SkillBtn* b = button(c.skillID, 12.0f);
        b->start(0);
        const std::vector<CannonBall*> shots = shotsSince(mark);
        ASSERT_EQ(static_cast<int>(shots.size()), c.count);
        for (CannonBall* shot : shots)
            EXPECT_EQ(shot->getBulletID(), c.bulletID);
        EXPECT_FLOAT_EQ(b->getCoolDownTimer(), 12.0f);
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), timeScale);
    }
    // The god and ghost effects (ids 10 and 11) fire nothing: mask 5 does not make them act on
    // shots, but the effect state is on.
    button(10)->start(0);
    EXPECT_TRUE(battle->getMaskSkillActive());
}

TEST_F(CannonSkillsTest, SharedStepsOfTheCannonSkills)
{
    startBattle();
    struct Case {
        int skillID;
        int bulletID;
        float zAbove;
        float scale;
        bool bubble;
    };
    const Case cases[] = {{2, 9, 0.0f, 1.2f, false}, {3, 3, 500.0f, 0.7f, true}, {4, 6, 0.0f, 0.7f, true}};
    e2d::Vec2 muzzle;
    ASSERT_TRUE(battle->getCannon()->muzzleWorldPoint(muzzle));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillID);
        for (e2d::Node* old : bubbles())
            old->removeFromParentAndCleanup(true);
        CannonBall* ball = fire(c.skillID);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getBulletID(), c.bulletID);
        EXPECT_EQ(ball->getParent(), field);
        EXPECT_EQ(ball->getLocalZOrder(), static_cast<int>(line() + c.zAbove));
        EXPECT_FLOAT_EQ(ball->getScale(), c.scale);
        EXPECT_EQ(bubbles().size(), c.bubble ? 1u : 0u);
        EXPECT_EQ(sounds(), std::vector<std::string>{"cannon_fire.mp3"});
        e2d::Vec2 at = field->convertToNodeSpace(muzzle);
        EXPECT_NEAR(ball->getPositionX(), at.x, 0.01f);
        EXPECT_NEAR(ball->getPositionY(), at.y, 0.01f);
        // Hidden, then faded in over the next 0.2 s.
        EXPECT_EQ(ball->getOpacity(), 0);
        e2d::RefPtr<CannonBall> keep(ball);
        const e2d::Vec2 start = ball->getPosition();
        runner->run(15);
        EXPECT_EQ(ball->getOpacity(), 255);
        EXPECT_GT(ball->getPosition().distance(start), 1.0f) << "launched";
    }
    // Only the missile counts for its task; nothing is sent outside an online battle.
    EXPECT_EQ(tasks, (std::vector<std::pair<int, float>>{{10065, 1.0f}}));
    EXPECT_TRUE(events().empty());
}

TEST_F(CannonSkillsTest, TheMissileNeitherShowsNorRemovesABubble)
{
    startBattle();
    fire(3);
    ASSERT_EQ(bubbles().size(), 1u);
    e2d::Node* stoneBubble = bubbles().front();
    fire(2);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles().front(), stoneBubble);
    // The ice shell's bubble replaces the stone's at once.
    fire(4);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_NE(bubbles().front(), stoneBubble);
    seconds(2.6f);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(CannonSkillsTest, OnlineEachShotRaisesTheBulletNumberByOne)
{
    startBattle(7);
    battle->setGameVSState(GameScene::kVsLocalField);
    GameConfig_Opponent::getInstance()->setBulletUDID(40);
    const float angle = battle->getCannon()->getAngle();
    fire(2);
    fire(3);
    fire(4);
    RecordingOnlineSenders expected;
    expected.bulletFireSelector(9, 41, angle);
    expected.bulletFireSelector(3, 42, angle);
    // Mask 7's slowing shell is what is sent.
    expected.bulletFireSelector(7, 43, angle);
    EXPECT_EQ(events(), expected.calls());

    // The mirrored field plays no firing sound and sends nothing.
    sounds();
    RecordingOnlineSenders::shared()->clear();
    battle->setGameVSState(GameScene::kVsMirroredField);
    fire(2);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(events().empty());
    // The online field's missile counted; the mirrored field's does not.
    EXPECT_EQ(tasks.size(), 1u);
}

TEST_F(CannonSkillsTest, IceShellVariantsByMask)
{
    struct Case {
        int mask;
        int bulletID;
        const char* child; // the looping child's first image, or null
        float childScale;
    };
    const Case cases[] = {{7, 7, "fxshadowball0.png", 0.8f}, {10, 6, "fxshield0.png", 0.9f}, {0, 6, nullptr, 0.0f}};
    startBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The ice shell reads the worn mask when it fires.
        battle->setFaceMaskID(c.mask);
        CannonBall* shell = fire(4);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->getBulletID(), c.bulletID);
        e2d::Sprite* child = nullptr;
        for (e2d::Node* node : shell->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(node); sprite && c.child && shows(sprite, c.child))
                child = sprite;
        if (c.child) {
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->getLocalZOrder(), -2);
            EXPECT_FLOAT_EQ(child->getScale(), c.childScale);
            EXPECT_NE(child->getActionByTag(e2d::Action::INVALID_TAG), nullptr) << "its animation";
            EXPECT_FLOAT_EQ(child->getPositionX(), shell->getContentSize().width / 2);
        }
    }
}

TEST_F(CannonSkillsTest, GodMasksScaleTheSkillShotsOnlyWhileTheGodEffectRuns)
{
    startBattle(16);
    for (int id : {2, 3, 4}) {
        CannonBall* ball = fire(id);
        EXPECT_FLOAT_EQ(ball->getAttack(), ball->getBaseAttack()) << id;
    }
    battle->startSkill5();
    ASSERT_FLOAT_EQ(battle->getGodAttackScale(), 1.3f);
    for (int id : {2, 3, 4}) {
        CannonBall* ball = fire(id);
        EXPECT_FLOAT_EQ(ball->getAttack(), ball->getBaseAttack() * 1.3f) << id;
        EXPECT_GT(ball->getChildrenCount(), 2u) << id << ": the halo";
    }
}

TEST_F(CannonSkillsTest, MaskTwelveHaloOnlyInTheGodState)
{
    startBattle(12);
    battle->setMaskSkillActive(true);
    battle->setGodAttackScale(1.5f);
    battle->setFaceGod_Ghost_State(GameScene::kMaskPowerGhost);
    CannonBall* ghost = fire(4);
    const ssize_t plain = ghost->getChildrenCount();
    EXPECT_FLOAT_EQ(ghost->getAttack(), ghost->getBaseAttack() * 1.5f);
    battle->setFaceGod_Ghost_State(GameScene::kMaskPowerGod);
    CannonBall* god = fire(4);
    EXPECT_EQ(god->getChildrenCount(), plain + 1);
}

TEST_F(CannonSkillsTest, SnowballModeAndFuryLaunches)
{
    // The same skill from the same angle in the normal mode and with a variant on: whether the
    // variant changed the flight shows in where the projectile is a second later.
    struct Case {
        int skillID;
        bool snowChanges;
        bool furyChanges;
    };
    const Case cases[] = {{2, false, true}, {3, false, false}, {4, true, true}};
    startBattle();
    battle->getCannon()->setAngle(40.0f);
    runner->step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillID);
        const e2d::Vec2 plain = after(fire(c.skillID), 30);
        battle->setGameMode(1);
        const e2d::Vec2 snow = after(fire(c.skillID), 30);
        battle->setGameMode(0);
        battle->getCannon()->setCannonMode(1);
        CannonBall* furyShot = fire(c.skillID);
        battle->getCannon()->setCannonMode(0);
        const e2d::Vec2 fury = after(furyShot, 30);
        EXPECT_EQ(plain.distance(snow) > 1.0f, c.snowChanges);
        EXPECT_EQ(plain.distance(fury) > 1.0f, c.furyChanges);
    }
}

} // namespace
