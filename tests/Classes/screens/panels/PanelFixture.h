#pragma once
// A real battle run by the headless runner with the real HUD, over which the pause, win and
// defeat panels open, and the game-analytics file read back.
#include <fstream>
#include <memory>
#include <sstream>

#include "../../BattleScreenFixture.h"
#include "2d/ClippingNode.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/MenuScene_1.h"
#include "screens/HudLayer.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace panelstest {

class PanelFixture : public battlescreens::BattleScreenFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        stepper = nullptr;
        frame(); // the battle's scene leaves with the fixture's
        BattleScreenFixture::TearDown();
    }

    // Opens the level and runs it into its running state.
    void startBattle(int chapter = 1, int checkPoint = 1, int difficulty = 1)
    {
        BattleRunSettings settings;
        settings.levelKey = chapter * 100 + checkPoint * 10 + difficulty;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        // The runner tells its own recorders; the tests listen instead.
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        stepper = [this] { runner->step(); };
        for (int n = 0; n < 300 && battle()->getGameState() != GameScene::kStateRunning; ++n)
            frame();
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        ASSERT_NE(hud(), nullptr);
    }
    GameScene* battle() const { return runner->battle(); }
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(runner->battle()->getHud()); }

    // The first child of the battle layer of the class.
    template <class T> T* onBattle() const { return nodes::firstChildOf<T>(battle()); }

    // The game-analytics events recorded so far, one JSON object a line.
    static std::string analytics()
    {
        std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool saysLast(const std::string& text, const std::string& part)
    {
        const size_t end = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
        const std::string last = end == std::string::npos ? text : text.substr(end + 1);
        return last.find(part) != std::string::npos;
    }

    // A menu entered from a battle opens its iris the other way (it takes the flag as it enters).
    static bool enteredFromGame(MenuScene_1* menu)
    {
        for (e2d::Node* child : menu->getChildren())
            if (dynamic_cast<e2d::ClippingNode*>(child) && child->getLocalZOrder() == 2000)
                return true;
        return false;
    }

    std::unique_ptr<BattleRunner> runner;
};

} // namespace panelstest
