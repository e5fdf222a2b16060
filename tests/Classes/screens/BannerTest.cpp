// The menu banner on a plain screen (its parent): the strength timer, the new-mask badge, the
// daily renewal, the main-task hand, the opening-guide steps and every button route.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../meta/menus/MenuFixture.h"
#include "2d/Action.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "linux/StorePlatformClient.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"
#include "shell/AppDelegate.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using menutest::MenuFixture;

// The screen beneath the banner: a plain layer that hands nothing over.
class BannerTest : public MenuFixture {
protected:
    BannerUp_Layer1* openBanner()
    {
        parent = menutest::RouteFixture::make("parent");
        scene->addChild(parent);
        banner = dynamic_cast<BannerUp_Layer1*>(screens::openScreenFile("Hud_Up_1.sbi"));
        EXPECT_NE(banner, nullptr);
        if (!banner)
            return nullptr;
        banner->addButton();
        parent->addChild(banner);
        frame();
        return banner;
    }
    static std::string text(e2d::Label* label) { return label ? label->getString() : "(none)"; }

    menutest::RouteFixture* parent = nullptr;
    BannerUp_Layer1* banner = nullptr;
};

TEST_F(BannerTest, BindsItsEighteenMembersWithTheirTypes)
{
    ASSERT_NE(openBanner(), nullptr);
    const void* members[] = {banner->strengthNumLab, banner->strengthRecoveryTimeLab, banner->moneyLab,
        banner->diamondLab, banner->gotoOption, banner->gotoShop, banner->addStrength, banner->addGold,
        banner->addDiamond, banner->backToMenu, banner->registration, banner->upgradeBtn, banner->gotoMaskLayer,
        banner->newMenuTag, banner->taskBtn, banner->newTaskTag, banner->communityBtn, banner->newCommunityTag};
    for (const void* m : members)
        EXPECT_NE(m, nullptr);
    EXPECT_FALSE(banner->onAssignSBMemberVariable(banner, "moneyLab", e2d::Sprite::create()))
        << "a member of the wrong type is declined";
    EXPECT_FALSE(banner->onAssignSBMemberVariable(banner, "somethingElse", e2d::Sprite::create()));
    EXPECT_FALSE(banner->registration->isVisible()) << "hidden when the buttons are registered";
}

