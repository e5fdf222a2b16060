#pragma once
// One row of the task screen (root of "task_item_daily_1.sbi"): a daily slot or an open main
// task with its name picture, reward, progress text, go-to button, claim button and done
// stamp. Its touch listener does not swallow, so the scroll view behind it still drags.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/CheckPointDTO.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}

class TaskInfoItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    // The values of the row's task state: a daily slot's saved state, or a main task's saved
    // complete state (MainTaskManager) with a running one shown as kTaskMainRunning.
    enum TaskStateValue : int {
        kTaskRunning = UserData::kDailyTaskRunning, // a daily task under way
        kTaskClaimable = UserData::kDailyTaskClaimable,
        kTaskDone = UserData::kDailyTaskDone,
        kTaskMainRunning = 3, // a main task under way, with its go-to button
    };

    E2D_CREATE_FUNC(TaskInfoItem)
    ~TaskInfoItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // The row's task record (retained); a daily row makes its own.
    virtual MainTaskItemInfo* getItemDTO() const { return _itemDTO.get(); }
    virtual void setItemDTO(MainTaskItemInfo* item) { _itemDTO = item; }
    // The task screen holding the row (not retained).
    virtual e2d::Node* getParentNode() const { return _parentNode; }
    virtual void setParentNode(e2d::Node* node) { _parentNode = node; }
    // The go-to button's look: 1 normal, 2 other, 3 a claim not yet available.
    virtual int getGotoBtnType() const { return _gotoBtnType; }
    virtual void setGotoBtnType(int type) { _gotoBtnType = type; }

    // Daily rows: fills the row from the daily slot 1 to 6.
    void initDailyTaskInfo(int slot);
    // Pays the daily reward within the day's claim allowance and renews the slot.
    void receiveRewardSelector();

    // Main rows: fills the row from the open main task.
    void initMainTaskInfo(int taskId);
    // Pays the main task's reward, then opens the next tasks.
    void receiveMainRewardSelector();
    // True when the task of the UDID is saved as claimed.
    bool checkMainRewardSelector(int udid);
    // The analytics reward of a main task paying diamonds (only for the listed task ids).
    void sendGetDiamondInfoInMainTask(MainTaskItemInfo* record);

    // The go-to targets.
    void gotoFaceMaskLayer();
    void gotoUpgradeLayer();
    void gotoShopLayer();
    void gotoShopLayer(int page);
    void gotoEndlessLayer();
    void gotoPVPLayer();
    void gotoChapter1Layer();
    // Starts the task's level through the level start's checks; nothing without a level.
    void startGameSelector();

    int getTaskState() const { return _taskState; }
    int getTaskIndex() const { return _taskIndex; }
    int getTaskKind() const { return _taskKind; }
    // The level a level-start task leads to (its record's); null for any other task or a key
    // outside the table.
    CheckPointDTO* getChoosedDto() const
    {
        return _itemDTO ? dynamic_cast<CheckPointDTO*>(_itemDTO->getChoosedDto()) : nullptr;
    }

    // The tag of the pointing hand and of the prompts shown on the row's buttons.
    static constexpr int kHandTag = 99;
    // The tag of the nodes that belong to the strength cost (its lightning and caption): they
    // show and hide with costStrengthNum.
    static constexpr int kStrengthCostTag = 31;

    e2d::Sprite* rewardIcon = nullptr;
    e2d::Sprite* taskNameSpr = nullptr;
    e2d::Sprite* receiveAwards = nullptr;
    e2d::Sprite* taskComplete = nullptr;
    e2d::Sprite* gotoTaskBtn = nullptr;
    e2d::Label* rewardCount = nullptr;
    e2d::Label* costStrengthNum = nullptr;
    e2d::Label* checkPointCountLab = nullptr;
    e2d::Label* progressNumLab = nullptr;
    e2d::Sprite* progressSpr = nullptr;

protected:
    TaskInfoItem() = default;

private:
    // Which of the go-to button, the claim button and the done stamp show.
    void showButtons(bool gotoShown, bool claimShown, bool doneShown);
    void showStrengthCost(bool shown);
    // The go-to button's normal or pressed picture by its type (type 3 keeps its picture).
    void showGotoPicture(bool pressed);
    void showClaimPicture(bool pressed);
    // The reward of the row's record goes to the player; the reward pop-up shows it.
    void payReward(MainTaskItemInfo* record);
    // A prompt box shown on a button for 1 s, at its centre moved up by a share of the
    // prompt's height; a tag other than INVALID_TAG replaces the button's prompts of that tag.
    void showPromptOn(e2d::Sprite* button, const char* fileName, float heightShare, int tag);
    // The pointing hand at the claim button of a complete main task.
    void addClaimHand();
    void runMainGoto();
    // Reads a screen that takes the task screen's place on the screen beneath.
    void replaceTaskScreenWith(const char* fileName);

    e2d::RefPtr<MainTaskItemInfo> _itemDTO;
    e2d::Node* _parentNode = nullptr;
    bool _isButtonTouched = false;
    int _taskState = kTaskRunning;
    int _taskIndex = 1;
    int _taskKind = 1;
    int _gotoBtnType = 1;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(TaskInfoItem, SpriteLoader)
