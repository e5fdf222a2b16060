// The task screen: the page it opens on, the two tabs and the locked daily tab, the rows'
// placement in the scroll view, the close onto the screen beneath; and the reward pop-up.
#include "TaskScreenFixture.h"
#include "label/Label.h"
#include "screens/Banner_Up.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using taskscreens::TaskScreenFixture;

// Adds what the daily page needs to the shared fixture, whose SetUp starts each test with a new
// store. Tests that want filled daily slots call openDailyTasks before openTasks.
class TaskScreenTest : public TaskScreenFixture {
protected:
    // Opens the task system and gives every daily slot its task of a new day.
    void openDailyTasks()
    {
        // The order matters: state and empty slots are stored first, then initTaskInfo gives the
        // slots their tasks. A test that wants a slot without a task must overwrite it after this
        // call.
        data()->setTaskSystemOpenState(2);
        for (int slot = 1; slot <= 6; ++slot)
            setSlot(slot, 0, 0);
        data()->initTaskInfo();
    }
    // Read from the rows of the open screen, so it means something only after openTasks. With no
    // rows it gives 0 rather than calling front() on an empty vector.
    float rowHeight() const { return rows().empty() ? 0 : rows().front()->getContentSize().height; }
};

TEST_F(TaskScreenTest, OpensOnTheMainTasksWithTheRowsPlacedFromTheTop)
{
    const int a = addTask(0, 1, 100, 19001);
    const int b = addTask(0, 1, 100, 19002);
    // The ids are 900 and 901, counted up from kFirstFixtureTask; the order given here is the
    // order expected from the top down.
    setOpenTasks({a, b});
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getShopPage(), 2);
    EXPECT_TRUE(shows(screen->pageTag2, "UI_task_main_1.png"));
    EXPECT_TRUE(shows(screen->pageTag1, "UI_task_daily_0.png")) << "the task system is not open yet";

    std::vector<TaskInfoItem*> list = rows();
    // rows() sorts by height on the screen, so index 0 is the topmost row whatever order the
    // children have. The assertion also guards the indexing below.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getTaskIndex(), a);
    EXPECT_EQ(list[1]->getTaskIndex(), b);
    const float h = rowHeight();
    const e2d::Size view = screen->moveLayerBG->getContentSize();
    // Each row counts its own height plus 30, with 30 more at the end: a row 150 high would give 3
    // * 180 + 30 = 570, although only two tasks are open.
    const float height = 3 * (h + 30) + 30;
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentSize().height, height) << "room for three rows";
    EXPECT_FLOAT_EQ(screen->getContainer()->getPositionY(), view.height - height) << "the first row at the top";
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(list[i]->getPositionX(), view.width * 0.5f);
        // Rows step down by 1.2 of their height. At a height of 150 the list is 570 high and the
        // rows stand at 570 - 180 + 40 = 430 and 570 - 360 + 40 = 250. That step equals the 30 gap
        // of the height formula only at 150.
        EXPECT_FLOAT_EQ(list[i]->getPositionY(), height + (i + 1) * h * -1.2f + 40);
        EXPECT_EQ(list[i]->getLocalZOrder(), 9 - i) << "the first row lies on top";
    }
    EXPECT_FALSE(screen->getScrollView()->isTouchEnabled()) << "the main page does not scroll";
    EXPECT_FALSE(screen->dailyTaskLeaveCount->getParent()->isVisible());
    EXPECT_TRUE(isRegistered(screen->backToMenuBtn));
}

TEST_F(TaskScreenTest, FiveOpenMainTasksStillGetAListThreeRowsHigh)
{
    const int a = addTask(0, 1, 1, 19001), b = addTask(0, 1, 1, 19002), c = addTask(0, 1, 1, 19003),
              d = addTask(0, 1, 1, 19004), e = addTask(0, 1, 1, 19005);
    // Ids of 0 and below in the open list get no row.
    e2d::__Array* list = e2d::__Array::create();
    // The two ids without a row come first, so they would push the real rows down or add to the
    // count if they were not skipped.
    for (const char* id : {"0", "-1"})
        list->addObject(e2d::__String::create(id));
    for (int id : {a, b, c, d, e})
        list->addObject(e2d::__String::create(std::to_string(id)));
    MainTaskManager::getInstance()->setExistTaskArr(list);
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rows().size(), 5u);
    // The same height as with two tasks: on the main page it does not follow the number of rows.
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentSize().height, 3 * (rowHeight() + 30) + 30);
    EXPECT_FALSE(screen->getScrollView()->isTouchEnabled());
}

