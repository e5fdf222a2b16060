/*
 * Turns game events into main-task progress. updateTaskProgressSelector finds the row and rule of
 * an event id (udid), then either writes the saved progress or counts in _progressDic for the
 * current battle. saveProgressSelector carries those counts into the save, so it has to run before
 * resetProgressSelector zeroes them. checkTaskProgressSelector marks open tasks that have reached
 * their target, and setNextMainTaskID replaces a claimed task with those it opens. Progress and
 * states are keyed by udid, the open list by task id. initTaskBaseInfo must load that list first,
 * because setNextMainTaskID writes the whole list back.
 */
#include "meta/MainTaskManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/CsvUtil.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "shell/TDTalkingDataManager.h"

namespace {

// BestValue saves the highest value seen, RunningTotal adds to the save, the WithCheck form also
// looks for completion at once, BattleCounter counts in memory until saveProgressSelector, and
// None drops the event.
enum class Rule { None, BestValue, RunningTotal, RunningTotalWithCheck, BattleCounter };

Rule ruleOf(int udid)
{
    switch (udid) {
    case 10001:
    case 10002:
    case 10003:
    case 10045:
    case 10047:
    case 10050: return Rule::BestValue;
    case 10018:
    case 10019: return Rule::RunningTotalWithCheck;
    case 10004:
    case 10005:
    case 10006:
    case 10007:
    case 10009:
    case 10010:
    case 10011:
    case 10013:
    case 10046:
    case 10049:
    case 10051: return Rule::BattleCounter;
    case 10008:
    case 10012:
    case 10048:
    case 88888: return Rule::RunningTotal;
    default: break;
    }
    // The ids between these ranges, 10045 to 10051, are settled by the switch above. A new event
    // id needs a place in one of the two, or its events change nothing.
    if ((udid >= 10014 && udid <= 10017) || (udid >= 10020 && udid <= 10044) || (udid >= 10052 && udid <= 10073) ||
        (udid >= 10075 && udid <= 10080))
        return Rule::RunningTotal;
    return Rule::None; // 10074 and everything outside the table of events
}

// Battle counters whose best battle is saved, and the flags a battle can spoil.
bool isCountedBattleCounter(int udid)
{
    switch (udid) {
    case 10004:
    case 10005:
    case 10010:
    case 10011:
    case 10013:
    case 10046:
    case 10049:
    case 10051: return true;
    default: return false;
    }
}

// This set and isCountedBattleCounter together cover the BattleCounter ids of ruleOf. An id in
// neither would be counted during the battle but passed over by saveProgressSelector.
bool isBattleFlag(int udid) { return udid == 10006 || udid == 10007 || udid == 10009; }

// A value truncated toward zero; values beyond int's range stop at its ends.
int truncated(float value)
{
    // NaN would fail both range tests below, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // As a float this constant rounds up to 2147483648, so >= catches the first value an int
    // cannot hold.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Sums of saved progress stop at int's ends rather than wrap.
int saturatedSum(int a, int b)
{
    // Added in 64 bits, so 2147483647 + 1 is seen as too large before it is narrowed.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The family is a printf format that must hold exactly one %d: "mainTask_Progress_%d" with 10004
// gives "mainTask_Progress_10004". Text beyond 63 characters is cut.
std::string key(const char* family, int id)
{
    char text[64];
    std::snprintf(text, sizeof text, family, id);
    return text;
}

std::string idText(int id) { return std::to_string(id); }

MainTaskItemInfo* rowByUdid(int udid)
{
    e2d::__Dictionary* rows = GameConfig::getInstance()->getMainTaskInfoDicByUDID();
    return rows ? static_cast<MainTaskItemInfo*>(rows->objectForKey(idText(udid))) : nullptr;
}

MainTaskItemInfo* rowById(int taskId)
{
    e2d::__Dictionary* rows = GameConfig::getInstance()->getMainTaskInfoDic();
    return rows ? static_cast<MainTaskItemInfo*>(rows->objectForKey(idText(taskId))) : nullptr;
}

} // namespace

MainTaskManager* MainTaskManager::getInstance()
{
    // Built once, on the first call. The retain keeps the manager alive after the autorelease in
    // create() takes effect; if create() fails, later calls return null too.
    static MainTaskManager* instance = [] {
        MainTaskManager* manager = create();
        if (manager)
            manager->retain();
        return manager;
    }();
    return instance;
}

MainTaskManager* MainTaskManager::create()
{
    auto* manager = new MainTaskManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

MainTaskManager::~MainTaskManager() = default;

int MainTaskManager::getSavedProgress(int udid)
{
    return e2d::UserDefault::getInstance()->getIntegerForKey(key("mainTask_Progress_%d", udid).c_str());
}

void MainTaskManager::setSavedProgress(int udid, int progress)
{
    e2d::UserDefault::getInstance()->setIntegerForKey(key("mainTask_Progress_%d", udid).c_str(), progress);
}

int MainTaskManager::getCompleteState(int udid)
{
    return e2d::UserDefault::getInstance()->getIntegerForKey(key("mainTask_Complete_State_%d", udid).c_str());
}

void MainTaskManager::setCompleteState(int udid, int state)
{
    e2d::UserDefault::getInstance()->setIntegerForKey(key("mainTask_Complete_State_%d", udid).c_str(), state);
}

bool MainTaskManager::init()
{
    _taskProgress1 = _taskProgress2 = _taskProgress3 = 0;
    _mainTaskNum = _mainChallengeNum = 0;
    setProgressDic(nullptr);
    setExistTaskArr(e2d::__Array::create());
    setProgressDic(e2d::__Dictionary::create());

    if (e2d::__Dictionary* rows = GameConfig::getInstance()->getMainTaskInfoDicByUDID()) {
        e2d::DictElement* element = nullptr;
        E2DDICT_FOREACH(rows, element)
        {
            // Every udid of the table gets a counter, whatever its rule; saveProgressSelector
            // picks out the battle ones.
            _progressDic->setObject(e2d::__String::create("0"), element->getStrKey());
            auto* row = static_cast<MainTaskItemInfo*>(element->getObject());
            // The row receives a copy at this moment: setSavedProgress and setCompleteState write
            // to the save alone.
            row->setTaskProgress(getSavedProgress(row->getTaskUDID()));
            row->setTaskState(getCompleteState(row->getTaskUDID()));
        }
    }
    return true;
}

void MainTaskManager::initTaskBaseInfo()
{
    // A list with entries is kept, so calling again does not undo what setNextMainTaskID has
    // changed. An empty one is read anew.
    if (_existTaskArr && _existTaskArr->count() > 0)
        return;
    const std::string saved = UserData::getInstance()->getTaskExistID();
    if (saved.empty()) {
        e2d::log("main tasks: \"maintaskexistid\" is empty; no main task is open");
        setExistTaskArr(e2d::__Array::create());
        return;
    }
    setExistTaskArr(StringUtil::getInstance()->split(saved.c_str(), ","));
}

bool MainTaskManager::isOpen(int taskId) const
{
    for (ssize_t i = 0; _existTaskArr && i < _existTaskArr->count(); ++i) {
        auto* text = static_cast<e2d::__String*>(_existTaskArr->getObjectAtIndex(i));
        if (text->intValue() == taskId)
            return true;
    }
    return false;
}

int MainTaskManager::battleCounter(int udid) const
{
    auto* value = _progressDic ? static_cast<e2d::__String*>(_progressDic->objectForKey(idText(udid))) : nullptr;
    return value ? value->intValue() : 0;
}

void MainTaskManager::setBattleCounter(int udid, int value)
{
    if (!_progressDic)
        setProgressDic(e2d::__Dictionary::create());
    _progressDic->setObject(e2d::__String::createWithFormat("%d", value), idText(udid));
}

void MainTaskManager::updateBattleCounter(MainTaskItemInfo* row, float value)
{
    const int udid = row->getTaskUDID();
    int counter = battleCounter(udid);
    // With a target of 5, a count of 3 and a value of 2 make 5, and a later 0 leaves it there. The
    // same 0 arriving at 3 would set the count back to 0.
    if (udid == 10004) {
        if (value > 0) {
            counter = saturatedSum(counter, truncated(value));
        } else if (static_cast<float>(counter) < row->getMaxProgress()) {
            // The cannon's energy filled before the target was reached: the run starts over.
            counter = 0;
        }
    } else if (isBattleFlag(udid)) {
        // After 1 and then -1, another 1 is ignored, so saveProgressSelector finds no 1 to save.
        // Resetting the counters lifts this.
        if (counter == -1)
            return; // spoiled for the rest of the battle
        counter = truncated(value);
    } else {
        counter = saturatedSum(counter, truncated(value));
    }
    setBattleCounter(udid, counter);
}

void MainTaskManager::updateTaskProgressSelector(float value, int udid)
{
    MainTaskItemInfo* row = rowByUdid(udid);
    if (!row)
        return;
    // A nonzero count state means the event counts only while its task is open; with 0, progress
    // also gathers beforehand.
    if (!isOpen(row->getTaskID()) && row->getTaskCountState() != 0)
        return;

    switch (ruleOf(row->getTaskUDID())) {
    case Rule::BestValue: {
        // With a target of 50, a value of 63.8 is saved as 50 and 12.9 as 12, unless the save
        // already holds as much.
        const float capped = row->getMaxProgress() < value ? row->getMaxProgress() : value;
        const int best = truncated(capped);
        if (best > getSavedProgress(udid))
            setSavedProgress(udid, best);
        break;
    }
    case Rule::RunningTotal: setSavedProgress(udid, saturatedSum(getSavedProgress(udid), truncated(value))); break;
    case Rule::RunningTotalWithCheck:
        setSavedProgress(udid, saturatedSum(getSavedProgress(udid), truncated(value)));
        checkTaskProgressSelector();
        break;
    case Rule::BattleCounter: updateBattleCounter(row, value); break;
    case Rule::None: break;
    }
}

// True means that some open task stands at its target, not that it has just got there: a task
// completed earlier counts again.
bool MainTaskManager::checkTaskProgressSelector()
{
    bool reached = false;
    for (ssize_t i = 0; _existTaskArr && i < _existTaskArr->count(); ++i) {
        auto* text = static_cast<e2d::__String*>(_existTaskArr->getObjectAtIndex(i));
        const int taskId = text->intValue();
        if (taskId == -1)
            continue;
        MainTaskItemInfo* row = rowById(taskId);
        if (!row)
            continue; // not a number, or no such task
        const int udid = row->getTaskUDID();
        const int progress = getSavedProgress(udid);
        if (row->getMaxProgress() <= static_cast<float>(progress)) {
            // Running totals are added without a cap and trimmed here: 42 against a target of 30
            // becomes 30.
            setSavedProgress(udid, truncated(row->getMaxProgress()));
            // Only a running task moves on, so a claimed one does not become claimable again.
            if (getCompleteState(udid) == kRunning)
                setCompleteState(udid, kComplete);
            reached = true;
        }
    }
    return reached;
}

void MainTaskManager::resetProgressSelector()
{
    // The zeroes go into a new dictionary, so the one being walked is not altered on the way.
    e2d::__Dictionary* fresh = e2d::__Dictionary::create();
    if (e2d::__Dictionary* counters = _progressDic.get()) {
        e2d::DictElement* element = nullptr;
        E2DDICT_FOREACH(counters, element) { fresh->setObject(e2d::__String::create("0"), element->getStrKey()); }
    }
    setProgressDic(fresh);
}

// Keeps the best single battle rather than a sum: with 7 saved, a count of 5 changes nothing and 9
// replaces it. Completion is not judged here; that takes a call to checkTaskProgressSelector.
void MainTaskManager::saveProgressSelector()
{
    e2d::__Dictionary* counters = _progressDic.get();
    if (!counters)
        return;
    e2d::DictElement* element = nullptr;
    E2DDICT_FOREACH(counters, element)
    {
        const int udid = std::atoi(element->getStrKey());
        const int counter = static_cast<e2d::__String*>(element->getObject())->intValue();
        if (isCountedBattleCounter(udid)) {
            if (counter > getSavedProgress(udid))
                setSavedProgress(udid, counter);
        } else if (isBattleFlag(udid)) {
            if (counter == 1)
                setSavedProgress(udid, 1);
        }
    }
}

// The caller must already have saved kClaimed for this task, since the floor's claims are counted
// from the saved states. An id without a row still leaves the open list, and the list is still
// saved.
void MainTaskManager::setNextMainTaskID(int taskId)
{
    if (!_existTaskArr)
        setExistTaskArr(e2d::__Array::create());
    const std::string claimed = idText(taskId);
    for (ssize_t i = 0; i < _existTaskArr->count(); ++i) {
        auto* text = static_cast<e2d::__String*>(_existTaskArr->getObjectAtIndex(i));
        if (claimed == text->getCString()) {
            _existTaskArr->removeObjectAtIndex(i);
            break;
        }
    }

    MainTaskItemInfo* claimedRow = rowById(taskId);
    e2d::__Dictionary* rows = GameConfig::getInstance()->getMainTaskInfoDic();
    if (claimedRow && rows) {
        const int floor = claimedRow->getTaskFloor();
        std::vector<MainTaskItemInfo*> sameFloor, nextFloor;
        e2d::DictElement* element = nullptr;
        E2DDICT_FOREACH(rows, element)
        {
            auto* row = static_cast<MainTaskItemInfo*>(element->getObject());
            if (row->getTaskFloor() == floor)
                sameFloor.push_back(row);
            if (row->getTaskFloor() == floor + 1)
                nextFloor.push_back(row);
        }
        bool kindOneClaimed = false;
        int claimedOnFloor = 0;
        for (MainTaskItemInfo* row : sameFloor) {
            if (getCompleteState(row->getTaskUDID()) != kClaimed)
                continue;
            ++claimedOnFloor;
            if (row->getTaskType() == 1)
                kindOneClaimed = true;
        }
        for (MainTaskItemInfo* next : nextFloor) {
            const int condition = next->getTaskOpenCondition();
            // Condition 1 needs a claimed type 1 task on the floor, condition 2 exactly two claims
            // of any type. With one type 1 claim, the condition 1 tasks open and the condition 2
            // tasks wait for the second claim.
            const bool opens = (condition == 1 && kindOneClaimed) || (condition == 2 && claimedOnFloor == 2);
            // The next floor is scanned again at each claim, so tasks already listed, complete or
            // claimed must be passed over to avoid opening them twice.
            if (!opens || isOpen(next->getTaskID()) || getCompleteState(next->getTaskUDID()) != kRunning)
                continue;
            TDTalkingDataManager::getInstance()->onMissionBegin(key("任务%d", next->getTaskID()).c_str());
            _existTaskArr->addObject(e2d::__String::createWithFormat("%d", next->getTaskID()));
        }
    } else {
        e2d::log("main tasks: task %d names no row of the task table; nothing opens", taskId);
    }

    // A task just opened may have gathered enough progress beforehand; it is then marked complete
    // straight away.
    checkTaskProgressSelector();

    std::string list;
    // Each id is followed by a comma, the last one too: tasks 12 and 15 are saved as "12,15,".
    // initTaskBaseInfo splits this text again.
    for (ssize_t i = 0; i < _existTaskArr->count(); ++i) {
        list += static_cast<e2d::__String*>(_existTaskArr->getObjectAtIndex(i))->getCString();
        list += ",";
    }
    UserData::getInstance()->setTaskExistID(list);
    UserData::getInstance()->saveChanges();
}
