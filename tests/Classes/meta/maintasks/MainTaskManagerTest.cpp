// The main-task manager over a small task table of its own: the open list, the counting rules
// by UDID, the battle counters, the completion check and the opening of the next floor.
#include "meta/MainTaskManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../data/userdata/TempFolders.h"
#include "base/AutoreleasePool.h"
#include "base/LegacyString.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/TaskInfoItem.h"

namespace {

// Runs the manager over nine small rows swapped into the shared GameConfig, once keyed by task id
// and once by UDID. A test picks the open tasks with openTasks(), reports values through
// updateTaskProgressSelector() and reads saved progress and state back. Battle counters stay in
// the manager's own dictionary until saveProgressSelector() writes them out. The tables must be in
// place before the manager is created, because creating it reads the saved values into the rows.
// TearDown gives the config its former tables back.
struct Row {
    int id, floor, type, condition, udid;
    float target;
    int countState;
};

// Floor 1: tasks 1-3 and the ignored 10074; floor 2: one task per opening rule; floor 3:
// a battle counter that counts while closed.
const Row kRows[] = {
    {1, 1, 1, 1, 10001, 5, 1},  // best value, counts only while open
    {2, 1, 2, 1, 10008, 10, 0}, // running total
    {3, 1, 2, 1, 10018, 2, 0},  // running total with check
    {8, 1, 2, 1, 10074, 1, 0},  // never counted
    {4, 2, 1, 1, 10004, 5, 1},  // battle counter with its reset
    {5, 2, 2, 2, 10006, 1, 1},  // battle flag
    {6, 2, 2, 2, 10020, 3, 0},  // running total, counts while closed
    {7, 2, 2, 3, 10021, 1, 0},  // opened by no rule
    {9, 3, 1, 1, 10005, 10, 0}, // battle counter, counts while closed
};

// Swaps the config's task tables for the length of one test; the config is shared, so a test that
// left its rows behind would change what later code reads.
class MainTaskManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = GameConfig::getInstance();
        oldById = config->getMainTaskInfoDic();
        oldByUdid = config->getMainTaskInfoDicByUDID();
        // The extra reference keeps the former tables alive while the config points at the test's
        // own. Either may be null, hence the checks here and in TearDown.
        if (oldById)
            oldById->retain();
        if (oldByUdid)
            oldByUdid->retain();
        auto* byId = e2d::__Dictionary::create();
        auto* byUdid = e2d::__Dictionary::create();
        for (const Row& r : kRows) {
            MainTaskItemInfo* task = MainTaskItemInfo::create();
            task->setTaskID(r.id);
            task->setTaskFloor(r.floor);
            task->setTaskType(r.type);
            task->setTaskOpenCondition(r.condition);
            task->setTaskUDID(r.udid);
            task->setMaxProgress(r.target);
            task->setTaskCountState(r.countState);
            // The same task object goes into both dictionaries, so a change made through one key
            // is seen through the other.
            byId->setObject(task, std::to_string(r.id));
            byUdid->setObject(task, std::to_string(r.udid));
        }
        config->setMainTaskInfoDic(byId);
        config->setMainTaskInfoDicByUDID(byUdid);
        // Created last, since the manager reads the rows as it is made.
        manager = MainTaskManager::create();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The tables go back to the config before the references taken in SetUp are released, so
        // they stay alive throughout.
        config->setMainTaskInfoDic(oldById);
        config->setMainTaskInfoDicByUDID(oldByUdid);
        if (oldById)
            oldById->release();
        if (oldByUdid)
            oldByUdid->release();
    }

    // Opens exactly these tasks, as if they had been saved.
    void openTasks(const std::string& saved)
    {
        UserData::getInstance()->setTaskExistID(saved);
        // A list that is already loaded is kept by initTaskBaseInfo(), so an empty one is put in
        // first; without it a second call in the same test would leave the old tasks open.
        manager->setExistTaskArr(e2d::__Array::create());
        manager->initTaskBaseInfo();
    }
    // The open tasks' ids as text, in list order; a manager without a list gives an empty result.
    std::vector<std::string> openList() const
    {
        std::vector<std::string> out;
        e2d::__Array* open = manager->getExistTaskArr();
        for (ssize_t i = 0; open && i < open->count(); ++i)
            out.push_back(static_cast<e2d::__String*>(open->getObjectAtIndex(i))->getCString());
        return out;
    }
    int counter(int udid) const
    {
        auto* value = static_cast<e2d::__String*>(manager->getProgressDic()->objectForKey(std::to_string(udid)));
        // -999 stands for a missing entry, as 0 and -1 are both real counter values.
        return value ? value->intValue() : -999;
    }
    static int progress(int udid) { return MainTaskManager::getSavedProgress(udid); }
    static int state(int udid) { return MainTaskManager::getCompleteState(udid); }
    // Reads the whole analytics file, so a test compares against the number of lines it found
    // before it acted.
    std::vector<std::string> missionBegins() const
    {
        std::vector<std::string> out;
        std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
        for (std::string line; std::getline(in, line);)
            if (line.find("missionBegin") != std::string::npos)
                out.push_back(line);
        return out;
    }

    // Members are destroyed in reverse order, so the pool goes before the folders do.
    TempFolders folders{"main-tasks"};
    e2d::AutoreleasePool pool{"main tasks"};
    GameConfig* config = nullptr;
    e2d::__Dictionary* oldById = nullptr;
    e2d::__Dictionary* oldByUdid = nullptr;
    MainTaskManager* manager = nullptr;
};

