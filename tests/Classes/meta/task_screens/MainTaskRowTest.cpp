// The main-task rows: the progress text, the go-to button by the task's target, the claim
// with its hand, the payment by reward type, the analytics reports, the opening guide's step
// and the next floor's tasks after a claim.
#include "TaskScreenFixture.h"
#include "label/Label.h"

namespace {

using taskscreens::TaskScreenFixture;

// Checks main rows built from open tasks in the task table. showTask lists a single task and opens
// the main page. Progress and complete state are saved under the task's UDID rather than its ID,
// and have to be stored before the screen opens. Tests with several rounds remove the screen after
// each, so every row is built from fresh values.
class MainTaskRowTest : public TaskScreenFixture {
protected:
    // One open task and the task screen on its main page.
    TaskInfoItem* showTask(int id)
    {
        setOpenTasks({id});
        if (!openTasks())
            return nullptr;
        // Null when the task has no row, which is also how a claimed task is recognised after the
        // list is redrawn.
        return rowOf(id);
    }
    // The cost's lightning and its caption show exactly when the cost does.
    static void expectCostParts(TaskInfoItem* row)
    {
        // Lightning and caption have no members of their own on the row; they are found by a
        // shared tag and must follow the visibility of the number.
        const std::vector<e2d::Node*> parts = screenchecks::childrenTagged(row, TaskInfoItem::kStrengthCostTag);
        EXPECT_EQ(parts.size(), 2u) << "the lightning and its caption";
        for (e2d::Node* part : parts)
            EXPECT_EQ(part->isVisible(), row->costStrengthNum->isVisible());
    }
};

TEST_F(MainTaskRowTest, ARunningTaskWithoutTargetShowsItsProgressAtTheRightEnd)
{
    // The target of 5.7 appears as 5 in the text 2/5: the fraction is cut off, not rounded up to
    // 6.
    const int id = addTask(0, 1, 300, 19001, 5.7f);
    MainTaskManager::setSavedProgress(19001, 2);
    TaskInfoItem* row = showTask(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTaskKind(), 2);
    EXPECT_EQ(row->getTaskState(), TaskInfoItem::kTaskMainRunning) << "running, shown with the go-to state";
    EXPECT_TRUE(row->progressNumLab->isVisible());
    EXPECT_EQ(row->progressNumLab->getString(), "2/5");
    // Without a go-to button the text takes the right end of the row; a row with a target places
    // it at 75% of the width instead.
    EXPECT_FLOAT_EQ(row->progressNumLab->getPositionX(), 0.964f * row->getContentSize().width);
    EXPECT_FALSE(row->gotoTaskBtn->isVisible());
    EXPECT_FALSE(row->receiveAwards->isVisible());
    EXPECT_FALSE(row->taskComplete->isVisible());
    EXPECT_FALSE(row->costStrengthNum->isVisible());
    expectCostParts(row);
    EXPECT_FALSE(row->progressSpr->isVisible());
    EXPECT_FALSE(row->checkPointCountLab->isVisible());
    EXPECT_TRUE(shows(row->taskNameSpr, "task_name_1.png"));
    EXPECT_TRUE(shows(row->rewardIcon, "upgrade_gold.png"));
    EXPECT_EQ(row->rewardCount->getString(), "x 300");
}

TEST_F(MainTaskRowTest, TheGoToButtonFollowsTheTarget)
{
    struct Case {
        int jump;
        const char* picture;
        int type;
        const char* cost; // null: hidden
    };
    // Keys from 985 up open other screens, with type 2 and no cost. The rest are level keys with
    // type 1, and their cost comes from the level: 112 costs 3 and 283 costs 8.
    const Case cases[] = {{998, "UI_task_buttom_goto_Other_1.png", 2, nullptr},
        {997, "UI_task_buttom_goto_Other_1.png", 2, nullptr}, {992, "UI_task_buttom_goto_Other_1.png", 2, nullptr},
        {993, "UI_task_buttom_goto_Other_1.png", 2, nullptr}, {994, "UI_task_buttom_goto_Other_1.png", 2, nullptr},
        {989, "UI_task_buttom_goto_Other_1.png", 2, nullptr}, {985, "UI_task_buttom_goto_Other_1.png", 2, nullptr},
        {112, "UI_task_buttom_goto_1.png", 1, "3"}, {121, "UI_task_buttom_goto_1.png", 1, "1"},
        {283, "UI_task_buttom_goto_1.png", 1, "8"}, {662, "UI_task_buttom_goto_1.png", 1, "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump);
        const int id = addTask(c.jump, 1, 10, 19001);
        TaskInfoItem* row = showTask(id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->gotoTaskBtn->isVisible());
        EXPECT_TRUE(shows(row->gotoTaskBtn, c.picture));
        EXPECT_EQ(row->getGotoBtnType(), c.type);
        EXPECT_FALSE(row->progressNumLab->isVisible());
        // The place left of the button is set even though the text is hidden in this state.
        EXPECT_FLOAT_EQ(row->progressNumLab->getPositionX(), 0.75f * row->getContentSize().width);
        EXPECT_EQ(row->costStrengthNum->isVisible(), c.cost != nullptr);
        expectCostParts(row);
        if (c.cost) {
            EXPECT_EQ(row->costStrengthNum->getString(), c.cost);
            ASSERT_NE(row->getChoosedDto(), nullptr);
            // The key is rebuilt from the level found, which proves that chapter, level and
            // difficulty were all read from the right digits.
            EXPECT_EQ(row->getChoosedDto()->levelKey(), c.jump);
            // The level is kept on the task's record in the task table.
            auto* record = dynamic_cast<MainTaskItemInfo*>(
                GameConfig::getInstance()->getMainTaskInfoDic()->objectForKey(std::to_string(id)));
            ASSERT_NE(record, nullptr);
            // Both must be the same object, so a level found for the row is also reachable through
            // the task's record.
            EXPECT_EQ(record->getChoosedDto(), row->getChoosedDto());
        } else {
            EXPECT_EQ(row->getChoosedDto(), nullptr);
        }
        // The next case opens a screen of its own, and the fixture's pointer must not keep naming
        // the removed one.
        under->removeChild(tasks, true);
        tasks = nullptr;
    }
}

TEST_F(MainTaskRowTest, ALevelKeyOutsideTheLevelTableLeadsNowhere)
{
    // Past the difficulties (479), past the six levels of chapters 5 and 6, level 0, chapter 7.
    for (int key : {479, 571, 581, 671, 682, 102, 711}) {
        SCOPED_TRACE(key);
        const int id = addTask(key, 1, 10, 19001);
        setOpenTasks({id});
        // Capturing starts before the screen opens, because the rows look up their level and log a
        // miss while they are built.
        taskscreens::CapturedOutput output;
        ASSERT_NE(openTasks(), nullptr);
        const std::string log = output.take();
        TaskInfoItem* row = rowOf(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getChoosedDto(), nullptr);
        // Put together with the same digit split as the key, so 682 has to be reported as level
        // 6-8 at difficulty 2.
        const std::string named = "task row: no level " + std::to_string(key / 100) + "-" +
            std::to_string(key % 100 / 10) + " at difficulty " + std::to_string(key % 10) + " in the level table";
        EXPECT_NE(log.find(named), std::string::npos) << log;
        EXPECT_FALSE(row->costStrengthNum->isVisible());

        const int strength = data()->getStrength();
        // Strength, scene, screen and chosen level are all compared after the tap, since a level
        // start would change each of them.
        e2d::Scene* running = director->getRunningScene();
        tap(row->gotoTaskBtn);
        EXPECT_EQ(data()->getStrength(), strength);
        EXPECT_EQ(director->getRunningScene(), running);
        EXPECT_EQ(tasks->getParent(), under) << "the task screen stays";
        EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
        under->removeChild(tasks, true);
        tasks = nullptr;
    }
}

TEST_F(MainTaskRowTest, ACompleteTaskShowsTheClaimButtonWithTheAnimatedHand)
{
    // The task has a target that would show a go-to button while running, so the hidden button
    // proves that completion comes first.
    const int id = addTask(998, 1, 10, 19001);
    MainTaskManager::setCompleteState(19001, MainTaskManager::kComplete);
    TaskInfoItem* row = showTask(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTaskState(), TaskInfoItem::kTaskClaimable);
    EXPECT_TRUE(row->receiveAwards->isVisible());
    EXPECT_FALSE(row->gotoTaskBtn->isVisible());
    EXPECT_FALSE(row->taskComplete->isVisible());
    EXPECT_FALSE(row->progressNumLab->isVisible()) << "no progress text beside the claim button";
    std::vector<e2d::Node*> hands;
    // Counts the hands instead of taking the first by its tag, so a second hand on the row would
    // be noticed.
    for (e2d::Node* child : row->getChildren())
        if (child->getTag() == TaskInfoItem::kHandTag)
            hands.push_back(child);
    ASSERT_EQ(hands.size(), 1u);
    auto* hand = static_cast<e2d::Sprite*>(hands[0]);
    EXPECT_TRUE(shows(hand, "target_hand_1.png"));
    // Its finger (the picture's upper right) on the claim button, the hand whole within the row's
    // height: one reaching past the row lies on the row above or below.
    const e2d::Rect box = hand->getBoundingBox(), button = row->receiveAwards->getBoundingBox();
    // The finger tip is taken at 95% of the picture's width and height. Both boxes are in the
    // row's coordinates, so they can be compared directly.
    EXPECT_TRUE(button.containsPoint(
        e2d::Vec2(box.getMinX() + 0.95f * box.size.width, box.getMinY() + 0.95f * box.size.height)));
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), row->getContentSize().height);
    frames(0.1f);
    EXPECT_TRUE(shows(hand, "target_hand_2.png")) << "its frames play";
}

