// The routes into the shop and out of it: the menu banner's buttons and the closing onto the
// menu's banner, the shortage prompt's shop button, and a real battle paused under the shop
// from the HUD that runs on when the shop closes.
#include <functional>

#include "2d/ActionInterval.h"
#include "ShopFixture.h"
#include "base/Scheduler.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"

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
// shop "去商店" (button_113) where the page sells what is short, "去金币页" (button_117) for the
// diamond shortages, whose page sells gold for diamonds. Inside a shop see PurchaseFlowTest.
TEST_F(ShopRoutesTest, TheShortagePromptsShopButtonOpensTheShopOnItsPageBesideIt)
{
    struct Case {
        int kind, page;
        const char* route;
    };
    for (const Case& c :
        {Case{NotEnoughSpr::kUpgradeGold, 1, "button_113.png"}, Case{NotEnoughSpr::kStrength, 2, "button_113.png"},
            Case{NotEnoughSpr::kMaskGold, 1, "button_113.png"}, Case{NotEnoughSpr::kMaskDiamond, 1, "button_117.png"},
            Case{NotEnoughSpr::kChallengeDiamond, 1, "button_117.png"}}) {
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
// aim on it, opens the shop over the battle; lifting it there tries no purchase: only a tap of
// its own on a good does.
TEST_F(ShopRoutesTest, TheTouchThatOpensTheShopFromThePowerUpBuysNothingInIt)
{
    const std::function<int(e2d::Node*)> prompts = [&](e2d::Node* node) {
        int n = dynamic_cast<NotEnoughSpr*>(node) != nullptr;
        for (e2d::Node* child : node->getChildren())
            n += prompts(child);
        return n;
    };
    for (int held : {0, 60}) {
        startBattle();
        battle()->isPowerUpShown = true;
        data()->setUserDiamond(0);
        const e2d::Vec2 button = worldCentre(hud()->powerUpBtn);
        touch(true, button.x, button.y);
        frames(held);
        touch(false, button.x, button.y);
        frames(2);
        auto* shop = onBattle<ShopLayer>();
        ASSERT_NE(shop, nullptr) << "too few diamonds open the shop";
        seconds(0.3f);
        EXPECT_EQ(prompts(director->getRunningScene()), 0) << "held " << held << " frames: no purchase was tried";

        tapCell(shop, 1);
        EXPECT_EQ(prompts(director->getRunningScene()), 1) << "a tap of its own on a good is answered";
    }
}
