// The level map read from the pack: its pages and arrows, the ready delay, the iris from a
// battle, the start-up pop-ups in their order, the level hit test and the opacity helpers.
#include "2d/ClippingNode.h"
#include "2d/ProgressTimer.h"
#include "LevelMapFixture.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/MenuScene_1.h"
#include "meta/RoundUnlockLayer.h"
#include "screens/Banner_Up.h"
#include "screens/ComboWinTipLayer.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using levelmaptest::LevelMapFixture;
using levelmaptest::RouteFixture;

// Opens the map in a scene of its own and offers short names for what the tests read. Each
// openMap() overwrites map and mapScene, so table tests can open a new map per row and the helpers
// then refer to the latest one.
class MapTest : public LevelMapFixture {
protected:
    // The map as its openers show it: the only child of a new scene, the buttons handed over.
    CheckPointChooseLayer* openMap(bool fromGame = false, int page = 0, bool guide = false)
    {
        map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
        EXPECT_NE(map, nullptr);
        if (!map)
            return nullptr;
        // The switches are set before the map enters the running scene, because its start-up uses
        // them up: getIsFromGame() is false again once openMap() returns.
        map->setIsFromGame(fromGame);
        // Page 0 leaves the choice of page to the map.
        if (page)
            map->setCurrentPage(page);
        map->setIsGuideToFirstLevel(guide);
        mapScene = e2d::Scene::create();
        mapScene->addChild(map);
        // Drops what an earlier screen registered, then hands the buttons to the map with no
        // previous owner to take them from. The registration checks rely on this clean start.
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, map);
        director->replaceScene(mapScene);
        // The director swaps scenes at its next step, so the map has not entered before this frame
        // has run.
        frame();
        return map;
    }
    // Fetched anew on each call, since a page step replaces the page. A page or icon pointer taken
    // before left() or right() belongs to the old page.
    CheckPointLayer* page() const { return map->getCurrentPageLayer(); }
    CheckPointItem* icon(int level) const { return page()->levelIcon(level); }
    BannerUp_Layer1* banner() const { return dynamic_cast<BannerUp_Layer1*>(map->getBanner()); }
    bool leftShown() const { return map->leftMaskLayer->isVisible(); }
    bool rightShown() const { return map->rightMaskLayer->isVisible(); }
    void right()
    {
        // The tap goes to the arrow even when it is hidden, which lets a test show that a hidden
        // arrow does nothing. The 0.1 s afterwards lets the step happen but stays far below the
        // ready delay.
        tap(map->rightMaskLayer);
        frames(0.1f);
    }
    void left()
    {
        tap(map->leftMaskLayer);
        frames(0.1f);
    }
    // Just over the 2 s during which the level icons ignore touches.
    void ready() { frames(2.1f); }
    // The campaign cleared on easy: the frontier moves on to the next round.
    void campaignCleared()
    {
        // The cleared state opens the way to page 5, and difficulty 2 keeps the left arrow on page
        // 1; tests on the arrows depend on both.
        data()->setUserCheckPointLevel1State(1);
        data()->setUserChapter(4);
        data()->setUserCheckPoint(8);
        data()->setUserDifficulty(2);
    }
    std::vector<ComboWinTipLayer*> comboTips() const
    {
        // The tips come in child order, so with equal z-orders the one added first is at the
        // front.
        std::vector<ComboWinTipLayer*> out;
        for (e2d::Node* child : map->getChildren())
            if (auto* tip = dynamic_cast<ComboWinTipLayer*>(child))
                out.push_back(tip);
        return out;
    }

    CheckPointChooseLayer* map = nullptr;
    e2d::Scene* mapScene = nullptr;
};

