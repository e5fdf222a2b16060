// The battle layer as an object: its talk-bubble choice, the map a level plays on, its own
// scheduler's life, a set-up without a field, and the cannon's aim and kill energy.
#include <fstream>

#include "BattleFixture.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "skel/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

// Counts the ticks a scheduler gives it.
class TickProbe : public e2d::Ref {
public:
    // The time step is ignored, so the count tells how often a scheduler ran and not how fast.
    void update(float) { ++ticks; }
    int ticks = 0;
};

// With 13 files, r 0.5 gives 0.5 × 14 = 7, and 0x7F000000, r 0.992, gives 13.89, cut to 13. An r
// of 1.0 gives 14, which has no file, so the first one is shown, as it is for index 0.
TEST(BattleBubbles, IndexIsTheTruncatedProductAndOutOfRangeIndicesPickTheFirstFile)
{
    // Raw values of the random stream and the file each family then shows: r = raw ×
    // 4.656613e-10 in single precision, index trunc(r × (files + 1)).
    struct Case {
        std::uint32_t raw;
        const char* hit;
        const char* win;
        const char* fail;
    };
    const Case cases[] = {
        {0u, "talk_hitm_1.sbi", "talk_win_1.sbi", "talk_fail_1.sbi"},           // r 0: index 0
        {1073741824u, "talk_hitm_7.sbi", "talk_win_2.sbi", "talk_fail_2.sbi"},  // r 0.5
        {0x7FFFFFC0u, "talk_hitm_1.sbi", "talk_win_1.sbi", "talk_fail_1.sbi"},  // r 1.0: index n
        {0x7FFFFFFFu, "talk_hitm_1.sbi", "talk_win_1.sbi", "talk_fail_1.sbi"},  // the top value
        {0x7F000000u, "talk_hitm_13.sbi", "talk_win_4.sbi", "talk_fail_3.sbi"}, // just below 1
        {160000000u, "talk_hitm_1.sbi", "talk_win_1.sbi", "talk_fail_1.sbi"},   // r 0.0745: index 1
    };
    GameRandom* random = GameRandom::getInstance();
    for (const Case& c : cases) {
        // Each randomFraction() takes one value, so the same raw value is queued once for each of
        // the three families.
        random->script({c.raw, c.raw, c.raw});
        EXPECT_EQ(GameScene::bubbleFile("talk_hitm_%d.sbi", 13, GameScene::randomFraction()), c.hit) << c.raw;
        EXPECT_EQ(GameScene::bubbleFile("talk_win_%d.sbi", 4, GameScene::randomFraction()), c.win) << c.raw;
        EXPECT_EQ(GameScene::bubbleFile("talk_fail_%d.sbi", 3, GameScene::randomFraction()), c.fail) << c.raw;
    }
    // The random stream is shared by all tests and this one has no fixture to tidy up after it.
    random->clearScript();
}

