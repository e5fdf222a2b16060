// The kinds as a real battle spawns and steps them: a healer from a wave plan casting on the
// monster ahead of it with its row of the game's own heal table, and each kind's walking
// bubble in the monster pass.
#include <gtest/gtest.h>

#include <string>

#include "../../battle/TestPlan.h"
#include "../monster_status/StatusFixture.h"
#include "base/LegacyDictionary.h"
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterWizard_2.h"
#include "platform/linux/FileUtilsLinux.h"

namespace {

constexpr int kWalker = 1101;
constexpr int kHealer = 1354; // a healer of the hard first level, with a row of the heal table
constexpr int kFrames = 60;

class KindsInBattle : public statustest::StatusFixture {
protected:
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        if (!bundleRoots.empty()) {
            e2d::FileUtilsLinux::setBundleRoots(bundleRoots);
            e2d::FileUtils::getInstance()->purgeCachedEntries();
        }
        StatusFixture::TearDown();
    }
    // The cannon holds its fire: blood changes only by what the test looks at.
    void holdFire()
    {
        battle->setAutoFireTime(1e9f);
        battle->setAutoFireTimer(1e9f);
    }
    // The monster of the id the battle spawned, held; null when there is none.
    MonsterBase* spawned(int id, int nth = 0)
    {
        for (e2d::Ref* entry : *battle->getMonsterArray()) {
            auto* m = dynamic_cast<MonsterBase*>(entry);
            if (m && m->getMonsterID() == id && nth-- == 0) {
                held.emplace_back(m);
                return m;
            }
        }
        return nullptr;
    }
    std::vector<std::string> bundleRoots;
};

TEST_F(KindsInBattle, AHealerFromThePlanHealsTheMonsterAheadOfItByItsRowOfTheGamesTable)
{
    startBattle(111);
    holdFire();
    e2d::__Dictionary* heals = GameConfig::getInstance()->getWizard_Hot_InfoDic();
    ASSERT_NE(heals, nullptr) << "the game's heal table is loaded with the configuration";
    auto* row = dynamic_cast<Wizard_Hot_Info*>(heals->objectForKey(std::to_string(kHealer)));
    ASSERT_NE(row, nullptr);
    // A late record keeps the level from clearing while the test looks on.
    battletest::useTestPlan(battle, {{kWalker, 0.0f}, {kHealer, 0.5f}, {kWalker, 1000.0f}});
    steps(kFrames);
    MonsterBase* walker = spawned(kWalker);
    auto* healer = dynamic_cast<MonsterWizard_2*>(spawned(kHealer));
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(healer, nullptr) << "the healer's id makes a heal wizard";
    walker->setBlood(30.0f);

    // Both on screen, the walker first in the list: of two candidates the first is taken.
    int frames = 0;
    while (!walker->getIsAddBlood() && frames < 30 * kFrames) {
        steps(1);
        ++frames;
    }
    ASSERT_TRUE(walker->getIsAddBlood()) << "the healer cast within 30 s";
    EXPECT_FALSE(healer->getIsAddBlood());
    EXPECT_EQ(healer->getStage(), 2);
    EXPECT_FLOAT_EQ(walker->getHotTime(), row->getHotTime());
    EXPECT_FLOAT_EQ(walker->getHotBlood(), row->getHotBlood());
    EXPECT_FLOAT_EQ(walker->getBlood(), 30.0f);

    // The first heal 0.1 s after the cast, then one each HotTime.
    steps(8);
    EXPECT_FLOAT_EQ(walker->getBlood(), 30.0f + row->getHotBlood());
    steps(static_cast<int>(row->getHotTime() * kFrames) + 1);
    EXPECT_FLOAT_EQ(walker->getBlood(), std::min(30.0f + 2.0f * row->getHotBlood(), walker->getMaxblood()));
    steps(10 * kFrames);
    EXPECT_FLOAT_EQ(walker->getBlood(), walker->getMaxblood()) << "never above the full blood";
}

TEST_F(KindsInBattle, TheMonsterPassGivesEachKindItsWalkingBubble)
{
    startBattle(111);
    holdFire();
    battletest::useTestPlan(battle, {{kWalker, 1000.0f}});
    struct Case {
        const char* kind;
        MonsterBase* monster;
        const char* bubble; // null: never talks
    };
    MonsterBase* flier = place<MonsterBase>(3107, 600.0f);
    flier->setIsAirForce(true);
    auto* boss = place<MonsterBoss>(kWalker, 600.0f);
    const Case cases[] = {
        {"barrier", place<MonsterBarrier>(2, 600.0f), "talk_movexl.sbi"},
        {"bomb carrier", place<MonsterBomb1>(2119, 600.0f), "talk_mzdkj.sbi"},
        {"flier", flier, "talk_moveair.sbi"},
        {"walker", place<MonsterBase>(kWalker, 600.0f), "talk_movel.sbi"},
        {"boss", boss, nullptr},
    };
    for (const Case& c : cases) {
        c.monster->isTalkPending = true;
        c.monster->talkTimer = 0.0f;
    }
    // With the pack out of reach each bubble's file is named by the line that misses it.
    bundleRoots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({});
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    testing::internal::CaptureStdout();
    steps(1);
    const std::string log = testing::internal::GetCapturedStdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.monster == boss) {
            // The pass let the boss's countdown go without a word; its own first frame then
            // arms the one it counts itself.
            EXPECT_TRUE(boss->isTalkPending);
            EXPECT_GE(boss->talkTimer, 9.0f);
            EXPECT_LT(boss->talkTimer, 14.0f);
        } else {
            EXPECT_FALSE(c.monster->isTalkPending);
        }
        if (c.bubble) {
            EXPECT_NE(log.find(std::string("\"") + c.bubble + "\""), std::string::npos) << log;
        }
    }
    std::size_t files = 0;
    for (std::size_t at = log.find(".sbi\" cannot"); at != std::string::npos; at = log.find(".sbi\" cannot", at + 1))
        ++files;
    EXPECT_EQ(files, 4u) << "the boss says nothing: " << log;
}

} // namespace
