// GameConfig's choice of plans: by level key (the 133 keys, everything else to 111, no chosen
// level to 111 with a log line), by wave counter with truncating remainders, a new plan per
// call, MaxTimer, and the fire boss's escort.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "PlanData.h"
#include "base/AutoreleasePool.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"

namespace {

// The class name of a plan object ("CheckPointInfo_111"), from its dynamic type.
std::string classOf(GameWaveInfo* plan)
{
    // typeid on a dereferenced null pointer throws std::bad_typeid, so null gets a readable name
    // of its own.
    if (!plan)
        return "null";
    // The name is decorated differently by each compiler, for example "18CheckPointInfo_111" with
    // GCC or Clang. Cutting from the class prefix onward leaves "CheckPointInfo_111". A type
    // without that prefix comes back whole, which the fire boss test relies on.
    std::string mangled = typeid(*plan).name();
    std::size_t at = mangled.find("CheckPointInfo_");
    return at == std::string::npos ? mangled : mangled.substr(at);
}

// Gives each test a fresh GameConfig and ways to choose a level on it. Members are built before
// SetUp runs, so the pool is already open when config is created, and it drains when the fixture
// is destroyed. Plans, level choices and config therefore stay valid for the whole test without a
// retain, and no choice carries over to the next test.
class WaveSelection : public ::testing::Test {
protected:
    void SetUp() override { config = GameConfig::create(); }

    // Makes a new DTO per call, so an earlier choice is never altered in place.
    void choose(int chapter, int level, int difficulty)
    {
        auto* dto = CheckPointDTO::create();
        dto->setChapterID(chapter);
        dto->setCheckPointID(level);
        dto->setDifficultLevel(difficulty);
        config->setChoosedDto(dto);
    }
    // Splits a key into its decimal digits: 651 gives chapter 6, level 5, difficulty 1. This works
    // as long as level and difficulty are single digits.
    void chooseKey(int key) { choose(key / 100, key / 10 % 10, key % 10); }

