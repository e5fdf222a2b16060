// The face-mask purchase hint of "mask_buy.sbi": the pictures of the four masks it offers, the
// locked mask put on sale, its two openers after a try-out battle (the main menu and the level
// map), its close back to the opener and its banner, and its way to the shop's mask page.
#include "MaskNoticeFixture.h"
#include "base/RefPtr.h"
#include "meta/FaceMaskBuyGuideLayer.h"
#include "meta/ShopLayer.h"
#include "screens/Banner_Up.h"

namespace {

class MaskBuyHintTest : public masknotices::MaskNoticeFixture {
protected:
    // The hint read from the pack with the mask set, as its openers set it, on a plain layer.
    FaceMaskBuyGuide* showHint(int mask)
    {
        auto* hint = dynamic_cast<FaceMaskBuyGuide*>(screens::openScreenFile("mask_buy.sbi"));
        EXPECT_NE(hint, nullptr);
        if (!hint)
            return nullptr;
        hint->setFaceMaskID(mask);
        e2d::Layer* under = e2d::Layer::create();
        currentScene()->addChild(under);
        under->addChild(hint);
        buttons()->changeLayer(under, hint);
        frame();
        return hint;
    }
    // The screen's hint opened on entry after a try-out of the mask.
    static FaceMaskBuyGuide* hintOn(e2d::Node* screen) { return nodes::firstChildOf<FaceMaskBuyGuide>(screen); }
    void afterATryOut(int mask)
    {
        GameConfig::getInstance()->setTryFaceMaskID(mask);
        GameConfig::getInstance()->setTryFaceMaskState(GameConfig::kTryOutEnded);
    }
};

TEST_F(MaskBuyHintTest, ShowsEachOfferedMaskAndPutsALockedOneOnSale)
{
    struct Case {
        int mask, stateBefore;
        const char *icon, *name, *words, *stars;
        int stateAfter;
    };
    // The scene file shows mask 5's pictures until the hint sets its own.
    const Case cases[] = {
        {5, 1, "maskget_icon_5.png", "mask_try_name1.png", "mask_try_word_1.png", "star_four.png", 2},
        {18, 2, "maskget_icon_18.png", "mask_try_name2.png", "mask_try_word_2.png", "star_five.png", 2},
        {16, 1, "maskget_icon_16.png", "mask_try_name3.png", "mask_try_word_3.png", "star_six.png", 2},
        {17, 4, "maskget_icon_17.png", "mask_try_name4.png", "mask_try_word_4.png", "star_six.png", 4},
        {17, 3, "maskget_icon_17.png", "mask_try_name4.png", "mask_try_word_4.png", "star_six.png", 3},
        // A mask the hint does not know keeps the file's pictures; a locked one still goes on sale.
        {3, 1, "maskget_icon_5.png", "mask_try_name1.png", "mask_try_word_1.png", "star_four.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        data()->setFaceMaskState(c.mask, c.stateBefore);
        FaceMaskBuyGuide* hint = showHint(c.mask);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(shows(hint->faceMaskIcon, c.icon));
        EXPECT_TRUE(shows(hint->faceMaskNameSpr, c.name));
        EXPECT_TRUE(shows(hint->faceMaskWordSpr, c.words));
        EXPECT_TRUE(shows(hint->starSpr, c.stars));
        EXPECT_EQ(data()->getFaceMaskState(c.mask), c.stateAfter);
        EXPECT_LT(hint->black_mask->getOpacity(), 255) << "the backdrop fades in";
        seconds(0.3f);
        EXPECT_EQ(hint->black_mask->getOpacity(), 255);
        hint->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskBuyHintTest, AClosedHintLeavesTheMaskOnSale)
{
    data()->setFaceMaskState(18, UserData::kMaskUnowned);
    FaceMaskBuyGuide* hint = showHint(18);
    ASSERT_NE(hint, nullptr);
    e2d::Node* under = hint->getParent();
    tap(hint->closeLayer);
    EXPECT_EQ(nodes::firstChildOf<FaceMaskBuyGuide>(under), nullptr);
    EXPECT_EQ(data()->getFaceMaskState(18), UserData::kMaskOnSale);
}

TEST_F(MaskBuyHintTest, TheMenuAndTheMapOpenItAfterATryOutAndTakeTheirButtonsBackOnClose)
{
    for (bool onMap : {false, true}) {
        SCOPED_TRACE(onMap ? "level map" : "main menu");
        data()->setFaceMaskState(16, UserData::kMaskUnowned);
        afterATryOut(16);
        e2d::Node* screen = nullptr;
        BannerUp_Layer1* banner = nullptr;
        if (onMap) {
            CheckPointChooseLayer* map = openMap();
            screen = map;
            banner = map ? dynamic_cast<BannerUp_Layer1*>(map->getBanner()) : nullptr;
        } else {
            MenuScene_1* menu = openMenu();
            screen = menu;
            banner = menu ? dynamic_cast<BannerUp_Layer1*>(menu->getBanner()) : nullptr;
        }
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(banner, nullptr);
        frame();
        e2d::RefPtr<FaceMaskBuyGuide> hint(hintOn(screen));
        ASSERT_NE(hint.get(), nullptr) << "opened on entry";
        EXPECT_EQ(hint->getFaceMaskID(), 16);
        EXPECT_EQ(hint->getLocalZOrder(), 999);
        EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), 0);
        EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutNone);
        EXPECT_EQ(data()->getFaceMaskState(16), UserData::kMaskOnSale);
        EXPECT_TRUE(isRegistered(hint->closeLayer));
        EXPECT_TRUE(isRegistered(hint->gotoShop));
        EXPECT_FALSE(isRegistered(banner->gotoShop)) << "the hint holds the buttons";

        const e2d::Vec2 shopButton = hint->gotoShop->getParent()->convertToWorldSpace(hint->gotoShop->getPosition());
        tap(hint->closeLayer);
        EXPECT_EQ(hintOn(screen), nullptr);
        EXPECT_EQ(hint->getParent(), nullptr);
        EXPECT_TRUE(isRegistered(banner->gotoShop)) << "the banner registered again";
        EXPECT_TRUE(isRegistered(banner->gotoMaskLayer));
        if (auto* menu = dynamic_cast<MenuScene_1*>(screen)) {
            EXPECT_TRUE(isRegistered(menu->startCheckPoint)) << "the menu has its buttons back";
        }
        EXPECT_FALSE(isRegistered(hint->closeLayer));
        EXPECT_FALSE(isRegistered(hint->gotoShop));

        // A tap where the shop button was reaches no hint that is gone.
        tapAt(shopButton);
        EXPECT_EQ(nodes::firstChildOf<ShopLayer>(screen), nullptr);
        EXPECT_EQ(hint->getParent(), nullptr);
    }
}

