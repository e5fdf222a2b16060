// Every campaign plan played through the real spawner: each record enters the field, nothing is
// logged, the boss comes only once the spawn list is spent, boats sail and land, and the level
// is cleared.
#include <gtest/gtest.h>

#include "PlanRun.h"

namespace {

using plantest::PlanOutcome;

class CampaignPlansTest : public plantest::PlanRunFixture {
protected:
    void expectPlayedThrough(int key, const PlanOutcome& out)
    {
        SCOPED_TRACE(key);
        ASSERT_TRUE(out.started);
        EXPECT_TRUE(out.cleared) << "after " << out.frames << " frames" << (out.lost ? ", lost" : "");
        // 6-5-3 writes no records and is won at once.
        EXPECT_EQ(out.records > 0, key != 653);
        EXPECT_TRUE(out.unspawned.empty()) << out.unspawned.size() << " records never entered, e.g. "
                                           << (out.unspawned.empty() ? 0 : *out.unspawned.begin());
        // Level 8 of chapters 1 to 4 holds its boss, which dies before the level is cleared.
        if (key % 100 / 10 == 8 && key / 100 <= 4) {
            EXPECT_EQ(out.bossRecords, 1);
            if (key / 100 >= 3) {
                EXPECT_GT(out.bossActs, 0) << "the boss ran its routine";
            }
        }
        EXPECT_EQ(static_cast<int>(out.bosses.size()), out.bossRecords);
        EXPECT_FALSE(out.bossBeforeListSpent);
        // Every boat lands, unless something on the water sank it first.
        EXPECT_EQ(out.boatsLanded + out.boatsSunk, out.boats);
        if (key / 100 == 2) {
            EXPECT_GT(out.boatsLanded, 0) << "a chapter-2 plan's boats sail and land";
        }
        EXPECT_EQ(out.log, "");
    }
    void playChapter(int chapter)
    {
        for (int key : plantest::campaignKeys(chapter)) {
            expectPlayedThrough(key, play(key, 1000u + static_cast<std::uint32_t>(key)));
            runner.reset();
            frame();
        }
    }
};

TEST_F(CampaignPlansTest, Chapter1) { playChapter(1); }
TEST_F(CampaignPlansTest, Chapter2) { playChapter(2); }
TEST_F(CampaignPlansTest, Chapter3) { playChapter(3); }
TEST_F(CampaignPlansTest, Chapter4) { playChapter(4); }
TEST_F(CampaignPlansTest, Chapter5) { playChapter(5); }
TEST_F(CampaignPlansTest, Chapter6) { playChapter(6); }

// The plan of key 479 has no level of its own: it is played on level 4-7's field.
TEST_F(CampaignPlansTest, ThePlanOfKey479)
{
    e2d::RefPtr<GameWaveInfo> plan = waveplans::createCampaignPlan(479);
    ASSERT_TRUE(plan);
    expectPlayedThrough(479, play(471, 1479u, plan.get()));
}

} // namespace
