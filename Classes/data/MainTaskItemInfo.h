#pragma once
// One main task of the task screens; the main-task table fills it from its CSV file.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class MainTaskItemInfo : public e2d::Ref {
public:
    static MainTaskItemInfo* create();
    virtual ~MainTaskItemInfo();

    GAME_FIELD(int, TaskID)
    GAME_FIELD(int, TaskFloor)
    GAME_FIELD(int, TaskProgress)
    GAME_FIELD(int, TaskState)
    GAME_FIELD(int, TaskOpenCondition)
    GAME_FIELD(int, TaskRewardType)
    GAME_FIELD(int, TaskRewardCount)
    GAME_FIELD(int, TaskType)
    GAME_FIELD(float, MaxProgress)
    GAME_FIELD(int, TaskUDID)
    GAME_FIELD(int, TaskCountState)
    GAME_FIELD_RETAIN(e2d::__String*, TaskPNGName)
    // The level (a CheckPointDTO) a task's go-to button starts; set by its row.
    GAME_FIELD_RETAIN(e2d::Ref*, ChoosedDto)
    GAME_FIELD(int, JumpType)
    GAME_FIELD(int, AutoPutOutTaskState)

    virtual bool init();

protected:
    MainTaskItemInfo() = default;
};
