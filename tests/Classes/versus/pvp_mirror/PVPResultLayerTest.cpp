// The result panel of an online battle: what it shows by its result type (the win or lose
// animation, the frame held back for a second, the light and the nine sparkles of a win), the
// ready state it resets, the touches it swallows, and its two ways back to the main menu, which
// leave the session only over the local field of an online battle.
#include <string>

#include "../../StandInScreen.h"
#include "2d/ClippingNode.h"
#include "2d/EventDispatcher.h"
#include "MirrorFixture.h"
#include "label/Label.h"
#include "meta/MenuScene_1.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/ScreenSupport.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/PVPResultLayer.h"

namespace {

// The same string is the loader's key, the root class of the written scene file and the name
// modesMenuOn compares with, so the three cannot drift apart.
constexpr char kModesMenu[] = "ModesMenuStandIn";

class PVPResultLayerTest : public mirrortest::MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        // A function-local static runs its initialiser once per process, however many tests pass
        // here. The loader library is a singleton, so the loader registered by the first test
        // serves the later ones.
        static bool registered = [] {
            auto* loader = new e2dtest::StandInScreenLoader(kModesMenu);
            loader->autorelease();
            scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader(kModesMenu, loader);
            return true;
        }();
        (void)registered;
        scenewriter::Document document;
        document.root.className = kModesMenu;
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/endless_menu.sbi", scenewriter::writeDocument(document)));
        host = e2d::Layer::create();
        scene->addChild(host);
    }

    // The panel read, given its result and the buttons, and added as the local field adds it.
    PVPResultLayer* openPanel(int resultType)
    {
        auto* panel = dynamic_cast<PVPResultLayer*>(screens::openScreenFile("PVP_result.sbi"));
        // EXPECT with an early return, since gtest's ASSERT macros only work in functions
        // returning void. The callers assert on the returned pointer instead.
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return nullptr;
        EXPECT_EQ(panel->resultType, 0);
        EXPECT_EQ(panel->exitChoice, 0.0f);
        // Set before addChild, so the type is already there for whatever the panel does on
        // entering the scene.
        panel->resultType = resultType;
        ZBButton::getInstance()->changeLayer(nullptr, panel);
        host->addChild(panel, 998);
        return panel;
    }
    // Counts direct children at exactly this z-order, whatever their class. Used with kSparkleZ,
    // it counts sparkles only as long as nothing else on the panel takes that z-order.
    static int childrenAt(e2d::Node* parent, int z)
    {
        int n = 0;
        for (e2d::Node* child : parent->getChildren())
            n += child->getLocalZOrder() == z;
        return n;
    }
    static std::vector<skel::SkeletonAnimation*> skeletons(e2d::Node* panel)
    {
        std::vector<skel::SkeletonAnimation*> out;
        for (e2d::Node* child : panel->getChildren())
            if (auto* s = dynamic_cast<skel::SkeletonAnimation*>(child))
                out.push_back(s);
        return out;
    }
    // Class and z-order must both match, and the search covers direct children only, so an iris
    // hung on the panel instead of its parent would not be found.
    static e2d::Node* irisOn(e2d::Node* parent)
    {
        for (e2d::Node* child : parent->getChildren())
            if (dynamic_cast<e2d::ClippingNode*>(child) && child->getLocalZOrder() == PVPResultLayer::kIrisZ)
                return child;
        return nullptr;
    }
    static e2dtest::StandInScreen* modesMenuOn(e2d::Node* menu)
    {
        for (e2d::Node* child : menu->getChildren())
            if (auto* screen = dynamic_cast<e2dtest::StandInScreen*>(child); screen && screen->screen == kModesMenu)
                return screen;
        return nullptr;
    }

    // A plain pointer to a node the scene holds. The button test puts the local field here for two
    // of its cases and must point it at a live node before the next openPanel.
    e2d::Node* host = nullptr;
};