TEST(BattleMaps, TheChapterOfTheLevelKeyChoosesTheMap)
{
    struct Case {
        int chapter, key;
        const char* map;
    };
    // Chapters 1 to 3 play on the map numbered one higher. The two rows of chapter 4 differ only
    // in their key, so the key counts as well as the chapter. Chapter 0 gets Chapter1.sbi.
    const Case cases[] = {
        {1, 111, "Chapter2.sbi"},
        {1, 183, "Chapter2.sbi"},
        {2, 211, "Chapter3.sbi"},
        {3, 321, "Chapter4.sbi"},
        {4, 411, "Chapter1.sbi"},
        {4, 479, "Chapter2.sbi"},
        {8, 811, "Chapter3.sbi"},
        {9, 911, "Chapter1.sbi"},
        {5, 511, "Chapter1.sbi"},
        {0, 0, "Chapter1.sbi"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PlayLayer::mapFileForLevel(c.chapter, c.key), c.map) << c.key;
}

class BattleObjectTest : public BattleFixture { };

TEST_F(BattleObjectTest, AFieldWhoseMapCannotBeReadStopsTheSetUpAndTheBattleStandsStill)
{
    // The search path comes first: this unreadable file stands in for the pack's map.
    std::ofstream(folder.path() + "/Chapter2.sbi") << "not a scene file";
    GameScene* layer = openBattle();
    ASSERT_NE(layer, nullptr);
    // The set-up gives up before it makes a HUD and leaves the battle ended, so no later frame can
    // start it.
    EXPECT_EQ(layer->getGameState(), GameScene::kStateEnded);
    EXPECT_EQ(layer->getHud(), nullptr);
    frames(60); // the iris's moment passes too
    EXPECT_EQ(layer->getGameState(), GameScene::kStateEnded);
}

TEST_F(BattleObjectTest, ASecondBattleLeavesNoneOfTheFirstsSchedulerRunning)
{
    // With an unreadable map the set-up stops early, yet the battle's own scheduler already
    // exists, which is all this test needs.
    std::ofstream(folder.path() + "/Chapter2.sbi") << "not a scene file";
    GameScene* first = openBattle();
    ASSERT_NE(first->getBattleScheduler(), nullptr);
    // Holding the scheduler keeps it alive after its battle is gone. It also makes the address
    // comparison below meaningful, as a freed address could be used again.
    e2d::RefPtr<e2d::Scheduler> firstScheduler = first->getBattleScheduler();
    e2d::RefPtr<TickProbe> probe(new TickProbe());
    // Drops the creator's reference, so the smart pointer is the probe's only owner.
    probe->release();
    firstScheduler->scheduleUpdate(probe.get(), 0, false);
    frame();
    EXPECT_EQ(probe->ticks, 1) << "the battle's scheduler is ticked by the director's";

    first->removeFromParentAndCleanup(true);
    GameScene* second = openBattle();
    frames(3);
    EXPECT_EQ(probe->ticks, 1) << "the first battle's scheduler stopped with it";
    EXPECT_NE(second->getBattleScheduler(), firstScheduler.get());
    // The probe is destroyed before the scheduler, being declared after it, so it must be taken
    // off the scheduler's list first.
    firstScheduler->unscheduleUpdate(probe.get());
}

TEST_F(BattleObjectTest, TheBattleLayersActionsRunOnItsOwnActionManager)
{
    std::ofstream(folder.path() + "/Chapter2.sbi") << "not a scene file";
    GameScene* layer = openBattle();
    EXPECT_EQ(layer->getActionManager(), layer->getBattleActionManager());
    EXPECT_NE(layer->getActionManager(), director->getActionManager());
}

TEST_F(BattleObjectTest, CannonAimFollowsTheSkeletonOneUpdateLate)
{
    Cannon* cannon = Cannon::create();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->getGunBone(), nullptr);
    ASSERT_NE(cannon->getFireBone(), nullptr);
    scene->addChild(cannon);
    frame();
    EXPECT_FLOAT_EQ(cannon->getAngle(), 90.0f);
    cannon->setAngle(30.0f);
    EXPECT_FLOAT_EQ(cannon->getAngle(), 90.0f) << "the world transform is last frame's";
    frame();
    // The angle is read from the bone's world transform, which only a skeleton update renews:
    // setting 30 reads back as 90 - 30 = 60 one frame later.
    EXPECT_FLOAT_EQ(cannon->getAngle(), 60.0f);
}

TEST_F(BattleObjectTest, KillEnergyIsCappedAtFullAndIgnoredInFury)
{
    struct Case {
        float before, kill;
        int mode;
        float after;
    };
    const Case cases[] = {
        {50.0f, 30.0f, 0, 80.0f},  // below full
        {70.0f, 30.0f, 0, 100.0f}, // to full itself
        {90.0f, 30.0f, 0, 100.0f}, // past full
        {40.0f, 30.0f, 1, 40.0f},  // in fury
    };
    for (const Case& c : cases) {
        // The cannon is in no scene and no battle, as kill energy depends only on its own energy
        // and mode: 90 + 30 stops at 100, and in fury 40 stays 40.
        Cannon* cannon = Cannon::create();
        cannon->setCannonEnergy(c.before);
        cannon->setCannonMode(c.mode);
        cannon->killMonsterAddEnergy(c.kill);
        EXPECT_FLOAT_EQ(cannon->getCannonEnergy(), c.after) << c.before << " + " << c.kill << ", mode " << c.mode;
    }
}

TEST_F(BattleObjectTest, WithoutAHudLayerTheEnergyStepDoesNothing)
{
    std::ofstream(folder.path() + "/Chapter2.sbi") << "not a scene file";
    GameScene* layer = openBattle();
    Cannon* cannon = Cannon::create();
    cannon->setCannonEnergy(99.5f);
    layer->setWarningLine2Passed(true);
    // With a HUD, the same energy, pressure and step would reach 100 and start fury. Without one
    // the call returns before it changes energy or mode.
    cannon->cannonEnergyUpdate(0.6f, layer);
    EXPECT_FLOAT_EQ(cannon->getCannonEnergy(), 99.5f);
    EXPECT_EQ(cannon->getCannonMode(), 0);
}

} // namespace
