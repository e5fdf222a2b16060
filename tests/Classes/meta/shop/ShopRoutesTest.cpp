// The routes into the shop and out of it: the menu banner's buttons and the closing onto the
// menu's banner, the shortage prompt's shop button, and a real battle paused under the shop
// from the HUD that runs on when the shop closes.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "2d/ActionInterval.h"
#include "ShopFixture.h"
#include "base/Scheduler.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"
#include "toolkit/ScreenFlow.h"

namespace {

using shoptest::RouteFixture;
using shoptest::ShopFixture;

class ShopRoutesTest : public ShopFixture {
protected:
    // The main menu of the pack as the only child of a new scene, with its buttons.
    MenuScene_1* openMenu()
    {
        auto* menu = dynamic_cast<MenuScene_1*>(screens::openScreenFile("menu_new.sbi"));
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        e2d::Scene* menuScene = e2d::Scene::create();
        menuScene->addChild(menu);
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, menu);
        director->replaceScene(menuScene);
        frames(2);
        return menu;
    }
};

TEST_F(ShopRoutesTest, TheBannerOpensTheShopOnItsPageAndTheCloseRevivesTheBannerWithTheNewMaskBadge)
{
    data()->setFaceMaskOpenState(2);
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    struct Case {
        e2d::Sprite* BannerUp_Layer1::*button;
        int page;
    };
    for (const Case& c : {Case{&BannerUp_Layer1::gotoShop, 1}, Case{&BannerUp_Layer1::addStrength, 2},
             Case{&BannerUp_Layer1::addGold, 1}, Case{&BannerUp_Layer1::addDiamond, 1}}) {
        SCOPED_TRACE(c.page);
        tap(banner->*c.button);
        auto* shop = nodes::firstChildOf<ShopLayer>(menu);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getShopPage(), c.page);
        EXPECT_EQ(shop->getChoosedItemID(), 0);
        EXPECT_TRUE(isRegistered(shop->closeShopLayer));
        EXPECT_FALSE(isRegistered(banner->gotoShop)) << "the shop has the buttons";
        tap(shop->closeShopLayer);
        seconds(0.3f);
        EXPECT_EQ(nodes::firstChildOf<ShopLayer>(menu), nullptr);
        EXPECT_TRUE(isRegistered(banner->gotoShop)) << "the banner's buttons come back";
    }

    // A mask bought in the shop shows the banner's badge when the shop closes.
    banner->newMenuTag->setVisible(false);
    data()->setFaceMaskState(11, UserData::kMaskOnSale);
    data()->setUserMoney(150000);
    tap(banner->gotoShop);
    auto* shop = nodes::firstChildOf<ShopLayer>(menu);
    ASSERT_NE(shop, nullptr);
    tap(shop->pageTag3);
    tapCell(shop, 2);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    tap(confirm->btn2);
    EXPECT_EQ(data()->getFaceMaskState(11), UserData::kMaskNew);
    // The award screen (another item's) gives the buttons back to the shop as it closes.
    if (auto* award = nodes::firstChildOf<RouteFixture>(shop)) {
        buttons()->changeLayer(award, shop);
        award->removeFromParent();
    }
    tap(shop->closeShopLayer);
    seconds(0.3f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(menu), nullptr);
    EXPECT_TRUE(banner->newMenuTag->isVisible());
}

// Where each shortage's shop button leads, with the picture that names it: from outside the
// shop "去商店" (button_113) to the page that sells what is short. Inside a shop see
// PurchaseFlowTest; the diamond shortages, which have no page to go to, below.
TEST_F(ShopRoutesTest, TheShortagePromptsShopButtonOpensTheShopOnItsPageBesideIt)
{
    struct Case {
        int kind, page;
        const char* route;
    };
    for (const Case& c : {Case{NotEnoughSpr::kUpgradeGold, 1, "button_113.png"},
             Case{NotEnoughSpr::kStrength, 2, "button_113.png"}, Case{NotEnoughSpr::kMaskGold, 1, "button_113.png"}}) {
        SCOPED_TRACE(c.kind);
        RouteFixture* beneath = openBeneath();
        auto* prompt = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
        ASSERT_NE(prompt, nullptr);
        prompt->setBoxID(c.kind);
        prompt->setLastNode(beneath);
        beneath->addChild(prompt, 12);
        buttons()->changeLayer(beneath, prompt);
        frame();
        EXPECT_TRUE(shows(prompt->btn2, c.route));
        tap(prompt->btn2);
        auto* shop = nodes::firstChildOf<ShopLayer>(beneath);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getShopPage(), c.page);
        EXPECT_TRUE(isRegistered(shop->closeShopLayer));
        EXPECT_FALSE(cells(shop).empty()) << "its list was built as it entered";
        seconds(0.3f);
        EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(beneath), nullptr) << "the prompt leaves";
        EXPECT_TRUE(isRegistered(shop->closeShopLayer));
        beneath->removeFromParent();
    }
}

