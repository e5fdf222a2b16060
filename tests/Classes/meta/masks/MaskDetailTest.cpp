// The detail of a face mask over the real list: the buttons by the mask's state, the
// properties panel, the star upgrade for gold or diamonds with its books and effect, the
// shortage prompt, equipping and taking off, buying in the shop, and the close that rebuilds
// the list only for an owned mask.
#include <fstream>
#include <sstream>

#include "2d/Sprite.h"
#include "MaskFixture.h"
#include "label/Label.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/NotEnoughSpr.h"
#include "meta/ShopLayer.h"

namespace {

using masktest::MaskFixture;

// Reads the whole event file afresh at each call, so a test can compare the text before and after
// a step or look for the latest event. A file that cannot be opened gives an empty text.
std::string analytics()
{
    std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests open the real list, lay a detail over it, act by a tap or by calling a selector, and
// then compare both the screen and the saved data. Tests with several cases end each one by
// closing the list and running a frame, so that the next case opens a new list and detail from its
// own data.
class MaskDetailTest : public MaskFixture {
protected:
    MaskDetailedInfo* detailOf(int id, int state, int level = 1)
    {
        // The state and the level are saved before the list opens, because the list and the detail
        // are built from them. Null comes back when the list does not open, so callers check the
        // result before they use it.
        setStates({{id, state}});
        data()->setFaceMaskLevel(id, level);
        if (!openList())
            return nullptr;
        return openDetail(id);
    }
    // The stars of the detail: visible, and lit.
    static std::vector<std::pair<bool, bool>> stars(MaskDetailedInfo* detail)
    {
        // A star of the detail is lit by a child with tag 1 that is shown or hidden, unlike a star
        // of a list cell, which changes its own picture. The two pages therefore need different
        // readers.
        std::vector<std::pair<bool, bool>> out;
        for (int t = 1; t <= 6; ++t) {
            e2d::Node* star = detail->starLayer->getChildByTag(t);
            out.emplace_back(star->isVisible(), star->getChildByTag(1)->isVisible());
        }
        return out;
    }
    static int litStars(MaskDetailedInfo* detail)
    {
        // Counts a star just when it is both visible and lit, so a lit child under a hidden star
        // adds nothing.
        int lit = 0;
        for (const auto& star : stars(detail))
            lit += star.first && star.second;
        return lit;
    }
    // Opens the three main tasks the mask upgrades count for.
    static void openMaskTasks()
    {
        // The task list takes the ids as text, while the progress is later read back by UDID, so
        // both numbers are needed to follow one task.
        auto* open = e2d::__Array::create();
        for (const char* id : {"17", "22", "68"}) // UDIDs 10067, 10019, 10072
            open->addObject(e2d::__String::create(id));
        MainTaskManager::getInstance()->setExistTaskArr(open);
    }
    static e2d::Node* panelOf(MaskDetailedInfo* detail)
    {
        // Gives null when the background holds no panel and also when it holds more than one, so a
        // panel left over from an earlier fill fails the test.
        return detail->maskInfoBG->getChildrenCount() == 1 ? detail->maskInfoBG->getChildren().front() : nullptr;
    }
};

TEST_F(MaskDetailTest, TheButtonsFollowTheStateOfTheMask)
{
    struct Case {
        int id, state;
        bool worn;
        const char* action;
        bool actionLive, single, upgrade;
    };
    // An owned mask offers an upgrade, so its action button keeps its usual place. A mask on sale
    // or locked has no upgrade, and the single button moves to the place marked by
    // singleBtnPosSpr. In the last case the button is shown but not registered, as there is
    // nothing to do with a locked mask.
    const Case cases[] = {
        {3, 4, true, "undress_1.png", true, false, true},
        {3, 3, false, "dress_1.png", true, false, true},
        {5, 2, false, "buy_9.png", true, true, false},
        {3, 1, false, "dress_0.png", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Written before the detail opens, since the worn mask decides between the dress and
        // undress pictures; 0 means that no mask is worn.
        data()->setFaceMaskID(c.worn ? c.id : 0);
        MaskDetailedInfo* detail = detailOf(c.id, c.state);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(shows(detail->chooseTheMask, c.action));
        EXPECT_EQ(isRegistered(detail->chooseTheMask), c.actionLive);
        EXPECT_EQ(detail->chooseTheMask->getPosition() == detail->singleBtnPosSpr->getPosition(), c.single);
        EXPECT_EQ(detail->upgradeMoneyIcon->getParent()->isVisible(), !c.single);
        EXPECT_EQ(detail->upGradeBtn->isVisible(), c.upgrade);
        EXPECT_EQ(isRegistered(detail->upGradeBtn), c.upgrade);
        EXPECT_EQ(childrenTagged(detail->upGradeBtn, 99).size(), c.upgrade ? 1u : 0u) << "the guide hand";
        EXPECT_TRUE(isRegistered(detail->closeLayerBtn));
        EXPECT_EQ(detail->faceMaskShowSpr->isVisible(), c.state > 1);
        list->closeLayerSelector();
        frame();
    }
}

TEST_F(MaskDetailTest, AnOwnedMaskShowsItsLevelRowAndAMaskOnSaleItsRowZero)
{
    // On sale the detail shows row 0; owned, the row of the saved level (level 1's for a level
    // without a row).
    struct Case {
        int state, level, row, lit;
    };
    // Level 3 owned reads row 3 and lights 2 stars. The same level on sale is ignored in favour of
    // row 0, with no star lit. Level 9 falls back to row 1, which lights none either.
    for (const Case& c : {Case{4, 3, 3, 2}, Case{2, 3, 0, 0}, Case{4, 9, 1, 0}}) {
        SCOPED_TRACE(c.level);
        MaskDetailedInfo* detail = detailOf(5, c.state, c.level);
        ASSERT_NE(detail, nullptr);
        FaceMaskLevelInfo* shown = row(5, c.row);
        // The label shows a whole number. Without the cast, std::to_string would write a
        // floating-point price with six decimals.
        EXPECT_EQ(
            detail->upgradeMoneyLab->getString(), std::to_string(static_cast<int>(shown->getUpgradePriceCount())));
        EXPECT_TRUE(shows(detail->upgradeMoneyIcon, "upgrade_diamond.png"));
        EXPECT_EQ(litStars(detail), c.lit);
        EXPECT_TRUE(shows(detail->faceMaskQualitySpr, picture("mask_level_%d.png", shown->getMaskQuality()).c_str()));
        e2d::Node* info = panelOf(detail);
        ASSERT_NE(info, nullptr);
        auto* first = dynamic_cast<e2d::Label*>(info->getChildByTag(1));
        auto* second = dynamic_cast<e2d::Label*>(info->getChildByTag(2));
        ASSERT_TRUE(first && second);
        // The dictionary keys "1" and "2" match the tags of the labels, so a swapped pair of
        // values is caught.
        auto* texts = shown->getPropertyDic();
        EXPECT_EQ(first->getString(), static_cast<e2d::__String*>(texts->objectForKey("1"))->getCString());
        EXPECT_EQ(second->getString(), static_cast<e2d::__String*>(texts->objectForKey("2"))->getCString());
        list->closeLayerSelector();
        frame();
    }
}

// Each mask's properties panel is its own picture, which names the properties one a row at its
// left; the detail writes each value on the right of its row, each row below the one before.
TEST_F(MaskDetailTest, EachMasksPanelNamesItsPropertiesBesideTheirValues)
{
    for (int id : {1, 7, 12, 16, 22}) {
        SCOPED_TRACE(id);
        MaskDetailedInfo* detail = detailOf(id, 4, 2);
        ASSERT_NE(detail, nullptr);
        auto* shown = dynamic_cast<e2d::Sprite*>(panelOf(detail));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shows(shown, picture("mask_property_bg_%d.png", id).c_str()));
        const e2d::Size size = shown->getContentSize();
        const int count = static_cast<int>(row(id, 2)->getPropertyDic()->count());
        // Starts at the top edge of the panel and moves to the lower edge of each value in turn.
        // If the first value reaches from 70 to 90, the top of the second must lie below 70.
        float above = size.height;
        for (int tag = 1; tag <= count; ++tag) {
            auto* value = dynamic_cast<e2d::Label*>(shown->getChildByTag(tag));
            ASSERT_NE(value, nullptr) << tag;
            EXPECT_FALSE(value->getString().empty()) << tag;
            // The box is given in the panel's own coordinates, so it can be held against the
            // panel's size without converting.
            const e2d::Rect box = value->getBoundingBox();
            EXPECT_GT(box.getMinX(), size.width * 0.6f) << "value " << tag << " sits in its row's name";
            EXPECT_LT(box.getMaxX(), size.width) << tag;
            EXPECT_LT(box.getMaxY(), above) << "value " << tag << " overlaps the row above";
            EXPECT_GT(box.getMinY(), 0.0f) << tag;
            above = box.getMinY();
        }
        list->closeLayerSelector();
        frame();
    }
}

TEST_F(MaskDetailTest, AMaskNotForSaleShowsTheLockedPanelWithItsWord)
{
    for (int id : {3, 8, 12, 15}) {
        SCOPED_TRACE(id);
        MaskDetailedInfo* detail = detailOf(id, 1);
        ASSERT_NE(detail, nullptr);
        e2d::Node* info = panelOf(detail);
        ASSERT_NE(info, nullptr);
        // Mask 3 has a locked word of its own, lock_word_mask_3.png; the other three share the
        // picture for masks that come from main tasks.
        const bool byTask = id != 3;
        EXPECT_TRUE(showsName(dynamic_cast<e2d::Sprite*>(info->getChildByTag(1)),
            byTask ? std::string("faceMask_notGet_ByMainTask.png") : picture("lock_word_mask_%d.png", id)));
        list->closeLayerSelector();
        frame();
    }
}

TEST_F(MaskDetailTest, AMaskIdWithoutATableRowIsShownLockedAndOffersNothing)
{
    setStates({});
    ASSERT_NE(openList(), nullptr);
    // The detail is opened by hand, because a mask without a table row has no place in the list
    // from which to open it.
    auto* detail = dynamic_cast<MaskDetailedInfo*>(screens::openScreenFile("mask_single.sbi"));
    ASSERT_NE(detail, nullptr);
    data()->setFaceMaskState(41, UserData::kMaskSeen); // a damaged store: no mask 41 in the table
    detail->setChoosedID(41);
    // The chosen id is already set at this point, and the buttons pass from the list to the detail
    // before it is added, in the same order as for any screen laid over another.
    buttons()->changeLayer(list, detail);
    list->addChild(detail);
    frames(0.3f);
    EXPECT_TRUE(shows(detail->chooseTheMask, "dress_0.png"));
    EXPECT_FALSE(isRegistered(detail->chooseTheMask));
    EXPECT_FALSE(isRegistered(detail->upGradeBtn));
    EXPECT_FALSE(detail->upGradeBtn->isVisible());
    EXPECT_FALSE(detail->upgradeMoneyLab->isVisible());
    EXPECT_EQ(litStars(detail), 0);
    const int money = data()->getUserMoney();
    const int level = data()->getFaceMaskLevel(41);
    // The button is not registered, so a tap would prove nothing about the selector. The direct
    // call checks that it refuses by itself and leaves the level and the money alone.
    detail->upgradeItemSelector();
    EXPECT_EQ(data()->getFaceMaskLevel(41), level);
    EXPECT_EQ(data()->getUserMoney(), money);
}

TEST_F(MaskDetailTest, AGoldUpgradeWithTheExactPricePaysRaisesLightsAndBooksTheTasks)
{
    // The purse holds the exact price, the edge of what is enough, so the upgrade must go through
    // and leave 0.
    data()->setUserMoney(static_cast<int>(row(1, 1)->getUpgradePriceCount()));
    openMaskTasks();
    // Two daily slots hold the face-mask upgrade task: only the first counts.
    for (int slot : {2, 5}) {
        store()->setIntegerForKey(picture("dailyTask_ID_%d", slot).c_str(), 998);
        store()->setIntegerForKey(picture("dailyTask_State_%d", slot).c_str(), UserData::kDailyTaskRunning);
    }
    MaskDetailedInfo* detail = detailOf(1, 4, 1);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(litStars(detail), 0);
    // Read after the detail has opened, so that the comparison below covers the upgrade alone.
    const std::string before = analytics();
    sounds.clear();

    tap(detail->upGradeBtn);
    EXPECT_EQ(data()->getUserMoney(), 0);
    EXPECT_EQ(data()->getFaceMaskLevel(1), 2);
    EXPECT_EQ(litStars(detail), 1);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_2"), UserData::kDailyTaskClaimable);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_5"), UserData::kDailyTaskRunning);
    for (int udid : {10067, 10072, 10019})
        EXPECT_EQ(MainTaskManager::getSavedProgress(udid), 1) << udid;
    EXPECT_EQ(analytics(), before) << "a gold upgrade is no purchase";
    EXPECT_EQ(std::count(sounds.effects().begin(), sounds.effects().end(), "UI_LevelUp_Success.mp3"), 1);
    const std::vector<e2d::Node*> effect = childrenTagged(detail->starLayer, 99);
    ASSERT_EQ(effect.size(), 1u);
    // Going from level 1 to level 2 lights star 1, so the effect belongs on the star numbered one
    // below the new level.
    EXPECT_EQ(effect[0]->getPosition(), detail->starLayer->getChildByTag(1)->getPosition()) << "on the star lit";
    EXPECT_FLOAT_EQ(effect[0]->getScale(), 1.4f);
    // A row holds the price of the step up from its own level, so after the upgrade the label
    // shows row 2's price and no longer row 1's.
    EXPECT_EQ(
        detail->upgradeMoneyLab->getString(), std::to_string(static_cast<int>(row(1, 2)->getUpgradePriceCount())));
    frames(1.0f);
    EXPECT_TRUE(childrenTagged(detail->starLayer, 99).empty()) << "the effect goes by itself";
}

