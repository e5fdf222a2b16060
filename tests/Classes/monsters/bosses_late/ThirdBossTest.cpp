// The third boss through the real spawner and monster pass: its waits by difficulty, its
// first step and entry speed, the throw at each "fireMonster", its death with the kill-all
// and the level's clear, and the difficulty without a thrower row.
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "../bosses/BossFixture.h"
#include "2d/ProgressTimer.h"
#include "battle/CDBulletFireAction.h"
#include "data/GameConfig.h"
#include "monsters/MonsterBoss_3.h"
#include "toolkit/GameRandom.h"

namespace {

using bosstest::kFrame;

// Adds a boss that is set up from its row but left out of the battle's list, so stages, timers and
// positions set by a test change only through the test's own calls.
class ThirdBossTest : public bosstest::BossFixture {
protected:
    // A boss of the row set up by hand on the field at x, outside the battle's list: only the
    // test steps it.
    MonsterBoss_3* handMade(float x)
    {
        MonsterBoss_3* boss = MonsterBoss_3::create();
        monstertest::setUpFromRow(boss, monstertest::row(994));
        boss->setPosition(e2d::Vec2(x, field->monsterPointPos.y));
        field->addChild(boss);
        boss->setBossFrame();
        held.emplace_back(boss);
        return boss;
    }
};

struct WaitCase {
    int difficulty;
    // The length of the wait list. Its first entry is the walk before the first cast, so the casts
    // begin with the second and one throw fewer than this comes out.
    int entries;
    int throws;
    float first;
    float second;
};

TEST_F(ThirdBossTest, EachDifficultyHasItsWaitListAndGivesOneThrowFewerThanItsEntries)
{
    startBattle(111);
    // Difficulty 7 is not one of the three with a list of its own and must behave like difficulty
    // 1.
    for (const WaitCase& c : {WaitCase{1, 31, 30, 5, -1}, WaitCase{2, 30, 29, 4, 0}, WaitCase{3, 14, 13, 4, 0},
             WaitCase{7, 31, 30, 5, -1}}) {
        SCOPED_TRACE(c.difficulty);
        choose(3, 8, c.difficulty);
        e2d::RefPtr<MonsterBoss_3> boss = MonsterBoss_3::create();
        ASSERT_EQ(boss->getSmallMonsterArray()->count(), c.entries);
        EXPECT_TRUE(boss->getIsInvincible());
        EXPECT_EQ(boss->getStage(), 0);
        // The index of the next wait. Starting at 1 skips the opening walk, so a list of 31
        // entries gives casts for entries 1 to 30.
        boss->setAddSmallWave(1);
        int throws = 0;
        // Forty casts run past the end of the longest list, 31 entries. The casts beyond the end
        // must book nothing and leave the timer at 99999.
        for (int cast = 0; cast < 40; ++cast) {
            // Cleared before each cast, so that a value of 1 or more afterwards can come only from
            // this cast. The battle may be null here because a cast only books throws; move()
            // makes the monsters later.
            boss->setEachAddMonsterWave(0);
            boss->addMonsterSelector(nullptr);
            if (cast == 0) {
                EXPECT_FLOAT_EQ(boss->getAddSmallTimer(), c.second);
            }
            throws += boss->getEachAddMonsterWave() >= 1;
            EXPECT_GE(boss->getEachAddMonsterDelay(), 0.0f);
            EXPECT_LE(boss->getEachAddMonsterDelay(), 1.0f);
        }
        EXPECT_EQ(throws, c.throws);
        EXPECT_FLOAT_EQ(boss->getAddSmallTimer(), 99999.0f);
        // The first entry is the walk before the first cast.
        boss->setStage(0);
        boss->move(kFrame, battle);
        EXPECT_FLOAT_EQ(boss->getAddSmallTimer(), c.first);
    }
}

// A cast books 1 + the whole part of its first draw throws, after a delay of its second:
// two only for the raw values that round up to 1 in single precision (0x7fffffc0 and up).
TEST_F(ThirdBossTest, ACastBooksOneThrowAndTwoOnlyWhenItsDrawComesOutAsOne)
{
    startBattle(111);
    choose(3, 8, 1);
    struct Case {
        const char* what;
        std::uint32_t countDraw, delayDraw;
        int throws;
        float delay;
    };
    // The draws are divided by 2^31 in single precision, where values just below 2^31 lie 128
    // apart. 0x7fffffc0 is 64 below, a tie that rounds up to 2^31 and so gives 1; 0x7fffffbf
    // rounds down and gives 0.99999994.
    const Case cases[] = {
        {"the lowest draws", 0u, 0u, 1, 0.0f},
        {"middle draws", 0x40000000u, 0x40000000u, 1, 0.5f},
        {"the highest draw under 1", 0x7fffffbfu, 0x7fffffbfu, 1, 0.99999994f},
        {"the lowest draw that comes out as 1", 0x7fffffc0u, 0x7fffffc0u, 2, 1.0f},
        {"the highest draw", 0x7fffffffu, 0x7fffffffu, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterBoss_3* boss = handMade(700.0f);
        boss->setAddSmallWave(1); // the first wait: a cast is due
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->script({c.countDraw, c.delayDraw});
        boss->addMonsterSelector(battle);
        // Both scripted values are used up, the first for the count and the second for the delay.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        EXPECT_EQ(boss->getEachAddMonsterWave(), c.throws);
        EXPECT_FLOAT_EQ(boss->getEachAddMonsterDelay(), c.delay);

        // Past its delay the booking throws one monster a frame; the cycle stands (Stage 4).
        boss->setStage(4);
        boss->setEachAddMonsterDelay(0.0f);
        // Three frames are one more than the largest booking. Two throws give list sizes of 1, 2,
        // 2 and one throw gives 1, 1, 1, so neither a burst in one frame nor an extra throw would
        // pass.
        for (int frame = 1; frame <= 3; ++frame) {
            boss->move(kFrame, battle);
            EXPECT_EQ(boss->getMonsterArray()->count(), std::min(frame, c.throws)) << frame;
        }
        EXPECT_EQ(boss->getEachAddMonsterWave(), 0);
        for (e2d::Ref* m : *boss->getMonsterArray())
            static_cast<MonsterBase*>(m)->stopAllActions();
    }
    GameRandom::getInstance()->clearScript();
}

TEST_F(ThirdBossTest, ItsFirstStepMakesItVulnerableAndItTakesItsWalkingSpeedOnceAtX1050)
{
    startBattle(381);
    MonsterBoss_3* boss = handMade(1200.0f);
    e2d::Node* bar = boss->bloodBar->getParent();
    boss->move(kFrame, battle);
    EXPECT_EQ(boss->getStage(), 1);
    EXPECT_FALSE(boss->getIsInvincible());
    EXPECT_EQ(current(boss), "run");
    EXPECT_FLOAT_EQ(bar->getPositionY(), 2.5f * boss->getMonsterBodyHeight());
    EXPECT_FLOAT_EQ(bar->getScale(), 1.5f);
    EXPECT_TRUE(boss->isTalkPending);
    EXPECT_GE(boss->talkTimer, 9.0f);
    EXPECT_LE(boss->talkTimer, 14.0f);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 200.0f);
    // The first step ends the invincibility, but the bar is checked only after a second one.
    boss->move(kFrame, battle);
    EXPECT_TRUE(bar->isVisible()) << "shown once the boss can be hurt";

    boss->setPositionX(1050.0f);
    boss->move(kFrame, battle);
    EXPECT_FLOAT_EQ(boss->getSpeed(), boss->getBaseSpeed());
    // A value that the boss would not choose itself. If the step at or below 1050 set the walking
    // speed again, the 7 would be lost.
    boss->setSpeed(7.0f);
    boss->move(kFrame, battle);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 7.0f) << "the walking speed is set only once";
    // Right of 1050 the entry speed is set again, even after the walking speed has once been
    // given.
    boss->setPositionX(1100.0f);
    boss->move(kFrame, battle);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 200.0f);
}