// The shortage prompt over every place the screen flow opens it over (a shop on each of its
// pages, any other screen), with each kind its opener there passes: a shop route it offers lands on a page that sells
// what is short; it offers none only where no page sells that, saying then where it comes from, or for a purchase
// shortage over a screen that is no shop. Either way no button leads in a circle.
TEST_F(ShopRoutesTest, EveryShortageRouteFromEveryPlaceLandsWhereWhatIsShortIsSold)
{
    // What the prompt's title says is short, as the shop's goods name it.
    const std::map<std::string, int> shortOf = {
        {"notenough_gold.png", 2}, {"notenough_diamond.png", 3}, {"notenough_energy.png", 4}};
    // The goods of every page of the shop.
    std::set<int> soldAnywhere;
    {
        RouteFixture* beneath = openBeneath();
        for (int page = 1; page <= 4; ++page) {
            ShopLayer* shop = openShop(beneath, page);
            ASSERT_NE(shop, nullptr);
            for (ShopItem* item : cells(shop))
                soldAnywhere.insert(item->getItemDTO()->getCommodityType());
            buttons()->changeLayer(shop, beneath);
            shop->removeFromParent();
        }
        beneath->removeFromParent();
    }
    // The kinds each opener of the prompt passes (a caller of the prompt not listed here fails).
    const std::map<std::string, std::vector<int>> kindsBy = {
        {"UpgradeItem", {NotEnoughSpr::kUpgradeGold}},
        {"LevelStart", {NotEnoughSpr::kStrength, NotEnoughSpr::kChallengeDiamond}},
        {"NotEnoughSpr", {NotEnoughSpr::kStrength}},
        {"BuyConfirmSpr", {NotEnoughSpr::kShopGold, NotEnoughSpr::kShopDiamond}},
        {"MaskDetailedInfo", {NotEnoughSpr::kDiamondCloseOnly, NotEnoughSpr::kMaskGold, NotEnoughSpr::kMaskDiamond}},
        {"HudLayer", {NotEnoughSpr::kShopDiamond}},
    };
    std::vector<std::pair<std::string, std::string>> places; // the place, its opener
    for (const screenflow::Step& step : screenflow::kSteps)
        if (std::string(step.screen) == "not_enough.sbi") {
            places.emplace_back(step.over, step.opener);
            EXPECT_TRUE(kindsBy.count(step.opener)) << step.opener << " opens the prompt with kinds this test lacks";
        }
    ASSERT_GE(places.size(), 4u);
    // Level 2-3 cleared: the gold shortages offer the endless modes too.
    e2d::UserDefault::getInstance()->setIntegerForKey("userCheckPointState_231", 1);

    int routesTaken = 0, withoutRoute = 0;
    for (const auto& [place, opener] : places) {
        const bool overShop = place == "shop_new.sbi";
        if (!kindsBy.count(opener))
            continue;
        for (int page = 1; page <= (overShop ? 4 : 1); ++page) {
            for (int kind : kindsBy.at(opener)) {
                SCOPED_TRACE(place + " page " + std::to_string(page) + ", kind " + std::to_string(kind));
                RouteFixture* screen = openBeneath();
                ShopLayer* shopBeneath = overShop ? openShop(screen, page) : nullptr;
                e2d::Node* beneath = shopBeneath ? static_cast<e2d::Node*>(shopBeneath) : screen;
                auto* prompt = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
                ASSERT_NE(prompt, nullptr);
                prompt->setBoxID(kind);
                prompt->setLastNode(beneath);
                beneath->addChild(prompt, 12);
                buttons()->changeLayer(beneath, prompt);
                frame();
                int goods = 0;
                for (const auto& [title, type] : shortOf)
                    if (shows(prompt->titleSpr, title.c_str()))
                        goods = type;
                ASSERT_NE(goods, 0) << "the title names what is short";
                const bool sold = soldAnywhere.count(goods) != 0;
                EXPECT_EQ(prompt->whereFromWords() != nullptr, !sold) << "where it comes from, when no page sells it";
                const bool route = prompt->btn2->isVisible() && isRegistered(prompt->btn2);
                EXPECT_EQ(prompt->btn2->isVisible(), isRegistered(prompt->btn2)) << "a route shown is one that works";
                if (!route) {
                    ++withoutRoute;
                    EXPECT_TRUE(!sold || (kind == NotEnoughSpr::kShopGold && !overShop))
                        << "a shortage of what the shop sells offers its page";
                } else {
                    ++routesTaken;
                    EXPECT_TRUE(sold);
                    tap(prompt->btn2);
                    seconds(0.3f);
                    ShopLayer* landed = shopBeneath ? shopBeneath : nodes::firstChildOf<ShopLayer>(screen);
                    ASSERT_NE(landed, nullptr) << "a shop to land on";
                    std::set<int> there;
                    for (ShopItem* item : cells(landed))
                        there.insert(item->getItemDTO()->getCommodityType());
                    EXPECT_TRUE(there.count(goods)) << "page " << landed->getShopPage() << " sells what is short";
                    EXPECT_TRUE(isRegistered(landed->closeShopLayer)) << "with the buttons";
                }
                buttons()->removeAllbutton();
                screen->removeFromParent();
                frame();
            }
        }
    }
    EXPECT_GT(routesTaken, 0);
    EXPECT_GT(withoutRoute, 0);
}

