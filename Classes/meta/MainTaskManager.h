#pragma once
// Receives every main-task event of the game (a value and the task UDID it counts), turns it
// into saved progress by the UDID's rule, keeps the per-battle counters a won battle saves,
// marks open tasks complete and opens the next floor's tasks after a claim. Progress and
// states live in the save store ("mainTask_Progress_%d", "mainTask_Complete_State_%d" by
// UDID, "maintaskexistid"); only the open list and the battle counters are in memory.
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

class MainTaskItemInfo;

class MainTaskManager : public e2d::Ref {
public:
    // The values of a main task's saved complete state ("mainTask_Complete_State_%d").
    enum CompleteStateValue : int {
        kRunning = 0,
        kComplete = 1, // its target is reached; the reward waits to be claimed
        kClaimed = 3,
    };

    // The one manager, made on first use and kept for the process.
    static MainTaskManager* getInstance();
    // A new, autoreleased manager over the current task table (tests make their own).
    static MainTaskManager* create();
    virtual ~MainTaskManager();

    virtual float getTaskProgress1() const { return _taskProgress1; }
    virtual void setTaskProgress1(float value) { _taskProgress1 = value; }
    virtual float getTaskProgress2() const { return _taskProgress2; }
    virtual void setTaskProgress2(float value) { _taskProgress2 = value; }
    virtual float getTaskProgress3() const { return _taskProgress3; }
    virtual void setTaskProgress3(float value) { _taskProgress3 = value; }
    // The battle counters: "%d" of a UDID -> decimal text of the counter.
    virtual e2d::__Dictionary* getProgressDic() const { return _progressDic.get(); }
    virtual void setProgressDic(e2d::__Dictionary* dic) { _progressDic = dic; }
    virtual int getMainTaskNum() const { return _mainTaskNum; }
    virtual void setMainTaskNum(int value) { _mainTaskNum = value; }
    virtual int getMainChallengeNum() const { return _mainChallengeNum; }
    virtual void setMainChallengeNum(int value) { _mainChallengeNum = value; }
    // The open tasks: texts of their ids, in opening order.
    virtual e2d::__Array* getExistTaskArr() const { return _existTaskArr.get(); }
    virtual void setExistTaskArr(e2d::__Array* array) { _existTaskArr = array; }

    virtual bool init();

    // Loads the open list from "maintaskexistid" while the list in memory is empty.
    void initTaskBaseInfo();
    // One event: value v for the task UDID.
    void updateTaskProgressSelector(float value, int udid);
    // Marks every open task that reached its target complete (progress capped at the
    // target); true when at least one open task has reached it.
    bool checkTaskProgressSelector();
    // Zeroes every battle counter (a battle starts).
    void resetProgressSelector();
    // Folds the battle counters into the saved progress (a battle was won).
    void saveProgressSelector();
    // The task was claimed: takes it off the list, opens the next floor's tasks that its
    // floor now allows, runs the check, stores the list and flushes the store.
    void setNextMainTaskID(int taskId);

    // The saved values of one UDID.
    static int getSavedProgress(int udid);
    static void setSavedProgress(int udid, int progress);
    static int getCompleteState(int udid);
    static void setCompleteState(int udid, int state);

protected:
    MainTaskManager() = default;

private:
    bool isOpen(int taskId) const;
    int battleCounter(int udid) const;
    void setBattleCounter(int udid, int value);
    void updateBattleCounter(MainTaskItemInfo* row, float value);

    float _taskProgress1 = 0;
    float _taskProgress2 = 0;
    float _taskProgress3 = 0;
    e2d::RefPtr<e2d::__Dictionary> _progressDic;
    int _mainTaskNum = 0;
    int _mainChallengeNum = 0;
    e2d::RefPtr<e2d::__Array> _existTaskArr;
};
