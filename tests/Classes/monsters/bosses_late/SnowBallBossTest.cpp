// The snowball boss: its stored tables, the cycle of waits and pushes with one throw of row
// 1999 per push out of its bone "guai" (or from its body without the bone), its bubble read
// afresh while it waits, and a missing row 1999. It never walks and is never hurt.
#include <gtest/gtest.h>

#include "../bosses/BossFixture.h"
#include "battle/CDBulletFireAction.h"
#include "data/GameConfig.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "skel/Bone.h"

namespace {

using bosstest::fractionOf;
using bosstest::kFrame;
using statustest::raw;

// Adds to the boss fixture a boss built by hand, which stays out of the battle's list so that it
// moves only when a test calls it, and a slot for a table row that a test takes out.
class SnowBallBossTest : public bosstest::BossFixture {
protected:
    void TearDown() override
    {
        // The monster table belongs to a singleton that outlives the test, so the row goes back
        // under its key here. gtest runs this after a failed ASSERT too, so later tests still find
        // row 1999.
        if (removedRow) {
            GameConfig::getInstance()->getMonsterDtoDic()->setObject(removedRow.get(), "1999");
            removedRow.reset();
        }
        BossFixture::TearDown();
    }

    // The boss as the battle makes it, outside the battle's list; with or without its skeleton.
    MonsterBoss_SnowBall* handMade(bool skeleton)
    {
        MonsterBoss_SnowBall* boss = MonsterBoss_SnowBall::create();
        MonsterInfoDTO* row = monstertest::row(995);
        // Without the skeleton only the row's stats are set. That is how a test gets a boss with
        // no bone to throw from.
        if (skeleton)
            monstertest::setUpFromRow(boss, row);
        else
            monstertest::setStatsFromRow(boss, row);
        boss->setPosition(e2d::Vec2(1000.0f, field->monsterPointPos.y));
        boss->setScale(row->getMonsterScale());
        field->addChild(boss, 200);
        boss->setBossFrame();
        boss->setIsInvincible(true);
        held.emplace_back(boss);
        return boss;
    }

