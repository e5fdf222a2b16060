// One shop cell filled from each kind of good: the price in its currency, the shortage flag
// and, for face masks, the lock, owned and grey looks with the flags that route a tap.
#include "ShopFixture.h"

namespace {

using shoptest::ShopFixture;

// Fills single shop cells from the goods in GameConfig and checks what they show and which flags
// they carry. Balances and mask states are stored in UserData first, then show opens the cell,
// fills it from its good and puts it on the running scene, where the test reads its labels,
// pictures and flags. The last test sends a touch through a cell to a layer behind it.
class ShopItemTest : public ShopFixture {
protected:
    // A cell of the pack filled from the good, on a screen so that it has entered.
    ShopItem* show(e2d::__Dictionary* page, int commodityId)
    {
        auto* item = dynamic_cast<ShopItem*>(screens::openScreenFile("shop_commodity.sbi"));
        EXPECT_NE(item, nullptr);
        // EXPECT_NE does not stop the function, so null is returned by hand and the caller's
        // ASSERT_NE ends the test.
        if (!item)
            return nullptr;
        // The page's goods are keyed by their number written as text: good 1 is found under "1".
        auto* dto = dynamic_cast<ShopItemDTO*>(page->objectForKey(std::to_string(commodityId)));
        EXPECT_NE(dto, nullptr);
        // The good is set before addChild, so the cell already has its data when it enters the
        // scene.
        item->initShopItem(dto);
        director->getRunningScene()->addChild(item);
        return item;
    }
    static GameConfig* config() { return GameConfig::getInstance(); }
};

TEST_F(ShopItemTest, ThePriceShowsWholeInItsCurrencyAndAnEqualBalanceIsEnough)
{
    struct Case {
        const char* what;
        // A pointer to the GameConfig getter lets each row name its own page; the loop calls it on
        // the singleton.
        e2d::__Dictionary* (GameConfig::*page)() const;
        int id, gold, diamonds;
        const char *price, *currency;
        float pictureX, priceX;
        bool shortOf;
    };
    // The rows come in pairs around the price: 100 diamonds for a price of 100 is enough, 99 sets
    // the shortage flag.
    const Case cases[] = {
        {"gold pack, diamonds equal", &GameConfig::getShopIAPInfoDic, 1, 0, 100, "100", "upgrade_diamond.png", 0.276f,
            0.555f, false},
        {"gold pack, a diamond short", &GameConfig::getShopIAPInfoDic, 1, 0, 99, "100", "upgrade_diamond.png", 0.276f,
            0.555f, true},
        {"mask for gold, gold equal", &GameConfig::getShopFaceMaskInfoDic, 1, 100000, 0, "100000", "upgrade_gold.png",
            0.253f, 0.567f, false},
        {"mask for gold, a coin short", &GameConfig::getShopFaceMaskInfoDic, 1, 99999, 0, "100000", "upgrade_gold.png",
            0.253f, 0.567f, true},
        {"a stored negative balance", &GameConfig::getShopAutoSightInfoDic, 3, 0, -5, "240", "upgrade_diamond.png",
            0.276f, 0.555f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both balances are written for each row before the cell is built, so nothing is left over
        // from the row before.
        data()->setUserMoney(c.gold);
        data()->setUserDiamond(c.diamonds);
        ShopItem* item = show((config()->*c.page)(), c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->priceLab->getString(), c.price);
        EXPECT_TRUE(item->priceLab->isVisible());
        EXPECT_TRUE(shows(item->priceTypeSpr, c.currency));
        // pictureX and priceX are fractions of the parent's width, not points: in a parent 200
        // wide, 0.276 puts the picture at 55.2.
        const float width = item->priceTypeSpr->getParent()->getContentSize().width;
        EXPECT_FLOAT_EQ(item->priceTypeSpr->getPositionX(), c.pictureX * width);
        EXPECT_FLOAT_EQ(item->priceLab->getPositionX(), c.priceX * width);
        EXPECT_EQ(item->getNotEnoughMoney(), c.shortOf);
        EXPECT_FALSE(item->getIsLock()) << "a good on sale is bought on a tap, affordable or not";
        EXPECT_FALSE(item->nameLab->isVisible());
        EXPECT_EQ(item->nameLab->getString(), item->getItemDTO()->getCommodityName()->getCString());
        EXPECT_TRUE(shows(item->nameSpr, item->getItemDTO()->getCommodityPicName()->getCString()));
        // The cell leaves the scene before the next row adds its own; item must not be used after
        // this.
        item->removeFromParent();
    }
}

TEST_F(ShopItemTest, TheMaskStatesGiveLockedOnSaleAndOwnedCells)
{
    struct Case {
        int state;
        bool lock, info, priceShown, owned, lockMark;
        const char* icon;
    };
    // The lock flag alone does not tell a locked mask from an owned one, as states 1, 3 and 4 all
    // set it; the info flag separates them, being false for 1 and true for 3 and 4.
    const Case cases[] = {
        {1, true, false, false, false, true, "facemask_icon5_gray.png"},
        {2, false, false, true, false, false, "facemask_icon5.png"},
        {3, true, true, false, true, false, "facemask_icon5.png"},
        {4, true, true, false, true, false, "facemask_icon5.png"},
    };
    // With no gold a mask with a price is short, so a false shortage flag in the other states
    // comes from the state and not from the balance.
    data()->setUserMoney(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The state belongs to mask 5, while the cell is looked up by its place among the goods,
        // 1; the icon names show that this good is mask 5.
        data()->setFaceMaskState(5, c.state);
        ShopItem* item = show(config()->getShopFaceMaskInfoDic(), 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getIsLock(), c.lock);
        EXPECT_EQ(item->getIsShowFaceMaskInfo(), c.info);
        EXPECT_EQ(item->getNotEnoughMoney(), c.state == UserData::kMaskOnSale) << "only a mask on sale can be short";
        EXPECT_EQ(item->priceLab->isVisible(), c.priceShown);
        EXPECT_EQ(item->priceTypeSpr->isVisible(), c.priceShown);
        EXPECT_EQ(item->alreadyGetSpr->isVisible(), c.owned);
        EXPECT_EQ(item->shopItemLockSpr->isVisible(), c.lockMark);
        EXPECT_TRUE(shows(item->iconSpr, c.icon));
        EXPECT_FLOAT_EQ(item->iconSpr->getScale(), 0.6f);
        item->removeFromParent();
    }
}

TEST_F(ShopItemTest, TheCellTakesNoTouchFromTheListScreen)
{
    ShopItem* item = show(config()->getShopIAPInfoDic(), 1);
    ASSERT_NE(item, nullptr);
    // A swallowing listener drawn behind the cell still hears the touch.
    e2d::Layer* behind = e2d::Layer::create();
    // At order -1 the layer lies under the cell, so the cell would be offered the touch first, and
    // if it swallowed it, began would stay 0.
    director->getRunningScene()->addChild(behind, -1);
    int began = 0;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> listener;
    screens::listenToTouches(
        behind, listener, true,
        [&began](e2d::Touch*, e2d::Event*) {
            // The count is captured by reference and returning true claims the touch; the other
            // handlers are empty because only the beginning is counted.
            ++began;
            return true;
        },
        [](e2d::Touch*, e2d::Event*) {}, [](e2d::Touch*, e2d::Event*) {}, [](e2d::Touch*, e2d::Event*) {});
    press(worldCentre(item), worldCentre(item));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(item->getItemDTO()->getCommodityID(), 1) << "nothing changed";
}

} // namespace
