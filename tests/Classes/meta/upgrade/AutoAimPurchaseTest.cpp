// The auto-aim purchase that the HUD's auto-fire button opens over a real running battle with
// no auto-aim uses left: the battle pauses, a tap on a pack buys it through the hidden
// confirmation, a shortage opens the diamond prompt, and the close lets the battle run on.
#include <string>
#include <vector>

#include "BattlePurchaseFixture.h"
#include "base/LegacyArray.h"
#include "label/Label.h"
#include "meta/NotEnoughSpr.h"
#include "meta/ShopItem.h"
#include "monsters/MonsterBase.h"
#include "screens/BuyAutoSightLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

using upgradetest::BattlePurchaseFixture;

// Drives the purchase screen with injected touches: openPurchase starts a battle, waits for a
// monster and taps the HUD's button, then the tests tap packs or the close and read the stored
// diamonds, the stored uses and the HUD's count. The monster matters because its standing still or
// walking shows whether the battle is paused. The helpers read the shared purchase pointer, so
// openPurchase has to run before cells or centreOf. Packs are looked up afresh on each call, since
// a purchase rebuilds the list.
class AutoAimPurchaseTest : public BattlePurchaseFixture {
protected:
    void SetUp() override
    {
        BattlePurchaseFixture::SetUp();
        data()->setAutofireUnlockGuideState(2);
        data()->setAutoSightCount(0);
    }
    // The battle runs with a monster on the field; the auto-fire button opens the purchase.
    BuyAutoSightLayer* openPurchase()
    {
        startBattle();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        // At most 60 * 30 = 1800 frames, so a battle that brings no monster fails the check below
        // instead of looping for ever.
        for (int n = 0; n < 60 * 30 && battle()->getMonsterArray()->count() == 0; ++n)
            frame();
        EXPECT_GT(battle()->getMonsterArray()->count(), 0);
        tap(hud()->autoFireBtn);
        purchase = onBattle<BuyAutoSightLayer>();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
        // method that returns a pointer. The callers assert on the returned value instead.
        EXPECT_NE(purchase, nullptr);
        return purchase;
    }
    std::vector<ShopItem*> cells() const
    {
        std::vector<ShopItem*> out;
        // Children of another type are passed over, so an index counts packs alone, in child
        // order.
        for (e2d::Node* child : purchase->listContainer->getChildren())
            if (auto* cell = dynamic_cast<ShopItem*>(child))
                out.push_back(cell);
        return out;
    }
    e2d::Vec2 centreOf(int index) const
    {
        // An index past the last pack throws from at() and fails the test instead of reading
        // beyond the list.
        ShopItem* cell = cells().at(index);
        // The position is in the parent's space, so the parent is the node that has to convert it.
        return cell->getParent()->convertToWorldSpace(cell->getPosition());
    }
    void pressAndRelease(const e2d::Vec2& press, const e2d::Vec2& release)
    {
        // No move is sent between the two touches: the screen learns of the distance from the
        // release point alone.
        touch(true, press.x, press.y);
        touch(false, release.x, release.y);
        frames(2);
    }
    // Needs a monster on the field, which openPurchase has waited for.
    e2d::Node* aMonster() const { return dynamic_cast<e2d::Node*>(battle()->getMonsterArray()->getObjectAtIndex(0)); }

    BuyAutoSightLayer* purchase = nullptr;
};

TEST_F(AutoAimPurchaseTest, TheHudOpensItOverAPausedBattleWithThreePacksInARow)
{
    ASSERT_NE(openPurchase(), nullptr);
    EXPECT_EQ(purchase->getLocalZOrder(), 1100);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused);
    // The scheduler is at plain speed while the purchase shows; the close test expects the
    // battle's own scale again.
    EXPECT_FLOAT_EQ(speed(), 1.0f);
    EXPECT_TRUE(isRegistered(purchase->closeBuyAutoSightLayer));
    const e2d::Vec2 stopped = aMonster()->getPosition();
    seconds(0.5f);
    EXPECT_EQ(aMonster()->getPosition(), stopped) << "the monsters are paused";

    const std::vector<ShopItem*> row = cells();
    ASSERT_EQ(row.size(), 3u);
    const float w = row[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(purchase->listScrollView->getContentSize().width, 3 * (w + 30) + 30);
    // A margin of 30, then packs of width w with gaps of 30, so centre k is 30 + k * (w + 30) + w
    // / 2. With w = 100 the centres are 80, 210 and 340 and the list is 420 wide, which leaves 30
    // after the last pack.
    const float expected[] = {30 + 0.5f * w, 60 + 1.5f * w, 90 + 2.5f * w};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(row[k]->getPositionX(), expected[k]);
        EXPECT_FLOAT_EQ(row[k]->getItemDTO()->getCommodityNum(), k == 0 ? 3.0f : k == 1 ? 10.0f : 30.0f);
    }
    // The list is not dragged: every pack shows whole inside it.
    const e2d::Rect area = screens::worldBox(purchase->moveLayerBG);
    for (int k = 0; k < 3; ++k) {
        const e2d::Rect cell = screens::shownExtent(row[k]);
        // Two opposite corners inside an upright rectangle put the whole pack inside it.
        EXPECT_TRUE(area.containsPoint(cell.origin) &&
            area.containsPoint(cell.origin + e2d::Vec2(cell.size.width, cell.size.height)))
            << "pack " << k + 1 << " is cut at the list's edge";
    }
}