TEST_F(MaskDetailTest, OnlyMaskOneCountsItsOwnTasks)
{
    // All three tasks are open, as in the test of mask 1. The two zeros below therefore come from
    // the choice of mask 2 and not from a task that was closed.
    openMaskTasks();
    data()->setUserMoney(1000000);
    MaskDetailedInfo* detail = detailOf(2, 4, 1);
    ASSERT_NE(detail, nullptr);
    tap(detail->upGradeBtn);
    EXPECT_EQ(data()->getFaceMaskLevel(2), 2);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10019), 1);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10067), 0);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10072), 0);
}

TEST_F(MaskDetailTest, GoldAboveFloatPrecisionIsPaidToTheUnit)
{
    // 16 777 217 is the first whole number a float cannot hold.
    data()->setUserMoney(16777217);
    MaskDetailedInfo* detail = detailOf(1, 4, 1);
    ASSERT_NE(detail, nullptr);
    tap(detail->upGradeBtn);
    // A balance passed through a float would become 16777216 first and end one short: with a price
    // of 1000 it would be 16776216 where 16776217 is right.
    EXPECT_EQ(data()->getUserMoney(), 16777217 - static_cast<int>(row(1, 1)->getUpgradePriceCount()));
}

TEST_F(MaskDetailTest, ADiamondUpgradeIsReportedAsAPurchaseOfTheStar)
{
    data()->setUserDiamond(25);
    MaskDetailedInfo* detail = detailOf(5, 4, 1);
    ASSERT_NE(detail, nullptr);
    tap(detail->upGradeBtn);
    // Relies on the table asking 20 diamonds for the first star of mask 5: 25 - 20 = 5. The event
    // checked below must carry the same price.
    EXPECT_EQ(data()->getUserDiamond(), 5);
    EXPECT_EQ(data()->getFaceMaskLevel(5), 2);
    const std::string events = analytics();
    // Takes the last purchase in the file and cuts it at the end of its line, so that an earlier
    // event cannot satisfy the checks. Without a line end, the length is larger than the text and
    // substr() simply stops at the end.
    const size_t last = events.rfind("\"purchase\"");
    ASSERT_NE(last, std::string::npos) << events;
    const std::string line = events.substr(last, events.find('\n', last) - last);
    EXPECT_NE(line.find("强化箭雨面具1星"), std::string::npos) << line;
    EXPECT_NE(line.find("\"count\":1"), std::string::npos) << line;
    EXPECT_NE(line.find("\"price\":20"), std::string::npos) << line;
}

