// The task screen's words that say a state (the pack's pictures found by their words) stand only
// on rows in that state: the daily slots and the main tasks in each of their states.
#include "../StateWords.h"
#include "TaskScreenFixture.h"

namespace {

using taskscreens::TaskScreenFixture;
using namespace statewords;

// The verdict comes from the stored state, not from anything the row displays: a found picture is
// traced up to its row, and the row only supplies the slot or UDID to look up.
class TaskStateWordsTest : public TaskScreenFixture {
protected:
    void SetUp() override
    {
        TaskScreenFixture::SetUp();
        data()->setTaskSystemOpenState(2);
        pictures = statePictures();
    }
    // Whether the row the picture stands on is in the state it claims, by the states stored.
    ::testing::AssertionResult holds(const Shown& shown)
    {
        // The name comes from a search given this same map, so the lookup finds an entry; an
        // unknown name would silently insert a default one.
        const StatePicture& picture = pictures[shown.picture];
        TaskInfoItem* row = ancestorOf<TaskInfoItem>(shown.node);
        if (!row)
            return ::testing::AssertionFailure()
                << shown.picture << " (" << picture.caption << ") stands on no task row";
        // Done is the one claim that can hold here, so any other fails before a state is read.
        if (picture.claim != Claim::Done)
            return ::testing::AssertionFailure() << shown.picture << " (" << picture.caption << ") says a task is "
                                                 << nameOf(picture.claim) << ", which no task can be";
        bool reached = false;
        std::string state;
        if (row->getTaskKind() == 1) {
            const int stored = slotValue("State", row->getTaskIndex());
            // For a daily slot everything except running counts as reached, so both claimable and
            // done may carry the stamp.
            reached = stored != UserData::kDailyTaskRunning;
            state = "daily slot " + std::to_string(row->getTaskIndex()) + " in state " + std::to_string(stored);
        } else {
            const int udid = row->getItemDTO()->getTaskUDID();
            const int stored = MainTaskManager::getCompleteState(udid);
            // Main tasks are matched the other way round: only complete and claimed pass, and any
            // other value fails.
            reached = stored == MainTaskManager::kComplete || stored == MainTaskManager::kClaimed;
            state = "main task " + std::to_string(udid) + " in state " + std::to_string(stored);
        }
        if (reached)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << shown.picture << " (" << picture.caption << ") on the " << state;
    }
    // Misplaced pictures are reported without stopping the loop, and the count goes back so the
    // caller can tell a clean screen from an empty search.
    int checkScreen()
    {
        int seen = 0;
        for (const Shown& shown : shownUnder(tasks, pictures)) {
            EXPECT_TRUE(holds(shown));
            ++seen;
        }
        return seen;
    }
    std::map<std::string, StatePicture> pictures;
};

TEST_F(TaskStateWordsTest, ADoneStampStandsOnlyOnATaskWhoseTargetIsReached)
{
    // Slots 1 to 6 and three main tasks, each state twice over in different places.
    const int dailyStates[] = {UserData::kDailyTaskRunning, UserData::kDailyTaskClaimable, UserData::kDailyTaskDone,
        UserData::kDailyTaskDone, UserData::kDailyTaskClaimable, UserData::kDailyTaskRunning};
    const int dailyIds[] = {999, 998, 997, 996, 995, 994};
    // Slots count from 1 and the arrays from 0: slot 1 gets id 999, running, and slot 5 gets id
    // 995, claimable.
    for (int slot = 1; slot <= 6; ++slot)
        setSlot(slot, dailyIds[slot - 1], dailyStates[slot - 1]);
    std::vector<int> mains;
    const int mainStates[] = {MainTaskManager::kRunning, MainTaskManager::kComplete, MainTaskManager::kClaimed};
    // UDID 19001 is running, 19002 complete and 19003 claimed.
    for (int n = 0; n < 3; ++n) {
        const int udid = 19001 + n;
        mains.push_back(addTask(1, 1, 100, udid));
        MainTaskManager::setCompleteState(udid, mainStates[n]);
    }
    setOpenTasks({mains[0], mains[1], mains[2]});

    int seen = 0;
    for (int page : {2, 1}) {
        SCOPED_TRACE(page == 1 ? "the daily page" : "the main tasks");
        ASSERT_NE(openTasks(page), nullptr);
        frames(0.3f);
        seen += checkScreen();
        // The page is taken down before the next one opens. The pointer is cleared because removal
        // may free the node, and the buttons are dropped so none outlive their page.
        tasks->removeFromParent();
        tasks = nullptr;
        buttons()->removeAllbutton();
        frame();
    }
    // The count covers both pages together; without it, a search that finds nothing would pass.
    EXPECT_GT(seen, 0) << "the search found the done stamps";
}

} // namespace