TEST_F(MapTest, ANewGameOpensOnChapterOneWithNeitherArrowUnderTheBanner)
{
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getCurrentPage(), 1);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getChapterID(), 1);
    // A negative z-order draws the page before the map node itself, beneath its other children.
    EXPECT_EQ(page()->getLocalZOrder(), -1);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getParent(), map);
    EXPECT_FALSE(leftShown()) << "page 1 at difficulty 1";
    EXPECT_FALSE(rightShown()) << "the campaign is not cleared";
    // Visibility and registration are checked separately, because a hidden arrow that stayed
    // registered could still take touches.
    EXPECT_FALSE(isRegistered(map->leftMaskLayer));
    EXPECT_FALSE(isRegistered(map->rightMaskLayer));
    EXPECT_TRUE(isRegistered(banner()->gotoShop)) << "the banner's buttons";
    EXPECT_EQ(page()->levelIcons().size(), 8u);
    // The resting place of the right arrow; later tests compare with it to tell whether the arrow
    // is nudging.
    EXPECT_EQ(map->getRightArrowPos(), map->rightMaskLayer->getPosition());
}

TEST_F(MapTest, LevelIconsTakeTouchesOnlyTwoSecondsAfterEntering)
{
    // With the frontier at level 3, level 2 is open, so the delay is the one thing that can hold
    // back the pop-up.
    data()->setUserCheckPoint(3);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_FALSE(map->getIsPageReady());
    tap(icon(2));
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr) << "ignored during the delay";
    // 1.8 s stays short of the limit, and the 0.2 s after it brings the total to 2 s.
    frames(1.8f);
    EXPECT_FALSE(map->getIsPageReady());
    frames(0.2f);
    EXPECT_TRUE(map->getIsPageReady());
    tap(icon(2));
    EXPECT_NE(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
}

TEST_F(MapTest, BeforeTheCampaignIsClearedThePagesRunFromOneToTheFrontierChapter)
{
    // The frontier is chapter 3, level 2, and the stored page is set to match.
    data()->setUserChapter(3);
    data()->setUserCheckPoint(2);
    data()->setUserChapterBGCount(3);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getCurrentPage(), 3);
    EXPECT_TRUE(leftShown());
    EXPECT_FALSE(rightShown()) << "no page past the frontier";

    left();
    EXPECT_EQ(map->getCurrentPage(), 2);
    EXPECT_EQ(page()->getChapterID(), 2);
    // Going back to page 2 leaves the stored 3 alone; with a cleared campaign the same step would
    // store the page shown.
    EXPECT_EQ(data()->getUserChapterBGCount(), 3) << "the frontier chapter is stored while uncleared";
    EXPECT_TRUE(leftShown());
    EXPECT_TRUE(rightShown());
    EXPECT_FALSE(map->getIsPageReady()) << "a page step restarts the delay";
    // Samples the arrow in the middle of its movement, when it is away from its resting place.
    frames(0.15f);
    EXPECT_NE(map->rightMaskLayer->getPosition(), map->getRightArrowPos()) << "the arrow nudges to the frontier";

    left();
    EXPECT_EQ(map->getCurrentPage(), 1);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(isRegistered(map->leftMaskLayer));
    EXPECT_TRUE(isRegistered(map->rightMaskLayer));
    // Taps the arrow that page 1 has just hidden; the page must not drop to 0.
    left();
    EXPECT_EQ(map->getCurrentPage(), 1) << "a hidden arrow does nothing";

    // Two steps from page 1 lead back to the frontier, page 3, where the right arrow has to be
    // hidden, unregistered and at rest again.
    right();
    right();
    EXPECT_EQ(map->getCurrentPage(), 3);
    EXPECT_FALSE(rightShown());
    EXPECT_FALSE(isRegistered(map->rightMaskLayer));
    EXPECT_EQ(map->rightMaskLayer->getPosition(), map->getRightArrowPos()) << "no nudge on the frontier";
    // Counts the pages among the map's children: after four steps, an outgoing page that was not
    // removed would still be drawn and show up here.
    int pages = 0;
    for (e2d::Node* child : map->getChildren())
        pages += dynamic_cast<CheckPointLayer*>(child) ? 1 : 0;
    EXPECT_EQ(pages, 1) << "the old pages are gone";
}