TEST_F(MaskDetailTest, AShortPurseOpensTheShortagePromptAndChangesNothing)
{
    struct Case {
        int id, kind;
    };
    for (const Case& c : {Case{1, NotEnoughSpr::kMaskGold}, Case{5, NotEnoughSpr::kMaskDiamond}}) {
        SCOPED_TRACE(c.id);
        // Both purses are one short of their price in both cases, so the kind of prompt has to
        // follow from the currency of the mask and not from which purse happens to be low.
        data()->setUserMoney(static_cast<int>(row(1, 1)->getUpgradePriceCount()) - 1);
        data()->setUserDiamond(static_cast<int>(row(5, 1)->getUpgradePriceCount()) - 1);
        const int money = data()->getUserMoney();
        const int diamonds = data()->getUserDiamond();
        MaskDetailedInfo* detail = detailOf(c.id, 4, 1);
        ASSERT_NE(detail, nullptr);
        tap(detail->upGradeBtn);
        auto* prompt = nodes::firstChildOf<NotEnoughSpr>(detail);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getBoxID(), c.kind);
        EXPECT_EQ(prompt->getLastNode(), detail);
        EXPECT_EQ(prompt->getLocalZOrder(), 12);
        EXPECT_FALSE(isRegistered(detail->upGradeBtn)) << "the prompt has the buttons";
        EXPECT_EQ(data()->getFaceMaskLevel(c.id), 1);
        EXPECT_EQ(data()->getUserMoney(), money);
        EXPECT_EQ(data()->getUserDiamond(), diamonds);
        list->closeLayerSelector();
        frame();
    }
}

