// The daily rows: what each of the seven daily tasks shows, the local hours of slot 1, the
// claim within the day's allowance and the rewards it pays.
#include "TaskScreenFixture.h"
#include "label/Label.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using taskscreens::TaskScreenFixture;

// Drives the daily page through stored slots. A test writes ID, state and progress with setSlot,
// opens the page, then finds a row with slotRow and compares its nodes with the case. State 0
// means running, 1 claimable and 2 done. Slots must be stored before openDaily, since the rows are
// drawn from the stored values when the page opens.
class DailyTaskRowTest : public TaskScreenFixture {
protected:
    // Stores ID -1 in slots 1 to 6, so a test sees rows only for the slots it fills itself. The
    // base fixture is set up first, before its data is written to.
    void SetUp() override
    {
        TaskScreenFixture::SetUp();
        data()->setTaskSystemOpenState(2);
        for (int slot = 1; slot <= 6; ++slot)
            setSlot(slot, -1, 0);
    }
    // The daily page with the slots as they are stored.
    TaskLayer* openDaily() { return openTasks(1); }
    // Null when the slot has no row, as after its task is used up. A claim that pays draws the
    // list again, so the row has to be fetched anew afterwards instead of being kept from before.
    TaskInfoItem* slotRow(int slot) const { return rowOf(slot); }
    // Taps a row's claim button and lets the reward pop-up end, so that it no longer covers the list.
    void claim(int slot)
    {
        // The ASSERT leaves only this helper, not the test that called it. A missing row is
        // recorded as a failure and the calling test runs on with nothing claimed.
        TaskInfoItem* row = slotRow(slot);
        ASSERT_NE(row, nullptr) << "slot " << slot;
        tap(row->receiveAwards);
    }
    // Advances 1.6 seconds, enough for the reward pop-up to remove itself, so a pop-up found later
    // belongs to a later claim.
    void letPopupEnd() { frames(1.6f); }
};

TEST_F(DailyTaskRowTest, EachDailyTaskShowsItsNameRewardProgressAndButton)
{
    struct Case {
        int slot, id, progress;
        const char* name;
        const char* reward;
        const char* amount;
        const char* progressText; // null: hidden
        const char* gotoPicture;  // null: hidden
        int gotoType;
    };
    // Tasks 996, 998 and 997 have a picture button and no progress text. Tasks 991, 990 and 994
    // have the text and no button; progress 1 of 991 reads 1/2.
    const Case cases[] = {
        {1, 996, 0, "UI_task_item_dailywords_5.png", "upgrade_energy.png", "x 20", nullptr,
            "UI_task_buttom_reward_0.png", 3},
        {2, 998, 0, "UI_task_item_dailywords_7.png", "upgrade_energy.png", "x 10", nullptr,
            "UI_task_buttom_goto_Other_1.png", 2},
        {3, 997, 0, "UI_task_item_dailywords_8.png", "upgrade_energy.png", "x 5", nullptr,
            "UI_task_buttom_goto_Other_1.png", 2},
        {4, 991, 1, "UI_task_item_dailywords_9.png", "upgrade_gold.png", "x 1000", "1/2", nullptr, 1},
        {5, 990, 0, "UI_task_item_dailywords_10.png", "automitic_icon.png", "x 2", "0/2", nullptr, 1},
        {6, 994, 0, "UI_task_item_dailywords_11.png", "upgrade_diamond.png", "x 5", "0/1", nullptr, 1},
    };
    for (const Case& c : cases)
        setSlot(c.slot, c.id, 0, c.progress);
    // At this hour slot 1 is still before its midday hours, so 996 stays running and shows the
    // not-yet-claimable picture.
    ASSERT_NE(openDaily(), nullptr); // 09:30 local
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TaskInfoItem* row = slotRow(c.slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getItemDTO()->getTaskID(), c.id);
        EXPECT_EQ(row->getTaskKind(), 1);
        EXPECT_EQ(row->getTaskState(), TaskInfoItem::kTaskRunning);
        EXPECT_TRUE(shows(row->taskNameSpr, c.name));
        EXPECT_TRUE(shows(row->rewardIcon, c.reward));
        EXPECT_EQ(row->rewardCount->getString(), c.amount);
        EXPECT_FALSE(row->checkPointCountLab->isVisible());
        EXPECT_FALSE(row->progressSpr->isVisible());
        EXPECT_FALSE(row->receiveAwards->isVisible());
        EXPECT_FALSE(row->taskComplete->isVisible());
        EXPECT_EQ(row->progressNumLab->isVisible(), c.progressText != nullptr);
        if (c.progressText) {
            EXPECT_EQ(row->progressNumLab->getString(), c.progressText);
            // With no go-to button beside it, the text stands near the right end of the row, at
            // 96.4% of its width.
            EXPECT_FLOAT_EQ(row->progressNumLab->getPositionX(), 0.964f * row->getContentSize().width);
        } else {
            EXPECT_FALSE(row->costStrengthNum->isVisible());
        }
        EXPECT_EQ(row->gotoTaskBtn->isVisible(), c.gotoPicture != nullptr);
        // Picture and type are compared only where the button shows; type 3 belongs to slot 1's
        // picture and type 2 to the buttons that lead to another screen.
        if (c.gotoPicture) {
            EXPECT_TRUE(shows(row->gotoTaskBtn, c.gotoPicture));
            EXPECT_EQ(row->getGotoBtnType(), c.gotoType);
        }
    }
}