    e2d::AutoreleasePool pool{"selection"};
    GameConfig* config = nullptr;
};

TEST_F(WaveSelection, EveryCampaignKeyGetsItsOwnClass)
{
    int keys = 0;
    // Checks both ways to a plan for one key: the plan setRefreshInfo() returns and the one
    // initWaveInfo() stores in the config.
    auto expectKey = [&](int chapter, int level, int difficulty) {
        const int key = chapter * 100 + level * 10 + difficulty;
        choose(chapter, level, difficulty);
        const std::string expected = "CheckPointInfo_" + std::to_string(key);
        EXPECT_EQ(classOf(config->setRefreshInfo()), expected);
        config->initWaveInfo();
        EXPECT_EQ(classOf(config->getMonsterRefreshInfo()), expected);
        ++keys;
    };
    // Chapters 1 to 4 have 8 levels and chapters 5 and 6 have 6, with 3 difficulties each: 4 * 8 *
    // 3 + 2 * 6 * 3 = 132 keys.
    for (int chapter = 1; chapter <= 6; ++chapter) {
        for (int level = 1; level <= (chapter <= 4 ? 8 : 6); ++level) {
            for (int difficulty = 1; difficulty <= 3; ++difficulty)
                expectKey(chapter, level, difficulty);
        }
    }
    // Key 479 lies outside the regular grid, as its difficulty digit is 9. It brings the total to
    // 133.
    expectKey(4, 7, 9);
    EXPECT_EQ(keys, 133);
}

TEST_F(WaveSelection, KeysWithoutAClassGetTheFirstLevelsPlan)
{
    // Each key misses the grid in some way: 114 has a fourth difficulty, 191 a ninth level, 571
    // and 671 a seventh level in a chapter of six, and 711 a seventh chapter.
    for (int key : {114, 191, 571, 671, 711, 898, 999, 0}) {
        chooseKey(key);
        EXPECT_EQ(classOf(config->setRefreshInfo()), "CheckPointInfo_111") << key;
        config->initWaveInfo();
        EXPECT_EQ(classOf(config->getMonsterRefreshInfo()), "CheckPointInfo_111") << key;
        EXPECT_FLOAT_EQ(config->getMaxTimer(), 22.2f) << key;
    }
    choose(0, 0, -1); // key -1
    EXPECT_EQ(classOf(config->setRefreshInfo()), "CheckPointInfo_111");
}

TEST_F(WaveSelection, NoChosenLevelUsesKeyZeroWithALogLine)
{
    config->setChoosedDto(nullptr);
    // Capturing has to start before the calls, since the log lines are looked for in standard
    // output.
    testing::internal::CaptureStdout();
    GameWaveInfo* plan = config->setRefreshInfo();
    config->initWaveInfo();
    // This also ends the capture. GoogleTest allows one stdout capture at a time, so it has to
    // come before the next one starts.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(classOf(plan), "CheckPointInfo_111");
    EXPECT_EQ(classOf(config->getMonsterRefreshInfo()), "CheckPointInfo_111");
    EXPECT_NE(out.find("setRefreshInfo: no level chosen"), std::string::npos) << out;
    EXPECT_NE(out.find("initWaveInfo: no level chosen"), std::string::npos) << out;

    // The fire boss's step reads the difficulty the same way: 0 gives an empty escort.
    testing::internal::CaptureStdout();
    const int difficulty = config->chosenDifficulty("fire boss");
    const std::string out2 = testing::internal::GetCapturedStdout();
    EXPECT_EQ(difficulty, 0);
    EXPECT_NE(out2.find("no level chosen"), std::string::npos) << out2;
    EXPECT_EQ(config->setBossFireManRefreshInfo(difficulty)->getMonsterArray()->count(), 0);

    // With a level chosen, the same helpers read it: difficulty 2, and 4 * 100 + 8 * 10 + 2 = 482.
    choose(4, 8, 2);
    EXPECT_EQ(config->chosenDifficulty("fire boss"), 2);
    EXPECT_EQ(config->chosenLevelKey("test"), 482);
}

TEST_F(WaveSelection, CountersPickPlansByTruncatingRemainders)
{
    // Counter 8 shows the three cycles apart: 8 mod 15 + 1 = 9, 8 mod 8 + 1 = 1 and 8 mod 7 + 1 =
    // 2. C++ remainders keep the sign of the dividend, so -1 gives -1 + 1 = 0, which names no
    // plan, and plan 1 is expected instead. -15 mod 15 is 0 and reaches Endless_1 directly.
    const struct {
        int counter;
        const char* endless;  // initEndlessWaveInfo: n mod 15 + 1
        const char* snowball; // n mod 8 + 1
        const char* airForce; // n mod 7 + 1
    } cases[] = {
        {0, "Endless_1", "Endless_1", "HitAirForce_1"},
        {7, "Endless_8", "Endless_8", "HitAirForce_1"},
        {8, "Endless_9", "Endless_1", "HitAirForce_2"},
        {15, "Endless_1", "Endless_8", "HitAirForce_2"},
        {4, "Endless_5", "Endless_5", "HitAirForce_5"},
        {11, "Endless_12", "Endless_4", "HitAirForce_5"},
        {18, "Endless_4", "Endless_3", "HitAirForce_5"},
        {6, "Endless_7", "Endless_7", "HitAirForce_7"},
        {13, "Endless_14", "Endless_6", "HitAirForce_7"},
        {10, "Endless_11", "Endless_3", "HitAirForce_4"},
        {14, "Endless_15", "Endless_7", "HitAirForce_1"},
        {-1, "Endless_1", "Endless_1", "HitAirForce_1"},
        {-3, "Endless_1", "Endless_1", "HitAirForce_1"},
        {-15, "Endless_1", "Endless_1", "HitAirForce_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        config->setEndlessWaveCount(c.counter);
        config->initEndlessWaveInfo();
        EXPECT_EQ(classOf(config->getMonsterRefreshInfo()), std::string("CheckPointInfo_") + c.endless);
        EXPECT_EQ(classOf(config->setSnowBallModeRefreshInfo()), std::string("CheckPointInfo_") + c.snowball);
        EXPECT_EQ(classOf(config->setHitAirForceModeRefreshInfo()), std::string("CheckPointInfo_") + c.airForce);
        // The online plan is the same for every counter in the table.
        EXPECT_EQ(classOf(config->setPVPModeRefreshInfo()), "CheckPointInfo_PVP_1");
    }
    // No counter reaches air-force plans 8 to 15 or snowball plans 9 to 15.
    for (int n = -20; n <= 200; ++n) {
        config->setEndlessWaveCount(n);
        const std::string air = classOf(config->setHitAirForceModeRefreshInfo());
        const std::string snow = classOf(config->setSnowBallModeRefreshInfo());
        // sizeof counts the terminating null of the literal, so subtracting 1 gives the length of
        // the prefix and leaves just the number for stoi.
        const int airNumber = std::stoi(air.substr(sizeof("CheckPointInfo_HitAirForce_") - 1));
        const int snowNumber = std::stoi(snow.substr(sizeof("CheckPointInfo_Endless_") - 1));
        ASSERT_TRUE(airNumber >= 1 && airNumber <= 7) << n << " " << air;
        ASSERT_TRUE(snowNumber >= 1 && snowNumber <= 8) << n << " " << snow;
    }
}

TEST_F(WaveSelection, EachCallMakesANewIndependentPlan)
{
    chooseKey(651);
    GameWaveInfo* a = config->setRefreshInfo();
    GameWaveInfo* b = config->setRefreshInfo();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->getReferenceCount(), 1u) << "autoreleased, retained by nobody";
    // Taking one record out of a must leave b at its full 23; a list shared between the two would
    // show 22 in both.
    a->getMonsterArray()->removeObjectAtIndex(0);
    EXPECT_EQ(a->getMonsterArray()->count(), 22);
    EXPECT_EQ(b->getMonsterArray()->count(), 23);

    config->initWaveInfo();
    GameWaveInfo* stored = config->getMonsterRefreshInfo();
    EXPECT_NE(stored, a);
    EXPECT_NE(stored, b);
    // Keeps the old plan readable after the config replaces it. The held count below includes this
    // reference, so a drop of exactly one is the config's own.
    stored->retain();
    const unsigned held = stored->getReferenceCount();
    config->initWaveInfo(); // replaces the stored plan and lets the old one go
    EXPECT_NE(config->getMonsterRefreshInfo(), stored);
    EXPECT_EQ(stored->getReferenceCount(), held - 1);
    stored->release();

    config->setEndlessWaveCount(0);
    // Both plans stay in the fixture's pool during the comparison, so equal addresses could only
    // mean the same object.
    EXPECT_NE(config->setSnowBallModeRefreshInfo(), config->setSnowBallModeRefreshInfo());
    EXPECT_NE(config->setPVPModeRefreshInfo(), config->setPVPModeRefreshInfo());
}

TEST_F(WaveSelection, MaxTimerIsTheLatestSpawnWhateverTheOrder)
{
    const struct {
        int key;
        float maxTimer;
    } keys[] = {{651, 89.1f}, {661, 86.1f}, {622, 86.7f}, {653, 0.0f}, {111, 22.2f}, {512, 286.0f}, {611, 54.9f}};
    for (const auto& k : keys) {
        chooseKey(k.key);
        // A leftover value that no plan would give. Key 653 has an empty spawn list, so its
        // expected 0 shows that the timer is reset and not just raised by later records.
        config->setMaxTimer(-5);
        config->initWaveInfo();
        EXPECT_EQ(config->getMaxTimer(), k.maxTimer) << k.key;
    }
    // 651's last record is not its latest.
    chooseKey(651);
    auto* list = config->setRefreshInfo()->getMonsterArray();
    // The last record is at 77.3 while the table above expects 89.1, so taking the last record's
    // time would give the wrong length.
    EXPECT_EQ(static_cast<CheckPointInfo*>(list->getLastObject())->getRefreshTimer(), 77.3f);

    // Counters 8 and 23 both lead to Endless_9, as 23 mod 15 + 1 = 9, and 10 and 25 both to
    // Endless_11, so each pair has to give the same length.
    const struct {
        int counter;
        float maxTimer;
    } counters[] = {{9, 70.0f}, {11, 108.0f}, {12, 70.0f}, {13, 100.0f}, {14, 89.0f}, {8, 70.0f}, {23, 70.0f},
        {10, 108.0f}, {25, 108.0f}, {7, 40.2f}, {0, 30.0f}};
    for (const auto& c : counters) {
        config->setEndlessWaveCount(c.counter);
        config->initEndlessWaveInfo();
        EXPECT_EQ(config->getMaxTimer(), c.maxTimer) << c.counter;
    }
}

TEST_F(WaveSelection, TheOnlineBattleKeepsTheEndlessPlansLength)
{
    // The online field's progress bar is the stored endless plan's length, not PVP_1's.
    config->setEndlessWaveCount(0);
    // Stores Endless_1, whose latest spawn is at 30 s. The mode calls that follow return their
    // plans and must leave this stored plan and its length alone.
    config->initEndlessWaveInfo();
    GameWaveInfo* stored = config->getMonsterRefreshInfo();
    GameWaveInfo* online = config->setPVPModeRefreshInfo();
    EXPECT_EQ(classOf(online), "CheckPointInfo_PVP_1");
    EXPECT_EQ(config->getMaxTimer(), 30.0f);
    EXPECT_EQ(config->getMonsterRefreshInfo(), stored);
    config->setSnowBallModeRefreshInfo();
    config->setHitAirForceModeRefreshInfo();
    EXPECT_EQ(config->getMaxTimer(), 30.0f) << "the mode plans store nothing";
}

TEST_F(WaveSelection, FireBossEscortByDifficulty)
{
    // Difficulties 0 and 4 have no escort; a plan with two empty lists is expected for them, not
    // null.
    const struct {
        int difficulty;
        int count;
        float latest;
        int firstId;
    } cases[] = {{1, 29, 156.2f, 4181}, {2, 27, 126.2f, 4281}, {3, 27, 126.2f, 4381}, {0, 0, 0, 0}, {4, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        GameWaveInfo* plan = config->setBossFireManRefreshInfo(c.difficulty);
        ASSERT_NE(plan, nullptr);
        // GameWaveInfo's name lacks the CheckPointInfo_ prefix, so classOf returns it uncut.
        // Equality shows that the escort is a plain base object, not one of the plan subclasses.
        EXPECT_EQ(classOf(plan), typeid(GameWaveInfo).name());
        ASSERT_NE(plan->getBossArray(), nullptr);
        EXPECT_EQ(plan->getBossArray()->count(), 0);
        auto records = wavetest::recordsOf(plan->getMonsterArray());
        ASSERT_EQ(static_cast<int>(records.size()), c.count);
        // An empty escort has no records[0] to read below.
        if (!c.count)
            continue;
        // The whole list is scanned because its order need not follow time.
        float earliest = records[0].time, latest = 0;
        for (const auto& r : records) {
            EXPECT_EQ(r.type, 1);
            earliest = std::min(earliest, r.time);
            latest = std::max(latest, r.time);
        }
        EXPECT_EQ(records[0].id, c.firstId);
        EXPECT_EQ(earliest, 0.2f);
        EXPECT_EQ(latest, c.latest);
    }
    auto normal = wavetest::recordsOf(config->setBossFireManRefreshInfo(2)->getMonsterArray());
    auto hard = wavetest::recordsOf(config->setBossFireManRefreshInfo(3)->getMonsterArray());
    // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(normal.size(), hard.size());
    for (std::size_t i = 0; i < normal.size(); ++i) {
        // The two escorts differ by a fixed id offset, such as 4281 and 4381 for the first record,
        // while the times match one by one.
        EXPECT_EQ(hard[i].id, normal[i].id + 100) << i;
        EXPECT_EQ(hard[i].time, normal[i].time) << i;
    }
    EXPECT_NE(config->setBossFireManRefreshInfo(1), config->setBossFireManRefreshInfo(1));
}

} // namespace