TEST_F(MaskDetailTest, AtTheTopLevelNothingIsOfferedAndAnUpgradeCallDoesNothing)
{
    data()->setUserMoney(1000000);
    MaskDetailedInfo* detail = detailOf(1, 4, 5);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shows(detail->upGradeBtn, "increase_3.png"));
    EXPECT_FALSE(isRegistered(detail->upGradeBtn));
    EXPECT_TRUE(childrenTagged(detail->upGradeBtn, 99).empty());
    EXPECT_FALSE(detail->upgradeMoneyLab->isVisible());
    // Called directly, since the button is not registered at the top level. There is money enough
    // here, so the level alone must stop the upgrade.
    detail->upgradeItemSelector();
    EXPECT_EQ(data()->getFaceMaskLevel(1), 5);
    EXPECT_EQ(data()->getUserMoney(), 1000000);

    // The last upgrade reaches the top and takes the offer away.
    list->closeLayerSelector();
    frame();
    // The closed detail must not be used again, so the variable takes the new one, opened one step
    // below the top.
    detail = detailOf(1, 4, 4);
    ASSERT_NE(detail, nullptr);
    tap(detail->upGradeBtn);
    EXPECT_EQ(data()->getFaceMaskLevel(1), 5);
    EXPECT_TRUE(shows(detail->upGradeBtn, "increase_3.png"));
    EXPECT_FALSE(isRegistered(detail->upGradeBtn));
    EXPECT_TRUE(childrenTagged(detail->upGradeBtn, 99).empty());
}