TEST_F(MainTaskRowTest, AClaimedTaskShowsTheDoneStampWhileListed)
{
    const int id = addTask(0, 1, 10, 19001);
    // Claiming takes a task off the list, so this row is reached by listing a task that is already
    // marked as claimed.
    MainTaskManager::setCompleteState(19001, TaskInfoItem::kTaskDone);
    TaskInfoItem* row = showTask(id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->taskComplete->isVisible());
    EXPECT_FALSE(row->receiveAwards->isVisible());
    EXPECT_FALSE(row->gotoTaskBtn->isVisible());
    EXPECT_FALSE(row->progressNumLab->isVisible());
}

TEST_F(MainTaskRowTest, AFaceMaskRewardShowsTheMaskIconAndOne)
{
    // For reward type 5 the count names the mask and is no amount: 7 picks the icon of mask 7, and
    // the row says x 1.
    const int id = addTask(0, 5, 7, 19001);
    TaskInfoItem* row = showTask(id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shows(row->rewardIcon, "facemask_icon7.png"));
    EXPECT_FLOAT_EQ(row->rewardIcon->getScale(), 0.3f);
    EXPECT_EQ(row->rewardCount->getString(), "x 1");
}

TEST_F(MainTaskRowTest, TheClaimPaysByRewardTypeAndReportsTheMission)
{
    struct Case {
        int type, count;
    };
    // Types 1 to 4 pay gold, strength, auto-sight uses and diamonds by the count; type 5 gives the
    // mask with that number.
    const Case cases[] = {{1, 300}, {2, 4}, {3, 6}, {4, 10}, {5, 7}};
    // Each purse holds an amount of its own, so a reward paid into another, or set in place of
    // added, shows.
    data()->setStrength(5);
    // Strength also moves its full time: 4 points at 300 seconds bring it 1200 seconds nearer,
    // from 3000 to 1800 seconds ahead.
    data()->setStrengthFullTime(clocks.wall + 3000);
    data()->setUserMoney(777);
    data()->setAutoSightCount(2);
    data()->setUserDiamond(33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Every type saves under its own number, 19101 to 19105, so the claimed state of one round
        // cannot reach the next.
        const int udid = 19100 + c.type;
        const int id = addTask(0, c.type, c.count, udid);
        MainTaskManager::setCompleteState(udid, MainTaskManager::kComplete);
        TaskInfoItem* row = showTask(id);
        ASSERT_NE(row, nullptr);
        // Taken after the screen is open and just before the tap, so the differences belong to the
        // claim alone.
        const int gold = data()->getUserMoney(), strength = data()->getStrength(), full = data()->getStrengthFullTime(),
                  uses = data()->getAutoSightCount(), diamonds = data()->getUserDiamond();
        const std::string before = analytics();
        tap(row->receiveAwards);
        EXPECT_EQ(MainTaskManager::getCompleteState(udid), MainTaskManager::kClaimed);
        EXPECT_EQ(data()->getUserMoney(), gold + (c.type == 1 ? c.count : 0));
        EXPECT_EQ(data()->getStrength(), strength + (c.type == 2 ? c.count : 0));
        EXPECT_EQ(data()->getStrengthFullTime(), full - (c.type == 2 ? 300 * c.count : 0));
        EXPECT_EQ(data()->getAutoSightCount(), uses + (c.type == 3 ? c.count : 0));
        EXPECT_EQ(data()->getUserDiamond(), diamonds + (c.type == 4 ? c.count : 0));
        if (c.type == 5) {
            EXPECT_EQ(data()->getFaceMaskState(7), UserData::kMaskNew) << "newly obtained";
        }
        const std::string added = analytics().substr(before.size());
        // A claim of any reward type reports the mission once. The separate diamond report depends
        // on the task's ID and is absent even for type 4 here.
        EXPECT_EQ(count(added, "\"missionCompleted\""), 1) << added;
        EXPECT_EQ(count(added, "任务" + std::to_string(id)), 1) << added;
        EXPECT_EQ(count(added, "\"reward\""), 0) << "a fixture task is not among the reported ids";
        TaskFinishSpr* popup = nodes::firstChildOf<TaskFinishSpr>(tasks);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getBoxID(), c.type);
        EXPECT_EQ(popup->getBoxCount(), c.count);
        EXPECT_EQ(popup->getLocalZOrder(), 9 + 1300) << "above the first row";
        EXPECT_EQ(rowOf(id), nullptr) << "the claimed task left the list";
        frames(1.6f);
        under->removeChild(tasks, true);
        tasks = nullptr;
    }
}