TEST_F(ShopRoutesTest, ABattlePausedUnderTheShopRunsOnAtItsSpeedWhenTheShopCloses)
{
    startBattle();
    battle()->setSlowActionScale(0.5f);
    battle()->setGameSpeedScale(2.2f);
    e2d::Node* monster = e2d::Node::create();
    battle()->addChild(monster);
    battle()->getMonsterArray()->addObject(monster);
    monster->runAction(e2d::MoveBy::create(100.0f, e2d::Vec2(1000, 0)));
    data()->setUserDiamond(100);
    const int gold = data()->getUserMoney();

    hud()->showShopLayerSelector();
    auto* shop = onBattle<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 1100);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(shop->pageTag1->isVisible());
    EXPECT_FALSE(shop->pageTag2->isVisible() || shop->pageTag3->isVisible() || shop->pageTag4->isVisible())
        << "only the gold page can be shown";
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    const float x = monster->getPositionX();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(monster->getPositionX(), x) << "paused";

    tap(shop->pageTag3);
    EXPECT_EQ(shop->getShopPage(), 1) << "a hidden tab cannot be tapped";
    tapCell(shop, 1);
    EXPECT_EQ(data()->getUserMoney(), gold + 8000);
    EXPECT_EQ(data()->getUserDiamond(), 0);
    auto* success = onBattle<BuySuccessSpr>();
    ASSERT_NE(success, nullptr) << "on the battle, beneath the shop";
    EXPECT_EQ(success->getLocalZOrder(), BuyConfirmSpr::kSuccessZ);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused) << "a purchase leaves the battle paused";
    seconds(1.6f);
    EXPECT_EQ(onBattle<BuySuccessSpr>(), nullptr) << "the pop-up, which blocks every touch, has ended";

    tap(shop->closeShopLayer);
    seconds(0.3f);
    EXPECT_EQ(onBattle<ShopLayer>(), nullptr);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.1f);
    EXPECT_TRUE(isRegistered(hud()->quitGame)) << "the HUD has its buttons back";
    seconds(0.1f);
    EXPECT_GT(monster->getPositionX(), x) << "moves again";
    battle()->getMonsterArray()->removeObject(monster, true);
    monster->removeFromParentAndCleanup(true);
}

} // namespace

// The finger that taps the power-up without the diamonds for it, at once or after holding an
// aim on it, opens the diamond shortage prompt over the battle; lifting it there closes nothing:
// only a tap of its own on the prompt's button does, and the battle runs on.
TEST_F(ShopRoutesTest, TheTouchThatOpensTheDiamondPromptFromThePowerUpLeavesItOpen)
{
    for (int held : {0, 60}) {
        startBattle();
        battle()->isPowerUpShown = true;
        hud()->powerUpBtn->setVisible(true); // as its slide in shows it
        data()->setUserDiamond(0);
        const e2d::Vec2 button = worldCentre(hud()->powerUpBtn);
        touch(true, button.x, button.y);
        frames(held);
        touch(false, button.x, button.y);
        frames(2);
        EXPECT_EQ(onBattle<ShopLayer>(), nullptr) << "no shop: none of its pages sells diamonds";
        e2d::RefPtr<NotEnoughSpr> prompt(onBattle<NotEnoughSpr>());
        ASSERT_NE(prompt, nullptr) << "too few diamonds say so";
        seconds(0.3f);
        EXPECT_EQ(prompt->getParent(), battle()) << "held " << held << " frames: the lifting finger closed nothing";
        EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused);

        seconds(0.7f); // the prompt's entrance
        tap(prompt->btn1);
        seconds(0.5f);
        EXPECT_EQ(prompt->getParent(), nullptr) << "a tap of its own closes it";
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    }
}