TEST_F(BannerTest, StrengthCountsUpFromTheFullStrengthTimeOnceASecond)
{
    struct Case {
        int ahead, stored;
        const char* strength;
        const char* countdown;
        int saved;
    };
    const Case cases[] = {
        {299, 5, "14", "0:04:59", 14},
        {300, 5, "14", "0:05:00", 14},
        {301, 5, "13", "0:05:01", 13},
        {4500, 5, "0", "1:15:00", 0},
        {-10, 3, "15", "0:00:00", 15},
        // The last point comes back: the 14 the timer showed a moment before becomes 15.
        {-10, 14, "15", "0:00:00", 15},
        {0, 14, "15", "0:00:00", 15},
        {-10, 22, "22", "0:00:00", 22},
        // At the full time exactly the bar is full: strength bought above it stays.
        {0, 22, "22", "0:00:00", 22},
    };
    ASSERT_NE(openBanner(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("full time " + std::to_string(c.ahead) + " s ahead");
        data()->setStrength(c.stored);
        data()->setStrengthFullTime(clocks.wall + c.ahead);
        banner->initBannerInfo(0);
        EXPECT_EQ(text(banner->strengthNumLab), c.strength);
        EXPECT_EQ(text(banner->strengthRecoveryTimeLab), c.countdown);
        EXPECT_EQ(data()->getStrength(), c.saved);
    }
    data()->setUserMoney(1234);
    data()->setUserDiamond(56);
    data()->setStrengthFullTime(clocks.wall + 300);
    ++clocks.wall;
    ++clocks.up;
    frames(1.1f);
    EXPECT_EQ(text(banner->strengthRecoveryTimeLab), "0:04:59") << "the timer ticks by itself";
    EXPECT_EQ(text(banner->moneyLab), "1234");
    EXPECT_EQ(text(banner->diamondLab), "56");
}

// Whatever the clocks do between a launch, a quit (or a kill) and the next launch, the banner
// shows and saves no strength below nothing and the full time lies at most a full bar ahead;
// strength bought above full stays.
TEST_F(BannerTest, NoClockJumpOrQuitLeavesStrengthBelowNothing)
{
    const int kLaunchedAgo = 3600;
    const int kWall = 1700000000, kUp = 100000;
    const int kTenYears = 10 * 365 * 86400;
    struct Case {
        const char* what;
        int strength, fullAhead; // at the quit (or kill), an hour after the launch
        bool quit;               // false: killed, the reference is the launch's
        bool relaunch;           // false: the clocks move while the game runs
        int upMoved, wallMoved;  // by the relaunch; a restart's uptime is 30 s
        const char* shown;
    };
    const int restart = 30 - kUp;
    const Case cases[] = {
        {"ten minutes away, the clocks agree", 5, 3000, true, true, 600, 600, "7"},
        {"the wall clock a day forward", 5, 3000, true, true, 600, 86400 + 600, "7"},
        // Which clock jumped while the game was away cannot be told: the uptime's 600 s count
        // as the ticks' slack only, never as strength.
        {"the wall clock an hour back", 5, 3000, true, true, 600, -3600 + 600, "5"},
        {"the wall clock ten years back", 5, 3000, true, true, 600, -kTenYears, "5"},
        {"the uptime a day forward alone", 5, 3000, true, true, 86400, 600, "7"},
        {"the uptime a day forward, the wall clock an hour back", 5, 3000, true, true, 86400, -3600, "5"},
        {"the wall clock ten years forward", 5, 3000, true, true, 600, kTenYears, "7"},
        // The 30 s since the restart are the only ones known to have passed.
        {"quit, a night off, a restart", 5, 3000, true, true, restart, 8 * 3600, "5"},
        // The hour played since the launch counts as time off: far more than a bar.
        {"killed, a night off, a restart", 5, 3000, false, true, restart, 8 * 3600, "0"},
        {"killed, a restart with the clock a year back", 5, 3000, false, true, restart, -kTenYears / 10, "0"},
        {"a save with the full time far ahead and strength below nothing", -11, 7800, true, true, 60, 60, "0"},
        // A step while the game runs is no time: the minute since is all that passed.
        {"the clock set an hour back while the game runs", 5, 3000, false, false, 60, -3600, "5"},
        {"strength bought above full, the clock an hour back", 22, -100, true, true, 600, -3600 + 600, "22"},
        {"strength bought above full, a day forward", 22, -100, true, true, 600, 86400, "22"},
    };
    ASSERT_NE(openBanner(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The launch made its clocks the reference point.
        data()->setTimeNow(kWall - kLaunchedAgo);
        data()->setSystemOpenTime(kUp - kLaunchedAgo);
        clocks.wall = kWall;
        clocks.up = kUp;
        data()->setStrength(c.strength);
        data()->setStrengthFullTime(kWall + c.fullAhead);
        if (c.quit) {
            AppDelegate app;
            app.applicationWillTerminate();
        }
        clocks.up += c.upMoved;
        clocks.wall += c.wallMoved;
        if (c.relaunch)
            GameConfig::getInstance()->checkSystemTime();
        banner->initBannerInfo(0);
        EXPECT_EQ(text(banner->strengthNumLab), c.shown);
        EXPECT_EQ(std::to_string(data()->getStrength()), c.shown);
        EXPECT_LE(static_cast<long long>(data()->getStrengthFullTime()) - clockguard::timerNow(), 4500);
    }
}

// Strength 7, full in 40 minutes, and the wall clock stepped while the menu runs: each step is a
// step, not time passed, whether the game goes to the background in between or not. Only the
// uptime that passed brings strength back, and what is saved is what is shown.
TEST_F(BannerTest, AClockSteppedWhileTheMenuRunsGivesOnlyTheStrengthTimeEarned)
{
    const int kDay = 86400, kYear = 365 * kDay;
    struct Step {
        int upMoved;    // seconds that really passed
        int wallOffset; // the wall clock's error after the step
        bool away;      // to the background and back after the step
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int strength; // left at the end, shown and saved
    };
    std::vector<Step> small;
    for (int n = 1; n <= 100; ++n)
        small.push_back({3, -60 * n, n % 10 == 0});
    small.push_back({0, 0, false});
    // The same, read every second as the game reads every frame.
    std::vector<Step> fine;
    for (int n = 1; n <= 300; ++n)
        fine.push_back({1, -20 * n, n % 30 == 0});
    fine.push_back({0, 0, false});
    const Case cases[] = {
        {"forty minutes, no step", {{2400, 0, false}}, 15},
        {"a day back for a few seconds and right again", {{5, -kDay, false}, {5, 0, false}}, 7},
        {"a day back, away and back, then right again", {{5, -kDay, true}, {5, 0, true}}, 7},
        {"a year forward and back", {{5, kYear, false}, {5, 0, false}}, 7},
        {"a year forward, away and back, then back", {{5, kYear, true}, {5, 0, false}}, 7},
        {"an hour back and left there", {{5, -3600, false}, {5, -3600, true}}, 7},
        {"a day forward and left there", {{5, kDay, false}, {5, kDay, true}}, 7},
        {"an hour back, then twenty minutes pass", {{5, -3600, false}, {1200, -3600, false}}, 11},
        // 300 s in a hundred steps, the clock set a minute further back each time: which clock
        // jumped over a read's 3 s cannot be told, so each counts as the ticks' slack, 2 s.
        {"many small steps back", small, 7},
        {"many small steps back, read every second", fine, 8},
    };
    ASSERT_NE(openBanner(), nullptr);
    GameConfig* config = GameConfig::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int trueWall = clocks.wall;
        config->checkSystemTime();
        data()->setStrength(7);
        data()->setStrengthFullTime(trueWall + 2400);
        banner->initBannerInfo(0);
        ASSERT_EQ(text(banner->strengthNumLab), "7");
        int passed = 0;
        for (const Step& step : c.steps) {
            passed += step.upMoved;
            clocks.up += step.upMoved;
            clocks.wall = trueWall + passed + step.wallOffset;
            banner->initBannerInfo(0);
            if (step.away) {
                config->saveSystemTime();
                config->checkSystemTime();
                banner->initBannerInfo(0);
            }
            // Never more than the time passed so far has earned.
            const int earned = std::min(15, 7 + passed / 300);
            EXPECT_LE(std::stoi(text(banner->strengthNumLab)), earned) << passed << " s in";
        }
        EXPECT_EQ(text(banner->strengthNumLab), std::to_string(c.strength));
        EXPECT_EQ(data()->getStrength(), c.strength);
        // The next launch, with the clock right, finds the same.
        AppDelegate app;
        app.applicationWillTerminate();
        clocks.up += 1;
        clocks.wall = trueWall + passed + 1;
        config->checkSystemTime();
        banner->initBannerInfo(0);
        EXPECT_EQ(text(banner->strengthNumLab), std::to_string(c.strength)) << "after a relaunch";
    }
}

// Gold and diamonds of any count the store can hold, up to the largest, keep clear of the plus
// button after them, and stay readable.
TEST_F(BannerTest, CountsOfAnySizeKeepClearOfTheirPlusButtons)
{
    ASSERT_NE(openBanner(), nullptr);
    for (const int count : {0, 99999, 1234567, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(count);
        data()->setUserMoney(count);
        data()->setUserDiamond(count);
        banner->initBannerInfo(0);
        for (const auto& [label, plus] :
            {std::pair{banner->moneyLab, banner->addGold}, std::pair{banner->diamondLab, banner->addDiamond}}) {
            EXPECT_EQ(text(label), std::to_string(count));
            const e2d::Rect box = label->getBoundingBox();
            EXPECT_LT(box.getMaxX(), plus->getBoundingBox().getMinX()) << "runs under its plus button";
            // Seven digits keep most of their size; ten still read.
            EXPECT_GE(label->getScale(), count < 10000000 ? 0.8f : 0.5f) << "shrunk past reading";
        }
    }
}

TEST_F(BannerTest, TheNewMaskBadgeLooksAtMasksOneToTwentyOne)
{
    struct Case {
        int mask, openState;
        bool shown;
    };
    for (const Case c : {Case{21, 2, true}, Case{22, 2, false}, Case{3, 1, false}}) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        for (int id = 1; id <= 40; ++id)
            data()->setFaceMaskState(id, UserData::kMaskOnSale);
        data()->setFaceMaskState(c.mask, UserData::kMaskNew);
        data()->setFaceMaskOpenState(c.openState);
        ASSERT_NE(openBanner(), nullptr);
        EXPECT_EQ(banner->newMenuTag->isVisible(), c.shown);
        parent->removeFromParentAndCleanup(true);
        buttons()->removeAllbutton();
    }
}

TEST_F(BannerTest, TheDailyTasksRenewOnANewLocalDayOnly)
{
    // 23:59:30 UTC: as a float it would read 23:59:28 or 00:01:36 at this scale.
    const int stamp = 1700006370;
    data()->setLastOpenGameTime(stamp);
    EXPECT_EQ(data()->getLastOpenGameTime(), stamp);
    data()->setTaskSystemOpenState(2);
    data()->setDailyTaskLeaveCount(3);

    clocks.wall = stamp + 20; // 23:59:50, the same day
    ASSERT_NE(openBanner(), nullptr);
    EXPECT_EQ(data()->getDailyTaskLeaveCount(), 3);
    EXPECT_EQ(data()->getLastOpenGameTime(), stamp);
    EXPECT_TRUE(banner->newTaskTag->isVisible());

    clocks.wall = stamp + 40; // 00:00:10 the next day
    banner->checkTaskStateSelector();
    EXPECT_EQ(data()->getDailyTaskLeaveCount(), 20);
    EXPECT_EQ(data()->getLastOpenGameTime(), stamp + 40);
    EXPECT_NE(store()->getIntegerForKey("dailyTask_ID_1"), 0) << "the daily slots were given tasks";

    data()->setDailyTaskLeaveCount(0);
    banner->newTaskTag->setVisible(false);
    clocks.wall = stamp + 40 + 7200; // 02:00:10
    data()->setLastOpenGameTime(clocks.wall - 3600);
    banner->checkTaskStateSelector();
    EXPECT_EQ(data()->getDailyTaskLeaveCount(), 0) << "an hour later the same day";
    EXPECT_FALSE(banner->newTaskTag->isVisible()) << "no claims left: the badge keeps its look";

    data()->setTaskSystemOpenState(1);
    data()->setDailyTaskLeaveCount(5);
    banner->checkTaskStateSelector();
    EXPECT_FALSE(banner->newTaskTag->isVisible()) << "hidden while the task system is closed";
}

TEST_F(BannerTest, ACompleteMainTaskPutsOneHandAtTheTaskButton)
{
    GameRandom::getInstance()->script({1u << 30});
    MainTaskManager::setSavedProgress(10056, 1); // task 1 of the shipped table: one battle
    ASSERT_NE(openBanner(), nullptr);
    EXPECT_EQ(childrenTagged(banner, 99).size(), 1u);
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u) << "the hand's pause is drawn from the game's stream";
    EXPECT_EQ(MainTaskManager::getCompleteState(10056), MainTaskManager::kComplete);
    banner->checkMainTaskStateSelector();
    EXPECT_EQ(childrenTagged(banner, 99).size(), 1u) << "a new hand replaces the old";
}

