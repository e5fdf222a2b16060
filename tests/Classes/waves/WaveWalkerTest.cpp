// The consumer contract the walker helper follows (strictly later clock, list order within a
// frame, removal after the walk, boss after the spawn list, clearing), on small plans that
// show each rule and on the plans whose shape the battle relies on.
#include <gtest/gtest.h>

#include <vector>

#include "CheckPointDTO.h"
#include "GameConfig.h"
#include "PlanData.h"
#include "WaveWalker.h"
#include "base/AutoreleasePool.h"

namespace {

using wavetest::WaveWalker;

GameWaveInfo* planOf(std::initializer_list<std::pair<int, float>> records, int bossId = 0)
{
    GameWaveInfo* plan = GameWaveInfo::create();
    for (const auto& [id, time] : records)
        plan->getMonsterArray()->addObject(plan->addmonster(id, time, 1));
    if (bossId)
        plan->getBossArray()->addObject(plan->addmonster(bossId, 2.0f, 1));
    return plan;
}

std::vector<int> ids(const std::vector<wavetest::Spawn>& spawns)
{
    std::vector<int> out;
    for (const auto& s : spawns)
        out.push_back(s.monsterId);
    return out;
}

TEST(WaveWalkerContract, ARecordIsDueOnlyOnceTheClockIsPastItsTime)
{
    e2d::AutoreleasePool pool("strict");
    WaveWalker walker(planOf({{1107, 0.2f}}));
    EXPECT_TRUE(walker.step(0.1f).spawns.empty());
    auto frame = walker.step(0.1f); // clock 0.1f + 0.1f is exactly 0.2f
    ASSERT_EQ(walker.clock(), 0.2f);
    EXPECT_TRUE(frame.spawns.empty()) << "a clock equal to the time is not past it";
    frame = walker.step(1.0f / 60);
    ASSERT_EQ(frame.spawns.size(), 1u);
    EXPECT_EQ(frame.spawns[0].monsterId, 1107);
    EXPECT_EQ(frame.spawns[0].frame, 3);
    EXPECT_TRUE(walker.step(1.0f / 60).spawns.empty()) << "spawned once, then gone";
}

TEST(WaveWalkerContract, RecordsDueTogetherSpawnInWrittenOrderAndLateOnesAtTheirOwnTime)
{
    e2d::AutoreleasePool pool("order");
    // As level 1-8 normal writes 12201 and 12207 both at 48 s, and 1-1 normal writes 1206 at
    // 30 s before 1203 at 24 s.
    WaveWalker together(planOf({{12207, 47.0f}, {12201, 48.0f}, {12207, 48.0f}}));
    auto spawns = together.runUntilEmpty(1.0f / 60, 60 * 60);
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(ids(spawns), (std::vector<int>{12207, 12201, 12207}));
    EXPECT_EQ(spawns[1].frame, spawns[2].frame) << "the two 48 s records come in one frame";
    EXPECT_LT(spawns[0].frame, spawns[1].frame);

    WaveWalker late(planOf({{1206, 30.0f}, {1203, 24.0f}}));
    spawns = late.runUntilEmpty(0.5f, 200);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(ids(spawns), (std::vector<int>{1203, 1206}));
    EXPECT_EQ(spawns[0].clock, 24.5f);
    EXPECT_EQ(spawns[1].clock, 30.5f);
}

TEST(WaveWalkerContract, TheSpawnListIsChangedOnlyAfterTheWalk)
{
    e2d::AutoreleasePool pool("walk");
    // Three records due in one frame, with one not due between them: removing during the walk
    // would skip the one that follows each removed record.
    WaveWalker walker(planOf({{1, 1.0f}, {2, 1.0f}, {3, 9.0f}, {4, 1.0f}, {5, 1.0f}}));
    auto frame = walker.step(2.0f);
    EXPECT_EQ(ids(frame.spawns), (std::vector<int>{1, 2, 4, 5}));
    ASSERT_EQ(walker.plan()->getMonsterArray()->count(), 1);
    EXPECT_EQ(static_cast<CheckPointInfo*>(walker.plan()->getMonsterArray()->getObjectAtIndex(0))->getMonsterID(), 3);
}

TEST(WaveWalkerContract, TheBossComesAfterTheSpawnListOnAClearField)
{
    e2d::AutoreleasePool pool("boss");
    WaveWalker walker(planOf({{1, 30.0f}}, 9922));
    auto frame = walker.step(3.0f);
    EXPECT_EQ(frame.bossId, 0) << "the boss's 2 s is never read";
    frame = walker.step(28.0f, false);
    EXPECT_EQ(ids(frame.spawns), (std::vector<int>{1}));
    EXPECT_EQ(frame.bossId, 0) << "monsters alive: no boss yet";
    frame = walker.step(1.0f, true);
    EXPECT_EQ(frame.bossId, 9922);
    EXPECT_FALSE(frame.cleared);
    EXPECT_FALSE(walker.step(1.0f, false).cleared) << "the boss is still alive";
    EXPECT_TRUE(walker.step(1.0f, true).cleared);
}

TEST(WaveWalkerContract, AnEmptyPlanClearsItsLevelOnTheFirstFrame)
{
    e2d::AutoreleasePool pool("empty");
    GameConfig* config = GameConfig::create();
    auto* dto = CheckPointDTO::create();
    dto->setChapterID(6);
    dto->setCheckPointID(5);
    dto->setDifficultLevel(3);
    config->setChoosedDto(dto);
    WaveWalker walker(config->setRefreshInfo());
    auto frame = walker.step(1.0f / 60);
    EXPECT_TRUE(frame.spawns.empty());
    EXPECT_EQ(frame.bossId, 0);
    EXPECT_TRUE(frame.cleared);
}

TEST(WaveWalkerContract, PlansSpawnAsTheirTablesSay)
{
    e2d::AutoreleasePool pool("plans");
    GameConfig* config = GameConfig::create();
    auto campaign = [&](int key) {
        auto* dto = CheckPointDTO::create();
        dto->setChapterID(key / 100);
        dto->setCheckPointID(key / 10 % 10);
        dto->setDifficultLevel(key % 10);
        config->setChoosedDto(dto);
        return config->setRefreshInfo();
    };
    const float step = 1.0f / 60;

    // 621: 25 at 50.9 s is written after 28 at 52.4 s and still comes first.
    auto spawns = WaveWalker(campaign(621)).runUntilEmpty(step, 60 * 120);
    ASSERT_EQ(spawns.size(), 19u);
    EXPECT_EQ(spawns[15].monsterId, 25);
    EXPECT_EQ(spawns[15].time, 50.9f);
    EXPECT_EQ(spawns[16].monsterId, 28);

    // The chapter-5 list: three id-9 records on the first frames after 2, 3.5 and 5 s.
    spawns = WaveWalker(campaign(543)).runUntilEmpty(step, 60 * 300);
    ASSERT_EQ(spawns.size(), 70u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spawns[i].monsterId, 9);
        EXPECT_GT(spawns[i].clock, spawns[i].time);
        EXPECT_LE(spawns[i].clock - step, spawns[i].time) << "the first frame past the time";
    }

    // Endless_8: the record written last (35.0 s) spawns before the one written third.
    config->setEndlessWaveCount(7);
    spawns = WaveWalker(config->setSnowBallModeRefreshInfo()).runUntilEmpty(step, 60 * 60);
    EXPECT_EQ(ids(spawns), (std::vector<int>{90654, 90107, 90107, 90654}));

    // PVP_1: the first monster after 12 s; 80608 and 80606 at 60 s in one frame, in that order.
    spawns = WaveWalker(config->setPVPModeRefreshInfo()).runUntilEmpty(step, 60 * 120);
    ASSERT_EQ(spawns.size(), 23u);
    EXPECT_EQ(spawns[0].time, 12.0f);
    std::size_t at60 = 0;
    while (at60 < spawns.size() && spawns[at60].time != 60.0f)
        ++at60;
    ASSERT_LT(at60 + 1, spawns.size());
    EXPECT_EQ(spawns[at60].monsterId, 80608);
    EXPECT_EQ(spawns[at60 + 1].monsterId, 80606);
    EXPECT_EQ(spawns[at60].frame, spawns[at60 + 1].frame);
}

} // namespace