    // Owns the row while it is out of the table, which drops its own reference on removal. A null
    // value means that nothing has to be put back.
    e2d::RefPtr<MonsterInfoDTO> removedRow;
};

// The expected third blood value and the length of the wait list for one difficulty.
struct TableCase {
    int difficulty;
    const char* third;
    int entries;
};

TEST_F(SnowBallBossTest, ItKeepsTheBloodTripleAndListOfItsDifficulty)
{
    startBattle(111);
    // Difficulty 0 has no tables of its own and must come out with those of difficulty 1: "2200"
    // and 31 entries.
    for (const TableCase& c :
        {TableCase{1, "2200", 31}, TableCase{2, "7600", 30}, TableCase{3, "12000", 14}, TableCase{0, "2200", 31}}) {
        SCOPED_TRACE(c.difficulty);
        choose(1, 1, c.difficulty);
        // The difficulty has to be chosen before create(), since the tables are read straight
        // after it with no set-up call in between.
        e2d::RefPtr<MonsterBoss_SnowBall> boss = MonsterBoss_SnowBall::create();
        // A missing key or a value of another type gives an empty text, so the comparison fails
        // with a message instead of the test crashing on a null pointer.
        auto text = [&](const char* key) {
            auto* value = dynamic_cast<e2d::__String*>(boss->getBloodDic()->objectForKey(key));
            return value ? std::string(value->getCString()) : std::string();
        };
        EXPECT_EQ(text("1"), "100");
        EXPECT_EQ(text("2"), "100");
        EXPECT_EQ(text("3"), c.third);
        EXPECT_FLOAT_EQ(boss->getLayerBlood(), 100.0f);
        EXPECT_FLOAT_EQ(boss->getLayerMaxBlood(), 100.0f);
        EXPECT_EQ(boss->getSmallMonsterArray()->count(), c.entries);
        EXPECT_TRUE(boss->getIsInvincible());
    }
}

TEST_F(SnowBallBossTest, ItsFirstFourStepsStartThePushAndEachPushThrowsOneMonsterOfRow1999)
{
    openLevel(1, 1, 1, 995);
    MonsterBoss_SnowBall* boss = bossOnField<MonsterBoss_SnowBall>();
    ASSERT_NE(boss, nullptr);
    // The spawner placed it; the pass steps it from the next frame on.
    const e2d::Vec2 at = boss->getPosition();
    // Keeps the stage after each step. The loop stops as soon as stage 2 shows, so the last entry
    // tells whether the push began within four steps.
    std::vector<int> stages;
    for (int n = 0; n < 4 && boss->getStage() != 2; ++n) {
        steps(1);
        stages.push_back(boss->getStage());
    }
    EXPECT_EQ(stages.back(), 2);
    EXPECT_EQ(current(boss), "01_push_01");
    ASSERT_TRUE(stepUntil([&] { return !thrown().empty(); }, 60 * 3));
    MonsterThrow* small = thrown().front();
    EXPECT_EQ(small->getMonsterID(), 1999);
    EXPECT_EQ(small->getFather(), boss);
    EXPECT_TRUE(small->getIsCanFrozenBySnow());
    EXPECT_EQ(small->getState(), MonsterBase::kStateInAir);
    EXPECT_NE(small->getActionByTag(1), nullptr);
    ASSERT_TRUE(stepUntil([&] { return boss->getStage() == 1; }, 60 * 3)) << "the end of \"01_push_02\"";
    // Counted only after the push has ended and the boss is back in stage 1, so a second throw
    // anywhere in the same push would show up here.
    EXPECT_EQ(boss->getMonsterArray()->count(), 1);
    // It stands, invincible, its bar hidden, whatever it does.
    EXPECT_EQ(boss->getPosition(), at);
    EXPECT_TRUE(boss->getIsInvincible());
    EXPECT_FALSE(boss->bloodBar->getParent()->isVisible());
}

TEST_F(SnowBallBossTest, AThrowLeavesFromTheBoneGuaiOrWithoutItFromTheBody)
{
    startBattle(111);
    MonsterBoss_SnowBall* boss = handMade(true);
    const skel::Bone* bone = boss->getMonsterSkeleton()->findBone("guai");
    ASSERT_NE(bone, nullptr);
    // The bone's coordinates are in the skeleton's own space, so they pass through the skeleton
    // node before the offset (5, 15) is added. Nothing steps the boss between this and the throw,
    // so both see the same pose.
    const e2d::Vec2 expected =
        boss->getMonsterSkeleton()->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY)) + e2d::Vec2(5, 15);
    // The lane, the new monster's own float phase, then u1 to u5 of the flight.
    GameRandom::getInstance()->script({raw(0.5), raw(0.9), raw(0.2), raw(0.4), raw(0.6), raw(0.8), raw(0.5)});
    boss->addSmallMonster(battle);
    ASSERT_EQ(boss->getRefreshMonsterArray()->count(), 1);
    auto* small = dynamic_cast<MonsterThrow*>(boss->getRefreshMonsterArray()->getObjectAtIndex(0));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getPosition(), expected);
    // The node turns the opposite way to the bone, hence the minus: a bone at 90 degrees gives a
    // monster at 0.
    EXPECT_FLOAT_EQ(small->getRotation(), 90.0f - bone->worldRotation);
    EXPECT_FLOAT_EQ(small->getScale(), 0.5f);
    EXPECT_TRUE(small->getIsInvincible());
    EXPECT_EQ(current(small), "blow");
    auto* flight = dynamic_cast<CDBulletFireAction*>(small->getActionByTag(1));
    ASSERT_NE(flight, nullptr);
    // With the scripted draws the launch speed is about (350, 460), from 250 + 500 * 0.2 and 300 +
    // 400 * 0.4. The drift is about (-122, 306) and the angle about -10. A changed order of draws
    // would swap these values.
    EXPECT_FLOAT_EQ(flight->LaunchSpeed.x, 250.0f + 500.0f * fractionOf(raw(0.2)));
    EXPECT_FLOAT_EQ(flight->LaunchSpeed.y, 300.0f + 400.0f * fractionOf(raw(0.4)));
    EXPECT_FLOAT_EQ(flight->DriftGravity.x, -80.0f - 70.0f * fractionOf(raw(0.6)));
    EXPECT_FLOAT_EQ(flight->DriftGravity.y, 250.0f + 70.0f * fractionOf(raw(0.8)));
    EXPECT_FLOAT_EQ(flight->Angle, -5.0f - 10.0f * fractionOf(raw(0.5)));

    // The scripted draws belonged to the first throw, so this one is checked only for what takes
    // no draw: the offset (50, 100) from the body and no rotation.
    MonsterBoss_SnowBall* bare = handMade(false);
    bare->addSmallMonster(battle);
    ASSERT_EQ(bare->getRefreshMonsterArray()->count(), 1);
    auto* plain = dynamic_cast<MonsterThrow*>(bare->getRefreshMonsterArray()->getObjectAtIndex(0));
    EXPECT_EQ(plain->getPosition(), bare->getPosition() + e2d::Vec2(50, 100));
    EXPECT_FLOAT_EQ(plain->getRotation(), 0.0f);
    // The thrown monsters never joined the battle's list: their flights end with the test.
    for (MonsterBase* m : {static_cast<MonsterBase*>(small), static_cast<MonsterBase*>(plain)})
        m->stopAllActions();
}

