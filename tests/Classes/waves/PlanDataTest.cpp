// The compiled plan classes against the plan data they were written from: every class
// exists once, builds its records in the written order with type 1, its boss record as
// declared, and times whose literals round-trip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>

#include "PlanData.h"
#include "base/AutoreleasePool.h"
#include "data/GameConfig.h"
#include "waves/CheckPointInfo/WavePlans.h"

namespace {

using wavetest::PlanDataEntry;
using wavetest::PlanState;

// Compares a built list with its data entry, position by position. A wrong count ends only this
// helper, before the loop could index past the shorter list; the calling test carries on with its
// own checks.
void expectRecordsMatch(const std::string& name, e2d::__Array* list, const PlanDataEntry& data)
{
    auto records = wavetest::recordsOf(list);
    ASSERT_EQ(static_cast<int>(records.size()), data.count) << name << ": record count";
    for (int i = 0; i < data.count; ++i) {
        SCOPED_TRACE(name + " record " + std::to_string(i + 1));
        const auto& r = records[i];
        EXPECT_EQ(r.id, data.records[i].id);
        EXPECT_EQ(r.time, std::strtof(data.records[i].time, nullptr));
        // Stricter than the value check above: a data text of "2.60" would parse to the same float
        // but fail here, because the shortest text is "2.6".
        EXPECT_EQ(wavetest::shortestText(r.time), data.records[i].time) << "the time literal must round-trip";
        EXPECT_EQ(r.type, 1);
        EXPECT_EQ(r.addPosX, 0.0f);
        EXPECT_EQ(r.addPosY, 0.0f);
    }
}

// The class table and the data table must agree by name. The set catches a name listed twice, and
// the family counts add up to the table size: 133 + 15 + 15 + 1 = 164.
TEST(WavePlanClasses, OneClassPerNameAndDataForEach)
{
    EXPECT_EQ(waveplans::kPlanClassCount, 164u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < waveplans::kPlanClassCount; ++i) {
        const std::string name = waveplans::kPlanClasses[i].name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_NE(wavetest::findPlanData(name), nullptr) << name << " has no data entry";
    }
    int campaign = 0, endless = 0, airForce = 0, online = 0;
    for (const auto& n : names) {
        // rfind with start position 0 can match only at the front, so this is a prefix test.
        if (n.rfind("CheckPointInfo_Endless_", 0) == 0)
            ++endless;
        else if (n.rfind("CheckPointInfo_HitAirForce_", 0) == 0)
            ++airForce;
        else if (n == "CheckPointInfo_PVP_1")
            ++online;
        else
            ++campaign;
    }
    EXPECT_EQ(campaign, 133);
    EXPECT_EQ(endless, 15);
    EXPECT_EQ(airForce, 15);
    EXPECT_EQ(online, 1);
}

TEST(WavePlanClasses, EveryClassBuildsItsDataInTheWrittenOrder)
{
    // Each pass has its own pool, so one plan's autoreleased objects are let go before the next
    // plan is built.
    for (std::size_t i = 0; i < waveplans::kPlanClassCount; ++i) {
        e2d::AutoreleasePool pool("plan");
        const std::string name = waveplans::kPlanClasses[i].name;
        const PlanDataEntry* data = wavetest::findPlanData(name);
        ASSERT_NE(data, nullptr) << name;
        GameWaveInfo* plan = waveplans::kPlanClasses[i].create();
        ASSERT_NE(plan, nullptr) << name;
        // The class is the plan's own, not a shared base.
        EXPECT_NE(std::string(typeid(*plan).name()).find(name), std::string::npos) << name;
        ASSERT_NE(plan->getMonsterArray(), nullptr) << name;
        ASSERT_NE(plan->getBossArray(), nullptr) << name;
        expectRecordsMatch(name, plan->getMonsterArray(), *data);
        auto bosses = wavetest::recordsOf(plan->getBossArray());
        // A boss id of 0 in the data means the boss list must exist but be empty; any other id
        // means exactly one record, with time 2 and type 1.
        if (data->bossId == 0) {
            EXPECT_TRUE(bosses.empty()) << name << ": no boss record";
        } else {
            ASSERT_EQ(bosses.size(), 1u) << name << ": one boss record";
            EXPECT_EQ(bosses[0].id, data->bossId) << name;
            EXPECT_EQ(bosses[0].time, 2.0f) << name;
            EXPECT_EQ(bosses[0].type, 1) << name;
        }
    }
}

// The escort plans come from GameConfig by difficulty instead of the class table, so their data
// entries are found under the built name, such as "FireManEscort_2". They carry monsters only.
TEST(WavePlanClasses, FireBossEscortListsMatchTheirData)
{
    e2d::AutoreleasePool pool("escort");
    GameConfig* config = GameConfig::getInstance();
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const std::string name = "FireManEscort_" + std::to_string(difficulty);
        const PlanDataEntry* data = wavetest::findPlanData(name);
        ASSERT_NE(data, nullptr) << name;
        GameWaveInfo* plan = config->setBossFireManRefreshInfo(difficulty);
        ASSERT_NE(plan, nullptr);
        expectRecordsMatch(name, plan->getMonsterArray(), *data);
        EXPECT_EQ(plan->getBossArray()->count(), 0) << name;
    }
}