// One panel per result type, followed through its first nine seconds or so. The steps of time add
// up, so moving one check shifts the moment of all the later ones.
TEST_F(PVPResultLayerTest, WhatThePanelShowsByItsResultType)
{
    const struct {
        int type;
        const char* animation;
        int animationZ;
        int sparkles;
        const char* word;
    } cases[] = {{PVPResultLayer::kWon, "panel_win", 8, 9, "胜利"}, {PVPResultLayer::kLost, "panel_lose", 0, 0, "失败"},
        {PVPResultLayer::kBothLost, nullptr, 0, 0, "双方失败"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Moved away from the lobby first; otherwise finding kInLobby after one frame would prove
        // nothing.
        GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
        PVPResultLayer* panel = openPanel(c.type);
        ASSERT_NE(panel, nullptr);
        // Read before the first frame runs. With no animation, as when both lost, the panel must
        // leave these two values as they are.
        const bool frameShown = panel->menuBG->isVisible();
        const int frameZ = panel->menuBG->getLocalZOrder();
        frame();
        EXPECT_EQ(GameConfig::getInstance()->getGameReadyState(), GameConfig::kInLobby) << "from the moment it opened";
        EXPECT_LT(panel->bg_mask->getOpacity(), 255) << "the backdrop fades in";
        ASSERT_NE(panel->resultLabel, nullptr);
        EXPECT_EQ(panel->resultLabel->getString(), c.word) << "who won, from the start";
        EXPECT_TRUE(panel->resultLabel->isVisible());
        EXPECT_EQ(panel->resultLabel->getParent(), panel);

        const std::vector<skel::SkeletonAnimation*> shown = skeletons(panel);
        ASSERT_EQ(shown.size(), c.animation ? 1u : 0u);
        if (c.animation) {
            EXPECT_EQ(shown[0]->getLocalZOrder(), c.animationZ);
            EXPECT_FLOAT_EQ(shown[0]->getPositionX(), panel->getContentSize().width * 0.5f);
            EXPECT_FLOAT_EQ(shown[0]->getPositionY(), panel->getContentSize().height * 0.45f);
            EXPECT_FALSE(panel->menuBG->isVisible()) << "the frame waits behind the animation";
            EXPECT_EQ(panel->menuBG->getLocalZOrder(), PVPResultLayer::kFrameZ);
        } else {
            EXPECT_EQ(panel->menuBG->isVisible(), frameShown) << "as the scene file has it";
            EXPECT_EQ(panel->menuBG->getLocalZOrder(), frameZ);
        }
        frames(2);
        if (c.sparkles) {
            // Its delay is 0: it comes with the first steps of its action.
            EXPECT_GE(childrenAt(panel, PVPResultLayer::kSparkleZ), 1) << "the first light comes at once";
        }
        // The checks straddle the one-second mark: the frame must still be hidden after this 0.9 s
        // and be back after 0.2 s more.
        seconds(0.9f);
        EXPECT_EQ(panel->bg_mask->getOpacity(), 255);
        if (c.animation) {
            EXPECT_FALSE(panel->menuBG->isVisible());
        }
        seconds(0.2f);
        EXPECT_TRUE(panel->menuBG->isVisible()) << "shown again after a second";
        // The frame, once back, covers neither the word nor is the word on its buttons.
        EXPECT_GT(panel->resultLabel->getLocalZOrder(), panel->menuBG->getLocalZOrder());
        // World boxes can be compared whatever parents the word, the frame and the buttons hang
        // on.
        const e2d::Rect word = screens::worldBox(panel->resultLabel);
        EXPECT_TRUE(screens::worldBox(panel->menuBG).containsPoint(e2d::Vec2(word.getMidX(), word.getMidY())));
        for (e2d::Sprite* button : {panel->quitGame, panel->nextGame})
            EXPECT_FALSE(word.intersectsRect(screens::worldBox(button)));
        for (e2d::Node* child : panel->menuBG->getChildren()) {
            if (auto* text = dynamic_cast<e2d::Label*>(child)) {
                EXPECT_NE(text->getString(), "对战结束") << "no fixed word beside the result's";
            }
        }
        // Long enough for the last of a win's nine sparkles to have been added. They are counted
        // as children, so they must also still be there.
        seconds(8.0f);
        EXPECT_EQ(childrenAt(panel, PVPResultLayer::kSparkleZ), c.sparkles);
        // Besides the file's own members, the word and the animation, only a win adds the light.
        const size_t others = panel->getChildrenCount() - shown.size() - static_cast<size_t>(c.sparkles);
        // On a win the panel has 14 children: 14 less 1 animation and 9 sparkles leaves 4. A loss
        // leaves 3 of 4 children, and both lost 3 of 3.
        EXPECT_EQ(others, c.type == PVPResultLayer::kWon ? 4u : 3u);
        // All three cases share one host, so each panel must go before the next one opens.
        panel->removeFromParentAndCleanup(true);
    }
}

TEST_F(PVPResultLayerTest, OnceItOpenedNeitherTheOpponentLeavingNorADroppedConnectionLosesTheMatch)
{
    GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
    ASSERT_NE(openPanel(PVPResultLayer::kLost), nullptr);
    frame();
    // Both events come after the panel's first frame, when the match is already decided.
    ScriptedOnlineSession::shared()->receiveRoomLeave();
    ScriptedOnlineSession::shared()->dropConnection();
    frame();
    EXPECT_EQ(GameConfig::getInstance()->getGameLostConnectState(), GameConfig::kConnected);
    // The dialog is recognised by its z-order of 10 among the scene's direct children; the test's
    // own host layer is left out of the search.
    for (e2d::Node* child : scene->getChildren())
        EXPECT_EQ(child->getLocalZOrder() == 10 && child != host, false) << "no lost-connection dialog";
}

TEST_F(PVPResultLayerTest, TouchesNeverReachWhatLiesBehindThePanel)
{
    int reached = 0;
    e2d::Node* probe = e2d::Node::create();
    // The probe lies at z-order 1, far below the panel at 998. With scene-graph priority the upper
    // node is offered the touch first, so the probe counts only what the panel lets through.
    host->addChild(probe, 1);
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reached](e2d::Touch*, e2d::Event*) {
        ++reached;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
    PVPResultLayer* panel = openPanel(PVPResultLayer::kLost);
    ASSERT_NE(panel, nullptr);
    frame();
    touch(true, 40, 600);
    touch(false, 40, 600);
    frames(2);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(panel->exitChoice, 0.0f) << "no button was hit";
}

// Each case gives the button, the panel's parent and what must follow. Only continuing away from a
// plain host opens the endless menu; over the local field both buttons lead to the bare main menu.
TEST_F(PVPResultLayerTest, BothButtonsCloseTheIrisAndOpenTheMainMenuWithItsMusic)
{
    const struct {
        bool quit;
        bool overOnlineField;
        float choice;
        bool modesMenu;
    } cases[] = {
        {true, true, PVPResultLayer::kQuit, false},
        {false, true, PVPResultLayer::kContinue, false},
        {true, false, PVPResultLayer::kQuit, false},
        {false, false, PVPResultLayer::kContinue, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quit ? "quit" : "continue") + (c.overOnlineField ? " over the local field" : ""));
        // The recorded calls are compared below as a whole list, so each case starts from a reset
        // session.
        ScriptedOnlineSession::shared()->reset();
        if (c.overOnlineField) {
            host->removeFromParentAndCleanup(true);
            host = GameScene_Battle_1P::create();
            ASSERT_NE(host, nullptr);
            scene->addChild(host);
            frames(3);
        }
        PVPResultLayer* panel = openPanel(PVPResultLayer::kWon);
        ASSERT_NE(panel, nullptr);
        // The win's frame is hidden for its first second, so the tap waits until it is shown
        // again.
        seconds(1.2f);
        // Silenced first, so that music playing at the end can only have been started by the way
        // back to the menu.
        audio()->stopBackgroundMusic(false);
        tap(c.quit ? panel->quitGame : panel->nextGame);
        EXPECT_EQ(panel->exitChoice, c.choice);
        EXPECT_NE(irisOn(host), nullptr) << "on the panel's parent at 999";
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the switch comes at the iris's end";
        // Only the local field of an online battle has a session to leave.
        EXPECT_EQ(ScriptedOnlineSession::shared()->calls(),
            c.overOnlineField ? std::vector<std::string>{"disconnect"} : std::vector<std::string>{});
        seconds(1.0f);
        MenuScene_1* menu = runningRoot<MenuScene_1>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        e2dtest::StandInScreen* modes = modesMenuOn(menu);
        EXPECT_EQ(modes != nullptr, c.modesMenu);
        if (modes) {
            EXPECT_EQ(modes->buttonsTaken, 1) << "the endless menu holds the buttons";
        }
        // Back to a plain host for the next case.
        scene = e2d::Scene::create();
        // The menu replaced the test's scene, so scene and host are both made anew. The director
        // switches scenes at the next frame, hence the frame() before the new host is added.
        director->replaceScene(scene);
        frame();
        host = e2d::Layer::create();
        scene->addChild(host);
    }
}

} // namespace
