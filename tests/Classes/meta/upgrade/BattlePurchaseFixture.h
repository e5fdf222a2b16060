#pragma once
// A real battle run by the headless runner with the real HUD and play field, whose start screens
// are left to the test: the mine offer and the auto-aim purchase are the real screens read from
// the pack and are driven by taps.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "../../BattleScreenFixture.h"
#include "../../ScreenChecks.h"
#include "UpgradeFixture.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "screens/HudLayer.h"
#include "toolkit/NodeSupport.h"

namespace upgradetest {

class BattlePurchaseFixture : public battlescreens::BattleScreenFixture {
protected:
    void SetUp() override
    {
        registerRealScreensFirst();
        BattleScreenFixture::SetUp();
        dropFixtureFilesOfRealScreens(folder.path(), battlescreens::kRoutes);
    }
    void TearDown() override
    {
        runner.reset();
        stepper = nullptr;
        frame(); // the battle's scene leaves with the fixture's
        BattleScreenFixture::TearDown();
    }

    // Runs the level until it waits for the mine offer (state 6) or runs (state 2), or reaches
    // another of the given states.
    void startBattle(int levelKey = 113, std::initializer_list<int> stops = {6, 2})
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 3;
        settings.closeStartScreens = false;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        stepper = [this] { runner->step(); };
        for (int n = 0; n < 300 && !isIn(battle()->getGameState(), stops); ++n)
            frame();
    }
    static bool isIn(int state, std::initializer_list<int> states)
    {
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    void runUntilRunning()
    {
        for (int n = 0; n < 300 && battle()->getGameState() != GameScene::kStateRunning; ++n)
            frame();
    }
    GameScene* battle() const { return runner->battle(); }
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle()->getHud()); }
    template <class T> T* onBattle() const { return nodes::firstChildOf<T>(battle()); }
    static bool isRegistered(e2d::Sprite* sprite) { return screenchecks::isRegistered(sprite); }
    static bool shows(e2d::Sprite* sprite, const char* picture) { return screenchecks::shows(sprite, picture); }
    static std::vector<e2d::Node*> childrenTagged(e2d::Node* parent, int tag)
    {
        return screenchecks::childrenTagged(parent, tag);
    }
    static float speed() { return e2d::Director::getInstance()->getScheduler()->getTimeScale(); }

    std::unique_ptr<BattleRunner> runner;
};

} // namespace upgradetest