TEST_F(MainTaskManagerTest, TheOpenListComesFromTheSavedTextOnce)
{
    EXPECT_TRUE(openList().empty()) << "nothing is loaded before initTaskBaseInfo";
    UserData::getInstance()->setTaskExistID("1");
    manager->initTaskBaseInfo();
    EXPECT_EQ(openList(), std::vector<std::string>{"1"});

    UserData::getInstance()->setTaskExistID("2,3,");
    manager->initTaskBaseInfo();
    EXPECT_EQ(openList(), std::vector<std::string>{"1"}) << "a loaded list is kept";

    openTasks("");
    EXPECT_TRUE(openList().empty()) << "an empty text opens nothing";

    // Stored data: pieces that are no number or name no row are skipped by the check.
    openTasks("abc,1,99,-1,");
    // All four pieces stay in the list, the unusable ones too; the trailing comma adds no fifth.
    ASSERT_EQ(openList().size(), 4u);
    // 9 lies above task 1's target of 5, so the check must both cut it to 5 and mark the task
    // complete, with the unusable pieces around it.
    MainTaskManager::setSavedProgress(10001, 9);
    EXPECT_TRUE(manager->checkTaskProgressSelector());
    EXPECT_EQ(progress(10001), 5);
    EXPECT_EQ(state(10001), MainTaskManager::kComplete);
}

TEST_F(MainTaskManagerTest, EachUdidCountsByItsRule)
{
    // Opens 10001 and 10018; 10008 and 10020 stay closed and count through their count state of 0.
    openTasks("1,3,");
    struct Report {
        float value;
        int udid;
        int expectedProgress;
        const char* why;
    };
    // The order matters, as later rows build on what earlier ones saved: 10008 goes from 0 to 2
    // with 2.9, then to 3 with 1.
    const Report reports[] = {
        {7, 10001, 5, "a best value is capped at the target"},
        {3, 10001, 5, "a lower best value changes nothing"},
        {2.9f, 10008, 2, "a running total adds the value truncated (task closed, counting while closed)"},
        {1, 10008, 3, "and keeps adding, uncapped"},
        {1, 10074, 0, "10074 is never counted"},
        {1, 10020, 1, "a closed task whose count state is 0 counts"},
    };
    for (const Report& r : reports) {
        manager->updateTaskProgressSelector(r.value, r.udid);
        EXPECT_EQ(progress(r.udid), r.expectedProgress) << r.why;
    }
    // 3 + 25 = 28, far over the target of 10: task 2 is closed and this kind of report runs no
    // check.
    manager->updateTaskProgressSelector(25, 10008);
    EXPECT_EQ(progress(10008), 28) << "the running total is capped only by the check";

    openTasks("3,");
    manager->updateTaskProgressSelector(4, 10001);
    EXPECT_EQ(progress(10001), 5) << "a closed task whose count state is not 0 does not count";
    manager->updateTaskProgressSelector(1, 12345);
    EXPECT_EQ(progress(12345), 0) << "a UDID without a row is ignored";

    EXPECT_EQ(state(10018), MainTaskManager::kRunning);
    // 3 against a target of 2: the cap and the completed state show at once, without a call to the
    // check.
    manager->updateTaskProgressSelector(3, 10018);
    EXPECT_EQ(progress(10018), 2) << "the running total with check runs the check at once";
    EXPECT_EQ(state(10018), MainTaskManager::kComplete);
}