TEST_F(MainTaskRowTest, OnlyTheListedTasksReportTheirDiamondReward)
{
    // The row is made without a screen, since the report method works on the record it is given.
    TaskInfoItem* row = TaskInfoItem::create();
    e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
    auto* two = dynamic_cast<MainTaskItemInfo*>(table->objectForKey("2"));
    auto* three = dynamic_cast<MainTaskItemInfo*>(table->objectForKey("3"));
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    // Task 3 is tried first and must add nothing, so the same starting text still serves for task
    // 2.
    std::string before = analytics();
    row->sendGetDiamondInfoInMainTask(three);
    EXPECT_EQ(analytics(), before);
    row->sendGetDiamondInfoInMainTask(two);
    const std::string added = analytics().substr(before.size());
    EXPECT_EQ(count(added, "\"reward\""), 1) << added;
    // The closing quote is part of the searched text, so a report for task 20 or 21 would not
    // count as one for task 2.
    EXPECT_EQ(count(added, "主线任务2\""), 1) << added;
    EXPECT_EQ(count(added, std::to_string(two->getTaskRewardCount())), 1) << added;
}

// Both ends of the reported ids, and the unlisted ids around them.
TEST_F(MainTaskRowTest, TheDiamondReportsListStartsAtTaskTwoAndEndsAtSixtyOne)
{
    const struct {
        int id;
        bool reported;
    } cases[] = {{1, false}, {2, true}, {3, false}, {59, false}, {60, true}, {61, true}, {62, false}};
    TaskInfoItem* row = TaskInfoItem::create();
    for (const auto& c : cases) {
        MainTaskItemInfo* record = MainTaskItemInfo::create();
        record->setTaskID(c.id);
        // Every record pays diamonds, so the ID alone decides whether it is reported.
        record->setTaskRewardType(4);
        // The amount follows from the ID, 72 for task 2 and 131 for task 61, so a report with
        // another task's amount is noticed.
        record->setTaskRewardCount(70 + c.id);
        const std::string before = analytics();
        row->sendGetDiamondInfoInMainTask(record);
        const std::string added = analytics().substr(before.size());
        EXPECT_EQ(count(added, "\"reward\""), c.reported ? 1 : 0) << c.id << ": " << added;
        EXPECT_EQ(count(added, "主线任务" + std::to_string(c.id) + "\""), c.reported ? 1 : 0) << c.id << ": " << added;
        EXPECT_EQ(count(added, "\"amount\":" + std::to_string(70 + c.id)), c.reported ? 1 : 0) << c.id << ": " << added;
    }
}