TEST_F(ThirdBossTest, AWaitOfZeroOrLessRunsStagesOneFiveAndSixIntoTheNextSkill)
{
    startBattle(381);
    MonsterBoss_3* boss = handMade(900.0f);
    boss->move(kFrame, battle);
    // Both values occur as second entries of the lists: 0 for difficulties 2 and 3, -1 for
    // difficulty 1. Each must lead straight to the next cast, one stage per step.
    for (float wait : {0.0f, -1.0f}) {
        boss->setStage(1);
        boss->setAddSmallTimer(wait);
        boss->move(kFrame, battle);
        EXPECT_EQ(boss->getStage(), 5);
        boss->move(kFrame, battle);
        EXPECT_EQ(boss->getStage(), 6);
        boss->move(kFrame, battle);
        EXPECT_EQ(boss->getStage(), 2);
        EXPECT_EQ(current(boss), "skill");
        // Standing while the skill plays.
        const float x = boss->getPositionX();
        boss->move(kFrame, battle);
        EXPECT_FLOAT_EQ(boss->getPositionX(), x);
    }
}

// The boss row that opens the level, and the monster it has to throw there.
struct ThrowCase {
    int difficulty;
    int bossId;
    int throwerId;
};

TEST_F(ThirdBossTest, AtFireMonsterItThrowsTheDifficultysMonsterOnAnArcThatLandsAndWalks)
{
    for (const ThrowCase& c : {ThrowCase{1, 994, 3110}, ThrowCase{2, 9942, 3210}, ThrowCase{3, 9943, 3310}}) {
        SCOPED_TRACE(c.difficulty);
        openLevel(3, 8, c.difficulty, c.bossId);
        MonsterBoss_3* boss = bossOnField<MonsterBoss_3>();
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(stepUntil([&] { return !thrown().empty(); }, 60 * 8));
        MonsterThrow* small = thrown().front();
        EXPECT_EQ(small->getMonsterID(), c.throwerId);
        EXPECT_EQ(small->getFather(), boss);
        EXPECT_EQ(boss->getMonsterArray()->count(), 1);
        // Entry 0 was the walk and entry 1 was read by the cast, so the index now stands at 2.
        EXPECT_EQ(boss->getAddSmallWave(), 2);
        EXPECT_EQ(small->getState(), MonsterBase::kStateInAir);
        EXPECT_TRUE(small->getIsInvincible());
        auto* flight = dynamic_cast<CDBulletFireAction*>(small->getActionByTag(1));
        ASSERT_NE(flight, nullptr);
        // Launch speed and drift are fixed for this boss; only the angle is random, between -10
        // and 10.
        EXPECT_EQ(flight->LaunchSpeed, e2d::Vec2(720.0f, 400.0f));
        EXPECT_EQ(flight->DriftGravity, e2d::Vec2(-20.0f, 280.0f));
        EXPECT_GE(flight->Angle, -10.0f);
        EXPECT_LE(flight->Angle, 10.0f);
        EXPECT_EQ(current(small), "move");
        EXPECT_TRUE(stepUntil(
            [&] { return small->getState() == MonsterBase::kStateWalking && !small->getIsInvincible(); }, 60 * 10))
            << "it lands and walks";
        // Drops this case's monsters and its runner before the loop opens the next level.
        held.clear();
        runner.reset();
        frame();
    }
}

