// The obtained-mask notice of "mask_get.sbi": what it saves and counts, its star picture by the
// mask's quality, its guide hand, its close onto each kind of screen beneath, the equip show in
// its place, and the shop's purchase of a mask that opens it.
#include "MaskNoticeFixture.h"
#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/MainTaskManager.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "renderer/TextureCache.h"
#include "screens/Banner_Up.h"

namespace {

// Opens the obtained-mask notice over a bare layer, the shop or the menu, and checks what it
// saves, what it shows and who holds the buttons afterwards. The mask id is set before the notice
// joins the tree, and the results are read after its first frame. Closing and equipping go through
// taps that remove the notice, so later checks look from the screen beneath. Task counts,
// scheduler speed and the mask table are shared, so tests compare with values read beforehand, set
// a known speed first or restore what they changed.
constexpr int kAnyMaskTask = 10044;

class MaskGetNoticeTest : public masknotices::MaskNoticeFixture {
protected:
    // The notice read from the pack with the mask set, on the screen with its buttons.
    FaceMaskGetGuide* showNotice(e2d::Node* under, int mask, int z = 999)
    {
        auto* notice = dynamic_cast<FaceMaskGetGuide*>(screens::openScreenFile("mask_get.sbi"));
        EXPECT_NE(notice, nullptr);
        if (!notice)
            return nullptr;
        // The id has to be in place before addChild() and the frame, because the mask is saved and
        // counted by the time this method returns.
        notice->setFaceMaskID(mask);
        buttons()->changeLayer(under, notice);
        under->addChild(notice, z);
        frame();
        return notice;
    }
    e2d::Layer* plainScreen()
    {
        // Every call adds a fresh layer to the scene, so a looping test can remove the notice and
        // its layer together through getParent().
        e2d::Layer* under = e2d::Layer::create();
        currentScene()->addChild(under);
        return under;
    }
    ShopLayer* openShop(e2d::Node* under, int page)
    {
        auto* shop = dynamic_cast<ShopLayer*>(screens::openScreenFile("shop_new.sbi"));
        EXPECT_NE(shop, nullptr);
        if (!shop)
            return nullptr;
        // The page is chosen before the shop is added, so it opens there; the purchase test finds
        // its mask row on page 3.
        shop->setShopPage(page);
        under->addChild(shop);
        buttons()->changeLayer(under, shop);
        frame();
        return shop;
    }
    static const char* starsOf(int quality)
    {
        // Quality q goes with q + 2 stars, so 1 gives three and 4 gives six. Other values give
        // null, which callers must rule out before comparing pictures.
        switch (quality) {
        case 1: return "star_three.png";
        case 2: return "star_four.png";
        case 3: return "star_five.png";
        case 4: return "star_six.png";
        default: return nullptr;
        }
    }
};

TEST_F(MaskGetNoticeTest, SavesTheMaskAsNewAtLevelOneAndCountsItsTasks)
{
    struct Case {
        int mask, ownTask;
    };
    // Masks 1, 3, 7 and 4 count a task of their own; every mask counts the task of any mask.
    const Case cases[] = {{1, 10040}, {3, 10041}, {7, 10042}, {4, 10043}, {5, 0}};
    const int ownTasks[] = {10040, 10041, 10042, 10043};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Unowned and level 4 both differ from the expected result, so reading "new" and level 1
        // afterwards proves that the notice wrote them.
        data()->setFaceMaskState(c.mask, UserData::kMaskUnowned);
        data()->setFaceMaskLevel(c.mask, 4);
        // Progress carries over from case to case, so each case takes its own starting values and
        // checks the difference, not a total.
        std::map<int, int> before;
        for (int task : ownTasks)
            before[task] = MainTaskManager::getSavedProgress(task);
        const int any = MainTaskManager::getSavedProgress(kAnyMaskTask);

        FaceMaskGetGuide* notice = showNotice(plainScreen(), c.mask);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(data()->getFaceMaskState(c.mask), UserData::kMaskNew);
        EXPECT_EQ(data()->getFaceMaskLevel(c.mask), 1);
        EXPECT_EQ(MainTaskManager::getSavedProgress(kAnyMaskTask), any + 1);
        // All four tasks are checked for each mask. For mask 3, task 10041 must rise by one and
        // the other three stay; mask 5 has ownTask 0, which matches none, so all four stay.
        for (int task : ownTasks)
            EXPECT_EQ(MainTaskManager::getSavedProgress(task), before[task] + (task == c.ownTask ? 1 : 0)) << task;

        EXPECT_TRUE(shows(notice->faceMaskIcon, ("maskget_icon_" + std::to_string(c.mask) + ".png").c_str()));
        EXPECT_TRUE(shows(notice->faceMaskNameSpr, ("mask_get_word_" + std::to_string(c.mask) + ".png").c_str()));
        FaceMaskLevelInfo* first = facemasks::levelRow(c.mask, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(starsOf(first->getMaskQuality()), nullptr) << "the table's qualities are 1 to 4";
        EXPECT_TRUE(shows(notice->starSpr, starsOf(first->getMaskQuality())));
        EXPECT_TRUE(isRegistered(notice->closeLayer));
        EXPECT_TRUE(isRegistered(notice->gotoShop));
        notice->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskGetNoticeTest, AQualityWithoutAStarPictureOrAMaskWithoutARowKeepsTheFilesStars)
{
    FaceMaskLevelInfo* first = facemasks::levelRow(5, 1);
    ASSERT_NE(first, nullptr);
    // The shared table gets its quality back however the test ends.
    struct QualityBack {
        FaceMaskLevelInfo* row;
        int quality;
        // The destructor also runs when an ASSERT leaves the test early. The old quality was read
        // as the object was built, before the loop overwrites it.
        ~QualityBack() { row->setMaskQuality(quality); }
    } back{first, first->getMaskQuality()};
    // 0 and 5 lie just outside the range 1 to 4 that has star pictures.
    for (int odd : {0, 5}) {
        SCOPED_TRACE(odd);
        first->setMaskQuality(odd);
        FaceMaskGetGuide* notice = showNotice(plainScreen(), 5);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(shows(notice->starSpr, "star_three.png")) << "the scene file's picture";
        notice->getParent()->removeFromParentAndCleanup(true);
    }

    // A mask the table does not hold (a damaged store's id) still opens, with the file's stars.
    FaceMaskGetGuide* notice = showNotice(plainScreen(), 77);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(shows(notice->starSpr, "star_three.png"));
    // An unknown id must not keep the notice from taking its buttons, or the player could not
    // close it.
    EXPECT_TRUE(isRegistered(notice->closeLayer));
}

TEST_F(MaskGetNoticeTest, TheGuideHandShowsAfterTwoAndAHalfSecondsAndCyclesItsFrames)
{
    FaceMaskGetGuide* notice = showNotice(plainScreen(), 3);
    ASSERT_NE(notice, nullptr);
    auto* hand = dynamic_cast<e2d::Sprite*>(notice->getChildByTag(FaceMaskGetGuide::kHandTag));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), FaceMaskGetGuide::kHandZ);
    // The button may sit in a nested node, so its position is converted through its parent to
    // world space. The hand is a direct child of the notice, and the comparison takes the notice's
    // space to match the world's.
    const e2d::Vec2 button = notice->gotoShop->getParent()->convertToWorldSpace(notice->gotoShop->getPosition());
    EXPECT_LT(hand->getPositionX(), button.x) << "left of the equip button";
    EXPECT_LT(hand->getPositionY(), button.y) << "and below it";
    EXPECT_FLOAT_EQ(hand->getScale(), 1.5f);
    EXPECT_FALSE(hand->isVisible());
    // With the frame run by showNotice() this makes 139 frames, about 2.32 seconds, still short of
    // the 2.5. The next 18 frames bring it to about 2.62 seconds, just past it.
    seconds(2.3f);
    EXPECT_FALSE(hand->isVisible());
    seconds(0.3f);
    EXPECT_TRUE(hand->isVisible());
    // Every frame of the four comes round again and again.
    std::map<e2d::Texture2D*, int> seen;
    // The texture is sampled once a frame for one second, and each of the four pictures must turn
    // up in at least three of the 60 samples.
    for (int n = 0; n < 60; ++n) {
        frame();
        ++seen[hand->getTexture()];
    }
    // addImage() returns the cached texture for a picture already loaded, so its pointer can be
    // looked up among those counted. A picture that was not seen reads as 0 and fails.
    e2d::TextureCache* cache = director->getTextureCache();
    for (int k = 1; k <= 4; ++k)
        EXPECT_GE(seen[cache->addImage("target_hand_" + std::to_string(k) + ".png")], 3) << k;
}

