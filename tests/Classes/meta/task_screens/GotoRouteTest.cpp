// The go-to buttons of the main rows: every target of the task's JumpType, from the real
// task screen over the screen beneath it.
#include "TaskScreenFixture.h"
#include "label/Label.h"

namespace {

using taskscreens::StandIn;
using taskscreens::TaskScreenFixture;

// Follows a go-to tap from the main page to its target. goTo makes one open task whose JumpType is
// the target, opens the task screen over a plain screen and taps the row's button; the tests then
// look at what hangs on the screen beneath or on the new scene.
class GotoRouteTest : public TaskScreenFixture {
protected:
    // The task screen over a plain screen with one running task of the target; its go-to tapped.
    void goTo(int jumpType)
    {
        // The task pays 10 gold and is saved under 19001. It stays running, so its row offers the
        // go-to button and not the claim button.
        setOpenTasks({addTask(jumpType, 1, 10, 19001)});
        openUnder();
        ASSERT_NE(openTasks(), nullptr);
        TaskInfoItem* row = rows().empty() ? nullptr : rows().front();
        // A failed ASSERT returns from goTo alone, so the tests check the resulting screens
        // themselves.
        ASSERT_NE(row, nullptr);
        tap(row->gotoTaskBtn);
    }
    StandIn* screenOn(e2d::Node* parent, const char* name) const
    {
        // Several screens share the one class here, so the cast is not enough and the stored name
        // picks the right one.
        for (e2d::Node* child : parent->getChildren())
            if (auto* screen = dynamic_cast<StandIn*>(child); screen && screen->screen == name)
                return screen;
        return nullptr;
    }
};

TEST_F(GotoRouteTest, TheScreensOverTheScreenBeneathTakeTheTaskScreensPlace)
{
    struct Case {
        int jump;
        const char* className;
        int zOrder;
    };
    const Case cases[] = {{998, "MaskChooseLayer", 10}, {997, "MainMenu", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump);
        // The counts outlive a round, so they are cleared before goTo; otherwise an opening from
        // an earlier case would be counted too.
        StandIn::opened().clear();
        goTo(c.jump);
        EXPECT_EQ(opened(c.className), 1);
        StandIn* next = screenOn(under, c.className);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(next->buttonsTaken, 1) << "it has the buttons";
        EXPECT_EQ(nodes::firstChildOf<TaskLayer>(under), nullptr) << "the task screen is gone";
        // The target is a child of the screen beneath and goes with it, and the cleared pointer
        // lets the next round open a new one.
        under->removeFromParent();
        under = nullptr;
    }
}

TEST_F(GotoRouteTest, TheShopTargetsOpenTheShopOnTheirPageInTheTaskScreensPlace)
{
    struct Case {
        int jump, page, goods;
    };
    // Targets 989 and 988 share page 1 with its 2 goods, while 987, 986 and 985 lead to pages 2, 3
    // and 4.
    for (const Case& c : {Case{989, 1, 2}, Case{988, 1, 2}, Case{987, 2, 2}, Case{986, 3, 6}, Case{985, 4, 3}}) {
        SCOPED_TRACE(c.jump);
        goTo(c.jump);
        auto* shop = nodes::firstChildOf<ShopLayer>(under);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getShopPage(), c.page);
        EXPECT_EQ(shop->getLocalZOrder(), 0);
        EXPECT_TRUE(isRegistered(shop->closeShopLayer)) << "it has the buttons";
        EXPECT_EQ(shop->getContainer()->getChildrenCount(), c.goods) << "the page's goods are listed";
        EXPECT_EQ(nodes::firstChildOf<TaskLayer>(under), nullptr) << "the task screen is gone";
        under->removeFromParent();
        under = nullptr;
    }
}

TEST_F(GotoRouteTest, TheDailyPageTargetSwitchesTheTaskScreen)
{
    data()->setTaskSystemOpenState(2);
    // The daily slots are filled before the tap, since the page that the target switches to draws
    // its six rows from them.
    data()->initTaskInfo();
    goTo(992);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getParent(), under);
    // Page 1 is the daily page. The same task screen stays in place and only its page changes.
    EXPECT_EQ(tasks->getShopPage(), 1);
    EXPECT_EQ(rows().size(), 6u);
}

TEST_F(GotoRouteTest, TheEndlessAndDuelTargetsOpenOverANewMainMenu)
{
    struct Case {
        int jump;
        const char* className;
    };
    for (const Case& c : {Case{993, "EndlessPointChooseLayer"}, Case{994, "Battle_MenuLayer"}}) {
        SCOPED_TRACE(c.jump);
        StandIn::opened().clear();
        goTo(c.jump);
        // The new scene runs from the next frame. The target follows later, so the empty button
        // list and the zero count have to be checked before the 0.4 seconds pass.
        frame();
        e2d::Scene* running = director->getRunningScene();
        ASSERT_NE(running, nullptr);
        auto* menu = nodes::firstChildOf<MenuScene_1>(running);
        ASSERT_NE(menu, nullptr) << "a new scene with the main menu";
        EXPECT_FALSE(menu->getIsAddBanner());
        EXPECT_EQ(buttons()->getButtonArray()->count(), 0) << "every button was dropped, the banner's too";
        EXPECT_EQ(opened(c.className), 0);
        frames(0.4f);
        EXPECT_EQ(opened(c.className), 1);
        StandIn* next = screenOn(menu, c.className);
        ASSERT_NE(next, nullptr) << "over the menu";
        EXPECT_EQ(next->buttonsTaken, 1);
        // The old screen left with its scene, so the pointer is only dropped and nothing is
        // removed through it.
        under = nullptr;
    }
}

TEST_F(GotoRouteTest, ATargetOfNoneDoesNothing)
{
    goTo(0);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getParent(), under);
    // Opening the screen beneath makes one entry by itself; a second name would mean the tap had
    // opened something.
    EXPECT_TRUE(StandIn::opened().size() == 1) << "only the screen beneath";
}

} // namespace