TEST_F(MaskDetailTest, DressingWearsTheMaskBehindTheShowAndUndressingTakesItOff)
{
    data()->setFaceMaskID(0);
    // Two owned masks give the list two cells, so the test sees the worn mark on the chosen one
    // and its absence on the other.
    setStates({{3, 4}, {6, 4}});
    ASSERT_NE(openList(), nullptr);
    MaskDetailedInfo* detail = openDetail(6);
    ASSERT_NE(detail, nullptr);
    sounds.clear();
    tap(detail->chooseTheMask);
    // The choice is saved and marked in the list right after the tap, while the show is still
    // running; it does not wait for the show to end.
    EXPECT_EQ(data()->getFaceMaskID(), 6);
    EXPECT_TRUE(cellOf(6)->isChooseSpr->isVisible());
    EXPECT_FALSE(cellOf(3)->isChooseSpr->isVisible());
    auto* show = nodes::firstChildOf<EquipFaceMaskLayer>(detail);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->faceMaskID, 6);
    EXPECT_EQ(show->getLocalZOrder(), 999);
    EXPECT_EQ(registeredButtons(), 0) << "the show has the buttons and owns none";
    EXPECT_EQ(std::count(sounds.effects().begin(), sounds.effects().end(), "mask_equip_sfx.mp3"), 1);

    // Runs just past the 3.5 s of the show, after which the detail must offer to take the mask
    // off.
    frames(3.6f);
    EXPECT_EQ(nodes::firstChildOf<EquipFaceMaskLayer>(detail), nullptr);
    EXPECT_TRUE(shows(detail->chooseTheMask, "undress_1.png"));
    EXPECT_TRUE(isRegistered(detail->chooseTheMask)) << "the detail has its buttons again";

    tap(detail->chooseTheMask);
    EXPECT_EQ(data()->getFaceMaskID(), 0);
    EXPECT_FALSE(cellOf(6)->isChooseSpr->isVisible());
    EXPECT_TRUE(shows(detail->chooseTheMask, "dress_1.png"));
    EXPECT_TRUE(isRegistered(detail->chooseTheMask));
    EXPECT_EQ(nodes::firstChildOf<EquipFaceMaskLayer>(detail), nullptr) << "taking off shows nothing";
}

