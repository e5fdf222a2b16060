// Campaign battles end to end on the headless runner with fixed seeds: the real wave plans,
// maps, monster table and passes; a won level through its award to the result, a lost one at
// the death line, and the same seed giving the same trace twice.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "../start_awards/GuideFixture.h"
#include "BattleRunner.h"
#include "BattleTrace.h"
#include "MonsterBase.h"
#include "ResultLayer.h"
#include "linux/AnalyticsRecorder.h"

namespace {

class CampaignTest : public guidetest::GuideFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        frame(); // the battle's scene leaves with the fixture's
        GuideFixture::TearDown();
    }

    // The level on the runner, traced; the runner ends the start screens' waits.
    void play(int levelKey, std::uint32_t seed)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = seed;
        trace = std::make_unique<battletrace::Writer>(out);
        runner = std::make_unique<BattleRunner>(settings, trace.get());
        ASSERT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        battle = runner->battle();
    }
    // Frames until the state is one of the given, at most `limit`.
    bool runUntil(std::initializer_list<int> states, int limit)
    {
        for (int n = 0; n < limit; ++n) {
            for (int s : states)
                if (battle->getGameState() == s)
                    return true;
            runner->step();
        }
        return false;
    }
    // The states the trace went through, in order.
    std::vector<int> tracedStates() const
    {
        std::vector<int> states;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find("\"kind\":\"state\"");
            if (at == std::string::npos)
                continue;
            const std::size_t to = line.find("\"to\":", at);
            states.push_back(std::stoi(line.substr(to + 5)));
        }
        return states;
    }
    static std::string analytics()
    {
        std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool follows(const std::vector<int>& states, const std::vector<int>& part)
    {
        return std::search(states.begin(), states.end(), part.begin(), part.end()) != states.end();
    }

    std::ostringstream out;
    std::unique_ptr<battletrace::Writer> trace;
    std::unique_ptr<BattleRunner> runner;
};

TEST_F(CampaignTest, TheSameSeedGivesTheSameTraceTwice)
{
    std::string first;
    for (int run = 0; run < 2; ++run) {
        data()->init();
        data()->setMineUnlockGuideState(1);
        out.str("");
        play(112, 17);
        runner->run(60 * 40);
        if (run == 0)
            first = out.str();
        runner.reset();
        frame();
    }
    EXPECT_NE(first.find("\"kind\":\"spawn\""), std::string::npos) << "the plan spawns";
    EXPECT_NE(first.find("\"kind\":\"shot\""), std::string::npos) << "the cannon fires";
    EXPECT_EQ(out.str(), first);
}

TEST_F(CampaignTest, ALevelIsLostWhenAMonsterReachesTheDeathLine)
{
    play(112, 5);
    ASSERT_TRUE(runUntil({2}, 600));
    // The player never fires.
    battle->setAutoFireTime(1e9f);
    battle->setAutoFireTimer(1e9f);
    ASSERT_TRUE(runUntil({12, 17}, 60 * 600)) << "the battle ends";
    const std::vector<int> states = tracedStates();
    EXPECT_TRUE(follows(states, {2, 21, 12})) << out.str();
    EXPECT_NE(std::find(sounds.effects().begin(), sounds.effects().end(), "char1_dead.mp3"), sounds.effects().end());
    const std::string events = analytics();
    EXPECT_NE(events.find("\"mission\":\"关卡第1章第1关第2难度\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"cause\":\"游戏失败\""), std::string::npos) << events;
}

TEST_F(CampaignTest, Level111IsWonThroughItsSkillAwardToTheResult)
{
    play(111, 2);
    ASSERT_TRUE(runUntil({2}, 600));
    battle->isAutoFire = true; // the player's auto-aim
    ASSERT_TRUE(runUntil({28, 12}, 60 * 600)) << "the wave plan is done";
    ASSERT_EQ(battle->getGameState(), 28) << out.str();
    e2d::Sprite* award = childShowing("getskill_box_close.png");
    ASSERT_NE(award, nullptr);
    tap(award->getPosition());
    EXPECT_EQ(battle->getGameState(), 29);
    ASSERT_TRUE(runUntil({29}, 10));
    runner->run(60);
    ASSERT_NE(screen("SkillGetGuide"), nullptr);
    // The presentation ends with the win.
    screen("SkillGetGuide")->removeFromParentAndCleanup(true);
    battle->setGameState(8);
    runner->run(2);
    EXPECT_EQ(battle->getGameState(), 12);
    EXPECT_TRUE(follows(tracedStates(), {2, 17, 11, 28, 29})) << out.str();
    bool panel = false;
    for (e2d::Node* child : battle->getChildren())
        panel = panel || dynamic_cast<ResultLayer*>(child) != nullptr;
    EXPECT_TRUE(panel) << "the win panel";
    // The panel recorded the win: the frontier moved on.
    EXPECT_EQ(data()->getUserCheckPoint(), 2);
}

} // namespace
