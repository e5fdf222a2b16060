// The face-mask list over the main menu: its order, pages, marks and arrows, the cells that
// open their detail, and the close back to the menu's banner.
#include <algorithm>

#include "2d/LayerColor.h"
#include "MaskFixture.h"
#include "data/MainTaskItemInfo.h"
#include "screens/Banner_Up.h"

namespace {

using masktest::MaskFixture;

// Places in the list are changed on the entries MaskItem::maskEntry hands out, which stay changed
// after a test, so each change is recorded in orders and undone in TearDown.
class MaskListTest : public MaskFixture {
protected:
    void TearDown() override
    {
        // Restores run in the order recorded. A test should move a mask only once: a second
        // setOrder would save the already changed place, and that one would be left behind.
        for (const auto& swapped : orders)
            entry(swapped.first)->setItemListOrder(swapped.second);
        MaskFixture::TearDown();
    }
    // Gives a mask another place in the list for one test.
    void setOrder(int id, int order)
    {
        // The old place has to be saved before the next line overwrites it.
        orders.emplace_back(id, entry(id)->getItemListOrder());
        entry(id)->setItemListOrder(order);
    }
    // Counts over the whole sound log, so a test clears the log before the steps it wants counted.
    int clicks() const
    {
        return static_cast<int>(std::count(sounds.effects().begin(), sounds.effects().end(), "UI_click.mp3"));
    }
    // Press and release at one point, with no frames run here: the caller can look at the list in
    // mid-slide, or run frames(0.5f) to let the slide end.
    void tapArrow(e2d::Sprite* arrow)
    {
        const e2d::Vec2 at = centre(arrow);
        touch("begin", at.x, at.y);
        touch("end", at.x, at.y);
    }
    // The page points are tagged with their page number, from 1.
    bool pointLit(int page) const
    {
        auto* point = dynamic_cast<e2d::Sprite*>(list->pagePointLayer->getChildByTag(page));
        return shows(point, "mask_pagepoint_2.png");
    }