// Each range of running totals holds both of its ends; the UDIDs beside them follow their own
// rules. Two reports of 2.9 to a task that counts while closed: a running total saves 4, a best
// value 2, a battle counter nothing (it counts in the battle's dictionary), the rest nothing.
TEST_F(MainTaskManagerTest, EachRangeOfRunningTotalsHoldsBothEnds)
{
    struct Case {
        int udid;
        // Saved progress after both reports: 2 + 2 = 4 for a running total, since each 2.9 is cut
        // to 2 before it is added; 2 for a best value.
        int saved;
    };
    // Neighbours on both sides of a border show where a range ends: 10044 still adds up to 4,
    // while 10045 keeps the best value 2.
    const Case cases[] = {{10013, 0}, {10014, 4}, {10017, 4}, {10018, 4}, {10019, 4}, {10020, 4}, {10044, 4},
        {10045, 2}, {10051, 0}, {10052, 4}, {10073, 4}, {10074, 0}, {10075, 4}, {10080, 4}, {10081, 0}, {88888, 4}};
    openTasks("");
    for (const Case& c : cases) {
        MainTaskItemInfo* task = MainTaskItemInfo::create();
        // Gives ids from 513 to 588, without a repeat among these UDIDs and clear of the table's 1
        // to 9.
        task->setTaskID(500 + (c.udid % 100));
        task->setTaskFloor(9);
        task->setTaskUDID(c.udid);
        // Far above the 4 that two reports can reach, so no cap hides the counting rule.
        task->setMaxProgress(100);
        task->setTaskCountState(0);
        // Replaces the row where the UDID is already in the table, as for 10018, 10020 and 10074.
        config->getMainTaskInfoDicByUDID()->setObject(task, std::to_string(c.udid));
    }
    for (const Case& c : cases) {
        manager->updateTaskProgressSelector(2.9f, c.udid);
        manager->updateTaskProgressSelector(2.9f, c.udid);
        EXPECT_EQ(progress(c.udid), c.saved) << c.udid;
    }
}

TEST_F(MainTaskManagerTest, BattleCountersLiveForOneBattleAndTheWinSavesTheBest)
{
    // Opens 10004 and 10006; 10005 belongs to a closed task on floor 3.
    openTasks("4,5,");
    for (int udid : {10004, 10005, 10006})
        EXPECT_EQ(counter(udid), 0);

    manager->updateTaskProgressSelector(3, 10004);
    // -1 is a reset signal here, not an amount: it clears a run below the target of 5 and leaves
    // one that has reached it.
    manager->updateTaskProgressSelector(-1, 10004);
    EXPECT_EQ(counter(10004), 0) << "the energy filled before the target: the run starts over";
    manager->updateTaskProgressSelector(5, 10004);
    manager->updateTaskProgressSelector(-1, 10004);
    EXPECT_EQ(counter(10004), 5) << "a run at the target stays";

    // For the flag the same -1 means spoiled, and the 1 of the later win must not lift it back.
    manager->updateTaskProgressSelector(-1, 10006); // a boat landed
    manager->updateTaskProgressSelector(1, 10006);  // the battle is won
    EXPECT_EQ(counter(10006), -1) << "a spoiled flag stays spoiled for the battle";

    manager->updateTaskProgressSelector(4, 10005); // task 9 is closed but counts while closed
    // A saved 6 against this battle's 4: the save keeps the larger.
    MainTaskManager::setSavedProgress(10005, 6);
    manager->saveProgressSelector();
    EXPECT_EQ(progress(10004), 5);
    EXPECT_EQ(progress(10006), 0) << "a spoiled flag is not saved";
    EXPECT_EQ(progress(10005), 6) << "a battle below the best leaves the best";
    EXPECT_EQ(state(10004), MainTaskManager::kRunning) << "saving runs no check";

    // Clears the spoiled -1 as well, so the next battle can earn the flag.
    manager->resetProgressSelector();
    for (int udid : {10004, 10005, 10006})
        EXPECT_EQ(counter(udid), 0);
    manager->updateTaskProgressSelector(1, 10006);
    manager->saveProgressSelector();
    EXPECT_EQ(progress(10006), 1) << "an unspoiled flag saves 1";
}