// Two plans of equal length, 70 records, must share neither the list nor its first record.
// Emptying the first plan then shows that the other keeps its records, and that a later create of
// the same class does not reuse the emptied list.
TEST(WavePlanClasses, EachCreateGivesAFullIndependentPlan)
{
    e2d::AutoreleasePool pool("independent");
    GameWaveInfo* a = wavetest::createPlanNamed("CheckPointInfo_512");
    GameWaveInfo* b = wavetest::createPlanNamed("CheckPointInfo_633");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->getMonsterArray(), b->getMonsterArray());
    ASSERT_EQ(a->getMonsterArray()->count(), 70);
    EXPECT_NE(a->getMonsterArray()->getObjectAtIndex(0), b->getMonsterArray()->getObjectAtIndex(0));
    a->getMonsterArray()->removeAllObjects();
    EXPECT_EQ(b->getMonsterArray()->count(), 70) << "emptying one leaves the other whole";
    GameWaveInfo* again = wavetest::createPlanNamed("CheckPointInfo_512");
    EXPECT_EQ(again->getMonsterArray()->count(), 70) << "creating the class again gives a full plan";
}

// Follows reference counts through a plan's life. The test takes its own reference to the plan and
// both lists inside the pool's scope, so that they outlive the pool and the counts can still be
// read after the plan is gone.
TEST(WavePlanClasses, DestroyingAPlanReleasesItsListsOnce)
{
    e2d::__Array* monsters = nullptr;
    e2d::__Array* bosses = nullptr;
    GameWaveInfo* plan = nullptr;
    {
        e2d::AutoreleasePool pool("building");
        plan = wavetest::createPlanNamed("CheckPointInfo_111");
        plan->retain();
        monsters = plan->getMonsterArray();
        bosses = plan->getBossArray();
        monsters->retain();
        bosses->retain();
    }
    // With the pool drained, two owners remain for each list: the plan and this test.
    EXPECT_EQ(monsters->getReferenceCount(), 2u);
    EXPECT_EQ(bosses->getReferenceCount(), 2u);
    // Drops the last reference, so plan must not be used after this line. A second release of a
    // list by the destructors would use up the test's own reference, and the counts below would
    // not be 1.
    plan->release();
    // The plan's destructor and then the base's: each list released exactly once.
    EXPECT_EQ(monsters->getReferenceCount(), 1u);
    EXPECT_EQ(bosses->getReferenceCount(), 1u);
    EXPECT_EQ(monsters->count(), 6);
    monsters->release();
    bosses->release();
}

TEST(WavePlanClasses, TimeTextsRoundTrip)
{
    // The single-precision values one unit in the last place off a tenth keep their text.
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.6000001f, "2.6000001"}, {2.6f, "2.6"}, {1.8000001f, "1.8000001"}, {3.3999999f, "3.3999999"},
        {5.6000004f, "5.6000004"}, {2.0f, "2.0"}, {286.0f, "286.0"}, {0.2f, "0.2"}};
    for (const auto& c : cases)
        EXPECT_EQ(wavetest::shortestText(c.value), c.text);
    // The two literals must be distinct floats, or the paired cases above would prove nothing.
    EXPECT_NE(2.6000001f, 2.6f);
}

} // namespace