TEST_F(TaskScreenTest, TheLockedDailyTabShowsItsPromptUntilItIsReadInsteadOfSwitching)
{
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    tap(screen->pageTag1);
    EXPECT_EQ(screen->getShopPage(), 2);
    ASSERT_EQ(screen->pageTag1->getChildrenCount(), 1u);
    auto* prompt = dynamic_cast<PromptBoxSpr*>(screen->pageTag1->getChildren().at(0));
    ASSERT_NE(prompt, nullptr);
    const e2d::Size tab = screen->pageTag1->getContentSize();
    EXPECT_FLOAT_EQ(prompt->getPositionX(), 0.5f * tab.width);
    EXPECT_FLOAT_EQ(prompt->getPositionY(), 0.8f * tab.height);
    // The tap has already run two frames, so this check comes about 0.07 s before the prompt is
    // due to go, and the next one about 0.13 s after.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(screen->pageTag1->getChildrenCount(), 1u);
    frames(0.2f);
    EXPECT_EQ(screen->pageTag1->getChildrenCount(), 0u) << "gone once there was time to read it";
    // Shown again, it goes at the next touch, which goes on to what it meant.
    tap(screen->pageTag1);
    ASSERT_EQ(screen->pageTag1->getChildrenCount(), 1u);
    // This tab's page is already the open one, so the touch removes the prompt and the page stays
    // 2.
    tap(screen->pageTag2);
    EXPECT_EQ(screen->pageTag1->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getShopPage(), 2);
}

TEST_F(TaskScreenTest, TheDailyTabListsTheSlotsThatHoldATask)
{
    openDailyTasks();
    // Written after openDailyTasks, which would otherwise fill both slots again.
    setSlot(3, -1, 0); // used up for today
    setSlot(5, 0, 0);  // none
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    // The ending of the picture's name follows the tab's state: 0 for locked, 1 for the page
    // shown, 2 for open but not shown.
    EXPECT_TRUE(shows(screen->pageTag1, "UI_task_daily_2.png"));
    tap(screen->pageTag1);
    EXPECT_EQ(screen->getShopPage(), 1);
    EXPECT_TRUE(shows(screen->pageTag1, "UI_task_daily_1.png"));
    EXPECT_TRUE(shows(screen->pageTag2, "UI_task_main_2.png"));
    std::vector<TaskInfoItem*> list = rows();
    ASSERT_EQ(list.size(), 4u);
    // A daily row's index is its slot number, not the task id stored in the slot, so the gaps at 3
    // and 5 show.
    const int slots[] = {1, 2, 4, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i]->getTaskIndex(), slots[i]);
    // Unlike the main page, the daily list grows with its rows, and it scrolls.
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentSize().height, 4 * (rowHeight() + 30) + 30);
    EXPECT_TRUE(screen->getScrollView()->isTouchEnabled());

    tap(screen->pageTag2);
    EXPECT_EQ(screen->getShopPage(), 2);
    EXPECT_TRUE(shows(screen->pageTag2, "UI_task_main_1.png"));
}

TEST_F(TaskScreenTest, SixDailySlotsGiveAListSixRowsHigh)
{
    openDailyTasks();
    TaskLayer* screen = openTasks(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentSize().height, 6 * (rowHeight() + 30) + 30);
}

TEST_F(TaskScreenTest, TheDailyListStaysEmptyWhileTheTaskSystemIsClosed)
{
    openDailyTasks();
    // The slots keep the tasks they were just given, so the empty list can come only from the
    // state.
    data()->setTaskSystemOpenState(1);
    TaskLayer* screen = openTasks(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(rows().empty());
}

TEST_F(TaskScreenTest, TheBackButtonClosesOntoTheMainMenuAndItsBanner)
{
    MenuScene_1* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    data()->setFaceMaskState(3, UserData::kMaskNew); // a newly obtained mask
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(isRegistered(menu->startCheckPoint));
    // Hidden by hand, so that finding it visible at the end proves the close refreshed the banner.
    banner->newMenuTag->setVisible(false);
    // Keeps the screen alive past its removal, so its reference count can still be read.
    e2d::RefPtr<TaskLayer> held(screen);
    tap(screen->backToMenuBtn);
    EXPECT_EQ(screen->getParent(), menu) << "the fade-out plays first";
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(menu), nullptr);
    // Nothing of the game keeps the closed screen: its tree goes with this last reference.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    EXPECT_TRUE(isRegistered(menu->startCheckPoint)) << "the menu's own buttons";
    EXPECT_TRUE(isRegistered(banner->taskBtn)) << "and the banner's";
    EXPECT_TRUE(banner->newMenuTag->isVisible());
}