TEST_F(MaskGetNoticeTest, ClosingOverTheMenuGivesTheButtonsToTheMenuAndItsBanner)
{
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    // The speed is set away from 1, so that reading 1 after the close shows it was reset.
    director->getScheduler()->setTimeScale(2.0f);
    FaceMaskGetGuide* notice = showNotice(menu, 11);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(isRegistered(menu->startCheckPoint));
    tap(notice->closeLayer);
    // The tap has removed the notice, so it is looked up by class under the menu and the old
    // pointer is left alone.
    EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(menu), nullptr);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(isRegistered(menu->startCheckPoint));
    EXPECT_TRUE(isRegistered(banner->gotoShop));
}

TEST_F(MaskGetNoticeTest, ClosingOverTheShopGivesTheButtonsBackToTheShopOnly)
{
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Three screens are stacked here: menu, shop, notice. The close must go back one step only.
    ShopLayer* shop = openShop(menu, 3);
    ASSERT_NE(shop, nullptr);
    FaceMaskGetGuide* notice = showNotice(shop, 11);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(isRegistered(shop->closeShopLayer));
    tap(notice->closeLayer);
    EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(shop), nullptr);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    EXPECT_FALSE(isRegistered(dynamic_cast<BannerUp_Layer1*>(menu->getBanner())->gotoShop));
    // The shop still covers the menu, so menu buttons registered now would answer taps meant for
    // the shop.
    EXPECT_FALSE(isRegistered(menu->startCheckPoint));
}