TEST_F(DailyTaskRowTest, TheDoneStampAndTheClaimButtonFollowTheSlotState)
{
    // State 2 gives the stamp and state 1 the claim button. Neither row may show its go-to button,
    // although both tasks have one while running.
    setSlot(2, 998, 2);
    setSlot(3, 997, 1);
    ASSERT_NE(openDaily(), nullptr);
    TaskInfoItem* done = slotRow(2);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->taskComplete->isVisible());
    EXPECT_FALSE(done->receiveAwards->isVisible());
    EXPECT_FALSE(done->gotoTaskBtn->isVisible());
    TaskInfoItem* claimable = slotRow(3);
    ASSERT_NE(claimable, nullptr);
    EXPECT_TRUE(claimable->receiveAwards->isVisible());
    EXPECT_FALSE(claimable->taskComplete->isVisible());
    EXPECT_FALSE(claimable->gotoTaskBtn->isVisible());
}

TEST_F(DailyTaskRowTest, SlotOneFollowsTheLocalHours)
{
    struct Case {
        int id, hour, minute;
        int idAfter, stateAfter;
    };
    // Both windows include their first minute and exclude the hour they end on: 12:00 to 13:59 for
    // 996 and 19:00 to 20:59 for 995. A 996 opened at 14:00 turns into a running 995. Opened at
    // 19:10, it turns and becomes claimable in the same opening, giving 995 with state 1.
    const Case cases[] = {
        {996, 11, 59, 996, 0},
        {996, 12, 0, 996, 1},
        {996, 13, 59, 996, 1},
        {996, 14, 0, 995, 0},
        {996, 15, 0, 995, 0},
        {996, 19, 10, 995, 1},
        {995, 18, 59, 995, 0},
        {995, 19, 0, 995, 1},
        {995, 20, 59, 995, 1},
        {995, 21, 0, 995, 0},
        {995, 9, 0, 995, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // The clock is set first, because the renewal time below is counted back from it. Even the
        // earliest case, 9:00, puts that time at 8:59 of the same day.
        setLocalTime(2026, 12, 16, c.hour, c.minute);
        setSlot(1, c.id, 0);
        // Renewed earlier the same day: turning 996 gives 995, not a new day's 996.
        store()->setIntegerForKey("dailyTask_LastTimer_1", clocks.wall - 60);
        TaskLayer* screen = openDaily();
        ASSERT_NE(screen, nullptr);
        TaskInfoItem* row = slotRow(1);
        ASSERT_NE(row, nullptr);
        // Opening the page writes the new ID and state back to the store; the row's own task is
        // checked separately below.
        EXPECT_EQ(slotValue("ID", 1), c.idAfter);
        EXPECT_EQ(slotValue("State", 1), c.stateAfter);
        EXPECT_EQ(row->getItemDTO()->getTaskID(), c.idAfter);
        EXPECT_TRUE(shows(
            row->taskNameSpr, c.idAfter == 996 ? "UI_task_item_dailywords_5.png" : "UI_task_item_dailywords_6.png"));
        EXPECT_EQ(row->receiveAwards->isVisible(), c.stateAfter == UserData::kDailyTaskClaimable);
        EXPECT_EQ(row->gotoTaskBtn->isVisible(), c.stateAfter == UserData::kDailyTaskRunning);
        if (c.stateAfter == UserData::kDailyTaskRunning) {
            EXPECT_TRUE(shows(row->gotoTaskBtn, "UI_task_buttom_reward_0.png"));
            EXPECT_EQ(row->getGotoBtnType(), 3);
        }
        // Each case needs a page built from its own slot and hour. The fixture's pointer is
        // cleared as well, since it would still name the removed screen.
        under->removeChild(screen, true);
        tasks = nullptr;
    }
}

TEST_F(DailyTaskRowTest, AStateOfOneStaysAfterTheHoursEnd)
{
    // An hour past the end of the evening window. A 995 with state 0 would be running here, but a
    // stored 1 is kept, so a reward once earned can still be claimed.
    setLocalTime(2026, 12, 16, 22, 0);
    setSlot(1, 995, 1);
    ASSERT_NE(openDaily(), nullptr);
    ASSERT_NE(slotRow(1), nullptr);
    EXPECT_TRUE(slotRow(1)->receiveAwards->isVisible());
    EXPECT_EQ(slotValue("State", 1), 1);
}

TEST_F(DailyTaskRowTest, TheNotYetClaimPictureDoesNothingWhenTouched)
{
    // The first minute after the evening window, so 995 stays at state 0 and the row shows the
    // picture instead of a claim button.
    setLocalTime(2026, 12, 16, 21, 0);
    setSlot(1, 995, 0);
    TaskLayer* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    TaskInfoItem* row = slotRow(1);
    ASSERT_NE(row, nullptr);
    // Slot 1 pays strength, so an unchanged value shows that the touch did not claim.
    const int strength = data()->getStrength();
    tap(row->gotoTaskBtn);
    EXPECT_TRUE(shows(row->gotoTaskBtn, "UI_task_buttom_reward_0.png")) << "it has no pressed picture";
    EXPECT_EQ(data()->getStrength(), strength);
    EXPECT_EQ(slotValue("State", 1), 0);
    EXPECT_EQ(screen->getParent(), under);
    // These are the screens that the go-to buttons of slots 2 and 3 open; this picture uses the
    // same button node and must open neither.
    EXPECT_TRUE(taskscreens::StandIn::opened().count("MaskChooseLayer") == 0 &&
        taskscreens::StandIn::opened().count("MainMenu") == 0);
}

TEST_F(DailyTaskRowTest, TheLastClaimOfTheDayPaysAndTheNextShowsThePrompt)
{
    // One claim is left for two claimable slots, so the first claim uses up the allowance and the
    // second meets a count of 0.
    data()->setDailyTaskLeaveCount(1);
    setSlot(4, 991, 1, 2);
    setSlot(5, 990, 1, 2);
    TaskLayer* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    const int gold = data()->getUserMoney();
    claim(4);
    EXPECT_EQ(data()->getUserMoney(), gold + 1000);
    EXPECT_EQ(data()->getDailyTaskLeaveCount(), 0);
    EXPECT_EQ(slotValue("ID", 4), -1) << "used up until the next renewal";
    EXPECT_EQ(slotValue("State", 4), 0);
    EXPECT_EQ(slotValue("LastTimer", 4), clocks.wall);
    EXPECT_EQ(slotRow(4), nullptr) << "the list is drawn again without the slot";
    ASSERT_EQ(rows().size(), 1u);
    // The pop-up hangs on the screen and not on the row, which is already gone when the list has
    // been drawn again.
    TaskFinishSpr* popup = nodes::firstChildOf<TaskFinishSpr>(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBoxID(), 1);
    EXPECT_EQ(popup->getBoxCount(), 1000);
    EXPECT_EQ(popup->getLocalZOrder(), 1300);
    EXPECT_EQ(popup->getPosition(), e2d::Vec2(screen->getContentSize().width / 2, screen->getContentSize().height / 2));
    letPopupEnd();

    // Fetched only now, since the claim of slot 4 rebuilt the list.
    TaskInfoItem* next = slotRow(5);
    ASSERT_NE(next, nullptr);
    const int uses = data()->getAutoSightCount();
    claim(5);
    EXPECT_EQ(data()->getAutoSightCount(), uses) << "nothing is paid";
    EXPECT_EQ(slotValue("ID", 5), 990);
    EXPECT_EQ(slotValue("State", 5), 1) << "the slot stays claimable";
    // The first pop-up has ended by now, so finding none means that the refused claim opened none.
    EXPECT_EQ(nodes::firstChildOf<TaskFinishSpr>(screen), nullptr);
    ASSERT_EQ(next->receiveAwards->getChildrenCount(), 1u);
    // The prompt is a child of the claim button and sits at its centre, so its position is in the
    // button's own coordinates.
    e2d::Node* prompt = next->receiveAwards->getChildren().at(0);
    EXPECT_NE(dynamic_cast<PromptBoxSpr*>(prompt), nullptr);
    const e2d::Size button = next->receiveAwards->getContentSize();
    EXPECT_EQ(prompt->getPosition(), e2d::Vec2(button.width / 2, button.height / 2));
    // The two waits fall on either side of the reading time, 0.1 seconds before its end and then
    // 0.1 seconds after it.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(next->receiveAwards->getChildrenCount(), 1u) << "it stands until it is read";
    frames(0.2f);
    EXPECT_EQ(next->receiveAwards->getChildrenCount(), 0u);
}

TEST_F(DailyTaskRowTest, EachClaimPaysItsRewardByType)
{
    struct Case {
        int slot, id;
        int type, amount;
    };
    // Type 1 pays gold, 2 strength, 3 auto-sight uses and 4 diamonds. Only the purse of the case's
    // type may change in each round.
    const Case cases[] = {
        {1, 996, 2, 20}, {2, 998, 2, 10}, {3, 997, 2, 5}, {4, 991, 1, 1000}, {5, 990, 3, 2}, {6, 994, 4, 5}};
    // Inside the midday window, so 996 is a valid task for slot 1 when the page opens.
    setLocalTime(2026, 12, 16, 12, 30);
    for (const Case& c : cases)
        setSlot(c.slot, c.id, 1, 2);
    data()->setStrength(3);
    // Each point of strength brings the full time 300 seconds nearer. Slot 1 pays 20, which is
    // 6000 seconds, so the time goes from an hour ahead to 2400 seconds in the past; it is not
    // held at the present.
    data()->setStrengthFullTime(clocks.wall + 3600);
    TaskLayer* screen = openDaily();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Read again each round because the claims add up; the checks compare only what this claim
        // changed.
        const int strength = data()->getStrength(), full = data()->getStrengthFullTime();
        const int gold = data()->getUserMoney(), uses = data()->getAutoSightCount(),
                  diamonds = data()->getUserDiamond();
        const std::string before = analytics();
        claim(c.slot);
        EXPECT_EQ(data()->getStrength(), strength + (c.type == 2 ? c.amount : 0));
        EXPECT_EQ(data()->getStrengthFullTime(), full - (c.type == 2 ? 300 * c.amount : 0));
        EXPECT_EQ(data()->getUserMoney(), gold + (c.type == 1 ? c.amount : 0));
        EXPECT_EQ(data()->getAutoSightCount(), uses + (c.type == 3 ? c.amount : 0));
        EXPECT_EQ(data()->getUserDiamond(), diamonds + (c.type == 4 ? c.amount : 0));
        TaskFinishSpr* popup = nodes::firstChildOf<TaskFinishSpr>(screen);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getBoxID(), c.type);
        EXPECT_EQ(popup->getBoxCount(), c.amount);
        // The report text only grows, so cutting off its earlier length leaves what this claim
        // added.
        const std::string added = analytics().substr(before.size());
        EXPECT_EQ(count(added, "完成每日任务“进行1次对战”获得"), c.id == 994 ? 1 : 0) << added;
        letPopupEnd();
    }
    // Slot 1 is the exception to the rule that a claimed slot holds -1: its next task takes the
    // place at once. That leaves one row in the list.
    EXPECT_EQ(slotValue("ID", 1), 995) << "the midday task turns into the evening task";
    ASSERT_NE(slotRow(1), nullptr);
    EXPECT_EQ(slotRow(1)->getItemDTO()->getTaskID(), 995);
    for (int slot = 2; slot <= 6; ++slot)
        EXPECT_EQ(slotValue("ID", slot), -1) << slot;
    EXPECT_EQ(rows().size(), 1u);
    // Six claims at one each, so the allowance stood at 20 before the first.
    EXPECT_EQ(data()->getDailyTaskLeaveCount(), 14);
}