TEST_F(MaskDetailTest, BuyingOpensTheShopOnTheMaskPageInTheDetailsPlaceAndItsCloseRebuildsTheList)
{
    MaskDetailedInfo* detail = detailOf(18, 2);
    ASSERT_NE(detail, nullptr);
    tap(detail->chooseTheMask);
    // The shop hangs on the list and the detail is gone, so closing the shop leads straight to the
    // list.
    EXPECT_EQ(nodes::firstChildOf<MaskDetailedInfo>(list), nullptr);
    auto* shop = nodes::firstChildOf<ShopLayer>(list);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopPage(), 3);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    EXPECT_LT(shop->getContainer()->getPositionX(), 0.0f) << "scrolled to mask 18, the page's third good";

    // The state has to change before the shop closes, because the list is rebuilt from the saved
    // states at that moment.
    data()->setFaceMaskState(18, UserData::kMaskNew); // as a purchase would
    // The reference keeps the old first cell alive through the rebuild, so a new cell cannot get
    // its address and pass for the old one.
    const e2d::RefPtr<MaskItem> oldFirst(static_cast<MaskItem*>(list->getMaskItemArray()->getObjectAtIndex(0)));
    tap(shop->closeShopLayer);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(list), nullptr);
    EXPECT_TRUE(isRegistered(list->closeLayerBtn));
    EXPECT_NE(list->getMaskItemArray()->getObjectAtIndex(0), oldFirst.get()) << "rebuilt";
    EXPECT_EQ(listed().front(), 18) << "now owned, first";
    EXPECT_TRUE(cellOf(18)->newMaskTag->isVisible());
}

TEST_F(MaskDetailTest, ClosingTheDetailOfAnOwnedMaskRebuildsTheListOnItsPage)
{
    struct Case {
        int id, state;
        bool rebuilt;
    };
    // Owned in list order: 1 to 7, mask 7 on page 3.
    for (const Case& c : {Case{7, 4, true}, Case{20, 1, false}}) {
        SCOPED_TRACE(c.id);
        setStates({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {c.id, c.state}});
        ASSERT_NE(openList(), nullptr);
        MaskDetailedInfo* detail = openDetail(c.id);
        ASSERT_NE(detail, nullptr);
        // Turning to page 1 first makes the result telling: a 3 afterwards can come from the
        // rebuild and not from the page that was open before.
        list->setPageCount(1); // where the player has turned meanwhile
        const e2d::RefPtr<MaskItem> before(cellOf(c.id));
        closeDetail(detail);
        EXPECT_EQ(nodes::firstChildOf<MaskDetailedInfo>(list), nullptr);
        EXPECT_EQ(cellOf(c.id) != before.get(), c.rebuilt);
        EXPECT_EQ(list->getPageCount(), c.rebuilt ? 3 : 1);
        EXPECT_EQ(list->getChoosedID(), c.rebuilt ? c.id : 0);
        list->closeLayerSelector();
        frame();
    }
}

} // namespace