TEST_F(MapTest, AfterTheCampaignPageFiveShowsTheModesAndIsNeverStored)
{
    campaignCleared();
    data()->setUserChapterBGCount(4);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getCurrentPage(), 4);
    EXPECT_TRUE(rightShown());
    right();
    EXPECT_EQ(map->getCurrentPage(), 5);
    // Page 5 has no chapter behind it, so the stored page stays at 4.
    EXPECT_EQ(data()->getUserChapterBGCount(), 4);
    EXPECT_FALSE(rightShown());
    ASSERT_TRUE(page()->hasModeButtons());
    EXPECT_TRUE(isRegistered(page()->endlessButton));
    EXPECT_TRUE(isRegistered(page()->pvpButton));
    // The mode page is the same page class with its level background and name hidden, which is why
    // the mode buttons are asked for first.
    EXPECT_FALSE(page()->checkPointBg->isVisible());
    EXPECT_FALSE(page()->checkPointNameSpr->isVisible());
    // Kept in a variable because page() returns page 4 after the step, while the check is about
    // the button of page 5.
    e2d::Sprite* endless = page()->endlessButton;

    left();
    EXPECT_EQ(map->getCurrentPage(), 4);
    EXPECT_FALSE(isRegistered(endless)) << "the map unregisters page 5's buttons";
    EXPECT_EQ(data()->getUserChapterBGCount(), 4);
    // The second step reaches page 3, which is a chapter page and is therefore stored.
    left();
    EXPECT_EQ(data()->getUserChapterBGCount(), 3) << "a cleared campaign stores the page shown";
    EXPECT_TRUE(leftShown()) << "difficulty 2: page 1 keeps its left arrow";
}

TEST_F(MapTest, PageFivesButtonsWorkAgainAfterAScreenOverTheMapCloses)
{
    campaignCleared();
    ASSERT_NE(openMap(false, 5), nullptr);
    ASSERT_TRUE(page()->hasModeButtons());
    RouteFixture* shop = RouteFixture::make("ShopLayer");
    map->addChild(shop);
    buttons()->changeLayer(map, shop);
    EXPECT_FALSE(isRegistered(page()->endlessButton));
    // The map's own static helper removes the screen and gives the buttons back to the map,
    // including those of the current page, not just the arrows and the banner.
    CheckPointChooseLayer::removeFromParent(shop);
    EXPECT_TRUE(isRegistered(page()->endlessButton));
    EXPECT_TRUE(isRegistered(page()->pvpButton));
    EXPECT_TRUE(isRegistered(banner()->gotoShop)) << "and the banner's";

    tap(page()->endlessButton);
    ASSERT_NE(runningRoot<MenuScene_1>(), nullptr) << "a new main menu";
    EXPECT_FALSE(runningRoot<MenuScene_1>()->getIsAddBanner());
    // The screen opens 0.4 s after the menu: nothing at 0.3 s, one opening at 0.45 s.
    frames(0.3f);
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 0);
    frames(0.15f);
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 1) << "0.4 s after the menu";
}

TEST_F(MapTest, TheDuelEntryOpensTheLobbyOverANewMainMenu)
{
    campaignCleared();
    ASSERT_NE(openMap(false, 5), nullptr);
    // Holds a reference of the test's own, so the map can still be asked for its count after its
    // scene has been replaced.
    e2d::RefPtr<CheckPointChooseLayer> held(map);
    tap(page()->pvpButton);
    frames(0.5f);
    ASSERT_NE(runningRoot<MenuScene_1>(), nullptr);
    EXPECT_EQ(opened("Battle_MenuLayer"), 1);
    // Nothing of the game keeps the map its scene left: its tree goes with this last reference.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // The pool is cleared first because pending autoreleases would still count. A count of 1 is
    // then the test's reference alone; anything higher means that some owner still keeps the map.
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(MapTest, FromABattleTheIrisOpensOverThePage)
{
    ASSERT_NE(openMap(true), nullptr);
    EXPECT_FALSE(map->getIsFromGame()) << "the flag is used up";
    auto* iris = nodes::firstChildOf<e2d::ClippingNode>(map);
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getLocalZOrder(), 2000);
    // An inverted clipping node draws outside its stencil, so the growing stencil is the hole
    // through which the page appears.
    EXPECT_TRUE(iris->isInverted());
    // Halfway the stencil has already grown; 0.4 s later the iris must be gone, or it would stay
    // as a layer over the map.
    frames(0.5f);
    EXPECT_GT(iris->getStencil()->getScale(), 0.0f);
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<e2d::ClippingNode>(map), nullptr) << "removed once open";
}

