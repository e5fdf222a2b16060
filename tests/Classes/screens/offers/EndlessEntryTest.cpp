// The endless-modes menu opened from the real main menu, and the two mode entry pop-ups it
// opens: the pointing hand, the totals, the 8-strength charge, the not-enough prompt, the
// mode's level record and the iris into the loading screen with the mode's game type, and the
// closes that hand the buttons back; the reward cell.
#include "OffersFixture.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/ShopItemDTO.h"
#include "harness/FixtureScenes.h"
#include "label/Label.h"
#include "meta/NotEnoughSpr.h"
#include "screens/EndlessPointChooseLayer.h"
#include "screens/EndlessRewardItem.h"
#include "screens/HitAirforceInfoLayer.h"
#include "screens/SnowmanInfoLayer.h"

namespace {

using offerstest::OffersFixture;

// Drives the endless-modes menu and its two entry pop-ups with taps that start on the main menu,
// then checks what each tap leaves in the saved data, the button registry and the child nodes.
// openMenu() builds a new main-menu scene, openEndlessMenu() taps through to the menu on top of
// it, and openPopup() goes one layer further; each keeps its layer in a member the tests read.
// Since they chain, a loop that calls them again starts its next pass on a new scene. Totals and
// strength have to be stored before the tap that reads them.
class EndlessEntryTest : public OffersFixture {
protected:
    void SetUp() override
    {
        // The base set-up also leaves strength at 15, so a test that says nothing about strength
        // still has the 8 points a start takes.
        OffersFixture::SetUp();
        // Level 2-3 on easy cleared: the main menu's endless entry works.
        setCleared(231);
    }
    // The endless-modes menu over the main menu, faded in.
    EndlessPointChooseLayer* openEndlessMenu()
    {
        // gtest allows ASSERT_* only in functions that return void, so this helper hands back null
        // and the caller has to check the result before using it.
        if (!openMenu())
            return nullptr;
        tap(menu->openEndLessBtn);
        endless = nodes::firstChildOf<EndlessPointChooseLayer>(menu);
        EXPECT_NE(endless, nullptr);
        // The hand is added when the fade-in ends, so after this wait a caller finds it in place.
        frames(0.4f);
        return endless;
    }
    // The mode's entry pop-up over the endless-modes menu.
    EndlessEntryPopup* openPopup(bool airForce)
    {
        if (!openEndlessMenu())
            return nullptr;
        // Without the wait in openEndlessMenu() this tap would land during the menu's fade-in,
        // before the hand exists.
        tap(airForce ? endless->startHitAirForceGameBtn : endless->startSnowmanGameBtn);
        popup = nodes::firstChildOf<EndlessEntryPopup>(endless);
        EXPECT_NE(popup, nullptr);
        frames(0.3f);
        return popup;
    }
    // Looks the hand up by tag on each call, so the answer follows the menu's state: null before
    // the fade-in has ended and null again once a mode is tapped. endless must point at an open
    // menu first.
    e2d::Node* hand() const { return endless->getChildByTag(EndlessPointChooseLayer::kHandTag); }

    EndlessPointChooseLayer* endless = nullptr;
    EndlessEntryPopup* popup = nullptr;
};

TEST_F(EndlessEntryTest, TheMainMenuOpensTheEndlessMenuWhoseHandPointsAtTheSnowballMode)
{
    ASSERT_NE(openMenu(), nullptr);
    tap(menu->openEndLessBtn);
    endless = nodes::firstChildOf<EndlessPointChooseLayer>(menu);
    ASSERT_NE(endless, nullptr);
    // The two mode pictures answer taps without being in the registry, which is why the count is 1
    // and not 3.
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_TRUE(isRegistered(endless->closeLayerBtn));
    EXPECT_EQ(hand(), nullptr) << "not before the fade-in ends";
    frames(0.4f);
    ASSERT_NE(hand(), nullptr);
    auto* handSprite = dynamic_cast<e2d::Sprite*>(hand());
    EXPECT_TRUE(shows(handSprite, "target_hand_1.png") || shows(handSprite, "target_hand_2.png") ||
        shows(handSprite, "target_hand_3.png") || shows(handSprite, "target_hand_4.png"))
        << "the guide hand's frames";
    const e2d::Size size = hand()->getContentSize();
    // The picture's position is relative to its parent, so it goes through the parent to world
    // space before the comparison. The offsets use the hand's unscaled size: a hand 100 by 100
    // stands 50 to the left and 30 lower in y, although it is drawn at scale 1.5.
    const e2d::Vec2 at =
        endless->startSnowmanGameBtn->getParent()->convertToWorldSpace(endless->startSnowmanGameBtn->getPosition());
    EXPECT_FLOAT_EQ(hand()->getPositionX(), at.x - 0.5f * size.width);
    EXPECT_FLOAT_EQ(hand()->getPositionY(), at.y - 0.3f * size.height);
    EXPECT_FLOAT_EQ(hand()->getScale(), 1.5f);
    EXPECT_EQ(endless->bg_mask->getOpacity(), 255);

    tap(endless->closeLayerBtn);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<EndlessPointChooseLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(bannerOf(menu)->gotoShop)) << "the menu's banner again";
    EXPECT_TRUE(isRegistered(menu->openEndLessBtn)) << "and the menu's own buttons";

