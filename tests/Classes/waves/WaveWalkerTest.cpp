// The consumer contract the walker helper follows (strictly later clock, list order within a
// frame, removal after the walk, boss after the spawn list, clearing), on small plans that
// show each rule and on the plans whose shape the battle relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlanData.h"
#include "WaveWalker.h"
#include "base/AutoreleasePool.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "waves/CheckPointInfo/WavePlans.h"

namespace {

using wavetest::WaveWalker;

// Builds a small plan whose spawn list keeps the order of the argument, with type 1 throughout. A
// bossId of 0 means no boss. The result is autoreleased, so the caller needs an open pool, and a
// WaveWalker built on it takes a reference of its own.
GameWaveInfo* planOf(std::initializer_list<std::pair<int, float>> records, int bossId = 0)
{
    GameWaveInfo* plan = GameWaveInfo::create();
    // addmonster only makes a record, so it has to be appended separately.
    for (const auto& [id, time] : records)
        plan->getMonsterArray()->addObject(plan->addmonster(id, time, 1));
    if (bossId)
        plan->getBossArray()->addObject(plan->addmonster(bossId, 2.0f, 1));
    return plan;
}

// Reduces spawns to their ids, in spawn order, so that a whole sequence can be compared at once.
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
    // Doubling a float is exact, so the clock hits the record's time to the last bit. If it did
    // not, the next check would no longer test the equal case.
    ASSERT_EQ(walker.clock(), 0.2f);
    EXPECT_TRUE(frame.spawns.empty()) << "a clock equal to the time is not past it";
    // The third step takes the clock to about 0.217, the first value strictly above 0.2.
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
    // The limit of 3600 frames is 60 s of clock, enough to pass the last record at 48 s.
    auto spawns = together.runUntilEmpty(1.0f / 60, 60 * 60);
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(ids(spawns), (std::vector<int>{12207, 12201, 12207}));
    EXPECT_EQ(spawns[1].frame, spawns[2].frame) << "the two 48 s records come in one frame";
    EXPECT_LT(spawns[0].frame, spawns[1].frame);

    WaveWalker late(planOf({{1206, 30.0f}, {1203, 24.0f}}));
    // Multiples of 0.5 are exact in a float, so the clock stops at exactly 24.0, where the record
    // is not yet due, and spawns it one step later at 24.5. The record at 30 s comes at 30.5 in
    // the same way.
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
    // A clock of 2.0 is past the four records at 1 s but not the one at 9 s, which has to be the
    // one left over.
    auto frame = walker.step(2.0f);
    EXPECT_EQ(ids(frame.spawns), (std::vector<int>{1, 2, 4, 5}));
    ASSERT_EQ(walker.plan()->getMonsterArray()->count(), 1);
    EXPECT_EQ(static_cast<CheckPointInfo*>(walker.plan()->getMonsterArray()->getObjectAtIndex(0))->getMonsterID(), 3);
}

TEST(WaveWalkerContract, TheBossComesAfterTheSpawnListOnAClearField)
{
    e2d::AutoreleasePool pool("boss");
    WaveWalker walker(planOf({{1, 30.0f}}, 9922));
    // The clock at 3.0 is already past the boss record's 2.0, but the spawn at 30 s is still
    // waiting and holds the boss back.
    auto frame = walker.step(3.0f);
    EXPECT_EQ(frame.bossId, 0) << "the boss's 2 s is never read";
    // The clock reaches 31 and the last spawn leaves the list, yet the field is reported as
    // occupied, so the boss step is not reached.
    frame = walker.step(28.0f, false);
    EXPECT_EQ(ids(frame.spawns), (std::vector<int>{1}));
    EXPECT_EQ(frame.bossId, 0) << "monsters alive: no boss yet";
    frame = walker.step(1.0f, true);
    EXPECT_EQ(frame.bossId, 9922);
    // The frame that brings the boss returns before clearing is considered, even though both lists
    // are now empty.
    EXPECT_FALSE(frame.cleared);
    EXPECT_FALSE(walker.step(1.0f, false).cleared) << "the boss is still alive";
    EXPECT_TRUE(walker.step(1.0f, true).cleared);
}

TEST(WaveWalkerContract, AnEmptyPlanClearsItsLevelOnTheFirstFrame)
{
    e2d::AutoreleasePool pool("empty");
    GameConfig* config = GameConfig::create();
    auto* dto = CheckPointDTO::create();
    // Chapter 6, level 5, difficulty 3 is key 653, a plan with no spawns and no boss.
    dto->setChapterID(6);
    dto->setCheckPointID(5);
    dto->setDifficultLevel(3);
    config->setChoosedDto(dto);
    WaveWalker walker(config->setRefreshInfo());
    // The field counts as clear by default, so with both lists empty the very first step reports
    // the level cleared.
    auto frame = walker.step(1.0f / 60);
    EXPECT_TRUE(frame.spawns.empty());
    EXPECT_EQ(frame.bossId, 0);
    EXPECT_TRUE(frame.cleared);
}

