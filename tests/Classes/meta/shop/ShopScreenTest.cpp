// The shop screen over a plain screen: the list of each page, the chosen good scrolled to the
// first place, tabs, taps told from scrolls, and the close.
#include <algorithm>
#include <vector>

#include "ShopFixture.h"

namespace {

using shoptest::ShopFixture;

class ShopScreenTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        beneath = openBeneath();
    }
    shoptest::RouteFixture* beneath = nullptr;
};

TEST_F(ShopScreenTest, EachPageListsItsGoodsInARowWithThirtyPointGaps)
{
    struct Case {
        int page;
        size_t goods;
        const char* selectedTab;
    };
    const Case cases[] = {{1, 2, "shop_button_word_1.png"}, {2, 2, "shop_button_word_5.png"},
        {3, 6, "shop_button_word_3.png"}, {4, 3, "shop_button_word_7.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ShopLayer* shop = openShop(beneath, c.page);
        ASSERT_NE(shop, nullptr);
        const std::vector<ShopItem*> row = cells(shop);
        ASSERT_EQ(row.size(), c.goods);
        const float w = row[0]->getContentSize().width;
        const float h = shop->moveLayerBG->getContentSize().height;
        EXPECT_FLOAT_EQ(shop->getScrollView()->getContentSize().width, c.goods * (w + 30) + 30);
        EXPECT_FLOAT_EQ(shop->getScrollView()->getContentSize().height, h);
        for (size_t i = 1; i <= row.size(); ++i) {
            ShopItem* item = cell(shop, static_cast<int>(i));
            ASSERT_NE(item, nullptr);
            EXPECT_FLOAT_EQ(item->getPositionX(), 30.0f * i + (i - 0.5f) * w) << i;
            EXPECT_FLOAT_EQ(item->getPositionY(), h / 2) << i;
            // At the list's start a cell is wholly in sight or wholly beyond its edge.
            const float left = item->getPositionX() - w / 2, right = item->getPositionX() + w / 2;
            const float view = shop->moveLayerBG->getContentSize().width;
            EXPECT_TRUE(right <= view || left >= view) << "cell " << i << " is cut at the list's edge";
        }
        e2d::Sprite* tabs[] = {shop->pageTag1, shop->pageTag2, shop->pageTag3, shop->pageTag4};
        const char* others[] = {
            "shop_button_word_2.png", "shop_button_word_6.png", "shop_button_word_4.png", "shop_button_word_8.png"};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(shows(tabs[k], k == c.page - 1 ? c.selectedTab : others[k])) << "tab " << k + 1;
        EXPECT_FLOAT_EQ(shop->bg_mask->getOpacity(), 0) << "the backdrop fades in";
        seconds(0.25f);
        EXPECT_EQ(shop->bg_mask->getOpacity(), 255);
        shop->removeFromParent();
    }
}

TEST_F(ShopScreenTest, TheChosenGoodStandsFirstOnTheMaskAndAutoAimPagesOnly)
{
    struct Case {
        int page, chosen, cellShown;
    };
    // cellShown: the CommodityID of the cell in the first place (0: the list is not moved).
    const Case cases[] = {{3, 18, 3}, {3, 19, 6}, {4, 30, 3}, {3, 77, 0}, {1, 3, 0}, {2, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page * 100 + c.chosen);
        ShopLayer* shop = openShop(beneath, c.page, c.chosen);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getChoosedItemID(), 0) << "every build clears it";
        const float w = cells(shop)[0]->getContentSize().width;
        if (c.cellShown == 0) {
            EXPECT_FLOAT_EQ(shop->getContainer()->getPositionX(), 0);
        } else {
            ShopItem* chosen = cell(shop, c.cellShown);
            const float x = shop->getScrollView()->convertToNodeSpace(worldCentre(chosen)).x;
            EXPECT_FLOAT_EQ(x, w / 2 + 30);
        }
        shop->removeFromParent();
    }
}

TEST_F(ShopScreenTest, AnEmptyPageListsNothingAndAPageOutsideTheFourLeavesTheTabs)
{
    GameConfig* config = GameConfig::getInstance();
    e2d::RefPtr<e2d::__Dictionary> goods = config->getShopAutoSightInfoDic();
    config->setShopAutoSightInfoDic(e2d::__Dictionary::create());
    ShopLayer* shop = openShop(beneath, 4, 10);
    config->setShopAutoSightInfoDic(goods.get());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(cells(shop).empty());
    EXPECT_FLOAT_EQ(shop->getScrollView()->getContentSize().width, 30);
    EXPECT_EQ(shop->getChoosedItemID(), 0);
    shop->removeFromParent();

    shop = openShop(beneath, 5, 18);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(cells(shop).empty());
    EXPECT_EQ(shop->getChoosedItemID(), 0);
    EXPECT_TRUE(shows(shop->pageTag1, "shop_button_word_1.png")) << "the file's pictures stay";
    EXPECT_TRUE(shows(shop->pageTag3, "shop_button_word_4.png"));
}