    tap(menu->openEndLessBtn);
    endless = nodes::firstChildOf<EndlessPointChooseLayer>(menu);
    ASSERT_NE(endless, nullptr);
    frames(0.4f);
    EXPECT_NE(hand(), nullptr) << "every opening shows the hand again";
    EXPECT_EQ(childrenTagged(endless, EndlessPointChooseLayer::kHandTag).size(), 1u);
}

TEST_F(EndlessEntryTest, EachModePictureOpensItsPopUpWithTheTotalsAsStored)
{
    // Both modes show the same stored pair of totals. The rows cover ordinary values, a zero and
    // negatives, which must come out as plain numbers, with no clamping to 0 and no prefix.
    struct Case {
        bool airForce;
        int money, diamonds;
        const char* moneyShown;
        const char* diamondsShown;
    };
    for (const Case& c :
        {Case{false, 1234, 56, "1234", "56"}, Case{true, 0, 7, "0", "7"}, Case{false, -40, -3, "-40", "-3"}}) {
        SCOPED_TRACE(c.airForce ? "air-force" : "snowball");
        data()->setMoneyBySnowBallMode(c.money);
        data()->setDiamondBySnowBallMode(c.diamonds);
        ASSERT_NE(openEndlessMenu(), nullptr);
        tap(c.airForce ? endless->startHitAirForceGameBtn : endless->startSnowmanGameBtn);
        popup = nodes::firstChildOf<EndlessEntryPopup>(endless);
        ASSERT_NE(popup, nullptr);
        // Comparing each cast with the flag checks both directions: in a snowball row the first
        // cast must fail and the second succeed, so a pop-up of the wrong class cannot pass.
        EXPECT_EQ(dynamic_cast<HitAirforceInfoLayer*>(popup) != nullptr, c.airForce);
        EXPECT_EQ(dynamic_cast<SnowmanInfoLayer*>(popup) != nullptr, !c.airForce);
        EXPECT_EQ(hand(), nullptr) << "the hand goes when a mode is tapped";
        EXPECT_LT(popup->bg_mask->getOpacity(), 255) << "the backdrop fades in";
        EXPECT_EQ(popup->getMoneyCountLab->getString(), c.moneyShown);
        EXPECT_EQ(popup->getDiamondCountLab->getString(), c.diamondsShown);
        EXPECT_TRUE(isRegistered(popup->startSnowmanGameBtn));
        EXPECT_TRUE(isRegistered(popup->closeLayerBtn));
        EXPECT_FALSE(isRegistered(endless->closeLayerBtn));
        // Changes the stored total beneath the open pop-up: 1234 becomes 1334, yet the label must
        // still read 1234 after the fade, so its text dates from the opening.
        data()->setMoneyBySnowBallMode(c.money + 100);
        frames(0.3f);
        EXPECT_EQ(popup->bg_mask->getOpacity(), 255);
        EXPECT_EQ(popup->getMoneyCountLab->getString(), c.moneyShown) << "not refreshed while open";
    }
}

TEST_F(EndlessEntryTest, TheStartTakesEightStrengthByTheRefillRule)
{
    struct Case {
        int strength;
        int left;
        int fullTimeAfter; // relative to now; the full time is in the past from 15 on
    };
    // In row 10, setStrength() puts the full time 5 x 300 = 1500 s ahead and the start adds 8 x
    // 300 = 2400, giving 3900. In row 20 the full time had passed, so counting begins now: 12 is 3
    // short of 15, hence 900. Row 23 ends on exactly 15 with nothing to refill, so the fixture's
    // time of 10 s ago remains.
    const Case cases[] = {
        {15, 7, 2400}, // full: 8 points below 15
        {20, 12, 900}, // full above 15: 3 points below 15
        {23, 15, -10}, // 23 or more: the full time stays
        {30, 22, -10},
        {10, 2, 1500 + 2400}, // refilling: 8 x 300 s later
        {8, 0, 2100 + 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        setStrength(c.strength);
        ASSERT_NE(openPopup(false), nullptr);
        tap(popup->startSnowmanGameBtn);
        EXPECT_EQ(data()->getStrength(), c.left);
        // The rows with -10 hold only if the wall clock reads the same here as it did in
        // setStrength().
        EXPECT_EQ(data()->getStrengthFullTime(), now() + c.fullTimeAfter);
        EXPECT_EQ(registeredButtons(), 0) << "no button reacts once the start is taken";
        EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(popup), nullptr) << "the iris closes on the pop-up";
        EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(popup), nullptr);
    }
}