TEST_F(BannerTest, TheOpeningGuideLeavesOnlyTheTaskButtonUntilTheTasksOpen)
{
    struct Case {
        int guide, after, firstPlayAfter;
    };
    for (const Case c : {Case{2, 3, 2}, Case{4, 5, 1}}) {
        SCOPED_TRACE("guide state " + std::to_string(c.guide));
        data()->setGameBeginGuideState(c.guide);
        data()->setFirstTimePlayGame(1);
        ASSERT_NE(openBanner(), nullptr);
        EXPECT_EQ(registeredButtons(), 1);
        EXPECT_TRUE(isRegistered(banner->taskBtn));
        EXPECT_EQ(childrenTagged(banner, 99).size(), 1u);
        const int tasksBefore = opened("TaskLayer");
        tap(banner->gotoShop);
        EXPECT_EQ(opened("ShopLayer"), 0) << "the shop button is dead";
        tap(banner->taskBtn);
        EXPECT_EQ(opened("TaskLayer"), tasksBefore + 1);
        EXPECT_EQ(data()->getGameBeginGuideState(), c.after);
        EXPECT_EQ(data()->getFirstTimePlayGame(), c.firstPlayAfter);
        EXPECT_TRUE(childrenTagged(banner, 99).empty());
        parent->removeFromParentAndCleanup(true);
        buttons()->removeAllbutton();
    }

    data()->setGameBeginGuideState(5);
    data()->setMainTask_10057_guideState(1);
    ASSERT_NE(openBanner(), nullptr);
    EXPECT_GT(registeredButtons(), 1);
    banner->maintask10057Guide();
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_EQ(data()->getMainTask_10057_guideState(), 2);
    tap(banner->taskBtn);
    EXPECT_EQ(data()->getMainTask_10057_guideState(), 3);
}

