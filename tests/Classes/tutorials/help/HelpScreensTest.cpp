// The help menu opened from the real options panel over the main menu: the ring of four
// pages playing demonstrations 1, 2, 4 and 5, the 0.4 s page change, the normal speed at
// every touch end, and the close back to the menu with its buttons; the help page on its own
// for the versus demonstration with its close button, its end watch at 9 and its replay.
#include <functional>

#include "../../meta/menus/MenuFixture.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "base/Scheduler.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "meta/MenuScene_1.h"
#include "meta/OptionLayer.h"
#include "screens/Banner_Up.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_2.h"
#include "tutorials/Guide_4.h"
#include "tutorials/Guide_5.h"
#include "tutorials/Guide_6.h"
#include "tutorials/HelpInfoLayer.h"
#include "tutorials/HelpLayer.h"

namespace {

using menutest::MenuFixture;

// A screen that takes the buttons back from a page: it counts the hand-overs.
class Lobby : public e2d::Layer, public ZBButtonDelegate {
public:
    static Lobby* make()
    {
        auto* lobby = new Lobby();
        lobby->init();
        lobby->autorelease();
        return lobby;
    }
    void addButton() override { ++buttonsTaken; }
    void removeButton() override { ZBButton::getInstance()->removeAllbutton(); }
    int buttonsTaken = 0;
};

class HelpScreensTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        data()->setGameBeginGuideState(5);
    }
    void TearDown() override
    {
        director->getScheduler()->setTimeScale(1.0f);
        MenuFixture::TearDown();
    }
    MenuScene_1* openMenu()
    {
        menu = dynamic_cast<MenuScene_1*>(screens::openScreenFile("menu_new.sbi"));
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        e2d::Scene* menuScene = e2d::Scene::create();
        menuScene->addChild(menu);
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, menu);
        director->replaceScene(menuScene);
        frame();
        return menu;
    }
    BannerUp_Layer1* banner() const { return dynamic_cast<BannerUp_Layer1*>(menu->getBanner()); }
    // The help menu over the main menu, opened through the options panel.
    HelpLayer* openHelp()
    {
        if (!openMenu())
            return nullptr;
        tap(banner()->gotoOption);
        frames(0.5f);
        OptionLayer* options = nodes::firstChildOf<OptionLayer>(menu);
        EXPECT_NE(options, nullptr);
        if (!options)
            return nullptr;
        tap(options->helpBtn);
        return nodes::firstChildOf<HelpLayer>(menu);
    }
    void tapCentre(e2d::Node* node)
    {
        const e2d::Rect box = screens::worldBox(node);
        tapAt(box.getMidX(), box.getMidY());
    }
    static Guide_Base* shown(HelpLayer* help)
    {
        return help->getHelpInfo() ? dynamic_cast<Guide_Base*>(help->getHelpInfo()->guideLayer) : nullptr;
    }
    float timeScale() const { return director->getScheduler()->getTimeScale(); }
    void setTimeScale(float s) { director->getScheduler()->setTimeScale(s); }
    // A page of the number over a lobby of its own, as the online-battle menu opens one.
    HelpInfoLayer* openPage(int guideIndex)
    {
        auto* page = dynamic_cast<HelpInfoLayer*>(screens::openScreenFile("HelpLayer.sbi"));
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        lobby = Lobby::make();
        scene->addChild(lobby);
        buttons()->changeLayer(lobby, page);
        page->guideIndex = guideIndex;
        lobby->addChild(page);
        frame();
        return page;
    }

    MenuScene_1* menu = nullptr;
    Lobby* lobby = nullptr;
};

