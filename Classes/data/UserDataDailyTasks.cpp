// The six daily-task slots and the clock reads of the daily logic.
#include <time.h>

#include "data/SaveStore.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"

using namespace userdata;

namespace {

// Null until setClocks installs a source. It sits at file level, so every UserData object reads
// the same one.
clockguard::Clocks* g_clocks = nullptr;

// Slots count from 1, which is why the table below carries an unused entry 0.
constexpr int kSlotCount = 6;
// The task a slot is given on a new day, by slot.
constexpr int kNewDayTask[kSlotCount + 1] = {0, 996, 998, 997, 991, 990, 994};

// Drops month and year, so equal results do not prove the same date. checkIsNewDay therefore tests
// the elapsed time first.
int localDayOfMonth(int seconds)
{
    const time_t t = seconds;
    tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

} // namespace

// The pointer is borrowed and must outlive its use here. Null goes back to the device clocks.
void UserData::setClocks(clockguard::Clocks* clocks)
{
    g_clocks = clocks;
    clockguard::restartGuardedClocks();
}

clockguard::Clocks& UserData::clocks() { return g_clocks ? *g_clocks : clockguard::deviceClocks(); }

int UserData::getDate_Now() { return clocks().wallSeconds(); }

int UserData::getDate_Hour()
{
    const time_t t = getDate_Now();
    tm local{};
    localtime_r(&t, &local);
    return local.tm_hour;
}

// Gives the current time on a new day and -1 otherwise. A gap of 86401 seconds or more is enough
// alone; below that the local day decides, so 23:59 to 00:01 counts after two minutes.
int UserData::checkIsNewDay(int lastTime)
{
    const int now = getDate_Now();
    if (wrap32(static_cast<int64_t>(now) - lastTime) >= 86401)
        return now;
    return localDayOfMonth(now) == localDayOfMonth(lastTime) ? -1 : now;
}

// On a new day the slot takes its table task, so slot 3 gets 997. On the same day slot 1 goes from
// 0 to 996 and from 996 to 995; the other slots get -1, meaning no task.
void UserData::initTaskContentsSelector(int slot)
{
    if (slot < 1 || slot > kSlotCount)
        return;
    const std::string lastKey = format("dailyTask_LastTimer_%d", slot);
    const std::string idKey = format("dailyTask_ID_%d", slot);
    const int t = checkIsNewDay(getInt(lastKey.c_str()));
    int task = -1;
    if (t >= 1) {
        setInt(lastKey.c_str(), t);
        task = kNewDayTask[slot];
    } else if (slot == 1) {
        const int id = getInt(idKey.c_str());
        if (id == 0) {
            task = 996;
        } else if (id == 996) {
            setInt(lastKey.c_str(), t);
            task = 995;
        }
    }
    // Reached for any valid slot, so state and progress restart even when the task is -1.
    setInt(idKey.c_str(), task);
    setInt(format("dailyTask_State_%d", slot).c_str(), kDailyTaskRunning);
    setInt(format("dailyTask_Progress_%d", slot).c_str(), 0);
}

void UserData::bookDailyTask(int taskId)
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (getInt(format("dailyTask_ID_%d", slot).c_str()) != taskId)
            continue;
        const std::string state = format("dailyTask_State_%d", slot);
        // A slot in another state is left alone, so booking the same task twice changes nothing
        // the second time.
        if (getInt(state.c_str()) == kDailyTaskRunning)
            setInt(state.c_str(), kDailyTaskClaimable);
        return;
    }
}

void UserData::initTaskInfo()
{
    if (getInt("tasksystemopenstate") == 1)
        return;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string idKey = format("dailyTask_ID_%d", slot);
        if (getInt(idKey.c_str()) == 0)
            initTaskContentsSelector(slot);
        if (getInt(idKey.c_str()) == -1)
            initTaskContentsSelector(slot);
    }
}