TEST_F(EndlessEntryTest, SevenStrengthOpensTheStrengthPromptAndChangesNothing)
{
    // One point under the cost, the nearest value that must be refused. The fixture pairs it with
    // a full time (15 - 7) x 300 = 2400 s ahead, which has to survive the tap unchanged.
    setStrength(7);
    ASSERT_NE(openPopup(true), nullptr);
    tap(popup->startSnowmanGameBtn);
    auto* prompt = nodes::firstChildOf<NotEnoughSpr>(popup);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kStrength);
    // The prompt records the pop-up as the layer beneath it, and that is the layer whose start
    // button is registered again after the prompt closes.
    EXPECT_EQ(prompt->getLastNode(), popup);
    EXPECT_EQ(prompt->getLocalZOrder(), 12);
    EXPECT_EQ(prompt->getPosition(), e2d::Vec2(568, 320));
    EXPECT_TRUE(isRegistered(prompt->btn1));
    EXPECT_FALSE(isRegistered(popup->startSnowmanGameBtn));
    EXPECT_EQ(data()->getStrength(), 7);
    EXPECT_EQ(data()->getStrengthFullTime(), now() + 2400);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
    // A clipping node here would be the iris, meaning the start went ahead in spite of the prompt.
    EXPECT_EQ(nodes::firstChildOf<e2d::ClippingNode>(popup), nullptr);

    tap(prompt->btn1);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(popup), nullptr);
    EXPECT_TRUE(isRegistered(popup->startSnowmanGameBtn)) << "the pop-up stays and takes the buttons back";
}

TEST_F(EndlessEntryTest, EachModeStoresItsRecordAndReachesTheLoaderWithItsGameType)
{
    struct Case {
        bool airForce;
        int key;
        int gameType;
    };
    for (const Case& c : {Case{false, 999, 1}, Case{true, 898, 3}}) {
        SCOPED_TRACE(c.key);
        // The previous pass left strength at 7 and a chosen level behind. Without both resets the
        // second start would be refused, and the null check on the record could pass on the old
        // one.
        setStrength(15);
        clearChosenLevel();
        data()->setUserMoney(500);
        data()->setUserDiamond(9);
        ASSERT_NE(openPopup(c.airForce), nullptr);
        tap(popup->startSnowmanGameBtn);
        CheckPointDTO* level = GameConfig::getInstance()->getChoosedDto();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelKey(), c.key);
        // The record's own cost is not what the start charges: it says 5, while strength drops by
        // 8, from 15 to 7.
        EXPECT_EQ(level->getCostStrength(), 5);
        EXPECT_EQ(level->getIsTry(), 0);
        EXPECT_EQ(level->getTryID(), 1) << "as the record factory leaves it";
        EXPECT_STREQ(level->getCheckPointName()->getCString(), "13");
        EXPECT_STREQ(level->getCheckPointTip()->getCString(), "");
        EXPECT_FLOAT_EQ(level->getRewardMoney(), 3000.0f);
        // The two waits bracket the end of the iris: still no loader at 0.7 s, a loader by 0.9 s.
        frames(0.7f);
        EXPECT_EQ(loader(), nullptr) << "not before the iris has shut";
        frames(0.2f);
        ASSERT_NE(loader(), nullptr);
        EXPECT_EQ(loader()->getGameType(), c.gameType);
        EXPECT_EQ(data()->getUserMoney(), 500) << "gold and diamonds are not touched";
        EXPECT_EQ(data()->getUserDiamond(), 9);
        EXPECT_EQ(data()->getStrength(), 7);
    }
}