TEST_F(BannerTest, EveryButtonOpensItsScreenOnTheParentOnce)
{
    data()->setGameBeginGuideState(5);
    data()->setFaceMaskOpenState(2);
    struct Case {
        const char* name;
        e2d::Sprite* BannerUp_Layer1::*button;
        const char* screen;
        int zOrder;
    };
    const Case cases[] = {
        {"shop", &BannerUp_Layer1::gotoShop, "ShopLayer", 0},
        {"plus strength", &BannerUp_Layer1::addStrength, "ShopLayer", 0},
        {"plus gold", &BannerUp_Layer1::addGold, "ShopLayer", 0},
        {"plus diamonds", &BannerUp_Layer1::addDiamond, "ShopLayer", 0},
        {"upgrades", &BannerUp_Layer1::upgradeBtn, "MainMenu", 2},
        {"tasks", &BannerUp_Layer1::taskBtn, "TaskLayer", 10},
        {"masks", &BannerUp_Layer1::gotoMaskLayer, "MaskChooseLayer", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openBanner(), nullptr);
        const int before = opened(c.screen);
        tap(banner->*c.button);
        EXPECT_EQ(opened(c.screen), before + 1);
        menutest::RouteFixture* screen = nullptr;
        for (e2d::Node* child : parent->getChildren())
            if (auto* f = dynamic_cast<menutest::RouteFixture*>(child))
                screen = f;
        ASSERT_NE(screen, nullptr) << "opened on the banner's parent";
        EXPECT_EQ(screen->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(screen->buttonsTaken, 1) << "the buttons were handed over";
        parent->removeFromParentAndCleanup(true);
        buttons()->removeAllbutton();
    }
}

TEST_F(BannerTest, AScreenFileThatCannotBeReadOpensNothing)
{
    data()->setGameBeginGuideState(5);
    // The pack has a shop of its own: the fixture's file in front of it is made unreadable.
    std::ofstream(folder.path() + "/shop_new.sbi", std::ios::trunc) << "not a scene file";
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    ASSERT_NE(openBanner(), nullptr);
    const ssize_t children = parent->getChildrenCount();
    const ssize_t registered = registeredButtons();
    tap(banner->gotoShop);
    EXPECT_EQ(parent->getChildrenCount(), children) << "no null screen is added";
    EXPECT_EQ(registeredButtons(), registered) << "the buttons stay with the banner";
    tap(banner->taskBtn);
    EXPECT_EQ(opened("TaskLayer"), 1) << "and they still work";
}

TEST_F(BannerTest, ALockedMaskButtonShowsOneShortHintPerPress)
{
    data()->setGameBeginGuideState(5);
    data()->setFaceMaskOpenState(1);
    ASSERT_NE(openBanner(), nullptr);
    EXPECT_TRUE(shows(banner->gotoMaskLayer, "menu_button_mask_0.png"));
    auto hints = [this] {
        int n = 0;
        for (e2d::Node* child : banner->getChildren())
            n += dynamic_cast<PromptBoxSpr*>(child) != nullptr;
        return n;
    };
    for (int press = 1; press <= 3; ++press) {
        tap(banner->gotoMaskLayer);
        frames(0.2f);
        EXPECT_EQ(hints(), press);
    }
    EXPECT_EQ(opened("MaskChooseLayer"), 0);
    frames(1.0f);
    EXPECT_EQ(hints(), 0) << "each hint goes after a second";
}

TEST_F(BannerTest, TheMenuButtonLeadsToTheMainMenuAndTheCommunityButtonToTheAccountScreen)
{
    data()->setGameBeginGuideState(5);
    ASSERT_NE(openBanner(), nullptr);
    EXPECT_TRUE(isRegistered(banner->backToMenu)) << "registered on a screen that is not the menu";
    const int shows = StorePlatformClient::getInstance()->accountCentreShows();
    tap(banner->communityBtn);
    EXPECT_EQ(StorePlatformClient::getInstance()->accountCentreShows(), shows + 1);

    tap(banner->backToMenu);
    frame();
    e2d::Scene* running = director->getRunningScene();
    ASSERT_NE(running, scene);
    ASSERT_EQ(running->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<MenuScene_1*>(running->getChildren().at(0)), nullptr);
}

} // namespace
