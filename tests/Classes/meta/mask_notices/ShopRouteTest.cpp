// A face mask bought on the road the player takes: from the main menu's banner into the mask
// list, the on-sale mask's detail, its buy button to the shop's mask page, the purchase and its
// obtained notice over the shop, the notice's close back to the shop, and the shop's close onto
// the list, which now shows the mask owned and new.
#include "MaskNoticeFixture.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/MaskItem.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "screens/Banner_Up.h"

namespace {

class ShopRouteTest : public masknotices::MaskNoticeFixture {
protected:
    static MaskItem* cellOf(MaskChooseLayer* list, int mask)
    {
        for (e2d::Ref* object : *list->getMaskItemArray())
            if (static_cast<MaskItem*>(object)->getMaskID() == mask)
                return static_cast<MaskItem*>(object);
        return nullptr;
    }
    static int positionOf(MaskChooseLayer* list, int mask)
    {
        int n = 0;
        for (e2d::Ref* object : *list->getMaskItemArray()) {
            if (static_cast<MaskItem*>(object)->getMaskID() == mask)
                return n;
            ++n;
        }
        return -1;
    }
};

TEST_F(ShopRouteTest, AMaskBoughtFromItsDetailIsAnnouncedOverTheShopAndTheListShowsItOwned)
{
    data()->setFaceMaskState(5, UserData::kMaskOnSale);
    data()->setUserMoney(100000);
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    director->setProjection(e2d::Director::Projection::_2D);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    tap(banner->gotoMaskLayer);
    auto* list = nodes::firstChildOf<MaskChooseLayer>(menu);
    ASSERT_NE(list, nullptr);
    seconds(0.3f);
    ASSERT_GE(positionOf(list, 5), 0) << "listed while on sale";
    list->setPageCount(positionOf(list, 5) / 3 + 1);
    list->initmoveLayer();
    tap(cellOf(list, 5));
    auto* detail = nodes::firstChildOf<MaskDetailedInfo>(list);
    ASSERT_NE(detail, nullptr);
    seconds(0.3f);
    tap(detail->chooseTheMask); // the buy button of a mask on sale

    auto* shop = nodes::firstChildOf<ShopLayer>(list);
    ASSERT_NE(shop, nullptr) << "the shop over the list";
    EXPECT_EQ(shop->getShopPage(), 3);
    ShopItem* row = nullptr;
    for (e2d::Node* child : shop->getContainer()->getChildren())
        if (auto* item = dynamic_cast<ShopItem*>(child);
            item && item->getItemDTO() && item->getItemDTO()->getCommodityNum() == 5.0f)
            row = item;
    ASSERT_NE(row, nullptr);
    tap(row);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    tap(confirm->btn2);

    auto* notice = nodes::firstChildOf<FaceMaskGetGuide>(shop);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getFaceMaskID(), 5);
    EXPECT_EQ(data()->getFaceMaskState(5), UserData::kMaskNew);
    tap(notice->closeLayer);
    EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(shop), nullptr);
    ASSERT_TRUE(isRegistered(shop->closeShopLayer));

    tap(shop->closeShopLayer);
    seconds(0.6f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(list), nullptr) << "the shop closed onto the list";
    EXPECT_TRUE(isRegistered(list->closeLayerBtn)) << "the list has the buttons back";
    MaskItem* owned = cellOf(list, 5);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->newMaskTag->isVisible()) << "rebuilt: the mask is new";
    EXPECT_LT(positionOf(list, 5), positionOf(list, 11)) << "owned masks come before those on sale";
}

} // namespace