TEST_F(EndlessEntryTest, APopUpClosesOntoItsParentAndOnlyTheMainMenuRevivesItsBanner)
{
    // Over the endless-modes menu: that menu takes its close button back.
    ASSERT_NE(openPopup(false), nullptr);
    tap(popup->closeLayerBtn);
    EXPECT_NE(nodes::firstChildOf<EndlessEntryPopup>(endless), nullptr) << "until the fade-out ends";
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<EndlessEntryPopup>(endless), nullptr);
    EXPECT_TRUE(isRegistered(endless->closeLayerBtn));
    // A close hands the buttons down one layer. The endless-modes menu still covers the main menu,
    // so the banner must stay unregistered.
    EXPECT_FALSE(isRegistered(bannerOf(menu)->gotoShop));

    // Straight over the main menu, where the game never puts it (the opener only logs the place):
    // its banner registers again.
    const e2dtest::FixtureScenes placedByTheTest;
    auto* direct = dynamic_cast<EndlessEntryPopup*>(screens::openScreenFile("endless_point_2.sbi"));
    ASSERT_NE(direct, nullptr);
    // The test does by hand what an opening does: it passes the buttons from the old layer to the
    // new one and then attaches the pop-up. The parent chosen here decides what the close revives,
    // in this case the main menu with its banner.
    buttons()->changeLayer(endless, direct);
    menu->addChild(direct);
    frames(0.3f);
    tap(direct->closeLayerBtn);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<EndlessEntryPopup>(menu), nullptr);
    EXPECT_TRUE(isRegistered(bannerOf(menu)->gotoShop));
}

TEST_F(EndlessEntryTest, APopUpClaimsEveryTouchBeforeTheMenusBehind)
{
    ASSERT_NE(openPopup(false), nullptr);
    tap(menu->personLeftBtn);
    EXPECT_FALSE(shows(menu->personLeftBtn, "left_2.png")) << "the main menu's own arrow heard nothing";
    tap(endless->startHitAirForceGameBtn);
    EXPECT_EQ(nodes::firstChildOf<HitAirforceInfoLayer>(endless), nullptr) << "nor the endless menu's pictures";
}

TEST_F(EndlessEntryTest, ATouchEndingInBothPicturesOpensBothPopUpsAirForceOnTop)
{
    ASSERT_NE(openEndlessMenu(), nullptr);
    // Moves the air-force picture onto the snowball one, so that a single touch point lies inside
    // both.
    endless->startHitAirForceGameBtn->setPosition(endless->startSnowmanGameBtn->getPosition());
    tap(endless->startSnowmanGameBtn);
    std::vector<EndlessEntryPopup*> popups;
    // firstChildOf() gives a single match, so the children are walked to collect both pop-ups in
    // their stored order, which is what the checks on index 0 and 1 depend on.
    for (e2d::Node* child : endless->getChildren())
        if (auto* found = dynamic_cast<EndlessEntryPopup*>(child))
            popups.push_back(found);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(dynamic_cast<SnowmanInfoLayer*>(popups[0]), nullptr);
    EXPECT_NE(dynamic_cast<HitAirforceInfoLayer*>(popups[1]), nullptr) << "added last, drawn on top";
    EXPECT_TRUE(isRegistered(popups[1]->closeLayerBtn));
}

TEST_F(EndlessEntryTest, TheEndlessMenuGivesUpOnlyItsOwnCloseButton)
{
    ASSERT_NE(openEndlessMenu(), nullptr);
    // Puts a button of another layer into the registry next to the menu's own. If removeButton()
    // cleared the whole registry, this entry would vanish too. The callback is empty because the
    // button is not tapped.
    screens::registerButton(
        menu->openEndLessBtn, [] {}, "menu_button_endless_2.png", "menu_button_endless_1.png");
    ASSERT_EQ(registeredButtons(), 2);
    endless->removeButton();
    EXPECT_FALSE(isRegistered(endless->closeLayerBtn));
    EXPECT_TRUE(isRegistered(menu->openEndLessBtn));
}

TEST_F(EndlessEntryTest, TheRewardCellStartsEmptyAndHoldsOneReferenceToItsGood)
{
    EndlessRewardItem* cell = EndlessRewardItem::create();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->getIsLock());
    EXPECT_EQ(cell->getItemDTO(), nullptr);
    EXPECT_FALSE(cell->onAssignSBMemberVariable(cell, "anything", cell));

    ShopItemDTO* good = ShopItemDTO::create();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getCommodityName(), nullptr);
    EXPECT_EQ(good->getCommodityPicName(), nullptr);
    EXPECT_EQ(good->getCommodityPicName2(), nullptr);
    // Counts are compared with this starting value instead of a fixed number. If it is 1, setting
    // the same good twice must give 2, not 3, and replacing the good must bring it back to 1.
    const unsigned int before = good->getReferenceCount();
    cell->setItemDTO(good);
    cell->setItemDTO(good);
    EXPECT_EQ(good->getReferenceCount(), before + 1);
    cell->setItemDTO(ShopItemDTO::create());
    EXPECT_EQ(good->getReferenceCount(), before) << "the replaced good is released";
    cell->setIsLock(true);
    EXPECT_TRUE(cell->getIsLock());
}

} // namespace