// The reported ids are the tasks of the game's table that pay diamonds: every one of them is
// reported, with its amount, and no other task of the table.
TEST_F(MainTaskRowTest, EveryTaskOfTheTableThatPaysDiamondsIsReportedAndNoOther)
{
    TaskInfoItem* row = TaskInfoItem::create();
    e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
    int diamondTasks = 0, others = 0;
    // Walks the IDs 0 to 100 and passes over those without a record, so gaps in the numbering do
    // no harm.
    for (int id = 0; id <= 100; ++id) {
        auto* record = dynamic_cast<MainTaskItemInfo*>(table->objectForKey(std::to_string(id)));
        if (!record)
            continue;
        // The table's reward type is the measure here, which ties the fixed list of reported IDs
        // to the data. Changing a task's reward type without the list makes this fail.
        const bool diamonds = record->getTaskRewardType() == 4;
        ++(diamonds ? diamondTasks : others);
        const std::string before = analytics();
        row->sendGetDiamondInfoInMainTask(record);
        const std::string added = analytics().substr(before.size());
        EXPECT_EQ(count(added, "\"reward\""), diamonds ? 1 : 0) << id << ": " << added;
        EXPECT_EQ(count(added, "主线任务" + std::to_string(id) + "\""), diamonds ? 1 : 0) << id << ": " << added;
        EXPECT_EQ(count(added, "\"amount\":" + std::to_string(record->getTaskRewardCount())), diamonds ? 1 : 0)
            << id << ": " << added;
    }
    // Guards against an empty or mostly unread table, with which the loop would pass without
    // checking anything.
    EXPECT_GT(diamondTasks, 30);
    EXPECT_GT(others, 30);
}

