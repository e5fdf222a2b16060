// The endless result panel over a real ended run: its counts shown truncated, the touches it
// swallows, and its two ways out through the iris, to the main menu or to the endless-modes
// menu over it, with the menu music.
#include "../../StandInScreen.h"
#include "2d/ClippingNode.h"
#include "2d/EventDispatcher.h"
#include "EndlessFixture.h"
#include "SceneWriter.h"
#include "label/Label.h"

namespace {

using endlesstest::kAirForce;
using endlesstest::kSnowBall;
using endlesstest::modeName;

// The endless-modes menu's file in the test's folder, with a stand-in root that counts its
// openings and the buttons it takes.
constexpr char kMenuStandIn[] = "EndlessMenuStandIn";

class EndLessFaildLayerTest : public endlesstest::EndlessFixture {
protected:
    void SetUp() override
    {
        EndlessFixture::SetUp();
        static bool registered = [] {
            auto* loader = new e2dtest::StandInScreenLoader(kMenuStandIn);
            loader->autorelease();
            scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader(kMenuStandIn, loader);
            return true;
        }();
        (void)registered;
        scenewriter::Document document;
        document.root.className = kMenuStandIn;
        document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/endless_menu.sbi", scenewriter::writeDocument(document)));
    }

    // A run of the mode (0: a campaign battle) ended, its panel shown.
    EndLessFaildLayer* endedRun(int gameType)
    {
        if (gameType == 0) {
            startBattle();
            auto* panel = dynamic_cast<EndLessFaildLayer*>(screens::openScreenFile("EndLessFaildLayer.sbi"));
            EXPECT_NE(panel, nullptr);
            if (!panel)
                return nullptr;
            ZBButton::getInstance()->changeLayer(hud(), panel);
            battle()->addChild(panel, 998);
            battle()->setGameState(GameScene::kStateEnded);
        } else {
            startRun(gameType);
            battle()->setGameState(GameScene::kStateLost);
        }
        frame();
        return onBattle<EndLessFaildLayer>();
    }
    // The closing iris (the battle's own opening iris stands at 2000).
    static e2d::Node* irisOn(e2d::Node* parent)
    {
        for (e2d::Node* child : parent->getChildren())
            if (dynamic_cast<e2d::ClippingNode*>(child) && child->getLocalZOrder() == EndLessFaildLayer::kIrisZ)
                return child;
        return nullptr;
    }
    static e2dtest::StandInScreen* endlessMenuOn(e2d::Node* menu)
    {
        for (e2d::Node* child : menu->getChildren())
            if (auto* screen = dynamic_cast<e2dtest::StandInScreen*>(child); screen && screen->screen == kMenuStandIn)
                return screen;
        return nullptr;
    }
};

TEST_F(EndLessFaildLayerTest, TheCountsShowTruncatedAndTouchesOutsideTheButtonsNeverReachTheBattle)
{
    startRun(kSnowBall);
    // A listener on the battle layer, behind the panel.
    int reached = 0;
    e2d::Node* probe = e2d::Node::create();
    battle()->addChild(probe, 1);
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reached](e2d::Touch*, e2d::Event*) {
        ++reached;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
    auto* panel = dynamic_cast<EndLessFaildLayer*>(screens::openScreenFile("EndLessFaildLayer.sbi"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->leaveChoice, 0.0f);
    panel->goldCount = 250.0f;
    panel->additionGoldCount = 12.9f;
    panel->diamondCount = 3.99f;
    battle()->addChild(panel, 998);
    frame();
    EXPECT_EQ(panel->goldLab->getString(), "x 250");
    EXPECT_EQ(panel->additionGoldLab->getString(), "x 12");
    EXPECT_EQ(panel->diamondLab->getString(), "x 3");
    frames(15);
    EXPECT_EQ(panel->bg_mask->getOpacity(), 255) << "the backdrop fades in over 0.2 s";

    touch(true, 40, 600);
    touch(false, 40, 600);
    frames(2);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(panel->leaveChoice, 0.0f) << "no button was hit";
    probe->removeFromParentAndCleanup(true);
}

TEST_F(EndLessFaildLayerTest, EachWayOutPlaysFadeoutThenTheIrisAndOpensTheMenuWithItsMusic)
{
    struct Case {
        int type;
        // The buttons pressed, in order, within the "fadeout" timeline.
        std::vector<int> presses;
        bool endlessMenu;
    };
    const Case cases[] = {
        {kSnowBall, {1}, false},
        {kAirForce, {2}, true},
        {kSnowBall, {1, 2}, true},
        {kAirForce, {2, 1}, false},
        {0, {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type ? modeName(c.type) : "campaign") + " " + std::to_string(c.presses.back()));
        EndLessFaildLayer* panel = endedRun(c.type);
        ASSERT_NE(panel, nullptr);
        audio()->stopBackgroundMusic(false);
        for (int press : c.presses)
            tap(press == 1 ? panel->backToMenuBtn : panel->openRankBtn);
        EXPECT_EQ(panel->leaveChoice, c.presses.back() == 1 ? 1.0f : 2.0f) << "the later press holds";
        EXPECT_EQ(irisOn(battle()), nullptr) << "the iris waits for the timeline";
        seconds(0.3f);
        e2d::Node* iris = irisOn(battle());
        ASSERT_NE(iris, nullptr) << "on the battle layer at 999";
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the switch comes at the iris's end";
        seconds(0.9f);
        MenuScene_1* menu = runningRoot<MenuScene_1>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(enteredFromGame(menu));
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        e2dtest::StandInScreen* modes = endlessMenuOn(menu);
        EXPECT_EQ(modes != nullptr, c.endlessMenu);
        if (modes) {
            EXPECT_EQ(modes->getLocalZOrder(), 10);
            EXPECT_EQ(modes->buttonsTaken, 1) << "the endless menu holds the buttons";
        }
        endRun();
    }
}

// An air-force run whose drops sank at sea says so, with their number; a run that lost none (or a
// snowball run, which drops nothing) keeps the note hidden.
TEST_F(EndLessFaildLayerTest, TheSeaNoteSaysHowManyDropsSankAndOnlyWhenSomeDid)
{
    struct Case {
        int type;
        int sunk;
    };
    for (const Case c : {Case{kAirForce, 3}, Case{kAirForce, 0}, Case{kSnowBall, 0}}) {
        SCOPED_TRACE(std::string(modeName(c.type)) + " " + std::to_string(c.sunk));
        startRun(c.type);
        battle()->sunkMoneyCount = c.sunk;
        battle()->setGameState(GameScene::kStateLost);
        frame();
        EndLessFaildLayer* panel = onBattle<EndLessFaildLayer>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->sunkCount, c.sunk);
        EXPECT_EQ(panel->seaNoteLab->isVisible(), c.sunk > 0);
        if (c.sunk > 0) {
            EXPECT_EQ(panel->seaNoteLab->getString().rfind(std::to_string(c.sunk) + " 份", 0), 0u)
                << panel->seaNoteLab->getString();
            EXPECT_NE(panel->seaNoteLab->getString().find("沙滩"), std::string::npos);
        }
        endRun();
    }
}

// Both modes end when their time runs out or when a monster breaks through: the title says which.
TEST_F(EndLessFaildLayerTest, TheTitleSaysWhetherTheTimeRanOutOrTheLineWasBroken)
{
    struct Case {
        int type;
        bool timeUp;
        const char* title;
    };
    for (const Case c : {Case{kSnowBall, true, "时间到，夺宝结束"}, Case{kSnowBall, false, "防线被突破，夺宝结束"},
             Case{kAirForce, true, "时间到，夺宝结束"}, Case{kAirForce, false, "防线被突破，夺宝结束"}}) {
        SCOPED_TRACE(std::string(modeName(c.type)) + (c.timeUp ? " out of time" : " broken through"));
        startRun(c.type);
        auto* hudLayer = dynamic_cast<HudLayer*>(hud());
        ASSERT_NE(hudLayer, nullptr);
        if (c.timeUp)
            hudLayer->modeTimeLeft = -0.5f; // the running state ends the run itself
        else
            battle()->setGameState(GameScene::kStateLost);
        frames(3);
        EndLessFaildLayer* panel = onBattle<EndLessFaildLayer>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->timeUp, c.timeUp);
        EXPECT_EQ(panel->endTitleLab->getString(), c.title);
        endRun();
    }
}

} // namespace