TEST(WaveWalkerContract, PlansSpawnAsTheirTablesSay)
{
    e2d::AutoreleasePool pool("plans");
    GameConfig* config = GameConfig::create();
    // Splits the key into its digits, chooses that level on config and returns a new plan for it.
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
    // Has to stop the test on a mismatch, as fixed positions in the list are read next.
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
        // Going back one step gives the clock of the frame before, which must not yet be past the
        // time.
        EXPECT_LE(spawns[i].clock - step, spawns[i].time) << "the first frame past the time";
    }

    // Endless_8: the record written last (35.0 s) spawns before the one written third.
    config->setEndlessWaveCount(7);
    // Counter 7 picks snowball plan 7 mod 8 + 1 = 8.
    spawns = WaveWalker(config->setSnowBallModeRefreshInfo()).runUntilEmpty(step, 60 * 60);
    EXPECT_EQ(ids(spawns), (std::vector<int>{90654, 90107, 90107, 90654}));

    // PVP_1: the first monster after 12 s; 80608 and 80606 at 60 s in one frame, in that order.
    spawns = WaveWalker(config->setPVPModeRefreshInfo()).runUntilEmpty(step, 60 * 120);
    ASSERT_EQ(spawns.size(), 23u);
    EXPECT_EQ(spawns[0].time, 12.0f);
    std::size_t at60 = 0;
    // Finds the first of the spawns at 60 s. Comparing floats with == works here because the
    // stored time is compared with the same literal and nothing is computed.
    while (at60 < spawns.size() && spawns[at60].time != 60.0f)
        ++at60;
    // Makes sure the spawn after it exists too, since both are read below.
    ASSERT_LT(at60 + 1, spawns.size());
    EXPECT_EQ(spawns[at60].monsterId, 80608);
    EXPECT_EQ(spawns[at60 + 1].monsterId, 80606);
    EXPECT_EQ(spawns[at60].frame, spawns[at60 + 1].frame);
}

// Besides returning a new plan, this leaves the level chosen on config. A later initWaveInfo()
// builds from that choice, which the length check in the boss test uses.
GameWaveInfo* campaignPlan(GameConfig* config, int key)
{
    auto* dto = CheckPointDTO::create();
    dto->setChapterID(key / 100);
    dto->setCheckPointID(key / 10 % 10);
    dto->setDifficultLevel(key % 10);
    config->setChoosedDto(dto);
    return config->setRefreshInfo();
}

TEST(WaveWalkerContract, EveryPlanRunsToItsEndWithEachRecordDueOnce)
{
    const float step = 1.0f / 60;
    for (std::size_t i = 0; i < waveplans::kPlanClassCount; ++i) {
        // One pool per round, so each plan is let go before the next is made.
        e2d::AutoreleasePool pool("every plan");
        const std::string name = waveplans::kPlanClasses[i].name;
        SCOPED_TRACE(name);
        GameWaveInfo* plan = waveplans::kPlanClasses[i].create();
        // Has to be taken before walking, because the walker removes records from the plan's own
        // list.
        const auto records = wavetest::recordsOf(plan->getMonsterArray());
        WaveWalker walker(plan);
        // clocks[n] holds the clock after frame n. The 0 at the front stands for the time before
        // frame 1, so clocks[s.frame - 1] is always the clock one frame before a spawn.
        std::vector<float> clocks{0.0f};
        std::vector<wavetest::Spawn> spawns;
        // The limit of 24000 frames is 400 s at 60 frames per second. It keeps a plan that never
        // empties from looping forever; the check after the loop then reports it.
        for (int frame = 0; frame < 60 * 400 && plan->getMonsterArray()->count() > 0; ++frame) {
            // Saying that the field is not clear keeps the boss list out of this walk, so every
            // step deals with spawns alone.
            auto f = walker.step(step, false);
            clocks.push_back(walker.clock());
            spawns.insert(spawns.end(), f.spawns.begin(), f.spawns.end());
        }
        ASSERT_EQ(plan->getMonsterArray()->count(), 0) << "the plan never ran out";
        ASSERT_EQ(spawns.size(), records.size());
        // Each record once, on the first frame whose clock is past its time; records of one
        // frame in list order.
        std::multiset<std::pair<float, int>> want, got;
        // A multiset keeps duplicates, so two records with the same time and id have to spawn
        // twice to match.
        for (const auto& r : records)
            want.insert({r.time, r.id});
        for (std::size_t k = 0; k < spawns.size(); ++k) {
            const auto& s = spawns[k];
            got.insert({s.time, s.monsterId});
            EXPECT_GT(s.clock, s.time);
            // The two clock checks together pin down the frame: this clock is past the time and
            // the one before it was not.
            EXPECT_LE(clocks[s.frame - 1], s.time) << "not the first frame past " << s.time;
            // k > 0 guards the look back at k - 1. Spawns of different frames are skipped, as a
            // record written later may rightly come first when its time is earlier.
            if (k > 0 && spawns[k - 1].frame == s.frame) {
                auto at = [&](const wavetest::Spawn& x) {
                    // Gives the position of the first record with this id and time. Two equal
                    // records next to each other in one frame would get the same position and fail
                    // the strict comparison.
                    return std::find_if(records.begin(), records.end(), [&](const wavetest::RecordView& r) {
                        return r.id == x.monsterId && r.time == x.time;
                    }) - records.begin();
                };
                EXPECT_LT(at(spawns[k - 1]), at(s)) << "same-frame spawns keep the list order";
            }
        }
        EXPECT_EQ(got, want);
    }
}

