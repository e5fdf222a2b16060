// Purchases from the shop over a plain screen: payment, delivery, the task reports and the
// analytics of diamond payments, the success pop-up beneath the shop, the shortage prompt,
// the face-mask confirmation with its award screen, and the owned mask's info pop-up.
#include <algorithm>

#include "../../ScreenChecks.h"
#include "ShopFixture.h"
#include "data/FaceMaskInfo.h"
#include "toolkit/ScreenSupport.h"

namespace {

using shoptest::RouteFixture;
using shoptest::ShopFixture;

class PurchaseFlowTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        beneath = openBeneath();
    }
    RouteFixture* beneath = nullptr;
};

TEST_F(PurchaseFlowTest, ATapBuysAGoodAndTheSuccessPopUpShowsBeneathTheShop)
{
    struct Case {
        const char* what;
        int page, id;
        int diamondsBefore, diamondsAfter;
        int goldAfter, strengthAfter, autoAimAfter, fullTimeMoved;
        int task;
        int boxId, boxCount;
        const char* icon;
        const char* report;
    };
    const Case cases[] = {
        {"8000 gold for exactly 100 diamonds", 1, 1, 100, 0, 4321 + 8000, 14, 3, 0, 0, BuySuccessSpr::kGold, 8000,
            "upgrade_gold.png", "购买金币"},
        {"10 strength at 14 points", 2, 1, 45, 15, 4321, 24, 3, -3000, 10071, BuySuccessSpr::kStrength, 10,
            "upgrade_energy.png", "购买体力"},
        {"10 auto-aim uses", 4, 2, 90, 0, 4321, 14, 3 + 10, 0, 10075, BuySuccessSpr::kAutoSight, 10,
            "automitic_icon.png", "购买自动瞄准"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every purse holds some already, each its own amount: a good is added to its own.
        data()->setUserMoney(4321);
        data()->setUserDiamond(c.diamondsBefore);
        data()->setStrength(14);
        data()->setStrengthFullTime(50000);
        data()->setAutoSightCount(3);
        const int taskBefore = c.task ? MainTaskManager::getSavedProgress(c.task) : 0;
        const int reportsBefore = count(analytics(), c.report);
        ShopLayer* shop = openShop(beneath, c.page);
        ASSERT_NE(shop, nullptr);
        // The list was scrolled: the purchase rebuilds it where it was.
        shop->getContainer()->setPositionX(-40);
        tapCell(shop, c.id);

        EXPECT_EQ(data()->getUserDiamond(), c.diamondsAfter);
        EXPECT_EQ(data()->getUserMoney(), c.goldAfter);
        EXPECT_EQ(data()->getStrength(), c.strengthAfter);
        EXPECT_EQ(data()->getAutoSightCount(), c.autoAimAfter);
        EXPECT_EQ(data()->getStrengthFullTime(), 50000 + c.fullTimeMoved);
        if (c.task) {
            EXPECT_EQ(MainTaskManager::getSavedProgress(c.task), taskBefore + 1);
        }
        EXPECT_EQ(count(analytics(), c.report), reportsBefore + 1);

        EXPECT_EQ(screenchecks::countChildrenOf<BuyConfirmSpr>(shop), 0) << "the confirmation is gone";
        EXPECT_FLOAT_EQ(shop->getContainer()->getPositionX(), -40);
        EXPECT_TRUE(isRegistered(shop->closeShopLayer)) << "the shop has its buttons back";
        EXPECT_EQ(screenchecks::countChildrenOf<BuySuccessSpr>(shop), 0) << "not inside the shop";
        auto* success = nodes::firstChildOf<BuySuccessSpr>(beneath);
        ASSERT_NE(success, nullptr);
        EXPECT_EQ(success->getLocalZOrder(), BuyConfirmSpr::kSuccessZ);
        EXPECT_EQ(success->getBoxID(), c.boxId);
        EXPECT_EQ(success->numLab->getString(), "x " + std::to_string(c.boxCount));
        EXPECT_TRUE(shows(success->iconSpr, c.icon));
        EXPECT_EQ(success->getPosition(), e2d::Vec2(568, 320));
        // Its panel is opaque, words and icon whole over it, until its fade-out begins: the card
        // beneath never reads through it.
        e2d::Node* plate = success->iconSpr->getParent();
        for (int frame = 0; frame < 60; ++frame) {
            for (const e2d::Node* part :
                {plate, static_cast<e2d::Node*>(success->iconSpr), static_cast<e2d::Node*>(success->numLab)})
                EXPECT_EQ(part->getDisplayedOpacity(), 255) << "at frame " << frame;
            seconds(1.0f / 60);
        }
        // Grown in, centred over the shop: it dims all of it, so that it reads as the purchase's
        // and not as the card it lies on, and shows whole.
        auto* dim = nodes::firstChildOf<e2d::LayerColor>(success);
        ASSERT_NE(dim, nullptr);
        EXPECT_GE(dim->getOpacity(), 100);
        const e2d::Rect dimmed = screens::worldBox(dim);
        EXPECT_TRUE(dimmed.containsPoint(e2d::Vec2(0, 0)) && dimmed.containsPoint(e2d::Vec2(1136, 640)));
        const e2d::Rect panel = screens::worldBox(success->iconSpr->getParent());
        EXPECT_TRUE(panel.getMinX() >= 0 && panel.getMinY() >= 0 && panel.getMaxX() <= 1136 && panel.getMaxY() <= 640);
        // Then it fades whole: its root fades, and the pop-up with it as one picture (the drawn
        // frames: PurchaseFadeFramesTest), the dim, the plate and what the plate holds keeping
        // their own opacities inside it, so that no part of it stands solid on a see-through plate.
        const e2d::RefPtr<BuySuccessSpr> fading(success);
        std::map<const e2d::Node*, int> atStart = screenchecks::shownOpacities(success);
        atStart.erase(success); // the root draws nothing of its own
        int lowest = 255;
        for (int frame = 0; frame < 72 && success->getParent(); ++frame) {
            seconds(1.0f / 60);
            lowest = std::min(lowest, static_cast<int>(success->getDisplayedOpacity()));
            for (const auto& [part, opacity] : atStart)
                EXPECT_EQ(part->getDisplayedOpacity(), opacity) << "at frame " << frame << " of the fade";
        }
        EXPECT_LT(lowest, 64) << "the root faded";
        EXPECT_EQ(nodes::firstChildOf<BuySuccessSpr>(beneath), nullptr) << "it leaves when its fade-out ends";
        shop->removeFromParent();
    }
}

TEST_F(PurchaseFlowTest, GoldAboveTwoToTheTwentyFourthLosesNoCoin)
{
    data()->setUserMoney(20000001);
    data()->setFaceMaskState(5, UserData::kMaskOnSale);
    ShopLayer* shop = openShop(beneath, 3);
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 1);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    tap(confirm->btn2);
    EXPECT_EQ(data()->getUserMoney(), 19900001);
}