struct WaveCase {
    // The pushes left in the round. At 2 another follows at once and the count drops to 1; at 1
    // the round is over, and a new wait and a new count are drawn.
    int waveBefore;
    std::uint32_t u; // drawn for the wait, then for the count
    int waveAfter;
    float timerMin;
    float timerMax;
};

TEST_F(SnowBallBossTest, AfterAPushTheNextFollowsAtOnceWhileTheCountLastsElseAfterFourToNineSeconds)
{
    startBattle(111);
    MonsterBoss_SnowBall* boss = handMade(true);
    const std::uint32_t one = 0x7fffffffu; // a draw that rounds up to 1
    // A draw of 0.5 gives a wait of 4 + 5 * 0.5 = 6.5 seconds and a count of 1. A draw of 1 gives
    // 4 + 5 = 9 seconds and a count of 2, the only way to two pushes in a row.
    for (const WaveCase& c :
        {WaveCase{2, 0, 1, 0.0f, 0.0f}, WaveCase{1, raw(0.5), 1, 6.5f, 6.5f}, WaveCase{1, one, 2, 9.0f, 9.0f}}) {
        SCOPED_TRACE(c.waveBefore);
        GameRandom::getInstance()->clearScript();
        // Only the end of a round draws a wait and a count, and it does so before the throw takes
        // its own draws. For a count of 2 those values would go to the throw instead, so none are
        // scripted.
        if (c.waveBefore == 1)
            GameRandom::getInstance()->script({c.u, c.u});
        boss->setAddSmallWave(c.waveBefore);
        // The same boss serves all the cases and its list keeps growing, so each case compares
        // with the count it started from.
        const ssize_t before = boss->getMonsterArray()->count();
        boss->addMonsterSelector(battle);
        EXPECT_EQ(boss->getAddSmallWave(), c.waveAfter);
        EXPECT_NEAR(boss->getAddSmallTimer(), c.timerMin, 1e-4);
        EXPECT_NEAR(boss->getAddSmallTimer(), c.timerMax, 1e-4);
        EXPECT_EQ(boss->getMonsterArray()->count(), before + 1) << "one throw per push";
    }
    for (e2d::Ref* m : *boss->getMonsterArray())
        static_cast<MonsterBase*>(m)->stopAllActions();
}

TEST_F(SnowBallBossTest, OnceTheTalkTimerIsOutEachWaitingStepShowsOneFreshBubble)
{
    startBattle(111);
    MonsterBoss_SnowBall* boss = handMade(true);
    boss->move(kFrame, battle);
    // One step has already run, so nothing it does to the timers can undo these values. The bubble
    // is due now, while 5 seconds of waiting keep the boss from starting a push.
    boss->talkTimer = 0.0f;
    boss->setAddSmallTimer(5.0f);
    boss->move(kFrame, battle);
    e2d::Node* first = boss->getChildByTag(MonsterBase::kTalkTag);
    ASSERT_NE(first, nullptr) << "talk_boss1_1.sbi";
    // Keeps the first bubble alive after the boss drops it. Its parent can then still be read, and
    // the second bubble cannot land at the same address and pass for the first.
    e2d::RefPtr<e2d::Node> keep(first);
    boss->move(kFrame, battle);
    int bubbles = 0;
    // getChildByTag() gives only one match, so a leftover bubble would go unseen without counting
    // the children.
    for (e2d::Node* child : boss->getChildren())
        bubbles += child->getTag() == MonsterBase::kTalkTag;
    EXPECT_EQ(bubbles, 1);
    EXPECT_NE(boss->getChildByTag(MonsterBase::kTalkTag), first) << "read afresh";
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(SnowBallBossTest, WithoutRow1999APushIsLoggedAndThrowsNothing)
{
    startBattle(111);
    MonsterBoss_SnowBall* boss = handMade(true);
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
    // The reference is taken before the row leaves the table; TearDown() needs it to put the row
    // back.
    removedRow = monstertest::row(1999);
    ASSERT_TRUE(removedRow);
    table->removeObjectForKey("1999");
    // With a count of 2 the push takes the branch without a new wait, so the drop to 1 shows that
    // the cycle advances even though nothing was thrown.
    boss->setAddSmallWave(2);
    testing::internal::CaptureStdout();
    boss->addMonsterSelector(battle);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(boss->getMonsterArray()->count(), 0);
    EXPECT_EQ(boss->getAddSmallWave(), 1) << "the cycle goes on";
    EXPECT_NE(out.find("monster 1999 has no row"), std::string::npos) << out;
}

} // namespace