TEST_F(AutoAimPurchaseTest, ATapBuysThePackAndTheHudCountsTheNewUses)
{
    // Pays for the first two packs exactly: 120 - 30 = 90, then 90 - 90 = 0. The uses go 0, 3, 13.
    data()->setUserDiamond(120);
    ASSERT_NE(openPurchase(), nullptr);
    ShopItem* before = cells().at(0);
    pressAndRelease(centreOf(0), centreOf(0));
    EXPECT_EQ(data()->getUserDiamond(), 90);
    EXPECT_EQ(data()->getAutoSightCount(), 3);
    EXPECT_EQ(hud()->autoFireCountLab->getString(), "x3");
    EXPECT_NE(cells().at(0), before) << "the list is rebuilt";
    EXPECT_TRUE(isRegistered(purchase->closeBuyAutoSightLayer)) << "the buttons are back with the purchase";
    // The success pop-up on the battle takes every touch until it has gone.
    seconds(2.0f);
    // centreOf looks the pack up again, as the first purchase has replaced the cells.
    pressAndRelease(centreOf(1), centreOf(1));
    EXPECT_EQ(data()->getUserDiamond(), 0);
    EXPECT_EQ(data()->getAutoSightCount(), 13);
    EXPECT_EQ(hud()->autoFireCountLab->getString(), "x13");
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused) << "any number of packs while open";
}

TEST_F(AutoAimPurchaseTest, OnlyAReleaseLessThanTwentyPointsFromItsPressIsATap)
{
    struct Case {
        float offset;
        int uses;
    };
    // The injected touches pass through the view's float conversion, which moves them by a few
    // hundredths of a point: the cases stand half a point either side of the 20-point line.
    const Case cases[] = {{19.5f, 3}, {20.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Exactly the first pack's price, so the distance alone decides whether it is bought.
        data()->setUserDiamond(30);
        data()->setAutoSightCount(0);
        ASSERT_NE(openPurchase(), nullptr);
        const e2d::Vec2 at = centreOf(0);
        pressAndRelease(at, at + e2d::Vec2(0, c.offset));
        EXPECT_EQ(data()->getAutoSightCount(), c.uses);
        // The next case starts a battle of its own. The stepper calls through runner, so it is
        // cleared along with it, before another frame can run.
        runner.reset();
        stepper = nullptr;
        buttons()->removeAllbutton();
    }
}

TEST_F(AutoAimPurchaseTest, ShortOfDiamondsTheDiamondPromptOpensAndItsCloseLeavesThePurchaseOpen)
{
    // One diamond short of the first pack's 30.
    data()->setUserDiamond(29);
    ASSERT_NE(openPurchase(), nullptr);
    pressAndRelease(centreOf(0), centreOf(0));
    EXPECT_EQ(data()->getUserDiamond(), 29);
    EXPECT_EQ(data()->getAutoSightCount(), 0);
    NotEnoughSpr* prompt = nullptr;
    for (e2d::Node* child : purchase->getChildren())
        if (auto* found = dynamic_cast<NotEnoughSpr*>(child))
            prompt = found;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kShopDiamond);
    // The prompt holds the buttons while it is open, so the purchase beneath cannot be closed by a
    // tap.
    EXPECT_FALSE(isRegistered(purchase->closeBuyAutoSightLayer));
    tap(prompt->btn2);
    EXPECT_NE(prompt->getParent(), nullptr) << "no shop beneath: its shop button does nothing";
    tap(prompt->btn1);
    seconds(1.0f);
    // The same object as before the prompt, not a purchase opened anew.
    EXPECT_EQ(onBattle<BuyAutoSightLayer>(), purchase);
    EXPECT_TRUE(isRegistered(purchase->closeBuyAutoSightLayer));
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused) << "still paused";
}

TEST_F(AutoAimPurchaseTest, TheCloseResumesTheBattleAtItsOwnSpeedWithTheHudsButtons)
{
    ASSERT_NE(openPurchase(), nullptr);
    // Taken while paused, to be compared once the battle has run for half a second after the
    // close.
    const e2d::Vec2 stopped = aMonster()->getPosition();
    tap(purchase->closeBuyAutoSightLayer);
    seconds(0.4f);
    EXPECT_EQ(onBattle<BuyAutoSightLayer>(), nullptr);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    // The close puts back the product of the battle's two scales in place of the 1 that holds
    // during the purchase.
    EXPECT_FLOAT_EQ(speed(), battle()->getSlowActionScale() * battle()->getGameSpeedScale());
    EXPECT_TRUE(isRegistered(hud()->quitGame));
    seconds(0.5f);
    EXPECT_NE(aMonster()->getPosition(), stopped) << "the monsters walk again";
}

} // namespace