TEST_F(PurchaseFlowTest, AShortBalanceOpensThePromptOverTheShopWithTheButtonsAndChangesNothing)
{
    // For gold the prompt's shop button, "去买金币" (button_115), turns the shop to its first page,
    // the gold packs. For diamonds it offers none, since no page sells diamonds (the first page
    // spends them): the prompt says where they come from, and its close returns to the shop.
    struct Case {
        int page, id, gold, diamonds, kind;
        const char* route;
    };
    data()->setFaceMaskState(5, UserData::kMaskOnSale);
    for (const Case& c :
        {Case{1, 2, 0, 999, NotEnoughSpr::kShopDiamond, nullptr}, Case{2, 1, 0, 0, NotEnoughSpr::kShopDiamond, nullptr},
            Case{3, 1, 99999, 0, NotEnoughSpr::kShopGold, "button_115.png"}}) {
        SCOPED_TRACE(c.kind);
        data()->setUserMoney(c.gold);
        data()->setUserDiamond(c.diamonds);
        const std::string before = analytics();
        ShopLayer* shop = openShop(beneath, c.page);
        ASSERT_NE(shop, nullptr);
        tapCell(shop, c.id);
        if (auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop))
            tap(confirm->btn2);
        EXPECT_EQ(data()->getUserMoney(), c.gold);
        EXPECT_EQ(data()->getUserDiamond(), c.diamonds);
        EXPECT_EQ(analytics(), before) << "no report";
        EXPECT_EQ(nodes::firstChildOf<BuySuccessSpr>(beneath), nullptr);
        EXPECT_EQ(data()->getFaceMaskState(5), UserData::kMaskOnSale);
        auto* prompt = nodes::firstChildOf<NotEnoughSpr>(shop);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getBoxID(), c.kind);
        EXPECT_EQ(prompt->getLastNode(), shop);
        EXPECT_EQ(prompt->getLocalZOrder(), 12);
        EXPECT_TRUE(isRegistered(prompt->btn1));
        EXPECT_FALSE(isRegistered(shop->closeShopLayer));

        if (!c.route) {
            EXPECT_FALSE(prompt->btn2->isVisible());
            EXPECT_FALSE(isRegistered(prompt->btn2));
            EXPECT_NE(prompt->whereFromWords(), nullptr);
            tap(prompt->btn1);
            seconds(0.5f);
            EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(shop), nullptr);
            EXPECT_EQ(shop->getShopPage(), c.page) << "the shop as it was";
            EXPECT_TRUE(isRegistered(shop->closeShopLayer));
            shop->removeFromParent();
            continue;
        }
        // Its shop button turns the shop below to its first page, at the first cell.
        EXPECT_TRUE(shows(prompt->btn2, c.route));
        EXPECT_TRUE(isRegistered(prompt->btn2));
        shop->getContainer()->setPositionX(-60);
        tap(prompt->btn2);
        seconds(0.3f);
        EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(shop), nullptr);
        EXPECT_EQ(screenchecks::countChildrenOf<ShopLayer>(beneath), 1) << "no second shop";
        EXPECT_EQ(shop->getShopPage(), 1);
        EXPECT_FLOAT_EQ(shop->getContainer()->getPositionX(), 0);
        EXPECT_TRUE(isRegistered(shop->closeShopLayer));
        shop->removeFromParent();
    }
}