TEST(WaveWalkerContract, CampaignPlansSpawnInTheOrderTheirTablesDescribe)
{
    e2d::AutoreleasePool pool("campaign order");
    GameConfig* config = GameConfig::create();
    const float step = 1.0f / 60;
    // Records due first although written later, and records that come in one frame.
    const struct {
        int key;
        std::vector<int> ids; // consecutive spawns from the first due at the time
        float time;
        bool oneFrame;
    } cases[] = {
        {283, {23112, 23119}, 0.2f, false},
        {482, {42201, 42202, 42206}, 0.2f, false},
        {479, {43304, 1304}, 0.2f, false},
        {121, {11006, 1107}, 27.7f, false},
        {182, {12201, 12207}, 48.0f, true},
        {182, {12207, 12205}, 54.0f, true},
        {182, {12202, 12207}, 104.0f, true},
        {331, {31002, 31054}, 28.1f, true},
        {463, {43105, 43107}, 156.1f, true},
        {243, {2304, 2319, 2320}, 31.0f, true},
        {133, {13054, 13007}, 260.0f, true},
        {482, {42254, 42206}, 48.9f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " at " + std::to_string(c.time));
        auto spawns = WaveWalker(campaignPlan(config, c.key)).runUntilEmpty(step, 60 * 400);
        // Finds the first spawn written for this time; the ids of the case have to follow from
        // there without a gap.
        auto first =
            std::find_if(spawns.begin(), spawns.end(), [&](const wavetest::Spawn& s) { return s.time == c.time; });
        ASSERT_NE(first, spawns.end());
        // Keeps the reads at first[k] within the spawns when the match is near the end.
        ASSERT_LE(first + c.ids.size(), spawns.end());
        for (std::size_t k = 0; k < c.ids.size(); ++k) {
            EXPECT_EQ(first[k].monsterId, c.ids[k]) << "spawn " << k;
            // A false oneFrame makes no claim about frames: 283's two spawns, for instance, are
            // only checked for their order.
            if (c.oneFrame) {
                EXPECT_EQ(first[k].frame, first->frame);
            }
        }
    }
    config->setChoosedDto(nullptr);
}

TEST(WaveWalkerContract, BossLevelsBringTheirBossAfterTheLastSpawnWhateverItsTime)
{
    e2d::AutoreleasePool pool("bosses");
    GameConfig* config = GameConfig::create();
    // Keyed by level key: the eighth level of chapters 1 to 4 in its three difficulties, each with
    // its own boss id.
    const std::map<int, int> bosses = {{181, 992}, {182, 9922}, {183, 9923}, {281, 993}, {282, 9932}, {283, 9933},
        {381, 994}, {382, 9942}, {383, 9943}, {481, 991}, {482, 9912}, {483, 9913}};
    for (const auto& [key, boss] : bosses) {
        SCOPED_TRACE(key);
        GameWaveInfo* plan = campaignPlan(config, key);
        WaveWalker walker(plan);
        const auto count = plan->getMonsterArray()->count();
        ASSERT_GT(count, 0);
        int spawned = 0, frames = 0;
        wavetest::WaveFrame frame;
        do {
            // The field is always clear here, so the boss comes in the same frame as the last
            // spawn. That is why this frame's spawns are added to the total before the boss check.
            frame = walker.step(1.0f / 60, true);
            spawned += static_cast<int>(frame.spawns.size());
            // A boss is allowed only once all records have spawned; frames without one pass
            // through the first half of the condition.
            EXPECT_TRUE(frame.bossId == 0 || spawned == static_cast<int>(count)) << "boss before the last spawn";
        } while (frame.bossId == 0 && ++frames < 60 * 400);
        EXPECT_EQ(frame.bossId, boss);
        // The boss has left its list, so the next frame finds both lists empty. A second boss
        // record would keep the level from clearing here.
        EXPECT_TRUE(walker.step(1.0f / 60, true).cleared);
    }
    // The plan length is the latest spawn, never the boss's 2 s or the last record written.
    const std::map<int, float> lengths = {{283, 151.3f}, {482, 156.1f}, {442, 306.9f}, {182, 202.0f}, {131, 42.0f},
        {223, 305.6f}, {312, 149.1f}, {412, 259.1f}, {443, 306.1f}, {483, 156.1f}};
    for (const auto& [key, length] : lengths) {
        // Called for its side effect of choosing the level; the returned plan is not needed, as
        // initWaveInfo() makes and stores another one.
        campaignPlan(config, key);
        config->initWaveInfo();
        EXPECT_EQ(config->getMaxTimer(), length) << key;
    }
    config->setChoosedDto(nullptr);
}

} // namespace
