// The validator of all plan data: every plan's records against the summary facts of the
// level and wave tables (counts, ids with counts, earliest and latest times, order, grain of
// the times, boss records, MaxTimer), every id against the monster table, and the plans that
// are defined as copies of others. A failure names the plan and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CheckPointDTO.h"
#include "GameConfig.h"
#include "PlanData.h"
#include "base/AutoreleasePool.h"

namespace {

using wavetest::PlanState;
using wavetest::RecordView;

enum class Order { Rising, NotRising };
enum class Grain { Any, Tenths, Halves };

struct Summary {
    const char* name;
    int count;
    float first;  // earliest time
    float latest; // latest time (= MaxTimer)
    Order order;
    const char* ids; // "id×count" in rising id order
    Grain grain;
};

constexpr Order R = Order::Rising;
constexpr Order N = Order::NotRising;
constexpr Grain ANY = Grain::Any;
constexpr Grain TENTHS = Grain::Tenths;
constexpr Grain HALVES = Grain::Halves;

#define COMMON_LIST(key)                                                                                               \
    {                                                                                                                  \
        "CheckPointInfo_" #key, 70, 2.0f, 286.0f, R, "1x9 2x13 5x17 7x15 9x8 99x8", HALVES                             \
    }

const Summary kSummaries[] = {
    {"CheckPointInfo_111", 6, 0.2f, 22.2f, R, "1106x3 1107x3", ANY},
    // Chapters 5 and 6.
    COMMON_LIST(511),
    COMMON_LIST(512),
    COMMON_LIST(513),
    COMMON_LIST(521),
    COMMON_LIST(522),
    COMMON_LIST(523),
    COMMON_LIST(531),
    COMMON_LIST(532),
    COMMON_LIST(533),
    COMMON_LIST(541),
    COMMON_LIST(542),
    COMMON_LIST(543),
    COMMON_LIST(551),
    COMMON_LIST(552),
    COMMON_LIST(553),
    COMMON_LIST(561),
    COMMON_LIST(562),
    COMMON_LIST(563),
    COMMON_LIST(613),
    COMMON_LIST(623),
    COMMON_LIST(633),
    COMMON_LIST(643),
    {"CheckPointInfo_611", 19, 2.9f, 54.9f, R, "21x2 22x2 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_612", 19, 4.5f, 82.4f, R, "21x2 22x2 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_621", 19, 3.0f, 57.8f, N, "21x2 22x3 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_622", 19, 4.5f, 86.7f, N, "21x2 22x3 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_631", 13, 2.9f, 57.4f, R, "21x2 25x2 26x2 27x4 28x3", TENTHS},
    {"CheckPointInfo_632", 13, 4.4f, 86.1f, R, "21x2 25x2 26x2 27x4 28x3", TENTHS},
    {"CheckPointInfo_641", 13, 2.9f, 54.0f, R, "21x1 22x2 25x2 26x2 27x3 28x3", TENTHS},
    {"CheckPointInfo_642", 13, 4.4f, 81.0f, R, "21x1 22x2 25x2 26x2 27x3 28x3", TENTHS},
    {"CheckPointInfo_651", 23, 3.8f, 89.1f, N, "21x2 22x1 24x2 25x3 26x4 27x5 28x6", TENTHS},
    {"CheckPointInfo_652", 17, 5.7f, 83.1f, R, "21x2 22x1 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_653", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_661", 25, 2.9f, 86.1f, N, "21x1 22x3 24x2 25x3 26x4 27x6 28x6", TENTHS},
    {"CheckPointInfo_662", 19, 4.4f, 90.0f, R, "21x1 22x3 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_663", 70, 2.0f, 286.0f, R, "2x69 22x1", HALVES},
    // Endless plans and the online battle.
    {"CheckPointInfo_Endless_1", 3, 0.2f, 30.0f, R, "90103x3", ANY},
    {"CheckPointInfo_Endless_2", 4, 0.2f, 35.0f, R, "90103x2 90104x2", ANY},
    {"CheckPointInfo_Endless_3", 4, 0.2f, 40.0f, R, "90103x1 90104x3", ANY},
    {"CheckPointInfo_Endless_4", 4, 0.2f, 45.0f, R, "90103x2 90653x2", ANY},
    {"CheckPointInfo_Endless_5", 4, 0.2f, 40.0f, R, "90104x2 90654x2", ANY},
    {"CheckPointInfo_Endless_6", 4, 0.2f, 45.0f, R, "90104x2 90107x2", ANY},
    {"CheckPointInfo_Endless_7", 4, 0.2f, 40.0f, R, "90653x2 90654x2", ANY},
    {"CheckPointInfo_Endless_8", 4, 0.2f, 40.2f, N, "90107x2 90654x2", ANY},
    {"CheckPointInfo_Endless_9", 13, 2.0f, 70.0f, R, "90603x1 90604x3 90605x3 90607x6", ANY},
    {"CheckPointInfo_Endless_10", 14, 2.0f, 70.0f, N, "90601x1 90602x3 90603x1 90604x2 90606x3 90607x2 90608x1 90654x1",
        ANY},
    {"CheckPointInfo_Endless_11", 23, 2.0f, 108.0f, N, "90601x3 90602x2 90605x3 90606x10 90608x1 90653x1 90654x3", ANY},
    {"CheckPointInfo_Endless_12", 23, 2.0f, 108.0f, N, "90601x4 90604x9 90605x3 90608x1 90654x6", ANY},
    {"CheckPointInfo_Endless_13", 17, 2.0f, 70.0f, N, "90603x7 90605x1 90608x4 90653x2 90654x3", ANY},
    {"CheckPointInfo_Endless_14", 23, 2.0f, 100.0f, N,
        "90601x2 90602x5 90603x1 90604x3 90605x3 90606x1 90607x2 90608x2 90653x2 90654x2", ANY},
    {"CheckPointInfo_Endless_15", 23, 2.0f, 89.0f, N,
        "90101x1 90105x1 90602x5 90603x1 90604x3 90606x3 90607x4 90608x2 90653x2 90654x1", ANY},
    {"CheckPointInfo_PVP_1", 23, 12.0f, 110.0f, N,
        "80601x2 80602x5 80603x1 80604x3 80605x3 80606x1 80607x2 80608x2 80653x2 80654x2", ANY},
    // Air-force waves.
    {"CheckPointInfo_HitAirForce_1", 7, 0.2f, 10.8f, R, "99998x2 99999x5", TENTHS},
    {"CheckPointInfo_HitAirForce_2", 7, 0.2f, 10.9f, R, "99996x1 99997x6", TENTHS},
    {"CheckPointInfo_HitAirForce_3", 10, 0.2f, 15.8f, R, "99993x5 99994x1 99995x4", TENTHS},
    {"CheckPointInfo_HitAirForce_4", 7, 0.2f, 10.8f, R, "99998x2 99999x5", TENTHS},
    {"CheckPointInfo_HitAirForce_5", 7, 0.2f, 10.9f, R, "99996x1 99997x6", TENTHS},
    {"CheckPointInfo_HitAirForce_6", 10, 0.2f, 15.8f, R, "99993x5 99994x1 99995x4", TENTHS},
    {"CheckPointInfo_HitAirForce_7", 6, 0.2f, 9.2f, R, "99998x4 99999x2", TENTHS},
    {"CheckPointInfo_HitAirForce_8", 5, 0.2f, 12.7f, R, "99997x5", TENTHS},
    {"CheckPointInfo_HitAirForce_9", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_10", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_11", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_12", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_13", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_14", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_15", 0, 0, 0, R, "", ANY},
    // The fire boss's escort by difficulty.
    {"FireManEscort_1", 29, 0.2f, 156.2f, N, "4181x17 4182x7 4183x5", TENTHS},
    {"FireManEscort_2", 27, 0.2f, 126.2f, R, "4281x17 4282x7 4283x3", TENTHS},
    {"FireManEscort_3", 27, 0.2f, 126.2f, R, "4381x17 4382x7 4383x3", TENTHS},
};

// Boss ids of the level-8 plans by chapter (rows) and difficulty (columns).
const int kBossIds[4][3] = {{992, 9922, 9923}, {993, 9932, 9933}, {994, 9942, 9943}, {991, 9912, 9913}};

const Summary* findSummary(const std::string& name)
{
    for (const auto& s : kSummaries) {
        if (name == s.name)
            return &s;
    }
    return nullptr;
}

std::vector<RecordView> dataRecords(const wavetest::PlanDataEntry& e)
{
    std::vector<RecordView> out;
    for (int i = 0; i < e.count; ++i)
        out.push_back({e.records[i].id, std::strtof(e.records[i].time, nullptr), 1, 0, 0});
    return out;
}

std::string idsWithCounts(const std::vector<RecordView>& records)
{
    std::map<int, int> counts;
    for (const auto& r : records)
        ++counts[r.id];
    std::ostringstream out;
    for (const auto& [id, n] : counts)
        out << (out.tellp() > 0 ? " " : "") << id << "x" << n;
    return out.str();
}

// Within one unit in the last place of a whole multiple of the step (0.1 or 0.5).
bool onGrain(float t, float steps)
{
    float nearest = static_cast<float>(std::round(static_cast<double>(t) * steps) / steps);
    return t == nearest || std::nextafter(nearest, 1e9f) == t || std::nextafter(nearest, -1e9f) == t;
}

// Campaign key of a class name, or 0.
int campaignKey(const std::string& name)
{
    const std::string prefix = "CheckPointInfo_";
    if (name.rfind(prefix, 0) != 0)
        return 0;
    const std::string rest = name.substr(prefix.size());
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(rest);
}

class PlanValidator : public ::testing::Test {
protected:
    // One failure line per broken rule, naming the plan.
    void fail(const std::string& plan, const std::string& rule) { ADD_FAILURE() << plan << ": " << rule; }

    void checkSummary(const std::string& name, const std::vector<RecordView>& records, const Summary& s)
    {
        if (static_cast<int>(records.size()) != s.count) {
            fail(name, "count " + std::to_string(records.size()) + ", expected " + std::to_string(s.count));
            return;
        }
        if (records.empty())
            return;
        float first = records[0].time, latest = records[0].time;
        bool rising = true;
        for (std::size_t i = 0; i < records.size(); ++i) {
            first = std::min(first, records[i].time);
            latest = std::max(latest, records[i].time);
            if (i > 0 && records[i].time < records[i - 1].time)
                rising = false;
        }
        if (first != s.first)
            fail(name,
                "earliest time " + wavetest::shortestText(first) + ", expected " + wavetest::shortestText(s.first));
        if (latest != s.latest)
            fail(name,
                "latest time " + wavetest::shortestText(latest) + ", expected " + wavetest::shortestText(s.latest));
        if (rising != (s.order == Order::Rising))
            fail(name, std::string("order: expected ") + (s.order == Order::Rising ? "rising" : "not rising"));
        if (idsWithCounts(records) != s.ids)
            fail(name, "ids " + idsWithCounts(records) + ", expected " + s.ids);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const float t = records[i].time;
            if (s.grain == Grain::Tenths && !onGrain(t, 10))
                fail(name, "record " + std::to_string(i + 1) + " time " + wavetest::shortestText(t) + " is no tenth");
            if (s.grain == Grain::Halves && !onGrain(t, 2))
                fail(name,
                    "record " + std::to_string(i + 1) + " time " + wavetest::shortestText(t) +
                        " is no whole or half second");
        }
    }
};

TEST_F(PlanValidator, EveryPlanKeepsItsTableFacts)
{
    e2d::AutoreleasePool pool("validator");
    e2d::__Dictionary* monsters = GameConfig::getInstance()->getMonsterDtoDic();
    ASSERT_NE(monsters, nullptr);
    std::vector<std::string> toAuthor;
    for (std::size_t i = 0; i < wavetest::kPlanDataCount; ++i) {
        const auto& e = wavetest::kPlanData[i];
        const std::string name = e.name;
        const auto records = dataRecords(e);
        for (const auto& r : records) {
            if (!monsters->objectForKey(std::to_string(r.id)))
                fail(name, "monster id " + std::to_string(r.id) + " has no monster row");
            if (!std::isfinite(r.time) || r.time < 0)
                fail(name, "time " + std::to_string(r.time) + " out of range");
        }
        if (e.bossId && !monsters->objectForKey(std::to_string(e.bossId)))
            fail(name, "boss id " + std::to_string(e.bossId) + " has no monster row");

        // Boss records belong to level 8 of chapters 1 to 4 only, with the chapter's boss.
        const int key = campaignKey(name);
        const bool bossLevel = key / 100 >= 1 && key / 100 <= 4 && key / 10 % 10 == 8 && key % 10 >= 1 && key % 10 <= 3;
        if (e.state == PlanState::Written) {
            const int expected = bossLevel ? kBossIds[key / 100 - 1][key % 10 - 1] : 0;
            if (e.bossId != expected)
                fail(name, "boss id " + std::to_string(e.bossId) + ", expected " + std::to_string(expected));
        } else if (e.bossId) {
            fail(name, "a plan without records has a boss");
        }

        if (e.state == PlanState::ToAuthor) {
            toAuthor.push_back(name);
            const bool mayWait = key == 479 || (key / 100 >= 1 && key / 100 <= 4);
            if (!mayWait)
                fail(name, "only campaign plans of chapters 1 to 4 and 479 may wait for their data");
            if (e.count != 0)
                fail(name, "a plan still to author holds records");
            continue;
        }
        const Summary* s = findSummary(name);
        if (!s) {
            fail(name, "no summary row to check it against");
            continue;
        }
        if ((e.state == PlanState::Empty) != (s->count == 0))
            fail(name, s->count == 0 ? "must be declared empty" : "declared empty but its table gives records");
        checkSummary(name, records, *s);
    }
    // Plans whose records the chapter 1 to 4 data has yet to give. Empty once all are written.
    std::string list;
    for (const auto& n : toAuthor)
        list += " " + n.substr(sizeof("CheckPointInfo_") - 1);
    std::printf("wave plans still to author (%zu):%s\n", toAuthor.size(), list.c_str());
    EXPECT_LE(toAuthor.size(), 96u);
}

TEST_F(PlanValidator, SummaryRowsNameRealPlans)
{
    for (const auto& s : kSummaries) {
        const auto* e = wavetest::findPlanData(s.name);
        if (!e)
            fail(s.name, "summary row of a plan that does not exist");
        else if (e->state == PlanState::ToAuthor)
            fail(s.name, "summary row of a plan without data");
    }
}

TEST_F(PlanValidator, CopiedPlansEqualTheirSourcesRecordForRecord)
{
    auto records = [](const char* name) {
        const auto* e = wavetest::findPlanData(name);
        return e ? dataRecords(*e) : std::vector<RecordView>{};
    };
    auto same = [&](const char* a, const char* b) {
        auto ra = records(a), rb = records(b);
        bool equal = ra.size() == rb.size() && !ra.empty();
        for (std::size_t i = 0; equal && i < ra.size(); ++i)
            equal = ra[i].id == rb[i].id && ra[i].time == rb[i].time;
        if (!equal)
            fail(a, std::string("must equal ") + b + " record for record");
    };
    for (const auto& s : kSummaries) {
        if (std::string(s.ids) == "1x9 2x13 5x17 7x15 9x8 99x8")
            same(s.name, "CheckPointInfo_511");
    }
    same("CheckPointInfo_HitAirForce_2", "CheckPointInfo_HitAirForce_5");
    same("CheckPointInfo_HitAirForce_6", "CheckPointInfo_HitAirForce_3");

    // 663: the chapter-5 list's times, id 22 first and 2 after.
    auto common = records("CheckPointInfo_511"), own = records("CheckPointInfo_663");
    if (own.size() != common.size())
        fail("CheckPointInfo_663", "must have the chapter-5 list's length");
    for (std::size_t i = 0; i < std::min(own.size(), common.size()); ++i) {
        if (own[i].time != common[i].time)
            fail("CheckPointInfo_663", "record " + std::to_string(i + 1) + " time");
        if (own[i].id != (i == 0 ? 22 : 2))
            fail("CheckPointInfo_663", "record " + std::to_string(i + 1) + " id");
    }

    // Endless_14: the online plan with every id + 10000 and every time - 10 s.
    auto pvp = records("CheckPointInfo_PVP_1"), e14 = records("CheckPointInfo_Endless_14");
    if (pvp.size() != e14.size())
        fail("CheckPointInfo_Endless_14", "must have PVP_1's length");
    for (std::size_t i = 0; i < std::min(pvp.size(), e14.size()); ++i) {
        if (e14[i].id != pvp[i].id + 10000 || e14[i].time != pvp[i].time - 10.0f)
            fail("CheckPointInfo_Endless_14", "record " + std::to_string(i + 1) + " is not PVP_1's shifted");
    }

    // The hard escort: the normal one's times with ids + 100.
    auto normal = records("FireManEscort_2"), hard = records("FireManEscort_3");
    if (normal.size() != hard.size())
        fail("FireManEscort_3", "must have FireManEscort_2's length");
    for (std::size_t i = 0; i < std::min(normal.size(), hard.size()); ++i) {
        if (hard[i].id != normal[i].id + 100 || hard[i].time != normal[i].time)
            fail("FireManEscort_3", "record " + std::to_string(i + 1) + " is not FireManEscort_2's raised by 100");
    }

    // 611 and 621 share ten records (same time and id).
    auto a = records("CheckPointInfo_611"), b = records("CheckPointInfo_621");
    int shared = 0;
    for (const auto& x : a)
        for (const auto& y : b)
            shared += x.id == y.id && x.time == y.time;
    if (shared != 10)
        fail("CheckPointInfo_611", "shares " + std::to_string(shared) + " records with 621, expected 10");
}

TEST_F(PlanValidator, SummaryEndlessPlansUseTheSharedTimes)
{
    // Plans 10 and 12 to 15 put their ids on ten shared times and go out of order by 3 to 5 s.
    const float shared[] = {2.0f, 5.5f, 15.0f, 17.0f, 21.0f, 32.0f, 33.0f, 37.0f, 50.0f, 59.0f};
    for (int n : {10, 12, 13, 14, 15}) {
        const std::string name = "CheckPointInfo_Endless_" + std::to_string(n);
        const auto* e = wavetest::findPlanData(name);
        ASSERT_NE(e, nullptr) << name;
        auto records = dataRecords(*e);
        for (float t : shared) {
            bool found = std::any_of(records.begin(), records.end(), [t](const RecordView& r) { return r.time == t; });
            if (!found)
                fail(name, "no record at the shared time " + wavetest::shortestText(t));
        }
        for (std::size_t i = 1; i < records.size(); ++i) {
            float back = records[i - 1].time - records[i].time;
            if (back > 0 && (back < 3.0f || back > 5.0f))
                fail(name,
                    "record " + std::to_string(i + 1) + " is out of order by " + wavetest::shortestText(back) +
                        " s, not 3 to 5 s");
        }
    }
}

TEST_F(PlanValidator, MaxTimerIsTheLatestSpawnOfEveryStoredPlan)
{
    e2d::AutoreleasePool pool("max timer");
    GameConfig* config = GameConfig::create();
    for (const auto& s : kSummaries) {
        const std::string name = s.name;
        if (const int key = campaignKey(name)) {
            auto* dto = CheckPointDTO::create();
            dto->setChapterID(key / 100);
            dto->setCheckPointID(key / 10 % 10);
            dto->setDifficultLevel(key % 10);
            config->setChoosedDto(dto);
            config->initWaveInfo();
        } else if (name.rfind("CheckPointInfo_Endless_", 0) == 0) {
            config->setEndlessWaveCount(std::stoi(name.substr(sizeof("CheckPointInfo_Endless_") - 1)) - 1);
            config->initEndlessWaveInfo();
        } else {
            continue;
        }
        const float expected = s.count ? s.latest : 0.0f;
        if (config->getMaxTimer() != expected)
            fail(name,
                "MaxTimer " + wavetest::shortestText(config->getMaxTimer()) + ", expected " +
                    wavetest::shortestText(expected));
    }
    config->setChoosedDto(nullptr);
}

} // namespace