TEST_F(PurchaseFlowTest, AMaskIsConfirmedThenAwardedWithTheButtonsAndNoSuccessPopUp)
{
    data()->setFaceMaskState(5, UserData::kMaskOnSale);
    data()->setUserMoney(100000);
    const std::string before = analytics();
    const int task = MainTaskManager::getSavedProgress(10076);
    ShopLayer* shop = openShop(beneath, 3);
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 1);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isVisible()) << "a mask is confirmed";
    EXPECT_TRUE(shows(confirm->wordSpr, "shop_question_5.png"));
    EXPECT_TRUE(shows(dynamic_cast<e2d::Sprite*>(confirm->getChildByTag(1)), "shop_question_mask_5.png"));
    EXPECT_TRUE(shows(dynamic_cast<e2d::Sprite*>(confirm->getChildByTag(2)), "maskget_icon_5.png"));
    EXPECT_TRUE(isRegistered(confirm->btn1));
    EXPECT_FALSE(isRegistered(shop->closeShopLayer));

    tap(confirm->btn1);
    EXPECT_EQ(nodes::firstChildOf<BuyConfirmSpr>(shop), nullptr);
    EXPECT_EQ(data()->getUserMoney(), 100000) << "the back button buys nothing";
    EXPECT_EQ(data()->getFaceMaskState(5), UserData::kMaskOnSale);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));

    tapCell(shop, 1);
    confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    tap(confirm->btn2);
    EXPECT_EQ(data()->getUserMoney(), 0) << "an exact balance pays";
    EXPECT_EQ(data()->getFaceMaskState(5), UserData::kMaskNew);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10076), task + 1);
    EXPECT_EQ(analytics(), before) << "gold payments are not reported";
    EXPECT_EQ(nodes::firstChildOf<BuyConfirmSpr>(shop), nullptr);
    auto* award = nodes::firstChildOf<RouteFixture>(shop);
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->screen, "FaceMaskGetGuide");
    EXPECT_EQ(award->getLocalZOrder(), BuyConfirmSpr::kMaskAwardZ);
    EXPECT_EQ(award->buttonsTaken, 1);
    EXPECT_FALSE(isRegistered(shop->closeShopLayer)) << "the buttons stay with the award";
    EXPECT_EQ(nodes::firstChildOf<BuySuccessSpr>(beneath), nullptr);
    ShopItem* owned = cell(shop, 1);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->alreadyGetSpr->isVisible()) << "the rebuilt list shows the mask owned";
}

TEST_F(PurchaseFlowTest, ADiamondMaskIsReportedWithItsName)
{
    data()->setUserDiamond(700);
    auto* info = dynamic_cast<FaceMaskInfoDTO*>(GameConfig::getInstance()->getFaceMaskInfoDic()->objectForKey("18"));
    ASSERT_NE(info, nullptr);
    const std::string report = std::string("购买面具") + info->getFaceMaskName()->getCString();
    const int before = count(analytics(), report);
    const int priced = count(analytics(), "688");
    ShopLayer* shop = openShop(beneath, 3, 18);
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 3);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(shows(confirm->wordSpr, "shop_question_10.png"));
    tap(confirm->btn2);
    EXPECT_EQ(data()->getUserDiamond(), 12);
    EXPECT_EQ(data()->getFaceMaskState(18), UserData::kMaskNew);
    const std::string text = analytics();
    EXPECT_EQ(count(text, report), before + 1);
    EXPECT_EQ(count(text, "688"), priced + 1) << "with its price";
}

TEST_F(PurchaseFlowTest, AnOwnedMasksCellOpensItsInfoAndClosingItChangesNothing)
{
    data()->setFaceMaskState(18, UserData::kMaskSeen);
    data()->setFaceMaskState(17, UserData::kMaskUnowned);
    data()->setUserDiamond(5000);
    ShopLayer* shop = openShop(beneath, 3);
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 4); // mask 17, not for sale: nothing
    EXPECT_EQ(nodes::firstChildOf<Shop_mask_info>(shop), nullptr);
    EXPECT_EQ(nodes::firstChildOf<BuyConfirmSpr>(shop), nullptr);

    tapCell(shop, 3); // mask 18, owned
    auto* info = nodes::firstChildOf<Shop_mask_info>(shop);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getBoxID(), 12);
    EXPECT_TRUE(shows(info->wordSpr, "shop_question_mask_18.png"));
    EXPECT_TRUE(shows(info->iconSpr, "maskget_icon_18.png"));
    EXPECT_TRUE(isRegistered(info->btn2));
    tap(info->btn2);
    EXPECT_EQ(nodes::firstChildOf<Shop_mask_info>(shop), nullptr);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    EXPECT_EQ(data()->getUserDiamond(), 5000);
    EXPECT_EQ(data()->getFaceMaskState(18), UserData::kMaskSeen);
    EXPECT_EQ(cells(shop).size(), 6u);
}

} // namespace