TEST_F(HelpScreensTest, TheRingFromTheOptionsPanelPlaysItsFourPagesAndClosesBackToTheMenu)
{
    HelpLayer* help = openHelp();
    ASSERT_NE(help, nullptr);
    // The panel is gone at once, without its fade.
    EXPECT_EQ(nodes::firstChildOf<OptionLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(help->closeBtn));
    // Page 1 shows at once.
    ASSERT_NE(help->getHelpInfo(), nullptr);
    EXPECT_EQ(help->getHelpInfo()->getParent(), help);
    EXPECT_NE(dynamic_cast<Guide_1*>(shown(help)), nullptr);
    EXPECT_EQ(help->helpCountLab->getString(), "1");
    EXPECT_TRUE(help->canChangeHelp);

    struct Turn {
        e2d::Sprite* area;
        int page;
        std::function<bool(Guide_Base*)> plays;
    };
    const Turn turns[] = {
        {help->rightMaskLayer, 2, [](Guide_Base* g) { return dynamic_cast<Guide_2*>(g) != nullptr; }},
        {help->rightMaskLayer, 3, [](Guide_Base* g) { return dynamic_cast<Guide_4*>(g) != nullptr; }},
        {help->rightMaskLayer, 4, [](Guide_Base* g) { return dynamic_cast<Guide_5*>(g) != nullptr; }},
        {help->rightMaskLayer, 1, [](Guide_Base* g) { return dynamic_cast<Guide_1*>(g) != nullptr; }},
        {help->leftMaskLayer, 4, [](Guide_Base* g) { return dynamic_cast<Guide_5*>(g) != nullptr; }},
        {help->leftMaskLayer, 3, [](Guide_Base* g) { return dynamic_cast<Guide_4*>(g) != nullptr; }},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.page);
        // Held, to see it leave.
        const e2d::RefPtr<HelpInfoLayer> old(help->getHelpInfo());
        tapCentre(turn.area);
        // The old page is emptied at the tap; a second tap before the next page is ignored.
        EXPECT_FALSE(help->canChangeHelp);
        EXPECT_EQ(old->guideLayer, nullptr);
        tapCentre(turn.area);
        EXPECT_EQ(help->getHelpInfo(), old.get());
        frames(0.3f);
        EXPECT_EQ(help->getHelpInfo(), old.get());
        frames(0.1f);
        ASSERT_NE(help->getHelpInfo(), old.get());
        EXPECT_EQ(help->getHelpInfo()->guideIndex, turn.page);
        EXPECT_TRUE(turn.plays(shown(help)));
        EXPECT_EQ(help->helpCountLab->getString(), std::to_string(turn.page));
        EXPECT_TRUE(help->canChangeHelp);
        // The old page went at the end of its "fadeout".
        EXPECT_EQ(old->getParent(), nullptr);
    }

    // Both the page and the menu hand the tap to the buttons: two clicks.
    clicks.clear();
    const e2d::RefPtr<e2d::Sprite> close(help->closeBtn);
    tap(close.get());
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(nodes::firstChildOf<HelpLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(menu->startCheckPoint));
    EXPECT_TRUE(isRegistered(banner()->gotoOption));
    EXPECT_FALSE(isRegistered(close.get()));
}

TEST_F(HelpScreensTest, APageChangeTakesTheEndedPagesReplayButtonOutOfTheRegistry)
{
    HelpLayer* help = openHelp();
    ASSERT_NE(help, nullptr);
    HelpInfoLayer* page = help->getHelpInfo();
    Guide_Base* guide = shown(help);
    ASSERT_NE(guide, nullptr);
    for (int n = 0; n < 2000 && !page->replayGuide->isVisible(); ++n)
        frame();
    ASSERT_TRUE(page->replayGuide->isVisible());
    EXPECT_EQ(guide->guideStep, Guide_1::kEndStep + 1);
    e2d::RefPtr<e2d::Sprite> replay(page->replayGuide);
    EXPECT_TRUE(isRegistered(replay.get()));
    tapCentre(help->rightMaskLayer);
    EXPECT_FALSE(isRegistered(replay.get()));
    EXPECT_TRUE(isRegistered(help->closeBtn));
}

TEST_F(HelpScreensTest, TheVersusPageWatchesDemonstrationSixToNineAndClosesAtOnceByItsOwnButton)
{
    HelpInfoLayer* page = openPage(HelpInfoLayer::kVersusIndex);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lobby->buttonsTaken, 0);
    EXPECT_TRUE(page->bg_mask->isVisible());
    EXPECT_TRUE(page->closeShopLayer->isVisible());
    EXPECT_EQ(page->closeShopLayer->getLocalZOrder(), 20);
    EXPECT_TRUE(isRegistered(page->closeShopLayer));
    auto* first = dynamic_cast<Guide_6*>(page->guideLayer);
    ASSERT_NE(first, nullptr);
    const e2d::RefPtr<Guide_6> held(first);
    for (int n = 0; n < 9000 && first->guideStep != Guide_6::kEndStep; ++n)
        frame();
    frame();
    EXPECT_EQ(first->guideStep, Guide_6::kWatchedStep);
    frames(1.1f);
    ASSERT_TRUE(page->replayGuide->isVisible());
    tap(page->replayGuide);
    auto* second = dynamic_cast<Guide_6*>(page->guideLayer);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(isRegistered(page->replayGuide));

    // The close: the lobby's buttons back, the page gone at once, with no timeline.
    const e2d::RefPtr<HelpInfoLayer> keep(page);
    tap(page->closeShopLayer);
    EXPECT_EQ(page->guideLayer, nullptr);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(lobby->buttonsTaken, 1);
    EXPECT_FALSE(isRegistered(page->closeShopLayer));
}

TEST_F(HelpScreensTest, APageOfAnotherNumberLoadsNothing)
{
    for (int index : {5, 0, 7}) {
        SCOPED_TRACE(index);
        HelpInfoLayer* page = openPage(index);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->guideLayer, nullptr);
        EXPECT_FALSE(page->closeShopLayer->isVisible());
        page->replayGuideSelector();
        EXPECT_EQ(page->guideLayer, nullptr);
        lobby->removeFromParentAndCleanup(true);
        frame();
    }
}

} // namespace