TEST_F(MapTest, TheStartUpPopUpsComeInTheirOrder)
{
    // The first four values are the state before the map opens, the next three count the pop-ups
    // expected, and the last two are the counters left behind.
    struct Case {
        const char* name;
        int tryMask, roundState, losses, wins;
        int offers, notices, tips;
        int lossesAfter, winsAfter;
    };
    // The order is offer, notice, tips. Offer and notice may both show, but either one holds back
    // the tips and leaves the counters as they were, so the tips can still come on a later visit.
    // Two defeats or three wins bring a tip; when tips show, both counters return to 0. One defeat
    // and two wins, in the first row, are just short and stay counted.
    const Case cases[] = {
        {"nothing", 0, 1, 1, 2, 0, 0, 0, 1, 2},
        {"two defeats", 0, 1, 2, 0, 0, 0, 1, 0, 0},
        {"three wins", 0, 1, 0, 3, 0, 0, 1, 0, 0},
        {"both tips", 0, 1, 3, 4, 0, 0, 2, 0, 0},
        {"the round-two notice stops", 0, 2, 2, 3, 0, 1, 0, 2, 3},
        {"the offer stops", 5, 1, 2, 3, 1, 0, 0, 2, 3},
        {"offer and notice", 5, 2, 2, 3, 1, 1, 0, 2, 3},
    };
    for (const Case& c : cases) {
        // The log of opened screens is shared between the rows and would otherwise add up.
        RouteFixture::opened().clear();
        GameConfig::getInstance()->setTryFaceMaskID(c.tryMask);
        // A tried mask comes with state 1. Both values must be reset after the map opens, whether
        // or not there was an offer.
        GameConfig::getInstance()->setTryFaceMaskState(c.tryMask ? 1 : 0);
        data()->setNewRoundUnlockState(c.roundState);
        data()->setComboLoseCount(c.losses);
        data()->setComboWinCount(c.wins);
        ASSERT_NE(openMap(), nullptr) << c.name;
        EXPECT_EQ(opened("FaceMaskBuyGuide"), c.offers) << c.name;
        // firstChildOf() tells whether there is a notice, not how many, so the expected count is
        // turned into a yes or no.
        EXPECT_EQ(nodes::firstChildOf<RoundUnlockLayer>(map) != nullptr, c.notices == 1) << c.name;
        const std::vector<ComboWinTipLayer*> tips = comboTips();
        EXPECT_EQ(tips.size(), static_cast<size_t>(c.tips)) << c.name;
        EXPECT_EQ(data()->getComboLoseCount(), c.lossesAfter) << c.name;
        EXPECT_EQ(data()->getComboWinCount(), c.winsAfter) << c.name;
        EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), 0) << c.name;
        EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutNone) << c.name;
        if (c.notices) {
            // State 2 means the notice is due and 3 that it has been shown, which keeps it from
            // coming again.
            EXPECT_EQ(data()->getNewRoundUnlockState(), 3) << c.name;
        }
        // The pop-ups share one z-order, so the order in which they are added decides which lies
        // on top.
        for (e2d::Node* child : map->getChildren()) {
            if (dynamic_cast<RouteFixture*>(child) || dynamic_cast<RoundUnlockLayer*>(child) ||
                dynamic_cast<ComboWinTipLayer*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), 999) << c.name;
            }
        }
        for (ComboWinTipLayer* tip : tips) {
            EXPECT_EQ(tip->getPosition(), e2d::Vec2(568, 320)) << c.name;
            EXPECT_EQ(tip->getLastNode(), map) << c.name;
        }
        // Covers the rows with a defeat tip; when both tips show, the one for the defeats is added
        // first.
        if (c.losses >= 2 && c.tips > 0) {
            EXPECT_EQ(tips.front()->getBoxID(), ComboWinTipLayer::kTwoDefeatsBox) << c.name << ": the two-defeats tip";
        }
    }
}