TEST_F(MaskBuyHintTest, ItsShopButtonOpensTheMaskPageWithTheMaskChosenInItsPlace)
{
    afterATryOut(16);
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    frame();
    FaceMaskBuyGuide* hint = hintOn(menu);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(shows(hint->faceMaskIcon, "maskget_icon_16.png"));
    EXPECT_TRUE(shows(hint->starSpr, "star_six.png"));
    tap(hint->gotoShop);
    EXPECT_EQ(hintOn(menu), nullptr);
    auto* shop = nodes::firstChildOf<ShopLayer>(menu);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopPage(), FaceMaskBuyGuide::kMaskShopPage);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer)) << "the shop holds the buttons";
    // The shop brings the chosen good to the first place as it builds its list: the list stands
    // where a shop opened with mask 16 chosen has it, not where one with nothing chosen does.
    auto listAt = [this](int chosen) {
        auto* other = dynamic_cast<ShopLayer*>(screens::openScreenFile("shop_new.sbi"));
        other->setShopPage(FaceMaskBuyGuide::kMaskShopPage);
        other->setChoosedItemID(chosen);
        currentScene()->addChild(other);
        frame();
        const float x = other->getContainer()->getPositionX();
        other->removeFromParentAndCleanup(true);
        return x;
    };
    const float shown = shop->getContainer()->getPositionX();
    EXPECT_FLOAT_EQ(shown, listAt(16));
    EXPECT_NE(shown, listAt(0));
}

} // namespace