TEST_F(MaskGetNoticeTest, EquipWearsTheMaskAtOnceAndPutsTheEquipShowInItsPlace)
{
    e2d::Layer* under = plainScreen();
    director->getScheduler()->setTimeScale(2.0f);
    FaceMaskGetGuide* notice = showNotice(under, 7);
    ASSERT_NE(notice, nullptr);
    const e2d::Sprite* closeButton = notice->closeLayer; // compared only: the notice goes
    tap(notice->gotoShop);
    // The mask is already saved after the two frames of the tap, while the equip show is still on
    // screen.
    EXPECT_EQ(data()->getFaceMaskID(), 7);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(under), nullptr);
    auto* show = nodes::firstChildOf<EquipFaceMaskLayer>(under);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->faceMaskID, 7);
    EXPECT_EQ(show->getLocalZOrder(), FaceMaskGetGuide::kEquipZ);
    // The registry is searched by address without touching the removed button. An entry left
    // behind would keep a button of a closed notice in the list.
    for (e2d::Ref* object : *buttons()->getButtonArray())
        EXPECT_NE(static_cast<ButtonConfigDTO*>(object)->getButton(), closeButton);
}

TEST_F(MaskGetNoticeTest, ABoughtMaskOpensTheNoticeOverTheShopAndItsCloseGoesBackToTheShop)
{
    // The sale state and the money are stored before the shop opens, so the row can be bought from
    // the first tap.
    data()->setFaceMaskState(5, UserData::kMaskOnSale);
    data()->setUserMoney(100000);
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    director->setProjection(e2d::Director::Projection::_2D);
    ShopLayer* shop = openShop(menu, 3);
    ASSERT_NE(shop, nullptr);
    ShopItem* row = nullptr;
    // A row is known by its commodity number, here the mask's id. It is a float, but 5 is
    // represented exactly, so the plain comparison works.
    for (e2d::Node* child : shop->getContainer()->getChildren())
        if (auto* item = dynamic_cast<ShopItem*>(child); item && item->getItemDTO()->getCommodityNum() == 5.0f)
            row = item;
    ASSERT_NE(row, nullptr) << "mask 5's row";
    // Buying takes two taps: the row opens the confirmation over the shop, and btn2 there
    // completes the purchase and brings up the notice.
    tap(row);
    auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop);
    ASSERT_NE(confirm, nullptr);
    tap(confirm->btn2);

    auto* notice = nodes::firstChildOf<FaceMaskGetGuide>(shop);
    ASSERT_NE(notice, nullptr) << "the real notice over the shop";
    EXPECT_EQ(notice->getFaceMaskID(), 5);
    EXPECT_EQ(notice->getLocalZOrder(), BuyConfirmSpr::kMaskAwardZ);
    EXPECT_TRUE(shows(notice->faceMaskIcon, "maskget_icon_5.png"));
    // The state has gone from on sale to new, so a bought mask is saved just like one whose notice
    // is opened directly.
    EXPECT_EQ(data()->getFaceMaskState(5), UserData::kMaskNew);
    EXPECT_TRUE(isRegistered(notice->gotoShop));
    tap(notice->closeLayer);
    EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(shop), nullptr);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
}

} // namespace