TEST_F(MainTaskManagerTest, TheCheckCapsProgressAndMarksOpenTasksComplete)
{
    openTasks("1,2,");
    // False as long as no open task has reached its target.
    EXPECT_FALSE(manager->checkTaskProgressSelector());
    // 14 is over the target of 10 and 9 over task 6's target of 3, but only the open task may be
    // cut.
    MainTaskManager::setSavedProgress(10008, 14);
    MainTaskManager::setSavedProgress(10020, 9); // task 6 is closed
    EXPECT_TRUE(manager->checkTaskProgressSelector());
    EXPECT_EQ(progress(10008), 10);
    EXPECT_EQ(state(10008), MainTaskManager::kComplete);
    EXPECT_EQ(progress(10020), 9) << "closed tasks are not checked";
    EXPECT_EQ(state(10020), MainTaskManager::kRunning);

    MainTaskManager::setCompleteState(10008, MainTaskManager::kClaimed);
    // The result tells that an open task stands at its target, not that one has just been
    // completed, and the check must not turn a claimed task back into a complete one.
    EXPECT_TRUE(manager->checkTaskProgressSelector()) << "a claimed task still reports";
    EXPECT_EQ(state(10008), MainTaskManager::kClaimed);
}

TEST_F(MainTaskManagerTest, ClaimingOpensTheNextFloorByItsConditionsAndStoresTheList)
{
    openTasks("1,2,3,");
    // 3 is exactly task 6's target, so the task is due for completion the moment it opens.
    MainTaskManager::setSavedProgress(10020, 3); // task 6 counted while it was closed
    const size_t beginsBefore = missionBegins().size();

    MainTaskManager::setCompleteState(10001, MainTaskManager::kClaimed);
    // The claimed id leaves the list and task 4, the one on floor 2 with condition 1, joins at its
    // end.
    manager->setNextMainTaskID(1);
    EXPECT_EQ(openList(), (std::vector<std::string>{"2", "3", "4"})) << "a claimed kind-1 task opens condition 1";
    EXPECT_EQ(UserData::getInstance()->getTaskExistID(), "2,3,4,");

    MainTaskManager::setCompleteState(10008, MainTaskManager::kClaimed);
    // With 10001 and 10008 claimed, tasks 5 and 6 open by condition 2. Task 7 on the same floor
    // has condition 3 and stays closed.
    manager->setNextMainTaskID(2);
    EXPECT_EQ(openList(), (std::vector<std::string>{"3", "4", "5", "6"})) << "two claimed tasks open condition 2";
    EXPECT_EQ(state(10020), MainTaskManager::kComplete) << "the check ran before the list was stored";
    EXPECT_EQ(UserData::getInstance()->getTaskExistID(), "3,4,5,6,");

    MainTaskManager::setCompleteState(10018, MainTaskManager::kClaimed);
    manager->setNextMainTaskID(3);
    EXPECT_EQ(openList(), (std::vector<std::string>{"4", "5", "6"})) << "a third claim opens nothing again";

    const std::vector<std::string> begins = missionBegins();
    // One line for each opened task, 4, 5 and 6; the third claim adds none.
    ASSERT_EQ(begins.size(), beginsBefore + 3);
    EXPECT_NE(begins[beginsBefore].find("任务4"), std::string::npos);
    EXPECT_NE(begins[beginsBefore + 1].find("任务5"), std::string::npos);
    EXPECT_NE(begins[beginsBefore + 2].find("任务6"), std::string::npos);

    manager->setNextMainTaskID(77);
    EXPECT_EQ(UserData::getInstance()->getTaskExistID(), "4,5,6,") << "an unknown id opens nothing, the list is saved";
    // Drops the values held in memory, so the next read has to come from what was written to
    // storage.
    e2d::UserDefault::destroyInstance();
    EXPECT_EQ(UserData::getInstance()->getTaskExistID(), "4,5,6,") << "the list was flushed";
}

TEST_F(MainTaskManagerTest, TheManagerReadsTheSavedProgressIntoTheRows)
{
    MainTaskManager::setSavedProgress(10008, 4);
    MainTaskManager::setCompleteState(10008, MainTaskManager::kComplete);
    // A second manager is needed, as the one from SetUp was created before these values were
    // saved.
    manager = MainTaskManager::create();
    auto* row = static_cast<MainTaskItemInfo*>(config->getMainTaskInfoDicByUDID()->objectForKey("10008"));
    EXPECT_EQ(row->getTaskProgress(), 4);
    // The row keeps its state in TaskInfoItem's terms: complete in the saved data becomes
    // claimable here.
    EXPECT_EQ(row->getTaskState(), TaskInfoItem::kTaskClaimable);
    // The progress dictionary holds an entry for every row of the table, not just for battle
    // counters.
    EXPECT_EQ(manager->getProgressDic()->count(), static_cast<unsigned>(sizeof(kRows) / sizeof(kRows[0])));
}

} // namespace
