// The main-task table, read from "taskInfo_break.csv": one row per task.
#include <string>

#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/CsvUtil.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/tables/BuilderSupport.h"

namespace {
const char* const kTaskFile = "taskInfo_break.csv";
// The highest column read below is 13, so a row needs at least 14 fields. Raise this when a later
// column is read.
const ssize_t kTaskColumns = 14;

// Makes the saved key exist without changing a value it already holds.
void ensureKey(e2d::UserDefault* store, const std::string& key)
{
    // A missing key and a stored 0 both read as 0, so writing 0 here can never wipe real progress:
    // a saved 7 fails the test and is left alone.
    if (store->getIntegerForKey(key.c_str()) == 0) store->setIntegerForKey(key.c_str(), 0);
}
} // namespace

void GameConfig::initTaskInfo()
{
    tables::traceBuilder("initTaskInfo");
    setMainTaskInfoDic(e2d::__Dictionary::create());
    setMainTaskInfoDicByUDID(e2d::__Dictionary::create());

    CsvUtil* csv = CsvUtil::getInstance();
    csv->loadFile(kTaskFile);
    e2d::__Array* rows = csv->getFile(kTaskFile);

    e2d::__Array* tasks = e2d::__Array::create();
    // A null rows array ends the loop at once, leaving the task list empty just as a file with no
    // usable rows does.
    for (ssize_t r = 0; rows && r < rows->count(); ++r) {
        auto* row = static_cast<e2d::__Array*>(rows->getObjectAtIndex(r));
        if (row->count() < kTaskColumns) {
            // The logged row is r + 1, so it counts from 1. A short row costs only itself; the
            // rows after it are still read.
            e2d::log("%s: row %zd has %zd fields, %zd needed; skipped", kTaskFile, r + 1, row->count(),
                     kTaskColumns);
            continue;
        }
        MainTaskItemInfo* task = MainTaskItemInfo::create();
        task->setTaskID(tables::field(row, 0)->intValue());
        task->setTaskType(tables::field(row, 2)->intValue());
        task->setMaxProgress(tables::field(row, 3)->floatValue());
        task->setTaskCountState(tables::field(row, 4)->intValue());
        task->setTaskPNGName(tables::field(row, 5));
        task->setTaskRewardType(tables::field(row, 6)->intValue());
        // Parsed as a float and then cut towards zero, so a field of "1500.5" gives 1500.
        task->setTaskRewardCount(static_cast<int>(tables::field(row, 7)->floatValue()));
        task->setTaskOpenCondition(tables::field(row, 8)->intValue());
        task->setTaskUDID(tables::field(row, 9)->intValue());
        task->setAutoPutOutTaskState(tables::field(row, 11)->intValue());
        task->setJumpType(tables::field(row, 12)->intValue());
        task->setTaskFloor(tables::field(row, 13)->intValue());
        tasks->addObject(task);
    }

    // Both dictionaries were set at the top, so callers then find them empty.
    if (tasks->count() == 0) return;
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    for (ssize_t i = 0; i < tasks->count(); ++i) {
        auto* task = static_cast<MainTaskItemInfo*>(tasks->getObjectAtIndex(i));
        getMainTaskInfoDicByUDID()->setObject(task, tables::idKey(task->getTaskUDID()));
        getMainTaskInfoDic()->setObject(task, tables::idKey(task->getTaskID()));
        const int udid = task->getTaskUDID();
        // Saved progress hangs on the UDID, not the task ID: UDID 12 uses "mainTask_Progress_12".
        // Changing a task's UDID in the CSV therefore cuts it off from what the player has saved.
        ensureKey(store, "mainTask_Progress_" + std::to_string(udid));
        ensureKey(store, "mainTask_Complete_State_" + std::to_string(udid));
    }
}
