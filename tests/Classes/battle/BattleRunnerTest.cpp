// The headless battle runner: one seed gives one trace, the loading screen's sheets are in
// the cache, and a drawn run plays as a run without drawing.
#include <sstream>

#include "BattleFixture.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"

namespace {

using battletest::BattleFixture;

class BattleRunnerTest : public BattleFixture {
protected:
    std::string run(const BattleRunSettings& settings, int frames)
    {
        // The start path reads the one-time guide flags: every run starts from the same ones.
        data()->setAutofireUnlockGuideState(1);
        data()->setAutoAttackGuideState(1);
        data()->setMineUnlockGuideState(1);
        data()->setDoubleSpeedUnlockGuideState(1);
        std::ostringstream out;
        {
            battletrace::Writer trace(out);
            BattleRunner runner(settings, &trace);
            EXPECT_TRUE(runner.start());
            runner.run(frames);
            lastState = runner.battle()->getGameState();
        }
        frame(); // the battle's scene leaves with the next run's
        return out.str();
    }
    int lastState = 0;
};

TEST_F(BattleRunnerTest, OneSeedGivesOneTraceAndTheBattleReachesItsRunningState)
{
    BattleRunSettings settings;
    settings.levelKey = 111;
    settings.seed = 42;
    const std::string first = run(settings, 120);
    EXPECT_EQ(lastState, 2);
    EXPECT_NE(first.find("\"kind\":\"state\",\"from\":1,\"to\":27"), std::string::npos) << first;
    EXPECT_NE(first.find("\"to\":2}"), std::string::npos) << first;
    EXPECT_EQ(run(settings, 120), first);
}

TEST_F(BattleRunnerTest, TheLoadingScreensSheetsAreLoadedAndAKeyThatIsNoLevelIsRefused)
{
    BattleRunSettings settings;
    settings.levelKey = 131;
    {
        BattleRunner runner(settings);
        ASSERT_TRUE(runner.start());
        for (const char* frameName : {"lava_Injection_0.png", "lava_Injection_13.png", "mine_bomb_Eft_20.png"})
            EXPECT_NE(e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), nullptr) << frameName;
        EXPECT_FLOAT_EQ(GameConfig::getInstance()->getGameSetFPS(), 60.0f);
        EXPECT_EQ(GameConfig::getInstance()->chosenLevelKey("test"), 131);
    }
    for (int key : {0, 110, 104, 1000}) {
        settings.levelKey = key;
        BattleRunner runner(settings);
        EXPECT_FALSE(runner.start()) << key;
    }
}

TEST_F(BattleRunnerTest, ADrawnRunAtThirtyFramesASecondTracesAsAnUndrawnOne)
{
    BattleRunSettings settings;
    settings.levelKey = 211;
    settings.seed = 5;
    settings.fps = 30;
    const std::string undrawn = run(settings, 60);
    EXPECT_FLOAT_EQ(GameConfig::getInstance()->getGameSetFPS(), 30.0f);
    settings.draw = true;
    EXPECT_EQ(run(settings, 60), undrawn);
}

} // namespace
