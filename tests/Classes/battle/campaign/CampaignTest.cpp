// Campaign battles end to end on the headless runner with fixed seeds: the real wave plans,
// maps, monster table and passes; a won level through its award to the result, a lost one at
// the death line, a chick burst adding its chicks, and the same seed giving the same trace twice.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../TestPlan.h"
#include "../start_awards/GuideFixture.h"
#include "battle/BattleReports.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "linux/AnalyticsRecorder.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterChick.h"
#include "screens/ResultLayer.h"

namespace {

class CampaignTest : public guidetest::GuideFixture {
protected:
    void TearDown() override
    {
        battlereports::setListener(nullptr);
        GameConfig::getInstance()->setRefreshMonsterUDID(0); // the chicks take numbers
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

TEST_F(CampaignTest, EachBattleReportsItsMissionBeginOnceWithItsChapterLevelAndDifficulty)
{
    const struct {
        int key;
        const char* mission;
    } cases[] = {
        {112, "关卡第1章第1关第2难度"},
        {243, "关卡第2章第4关第3难度"},
        {561, "关卡第5章第6关第1难度"},
    };
    // The analytics lines that report this mission's begin.
    auto begins = [](const char* mission) {
        std::istringstream lines(analytics());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find("\"event\":\"missionBegin\"") != std::string::npos &&
                line.find(std::string("\"mission\":\"") + mission + "\"") != std::string::npos;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = begins(c.mission);
        play(c.key, 3);
        // The battle sets itself up, and reports the begin, in its first frames.
        for (int n = 0; n < 60 && !battle->getGame(); ++n)
            runner->step();
        ASSERT_NE(battle->getGame(), nullptr);
        runner->step();
        EXPECT_EQ(begins(c.mission), before + 1);
        runner.reset();
        frame();
    }
}

TEST_F(CampaignTest, Level111IsWonThroughItsSkillAwardToTheResult)
{
    play(111, 2);
    ASSERT_TRUE(runUntil({2}, 600));
    battle->isAutoFire = true; // the player's auto-aim
    ASSERT_TRUE(runUntil({28, 12}, 60 * 600)) << "the wave plan is done";
    ASSERT_EQ(battle->getGameState(), GameScene::kStateSkillBoxArrived) << out.str();
    e2d::Sprite* award = childShowing("getskill_box_close.png");
    ASSERT_NE(award, nullptr);
    tap(award->getPosition());
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillBoxTouched);
    ASSERT_TRUE(runUntil({29}, 10));
    runner->run(60);
    ASSERT_NE(screen("SkillGetGuide"), nullptr);
    // The presentation ends with the win.
    screen("SkillGetGuide")->removeFromParentAndCleanup(true);
    battle->setGameState(GameScene::kStateWon);
    runner->run(2);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
    EXPECT_TRUE(follows(tracedStates(), {2, 17, 11, 28, 29})) << out.str();
    bool panel = false;
    for (e2d::Node* child : battle->getChildren())
        panel = panel || dynamic_cast<ResultLayer*>(child) != nullptr;
    EXPECT_TRUE(panel) << "the win panel";
    // The panel recorded the win: the frontier moved on.
    EXPECT_EQ(data()->getUserCheckPoint(), 2);
}

TEST_F(CampaignTest, AChickBurstTurnsTheOrdinaryMonstersItLandsOnIntoNumberedChicks)
{
    play(111, 3);
    ASSERT_TRUE(runUntil({2}, 600));
    battle->setAutoFireTime(1e9f);
    battle->setAutoFireTimer(1e9f);
    std::vector<std::pair<int, float>> tasks;
    battlereports::setListener([&](float value, int udid) { tasks.emplace_back(udid, value); });
    // A late record keeps the level from clearing while the test looks on.
    battletest::useTestPlan(battle, {{1101, 1000.0f}});
    e2d::__Array* monsters = battle->getMonsterArray();
    monsters->removeAllObjects();
    // Two walkers, a barrier and a chick stand together where the shot comes down.
    for (int id : {1101, 1101, 2})
        battle->addMonster(1, id, 0);
    battle->addChickMonsterSelector(e2d::Vec2(), 40);
    std::vector<e2d::RefPtr<MonsterBase>> before;
    for (e2d::Ref* entry : *monsters) {
        auto* m = static_cast<MonsterBase*>(entry);
        m->setPosition(e2d::Vec2(620.0f, battle->getGame()->monsterPointPos.y));
        m->setState(MonsterBase::kStateWalking);
        m->isMoveStopped = true;
        before.emplace_back(m);
    }
    ASSERT_EQ(before.size(), 4u);
    const int numbered = GameConfig::getInstance()->getRefreshMonsterUDID();

    // The cannon's own launch, aimed by the auto-aim at the group; the chick ball is not scaled.
    battle->isAutoFire = true;
    BulletChick* ball = BulletChick::create();
    e2d::RefPtr<BulletChick> shot(ball);
    battle->setCannonBallInfo(ball);
    ball->setScale(1.0f);
    battle->isAutoFire = false;
    ASSERT_TRUE(battle->getCannonBallArray()->containsObject(ball));
    for (int n = 0; n < 600 && !ball->getIsBoom(); ++n)
        runner->step();
    ASSERT_TRUE(ball->getIsBoom()) << "the chick ball came down";
    EXPECT_FLOAT_EQ(before[0]->getBlood(), -1.0f);
    EXPECT_FLOAT_EQ(before[1]->getBlood(), -1.0f);
    EXPECT_GT(before[2]->getBlood(), 0.0f) << "a barrier is never turned";
    EXPECT_GT(before[3]->getBlood(), 0.0f) << "nor a chick";
    EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::pair<int, float>(10015, 2.0f)), 1);

    // 0.6 s later a chick stands at each victim's place, numbered on from the spawn counter.
    std::vector<MonsterChick*> chicks;
    int frames = 0;
    for (; frames < 60 && chicks.empty(); ++frames) {
        runner->step();
        for (e2d::Ref* entry : *monsters)
            if (auto* chick = dynamic_cast<MonsterChick*>(entry); chick && chick != before[3].get())
                chicks.push_back(chick);
    }
    const float speed = e2d::Director::getInstance()->getScheduler()->getTimeScale();
    EXPECT_NEAR(frames * speed / 60.0f, 0.6f, 0.05f) << "in the battle's own time";
    ASSERT_EQ(chicks.size(), 2u);
    for (std::size_t i = 0; i < chicks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chicks[i]->getMonsterUDID(), numbered + 1 + static_cast<int>(i));
        EXPECT_EQ(chicks[i]->getMonsterID(), 83);
        // Made in the action pass, a chick takes its first step in the same frame.
        EXPECT_NEAR(chicks[i]->getPositionX(), before[i]->getPositionX(), 2.0f);
        EXPECT_FLOAT_EQ(chicks[i]->getPositionY(), before[i]->getPositionY());
        EXPECT_EQ(chicks[i]->getParent(), battle->getGame());
    }
    EXPECT_EQ(GameConfig::getInstance()->getRefreshMonsterUDID(), numbered + 2);

    // The victims die and leave; the chicks walk on and are fought like any monster.
    runner->run(180);
    EXPECT_FALSE(monsters->containsObject(before[0].get()));
    EXPECT_FALSE(monsters->containsObject(before[1].get()));
    EXPECT_TRUE(monsters->containsObject(before[2].get()));
    EXPECT_LT(chicks[0]->getPositionX(), before[0]->getPositionX());
}

} // namespace