TEST_F(ShopScreenTest, ATabSwitchesThePageAtItsFirstCellAndAHiddenTabIsDead)
{
    ShopLayer* shop = openShop(beneath, 1);
    ASSERT_NE(shop, nullptr);
    shop->getContainer()->setPositionX(-200);
    tap(shop->pageTag3);
    EXPECT_EQ(shop->getShopPage(), 3);
    EXPECT_EQ(cells(shop).size(), 6u);
    EXPECT_FLOAT_EQ(shop->getContainer()->getPositionX(), 0) << "a new page starts at its first cell";
    EXPECT_EQ(shop->getSavedListOffset(), e2d::Vec2::ZERO);

    shop->pageTag2->setVisible(false);
    tap(shop->pageTag2);
    EXPECT_EQ(shop->getShopPage(), 3);
    tap(shop->pageTag4);
    EXPECT_EQ(shop->getShopPage(), 4);
}

TEST_F(ShopScreenTest, AReleaseUnderTwentyPointsFromThePressIsATapAndOneThatBeganAtXZeroIsNot)
{
    struct Case {
        const char* what;
        float startX, dx, dy;
        bool bought;
    };
    const Case cases[] = {{"19 points across", 1, 19, 0, true}, {"20 points across", 1, 20, 0, false},
        {"12 by 16: 20 points", 1, 12, 16, false}, {"in place", 1, 0, 0, true}, {"begun at x = 0", 0, 5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data()->setUserDiamond(1000);
        data()->setUserMoney(0);
        ShopLayer* shop = openShop(beneath, 1);
        ASSERT_NE(shop, nullptr);
        // The first cell is moved so that its box covers the touch: its left edge at x = -10,
        // the list's window widened to the screen's left edge so that the cell is drawn there.
        shop->moveLayerBG->setPositionX(0);
        ShopItem* first = cell(shop, 1);
        const e2d::Rect box = screens::worldBox(first);
        shop->getContainer()->setPositionX(shop->getContainer()->getPositionX() - box.origin.x - 10);
        const float y = worldCentre(first).y;
        press(e2d::Vec2(c.startX, y), e2d::Vec2(c.startX + c.dx, y + c.dy));
        EXPECT_EQ(data()->getUserMoney(), c.bought ? 8000 : 0);
        shop->removeFromParent();
        director->getRunningScene()->removeAllChildren();
        beneath = openBeneath();
    }
}

// A tap reaches only the cells drawn in the list's window: right of it lie the masks of the next
// places of the row, unseen, and a tap there (where the backdrop draws its arrow) buys nothing.
TEST_F(ShopScreenTest, ATapBesideTheListOpensNoCellOfItsUnseenPart)
{
    data()->setUserDiamond(34251);
    ShopLayer* shop = openShop(beneath, 3);
    ASSERT_NE(shop, nullptr);
    const e2d::Rect window = shop->getScrollView()->getViewRect();
    const e2d::Vec2 beside(1080, 340);
    ASSERT_FALSE(window.containsPoint(beside));
    const std::vector<ShopItem*> row = cells(shop);
    ASSERT_TRUE(std::any_of(row.begin(), row.end(), [&](ShopItem* c) {
        return screens::worldBox(c).containsPoint(beside);
    })) << "a cell of the row lies under the point, out of sight";
    const size_t before = shop->getChildrenCount();
    press(beside, beside);
    EXPECT_EQ(shop->getChildrenCount(), before) << "no purchase confirmation opens";
    // The cell scrolled into the window takes the same tap.
    shop->getContainer()->setPositionX(shop->getContainer()->getPositionX() - (beside.x - window.getMidX()));
    frame();
    press(e2d::Vec2(window.getMidX(), beside.y), e2d::Vec2(window.getMidX(), beside.y));
    EXPECT_EQ(shop->getChildrenCount(), before + 1) << "its purchase confirmation opens";
    EXPECT_EQ(data()->getUserDiamond(), 34251) << "nothing is bought before the confirmation";
}

TEST_F(ShopScreenTest, TheCloseButtonFadesOutAndHandsTheButtonsToThePlainScreenBeneath)
{
    ShopLayer* shop = openShop(beneath, 2);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    const int taken = beneath->buttonsTaken;
    e2d::RefPtr<ShopLayer> held(shop);
    tap(shop->closeShopLayer);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(beneath), shop) << "the fade-out plays first";
    seconds(0.3f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(beneath), nullptr);
    EXPECT_EQ(beneath->buttonsTaken, taken + 1);
    // Nothing of the game keeps the closed shop: its tree goes with this last reference.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(shop->getReferenceCount(), 1u);
}

} // namespace