TEST_F(MapTest, AfterTheFirstDefeatTheWayBackFromTheBattleOpensTheTaskScreenOnce)
{
    struct Case {
        const char* name;
        bool fromGame;
        int firstLose, wins;
        int taskScreens, firstLoseAfter, tips;
    };
    // The task screen needs both the way back from a battle and state 2, which then becomes 3.
    // While state 2 waits, the three-wins tip is held back too, even when the map is entered from
    // a menu and no task screen opens. In the last row state 3 no longer blocks, so the tip shows.
    const Case cases[] = {
        {"the first defeat, back from the battle", true, 2, 0, 1, 3, 0},
        {"the three-wins offer waits for it", true, 2, 3, 1, 3, 0},
        {"entered from a menu it waits", false, 2, 3, 0, 2, 0},
        {"no defeat yet", true, 1, 0, 0, 1, 0},
        {"already pointed to", true, 3, 3, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFixture::opened().clear();
        data()->setFirstLoseState(c.firstLose);
        data()->setComboWinCount(c.wins);
        // With no defeats counted, a tip in this test can come from the wins alone.
        data()->setComboLoseCount(0);
        ASSERT_NE(openMap(c.fromGame), nullptr);
        EXPECT_EQ(opened("TaskLayer"), c.taskScreens);
        EXPECT_EQ(data()->getFirstLoseState(), c.firstLoseAfter);
        EXPECT_EQ(comboTips().size(), static_cast<size_t>(c.tips));
        if (c.taskScreens) {
            auto* tasks = nodes::firstChildOf<RouteFixture>(map);
            ASSERT_NE(tasks, nullptr);
            EXPECT_EQ(tasks->screen, "TaskLayer");
        }
    }
}

TEST_F(MapTest, ALockedIconShowsTheLockPromptUntilItIsRead)
{
    // The frontier is level 3, so icons 4 and 5 are both locked.
    data()->setUserCheckPoint(3);
    ASSERT_NE(openMap(), nullptr);
    ready();
    EXPECT_TRUE(icon(4)->getIsLock());
    EXPECT_TRUE(icon(4)->lockSpr->isVisible());
    tap(icon(4));
    tap(icon(5));
    std::vector<e2d::Node*> prompts = childrenTagged(map, CheckPointChooseLayer::kLockPromptTag);
    ASSERT_EQ(prompts.size(), 1u) << "the second touch replaces the prompt";
    EXPECT_NE(dynamic_cast<PromptBoxSpr*>(prompts[0]), nullptr);
    // The prompt belongs to the map and not to the icon, so the icon's position is converted to
    // world space before comparing. It sits 0.4 of the icon's height above that point, over the
    // icon touched last.
    const e2d::Vec2 at = icon(5)->getParent()->convertToWorldSpace(icon(5)->getPosition());
    EXPECT_FLOAT_EQ(prompts[0]->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(prompts[0]->getPositionY(), at.y + 0.4f * icon(5)->getContentSize().height);
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(childrenTagged(map, CheckPointChooseLayer::kLockPromptTag).size(), 1u) << "long enough to read";
    frames(0.2f);
    EXPECT_TRUE(childrenTagged(map, CheckPointChooseLayer::kLockPromptTag).empty());
}

TEST_F(MapTest, TheHitTestWaitsForTheGuidesAndOpensThePopUpWithTheButtons)
{
    data()->setUserCheckPoint(3);
    ASSERT_NE(openMap(), nullptr);
    ready();

    // State 2 of this guide blocks the hit test entirely: even a locked icon shows no prompt. It
    // is set back to 1 so that the checks below depend on the other guide alone.
    data()->setMainTask_10057_guideState(2);
    tap(icon(4));
    EXPECT_TRUE(childrenTagged(map, CheckPointChooseLayer::kLockPromptTag).empty()) << "the task guide blocks";
    data()->setMainTask_10057_guideState(1);

    // States 2 and 4 block the icon, while 3 between them lets it through, so the rule is not a
    // simple threshold.
    for (int guide : {2, 4}) {
        data()->setGameBeginGuideState(guide);
        tap(icon(2));
        EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr) << guide;
    }
    data()->setGameBeginGuideState(3);
    tap(icon(2));
    auto* popup = nodes::firstChildOf<CheckPointInfoLayer>(map);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCurrentChapter(), 1);
    EXPECT_EQ(popup->getCurrentCheckPoint(), 2);
    // The total proves that the arrows and the banner gave up their buttons; checking the pop-up's
    // two alone would not show that.
    EXPECT_EQ(registeredButtons(), 2) << "the pop-up's buttons alone";
    EXPECT_TRUE(isRegistered(popup->startGame));
    EXPECT_TRUE(isRegistered(popup->closeShopLayer));
}