// Claiming a listed task reports its reward once when the reward is diamonds, and not when it is
// another kind.
TEST_F(MainTaskRowTest, ClaimingAListedTaskReportsItsRewardOnlyWhenItPaysDiamonds)
{
    auto* two = dynamic_cast<MainTaskItemInfo*>(GameConfig::getInstance()->getMainTaskInfoDic()->objectForKey("2"));
    ASSERT_NE(two, nullptr);
    // The restoring destructor below writes a fixed 4, so the record must really start with that
    // type.
    ASSERT_EQ(two->getTaskRewardType(), 4);
    // The game's table lives on after the test.
    struct KeepsDiamonds {
        MainTaskItemInfo* task;
        // Runs on every way out of the test, including the early return of a failed ASSERT, so
        // later tests find the table as it was.
        ~KeepsDiamonds() { task->setTaskRewardType(4); }
    } keep{two};
    const struct {
        const char* what;
        int rewardType;
        int reports;
    } cases[] = {{"diamonds", 4, 1}, {"gold", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the row is built. The second round pays gold with the same listed ID, which
        // shows that being listed is not enough for a report.
        two->setTaskRewardType(c.rewardType);
        // Needed in each round, because the claim of the round before leaves the task claimed.
        MainTaskManager::setCompleteState(two->getTaskUDID(), MainTaskManager::kComplete);
        TaskInfoItem* row = showTask(2);
        ASSERT_NE(row, nullptr);
        const std::string before = analytics();
        tap(row->receiveAwards);
        EXPECT_EQ(MainTaskManager::getCompleteState(two->getTaskUDID()), MainTaskManager::kClaimed);
        const std::string added = analytics().substr(before.size());
        EXPECT_EQ(count(added, "\"reward\""), c.reports) << added;
        EXPECT_EQ(count(added, "主线任务2\""), c.reports) << added;
        frames(1.6f);
        under->removeChild(tasks, true);
        tasks = nullptr;
    }
}

TEST_F(MainTaskRowTest, ClaimingTheFirstTaskInTheOpeningGuideMovesTheGuideOnAndOpensTheNextFloor)
{
    // State 3 is the guide's step for claiming the first task, whose completion is saved under
    // 10056.
    data()->setGameBeginGuideState(3);
    MainTaskManager::setCompleteState(10056, MainTaskManager::kComplete);
    TaskInfoItem* row = showTask(1);
    ASSERT_NE(row, nullptr);
    // The hand must be there before the claim, or its absence afterwards would prove nothing.
    ASSERT_NE(row->getChildByTag(TaskInfoItem::kHandTag), nullptr);
    const e2d::RefPtr<TaskInfoItem> held(row); // the claim draws the list again without it
    const int gold = data()->getUserMoney();
    tap(row->receiveAwards);
    EXPECT_EQ(data()->getGameBeginGuideState(), 4);
    EXPECT_EQ(row->getChildByTag(TaskInfoItem::kHandTag), nullptr) << "the guide's hand is gone";
    EXPECT_EQ(data()->getUserMoney(), gold + 250) << "the first task's gold";
    // Read after the claim, when task 1 has given way to the tasks it opens.
    const std::vector<int> open = openTaskIds();
    EXPECT_FALSE(open.empty());
    EXPECT_EQ(std::count(open.begin(), open.end(), 1), 0);
    std::vector<int> shown;
    for (TaskInfoItem* r : rows())
        shown.push_back(r->getTaskIndex());
    // Compares the order as well as the IDs, so the rows must stand as the open tasks are stored.
    EXPECT_EQ(shown, open) << "the list shows the next floor's tasks";
}

TEST_F(MainTaskRowTest, ClaimingOutsideTheGuideLeavesItsState)
{
    // The same claim as above with the guide past its step; the state must not be set back to 4.
    data()->setGameBeginGuideState(5);
    MainTaskManager::setCompleteState(10056, MainTaskManager::kComplete);
    TaskInfoItem* row = showTask(1);
    ASSERT_NE(row, nullptr);
    tap(row->receiveAwards);
    EXPECT_EQ(data()->getGameBeginGuideState(), 5);
}

TEST_F(MainTaskRowTest, AnOpenTaskMissingFromTheTableIsLoggedAndLeftEmpty)
{
    // An ID without a record. The row is still created and can be found by its ID, but it is
    // hidden and the miss is logged while the screen opens.
    setOpenTasks({777});
    taskscreens::CapturedOutput output;
    ASSERT_NE(openTasks(), nullptr);
    const std::string log = output.take();
    EXPECT_NE(log.find("the open main task 777 is not in the task table"), std::string::npos) << log;
    ASSERT_NE(rowOf(777), nullptr);
    EXPECT_FALSE(rowOf(777)->isVisible());
}

} // namespace