TEST_F(ThirdBossTest, ItsDeathKillsEveryMonsterButLetsItsOwnDieEndAndTheLevelIsCleared)
{
    openLevel(3, 8, 1, 994);
    MonsterBoss_3* boss = bossOnField<MonsterBoss_3>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(stepUntil([&] { return !thrown().empty(); }, 60 * 8));
    e2d::RefPtr<MonsterThrow> small = thrown().front();
    // Setting the blood does not kill by itself: the next step finds it at zero and starts the
    // death, which takes the thrown monster along in the same step.
    boss->setBlood(0.0f);
    steps(1);
    EXPECT_EQ(boss->getState(), MonsterBase::kStateDying);
    EXPECT_TRUE(boss->getIsKillAllMonster());
    // The boss plays "die" while the monsters it takes along play "dead". Ending in the finished
    // state below shows that the kill-all did not cut its own animation short.
    EXPECT_EQ(current(boss), "die");
    EXPECT_EQ(small->getState(), MonsterBase::kStateDying);
    EXPECT_EQ(current(small.get()), "dead");
    EXPECT_TRUE(small->getIsInvincible());
    ASSERT_TRUE(stepUntil([&] { return battle->getGameState() == GameScene::kStateSkillAwardCheck; }, 60 * 5))
        << "the level is cleared";
    EXPECT_EQ(battle->getMonsterArray()->count(), 0);
    EXPECT_EQ(boss->getState(), MonsterBase::kStateFinished) << "its own \"die\" ended it";
}

TEST_F(ThirdBossTest, ADifficultyWithoutAThrowerRowIsLoggedAndThrowsNothing)
{
    openLevel(3, 8, 1, 994);
    // The level opens with difficulty 1 and the choice changes before the boss is fetched, so the
    // boss gets the easy waits but finds no monster to throw.
    choose(3, 8, 4);
    testing::internal::CaptureStdout();
    MonsterBoss_3* boss = bossOnField<MonsterBoss_3>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getSmallMonsterArray()->count(), 31) << "the easy waits";
    // The result is only stored here and asserted after the output has been fetched, because a
    // failed ASSERT would leave the test with the capture still running.
    const bool cast = stepUntil([&] { return boss->getAddSmallWave() == 2; }, 60 * 8);
    // The delay is at most 1 second, 60 frames, so 70 steps surely pass it.
    steps(70); // the booked throw's delay
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(cast);
    EXPECT_TRUE(thrown().empty());
    EXPECT_NE(out.find("monster 1110 has no row"), std::string::npos) << out;
    EXPECT_TRUE(stepUntil([&] { return boss->getStage() == 1; }, 600)) << "the cycle goes on";

    // No level chosen at all: logged, the easy waits.
    GameConfig::getInstance()->setChoosedDto(nullptr);
    testing::internal::CaptureStdout();
    e2d::RefPtr<MonsterBoss_3> lost = MonsterBoss_3::create();
    const std::string none = testing::internal::GetCapturedStdout();
    // A level is chosen again before the checks, so that whatever runs after them does not meet
    // the null choice.
    choose(3, 8, 1);
    EXPECT_EQ(lost->getSmallMonsterArray()->count(), 31);
    EXPECT_NE(none.find("no level is chosen"), std::string::npos) << none;
}

} // namespace