TEST_F(TaskScreenTest, TheCloseGivesTheButtonsBackToAnyScreenBeneath)
{
    e2d::Node* beneath = openUnder();
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    auto* standIn = static_cast<taskscreens::StandIn*>(beneath);
    // Taken after the screen has opened, so the difference counts the close alone.
    const int before = standIn->buttonsTaken;
    screen->moveoutLayerAction();
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(beneath), nullptr);
    EXPECT_EQ(standIn->buttonsTaken, before + 1);
}

// ---- the reward pop-up

class TaskFinishTest : public TaskScreenFixture { };

TEST_F(TaskFinishTest, ShowsThePictureAndAmountOfEachRewardType)
{
    struct Case {
        int type, count;
        const char* picture;
        const char* text;
        float scale;
    };
    // For type 5 the count is the mask's number, not an amount: 11 picks facemask_icon11.png, and
    // the text stays x 1.
    const Case cases[] = {{1, 500, "upgrade_gold.png", "x 500", 1}, {2, 20, "upgrade_energy.png", "x 20", 1},
        {3, 2, "automitic_icon.png", "x 2", 1}, {4, 5, "upgrade_diamond.png", "x 5", 1},
        {5, 11, "facemask_icon11.png", "x 1", 0.3f}};
    e2d::Node* screen = openUnder();
    for (const Case& c : cases) {
        TaskFinishSpr* popup = TaskFinishSpr::showOn(screen, 1300, c.type, c.count);
        ASSERT_NE(popup, nullptr);
        frame(); // filled as it enters
        EXPECT_EQ(popup->getLocalZOrder(), 1300);
        EXPECT_EQ(popup->getPosition(), e2d::Vec2(568, 320)) << "centred on the screen";
        EXPECT_TRUE(shows(popup->iconSpr, c.picture)) << c.type;
        EXPECT_EQ(popup->numLab->getString(), c.text);
        EXPECT_FLOAT_EQ(popup->iconSpr->getScale(), c.scale);
        // Removed at once, so each case starts without the previous pop-up on the screen.
        screen->removeChild(popup, true);
    }
}

TEST_F(TaskFinishTest, AnUnknownTypeLeavesTheFileAsItIs)
{
    TaskFinishSpr* popup = TaskFinishSpr::showOn(openUnder(), 1300, 7, 3);
    ASSERT_NE(popup, nullptr);
    frame();
    // The count of 3 is not shown. The picture is also that of type 1, so it is the text that
    // tells the two apart.
    EXPECT_EQ(popup->numLab->getString(), "x 0");
    EXPECT_TRUE(shows(popup->iconSpr, "upgrade_gold.png"));
}

TEST_F(TaskFinishTest, BlocksTheScreenBeneathUntilItsOwnFadeOutEnds)
{
    // With the daily tab open, a tap that got through would switch to page 1, so a page still at 2
    // means the touch was blocked.
    data()->setTaskSystemOpenState(2);
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    TaskFinishSpr* popup = TaskFinishSpr::showOn(screen, 1300, 1, 100);
    ASSERT_NE(popup, nullptr);
    frame();
    tap(screen->pageTag1);
    EXPECT_EQ(screen->getShopPage(), 2) << "the tab beneath got no touch";
    frames(1.0f);
    EXPECT_EQ(nodes::firstChildOf<TaskFinishSpr>(screen), popup) << "still playing";
    // Halfway through its fade: the root fades, and the pop-up with it as one picture (the drawn
    // frames: TaskFinishFadeFramesTest); its dim, plate, picture and amount keep their own
    // opacities inside that picture, frame by frame.
    const std::map<const e2d::Node*, int> atStart = screenchecks::shownOpacities(popup);
    int last = popup->getOpacity();
    for (int frame = 0; frame < 18; ++frame) {
        // The loop variable hides the fixture's frame(), so the step goes through frames(), where
        // 1/60 s rounds to exactly one frame.
        frames(1.0f / 60);
        EXPECT_LE(popup->getOpacity(), last) << "at frame " << frame << " of the fade";
        last = popup->getOpacity();
        for (const auto& [part, opacity] : atStart) {
            // The root is left out because its own opacity is the one that falls.
            if (part != popup) {
                EXPECT_EQ(part->getDisplayedOpacity(), opacity) << "at frame " << frame << " of the fade";
            }
        }
    }
    EXPECT_GT(popup->getOpacity(), 0);
    EXPECT_LT(popup->getOpacity(), 255);
    // The test holds no reference to the pop-up, so popup must not be used once these frames have
    // run.
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<TaskFinishSpr>(screen), nullptr) << "removed when its fade-out ended";
    // The same tap that was blocked before now switches the page.
    tap(screen->pageTag1);
    EXPECT_EQ(screen->getShopPage(), 1);
}

} // namespace