    // Mask id and the place it had before setOrder.
    std::vector<std::pair<int, int>> orders;
};

TEST_F(MaskListTest, OwnedMasksComeFirstThenThoseOnSaleThenTheLockedOnesEachInListOrder)
{
    // States 3 and 4 count as owned, 2 is on sale, and setStates locks the rest.
    setStates({{9, 4}, {4, 3}, {30, 4}, {5, 2}, {11, 2}, {2, 2}});
    // Masks 2 and 30 swap their places: the list follows the places, not the ids.
    setOrder(30, 2);
    setOrder(2, 30);
    ASSERT_NE(openList(), nullptr);
    const std::vector<int> ids = listed();
    ASSERT_EQ(ids.size(), 40u);
    // Owned by place: 30 (now at 2), 4, 9. On sale: 5, 11, then 2 (now at 30). Mask 1 is the first
    // of the locked ones.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 7), (std::vector<int>{30, 4, 9, 5, 11, 2, 1}));
    EXPECT_EQ(ids.back(), 40);
    EXPECT_EQ(list->getPageTotal(), 14) << "40 masks, three to a page";
    // The last page holds the fortieth mask alone; its other two cells are hidden.
    e2d::Node* lastPage = list->getListContainer()->getChildren().back();
    std::vector<bool> shown;
    for (int tag = 1; tag <= 3; ++tag)
        shown.push_back(lastPage->getChildByTag(tag)->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

// The page is the mask's index among the owned ones, divided by three, plus one: mask 8 has index
// 3 and page 2, mask 14 has index 6 and page 3. Mask 5 stands eighth in the whole list, which
// would be page 3, but it is not owned, so the list opens on page 1, as it does for no mask (0)
// and an unknown id (77).
TEST_F(MaskListTest, TheListOpensOnThePageOfTheWornMaskAmongTheOwnedOnes)
{
    struct Case {
        int worn;
        int page;
    };
    // Owned in list order: 2, 4, 6, 8, 10, 12, 14 (the seventh); mask 5 is on sale, 3 locked.
    for (const Case& c : {Case{0, 1}, Case{6, 1}, Case{8, 2}, Case{14, 3}, Case{5, 1}, Case{3, 1}, Case{77, 1}}) {
        SCOPED_TRACE(c.worn);
        setStates({{2, 4}, {4, 4}, {6, 4}, {8, 3}, {10, 4}, {12, 4}, {14, 4}, {5, 2}});
        data()->setFaceMaskID(c.worn);
        // Opened straight from its screen file, without the menu. The fixture's list pointer stays
        // null here, so helpers such as listed() can't be used.
        auto* opened = dynamic_cast<MaskChooseLayer*>(screens::openScreenFile("mask.sbi"));
        ASSERT_NE(opened, nullptr);
        // The worn id is taken over as it is, even when that mask is locked or doesn't exist.
        EXPECT_EQ(opened->getChoosedID(), c.worn);
        EXPECT_EQ(opened->getPageCount(), c.page);
    }
}

TEST_F(MaskListTest, OnlyTheWornOwnedMaskIsMarkedAndNewMasksCarryTheirTag)
{
    struct Case {
        int worn;
        int marked; // 0: no mark
    };
    // Worn and owned, nothing worn, and worn but locked: only the first may show a mark.
    for (const Case& c : {Case{4, 4}, Case{0, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.worn);
        setStates({{4, 4}, {7, 3}, {3, 1}});
        data()->setFaceMaskID(c.worn);
        ASSERT_NE(openList(), nullptr);
        for (e2d::Ref* object : *list->getMaskItemArray()) {
            auto* cell = static_cast<MaskItem*>(object);
            // Cell ids start at 1, so a marked value of 0 matches no cell and every mark must be
            // hidden.
            EXPECT_EQ(cell->isChooseSpr->isVisible(), cell->getMaskID() == c.marked) << cell->getMaskID();
            EXPECT_EQ(cell->newMaskTag->isVisible(), cell->getMaskID() == 7) << cell->getMaskID();
        }
        list->closeLayerSelector();
        frame();
    }
}

TEST_F(MaskListTest, TheArrowsSlideOnePageAtATimeWithinTheList)
{
    // With no mask owned the list opens on page 1, whatever mask the data names as worn.
    setStates({});
    ASSERT_NE(openList(), nullptr);
    const float start = list->getListContainer()->getPositionX();
    // One page is as wide as the visible window, so each slide moves the container by exactly this
    // much.
    const float step = list->moveLayerBG->getContentSize().width;
    EXPECT_TRUE(pointLit(1));

    sounds.clear();
    tapArrow(list->leftMaskLayer);
    frames(0.5f);
    EXPECT_EQ(list->getPageCount(), 1) << "no page left of the first";
    EXPECT_EQ(clicks(), 0);

    // The click belongs to the press and the page change to the release. The second tap therefore
    // clicks again, but its release is ignored while the list moves: two clicks, one page.
    tapArrow(list->rightMaskLayer);
    EXPECT_TRUE(list->getIsMoving());
    tapArrow(list->rightMaskLayer); // a second release during the slide
    EXPECT_EQ(list->getPageCount(), 2);
    EXPECT_EQ(clicks(), 2) << "each press on a page with a next one clicks";
    frames(0.5f);
    EXPECT_FALSE(list->getIsMoving());
    EXPECT_FLOAT_EQ(list->getListContainer()->getPositionX(), start - step);
    EXPECT_TRUE(pointLit(2));
    EXPECT_FALSE(pointLit(1));

    tapArrow(list->leftMaskLayer);
    frames(0.5f);
    EXPECT_EQ(list->getPageCount(), 1);
    EXPECT_FLOAT_EQ(list->getListContainer()->getPositionX(), start);

    // Setting the page alone moves nothing; initmoveLayer rebuilds the list at that page.
    list->setPageCount(14);
    list->initmoveLayer();
    sounds.clear();
    tapArrow(list->rightMaskLayer);
    frames(0.5f);
    EXPECT_EQ(list->getPageCount(), 14) << "no page right of the last";
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MaskListTest, ATouchedCellOpensItsDetailWithTheButtonsAndANewMaskIsSeen)
{
    // Two new masks, so that one is still new after the other has been seen.
    setStates({{6, 3}, {9, 3}});
    ASSERT_NE(openList(), nullptr);
    // This cell is checked before openDetail, which rebuilds the list and looks the cell up again;
    // don't use the pointer after that.
    MaskItem* cell = cellOf(6);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(screens::worldBox(list->moveLayerBG).containsPoint(centre(cell))) << "the first page is in view";

    MaskDetailedInfo* detail = openDetail(6);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getChoosedID(), 6);
    EXPECT_EQ(data()->getFaceMaskState(6), UserData::kMaskSeen) << "opened: seen";
    EXPECT_TRUE(isRegistered(detail->closeLayerBtn));
    EXPECT_FALSE(isRegistered(list->closeLayerBtn));

    closeDetail(detail);
    EXPECT_EQ(nodes::firstChildOf<MaskDetailedInfo>(list), nullptr);
    EXPECT_TRUE(isRegistered(list->closeLayerBtn)) << "the buttons are back with the list";
    // Mask 9 is still new: the banner's badge stays when the list closes.
    tap(list->closeLayerBtn);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(menu), nullptr);
    EXPECT_TRUE(banner()->newMenuTag->isVisible());
}

TEST_F(MaskListTest, TheMenuTakesItsButtonsBackAndTheBadgeGoesOutOnceNoMaskIsNew)
{
    // The only new mask: once its detail has been opened, nothing keeps the badge lit.
    setStates({{6, 3}});
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 10);
    EXPECT_TRUE(isRegistered(list->closeLayerBtn));
    EXPECT_FALSE(isRegistered(banner()->gotoMaskLayer)) << "the banner gave its buttons to the list";

    MaskDetailedInfo* detail = openDetail(6);
    ASSERT_NE(detail, nullptr);
    closeDetail(detail);
    // Taken while the list still exists, because list must not be read after the close.
    e2d::Sprite* close = list->closeLayerBtn;
    tap(close);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(banner()->gotoMaskLayer));
    EXPECT_FALSE(isRegistered(close)) << "compared by address only: the list is gone";
    EXPECT_FALSE(banner()->newMenuTag->isVisible());
}