TEST_F(DailyTaskRowTest, AClaimCountsForTheMainTaskOfDailyClaims)
{
    setSlot(4, 991, 1, 2);
    ASSERT_NE(openDaily(), nullptr);
    // Main task progress is saved under a key of its own, here 10018. The value is read first so
    // that the check is on the increase of one.
    const int before = MainTaskManager::getSavedProgress(10018);
    claim(4);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10018), before + 1);
}

TEST_F(DailyTaskRowTest, AClaimFiresWhenTheTouchEndsOutsideTheButton)
{
    setSlot(4, 991, 1, 2);
    ASSERT_NE(openDaily(), nullptr);
    TaskInfoItem* row = slotRow(4);
    ASSERT_NE(row, nullptr);
    const int gold = data()->getUserMoney();
    // Begin and end are sent apart, with the end far from the button. The pressed picture must be
    // checked in between, since the claim then redraws the list and the row goes.
    touch("begin", centreOf(row->receiveAwards));
    EXPECT_TRUE(shows(row->receiveAwards, "UI_task_buttom_reward_2.png")) << "pressed";
    touch("end", e2d::Vec2(20, 20));
    frame();
    EXPECT_EQ(data()->getUserMoney(), gold + 1000);
}

TEST_F(DailyTaskRowTest, TheGoToButtonsOfTheUpgradeTasksLeadToTheirScreens)
{
    setSlot(2, 998, 0);
    setSlot(3, 997, 0);
    // The screen beneath has to exist first, because the go-to target is added to it in the task
    // screen's place.
    e2d::Node* beneath = openUnder();
    ASSERT_NE(openDaily(), nullptr);
    tap(slotRow(2)->gotoTaskBtn);
    EXPECT_EQ(opened("MaskChooseLayer"), 1);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(beneath), nullptr) << "the task screen is gone";
    auto* masks = nodes::firstChildOf<taskscreens::StandIn>(beneath);
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(masks->getLocalZOrder(), 10);
    EXPECT_EQ(masks->buttonsTaken, 1);

    // Clears away the first target, so the second route starts again from the bare screen with a
    // new task page on it.
    beneath->removeChild(masks, true);
    ASSERT_NE(openDaily(), nullptr);
    tap(slotRow(3)->gotoTaskBtn);
    EXPECT_EQ(opened("MainMenu"), 1);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(beneath), nullptr);
}

} // namespace