TEST_F(MapTest, TheGuideToTheFirstLevelPointsAtItAndHidesTheLeftArrow)
{
    // Difficulty 2 would normally show the left arrow on page 1, so its absence below is the work
    // of the guide.
    campaignCleared();
    data()->setUserChapterBGCount(3);
    ASSERT_NE(openMap(false, 1, true), nullptr);
    EXPECT_EQ(map->getCurrentPage(), 1);
    ASSERT_NE(icon(1)->getTargetHand(), nullptr);
    EXPECT_EQ(icon(1)->getTargetHand()->getTag(), 99);
    // The hand belongs to the first icon; the others must not get one.
    EXPECT_EQ(icon(2)->getTargetHand(), nullptr);
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());

    ready();
    tap(icon(1));
    auto* popup = nodes::firstChildOf<CheckPointInfoLayer>(map);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(icon(1)->getTargetHand()->isVisible()) << "hidden while the pop-up shows";
    tap(popup->closeShopLayer);
    // Gives the pop-up time to finish closing before its removal, the hand and the returned
    // buttons are checked.
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
    EXPECT_TRUE(icon(1)->getTargetHand()->isVisible()) << "back when it closes";
    EXPECT_TRUE(isRegistered(banner()->gotoShop));
    EXPECT_TRUE(isRegistered(map->rightMaskLayer));
}

TEST_F(MapTest, TheOpacityHelpersWalkSpritesAndLabelsAndStopTheFadeAtProgressTimers)
{
    e2d::Node* root = e2d::Node::create();
    e2d::Sprite* sprite = e2d::Sprite::create("point_1.png");
    e2d::Label* label = e2d::Label::createWithSystemFont("1", "sans-serif", 20);
    e2d::Sprite* underSprite = e2d::Sprite::create("point_3.png");
    // The sprite given to a progress timer is its picture and not a child node, so underBar is
    // added separately to have something below the timer.
    e2d::ProgressTimer* bar = e2d::ProgressTimer::create(e2d::Sprite::create("point_4.png"));
    e2d::Sprite* underBar = e2d::Sprite::create("point_5.png");
    root->addChild(sprite);
    root->addChild(label);
    sprite->addChild(underSprite);
    root->addChild(bar);
    bar->addChild(underBar);
    scene->addChild(root);

    // Takes effect at once and reaches nodes under the timer, but leaves the timer at its default
    // 255.
    CheckPointChooseLayer::setChildOpacity(root, 40);
    EXPECT_EQ(sprite->getOpacity(), 40);
    EXPECT_EQ(underSprite->getOpacity(), 40);
    EXPECT_EQ(label->getOpacity(), 40);
    EXPECT_EQ(bar->getOpacity(), 255) << "a progress timer is passed through";
    EXPECT_EQ(underBar->getOpacity(), 40);

    // The fade treats the timer the other way round: it fades the timer and stops there. underBar
    // therefore keeps the 40 from the call above, so the order of the two calls matters to the
    // last check. The 0.6 s outlast the 0.5 s fade.
    CheckPointChooseLayer::runChildOpacityAction(root, 200, 0.5f);
    frames(0.6f);
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(underSprite->getOpacity(), 200);
    EXPECT_EQ(label->getOpacity(), 200);
    EXPECT_EQ(bar->getOpacity(), 200) << "a progress timer fades";
    EXPECT_EQ(underBar->getOpacity(), 40) << "and is not descended into";
}

} // namespace