TEST_F(MaskListTest, MaskOneCarriesTheGuideHandWhileItsMainTaskIsInTheFirstTaskSlot)
{
    // The task table has no task of that UDID: one is added for the test.
    e2d::__Dictionary* tasks = GameConfig::getInstance()->getMainTaskInfoDic();
    ASSERT_NE(tasks, nullptr);
    const int handTask = 9059;
    // The key must be free, or the removal at the end would take out a real task.
    ASSERT_EQ(tasks->objectForKey(std::to_string(handTask)), nullptr);
    MainTaskItemInfo* task = MainTaskItemInfo::create();
    task->setTaskID(handTask);
    task->setTaskUDID(10059);
    tasks->setObject(task, std::to_string(handTask));
    for (int slotValue : {handTask, 0}) {
        SCOPED_TRACE(slotValue);
        setStates({});
        // The slot holds the task's id, under which the table gives the task with its UDID; 0
        // stands for the case without the task. It is written before the list opens.
        store()->setIntegerForKey("mainTask_ID_1", slotValue);
        ASSERT_NE(openList(), nullptr);
        EXPECT_EQ(childrenTagged(cellOf(1), 99).size(), slotValue != 0 ? 1u : 0u);
        EXPECT_TRUE(childrenTagged(cellOf(2), 99).empty());
        list->closeLayerSelector();
        frame();
    }
    // The table is shared through GameConfig and outlives the test.
    tasks->removeObjectForKey(std::to_string(handTask));
}

} // namespace
