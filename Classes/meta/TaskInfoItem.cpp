/*
 * Fills one row of the task list, pays its reward and opens the screen where its task is done. A
 * row is either daily, kept in numbered slots of the saved settings, or main, read from the task
 * table and the task manager; the kind decides which claim path a touch takes. Filling sets the
 * row's state, and the touch handlers act on that state alone to pick the button that works.
 * Claiming pays first and then refills the row or has the task screen rebuild its list, so the row
 * may leave the screen during its own handler.
 */
#include "meta/TaskInfoItem.h"

#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "base/UserDefault.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/LevelStart.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuPopupSupport.h"
#include "meta/ShopLayer.h"
#include "meta/TaskFinishSpr.h"
#include "meta/TaskLayer.h"
#include "shell/TDTalkingDataManager.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// The reward pop-up lies this far above the row that paid.
constexpr int kRewardPopupZ = 1300;

// A daily task of the six slots: its reward, its name picture, the target of its progress
// text (0: none) and the look of its go-to button (0: hidden, 2: other, 3: a timed claim).
struct DailyTask {
    int id;
    // The type follows payReward, and the amount is in the unit of that type.
    int rewardType;
    int amount;
    const char* namePicture;
    int progressTarget;
    int gotoType;
};

const DailyTask kDailyTasks[] = {
    {996, 2, 20, "UI_task_item_dailywords_5.png", 0, 3},
    {995, 2, 20, "UI_task_item_dailywords_6.png", 0, 3},
    {998, 2, 10, "UI_task_item_dailywords_7.png", 0, 2},
    {997, 2, 5, "UI_task_item_dailywords_8.png", 0, 2},
    {991, 1, 1000, "UI_task_item_dailywords_9.png", 2, 0},
    {990, 3, 2, "UI_task_item_dailywords_10.png", 2, 0},
    {994, 4, 5, "UI_task_item_dailywords_11.png", 1, 0},
};

// The slots come from saved settings, so an id outside the table is possible and gives null.
const DailyTask* dailyTask(int id)
{
    for (const DailyTask& task : kDailyTasks)
        if (task.id == id)
            return &task;
    return nullptr;
}

// The main tasks whose diamond reward is reported to the analytics client.
const int kDiamondReportTasks[] = {2, 4, 5, 6, 7, 8, 12, 13, 14, 15, 18, 19, 20, 23, 25, 26, 29, 30, 31, 32, 33, 34, 36,
    40, 42, 44, 46, 50, 51, 54, 56, 57, 60, 61};

// The format takes the slot number, so "dailyTask_ID_%d" with slot 1 reads the key
// "dailyTask_ID_1". A key not yet saved reads as 0.
int slotValue(const char* format, int slot)
{
    return e2d::UserDefault::getInstance()->getIntegerForKey(e2d::StringUtils::format(format, slot).c_str(), 0);
}

void setSlotValue(const char* format, int slot, int value)
{
    e2d::UserDefault::getInstance()->setIntegerForKey(e2d::StringUtils::format(format, slot).c_str(), value);
}

void setShown(e2d::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setText(e2d::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

// Places a label at a share of its parent's width.
void placeAtWidthShare(e2d::Node* node, float share)
{
    // The label's parent sets the scale: a share of 0.75 in a parent 600 wide puts it at x 450.
    if (node && node->getParent())
        node->setPositionX(share * node->getParent()->getContentSize().width);
}

// A row scrolled out of the list's window, or under a pop-up, takes no touch on its buttons.
bool boxHolds(e2d::Node* button, const e2d::Vec2& point) { return touchreach::hitsInParent(button, point); }

TaskLayer* taskScreenOf(e2d::Node* node) { return dynamic_cast<TaskLayer*>(node); }

} // namespace

TaskInfoItem::~TaskInfoItem() = default;

bool TaskInfoItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    // These defaults only hold until one of the two fill methods sets the kind, index, state and
    // record.
    _taskKind = 1;
    setParentNode(nullptr);
    _taskState = kTaskRunning;
    setItemDTO(nullptr);
    _taskIndex = 1;
    setGotoBtnType(1);
    return true;
}

void TaskInfoItem::onEnter()
{
    e2d::Sprite::onEnter();
    // The listener does not swallow, so the same touch can still reach what lies beneath the row,
    // such as a scrolling list.
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(TaskInfoItem));
}

void TaskInfoItem::onExit() { e2d::Sprite::onExit(); }

bool TaskInfoItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("rewardIcon", rewardIcon), slot("taskNameSpr", taskNameSpr),
        slot("receiveAwards", receiveAwards), slot("taskComplete", taskComplete), slot("gotoTaskBtn", gotoTaskBtn),
        slot("rewardCount", rewardCount), slot("costStrengthNum", costStrengthNum),
        slot("checkPointCountLab", checkPointCountLab), slot("progressNumLab", progressNumLab),
        slot("progressSpr", progressSpr)};
    return target == this && scenemembers::assign("TaskInfoItem", members, name, node);
}

// Sets all three buttons at once, so that none stays visible from an earlier filling of the same
// row.
void TaskInfoItem::showButtons(bool gotoShown, bool claimShown, bool doneShown)
{
    setShown(gotoTaskBtn, gotoShown);
    setShown(receiveAwards, claimShown);
    setShown(taskComplete, doneShown);
}

// The cost is a label plus pictures that have no member of their own; those are found by their tag
// among the row's direct children.
void TaskInfoItem::showStrengthCost(bool shown)
{
    setShown(costStrengthNum, shown);
    for (e2d::Node* child : getChildren())
        if (child->getTag() == kStrengthCostTag)
            child->setVisible(shown);
}

// ---- touches

void TaskInfoItem::showGotoPicture(bool pressed)
{
    // Type 3, the timed claim, matches neither branch, so its own picture survives presses and
    // releases.
    if (_gotoBtnType == 1)
        screens::showPicture(gotoTaskBtn, pressed ? "UI_task_buttom_goto_2.png" : "UI_task_buttom_goto_1.png");
    else if (_gotoBtnType == 2)
        screens::showPicture(
            gotoTaskBtn, pressed ? "UI_task_buttom_goto_Other_2.png" : "UI_task_buttom_goto_Other_1.png");
}

void TaskInfoItem::showClaimPicture(bool pressed)
{
    screens::showPicture(receiveAwards, pressed ? "UI_task_buttom_reward_2.png" : "UI_task_buttom_reward_1.png");
}

// Every touch is accepted, even one off the buttons, because the later move and end events come
// only to a listener that took the beginning. _isButtonTouched remembers whether it began on a
// button that works in the present state.
bool TaskInfoItem::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    _isButtonTouched = false;
    if (boxHolds(gotoTaskBtn, point) && (_taskState == kTaskRunning || _taskState == kTaskMainRunning)) {
        _isButtonTouched = true;
        showGotoPicture(true);
    }
    if (boxHolds(receiveAwards, point) && _taskState == kTaskClaimable) {
        _isButtonTouched = true;
        showClaimPicture(true);
    }
    return true;
}

void TaskInfoItem::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    // The picture follows the finger: sliding off the button shows it unpressed, sliding back
    // shows it pressed again.
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    if (_taskState == kTaskRunning || _taskState == kTaskMainRunning)
        showGotoPicture(boxHolds(gotoTaskBtn, point));
    else if (_taskState == kTaskClaimable)
        showClaimPicture(boxHolds(receiveAwards, point));
}

void TaskInfoItem::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    // The picture is reset before the early return, because a touch that began elsewhere may have
    // slid onto the button and pressed it.
    if (_taskState == kTaskRunning || _taskState == kTaskMainRunning)
        showGotoPicture(false);
    else if (_taskState == kTaskClaimable)
        showClaimPicture(false);
    if (!_isButtonTouched)
        return;
    // The flag is cleared before any action, since a claim can refill the row or remove it.
    _isButtonTouched = false;
    // A claim, a rebuild or a go-to may take the row off the screen while it still runs.
    menupopup::keepUntilFrameEnd(this);
    if (_taskState == kTaskClaimable) {
        // The claim's end test looks only at where the touch began.
        if (_taskKind == 1)
            receiveRewardSelector();
        else if (_taskKind == 2)
            receiveMainRewardSelector();
        return;
    }
    // Unlike a claim, a go-to needs the finger to lift on the button as well, so sliding off
    // cancels it.
    if (!boxHolds(gotoTaskBtn, point))
        return;
    if (_taskState == kTaskRunning) {
        // Of the daily tasks just these two lead to another screen; a touch on a timed task that
        // is not yet open ends here without effect.
        const int id = _itemDTO ? _itemDTO->getTaskID() : 0;
        if (id == 998)
            gotoFaceMaskLayer();
        else if (id == 997)
            gotoUpgradeLayer();
    } else if (_taskState == kTaskMainRunning) {
        runMainGoto();
    }
}

void TaskInfoItem::onTouchCancelled(e2d::Touch*, e2d::Event*)
{
    // The press is over without a release: the buttons show unpressed and do nothing.
    if (_taskState == kTaskRunning || _taskState == kTaskMainRunning)
        showGotoPicture(false);
    else if (_taskState == kTaskClaimable)
        showClaimPicture(false);
    _isButtonTouched = false;
}

// ---- rewards

void TaskInfoItem::payReward(MainTaskItemInfo* record)
{
    // Adds the reward to the player's saved data. It neither checks nor marks the task as claimed:
    // both callers guard against a second payment themselves.
    UserData* data = UserData::getInstance();
    const int n = record->getTaskRewardCount();
    switch (record->getTaskRewardType()) {
    case 1: data->setUserMoney(data->getUserMoney() + n); break;
    case 2:
        // Strength has two values that must move together: the points and the time at which they
        // will be full. A reward of 20 points brings that time forward by 20 times
        // kSecondsPerPoint; without this the refill would take as long as before.
        data->setStrength(data->getStrength() + n);
        data->setStrengthFullTime(data->getStrengthFullTime() - levelstart::kSecondsPerPoint * n);
        break;
    case 3: data->setAutoSightCount(data->getAutoSightCount() + n); break;
    case 4: data->setUserDiamond(data->getUserDiamond() + n); break;
    // For a mask the count is the mask's id, not an amount.
    case 5: data->setFaceMaskState(n, UserData::kMaskNew); break;
    default:
        e2d::log("task row: task %d has the unknown reward type %d", record->getTaskID(), record->getTaskRewardType());
    }
}

void TaskInfoItem::showPromptOn(e2d::Sprite* button, const char* fileName, float heightShare, int tag)
{
    if (!button)
        return;
    // With a real tag a new prompt replaces the one still on the button; with INVALID_TAG nothing
    // is removed first.
    if (tag != e2d::Node::INVALID_TAG)
        nodes::removeTagged(button, tag);
    e2d::Node* prompt = screens::openScreenFile(fileName);
    if (!prompt)
        return;
    // The prompt starts from the button's centre and moves up by a share of its own height: a
    // share of 0 centres it, and 0.5 puts a prompt 40 high 20 above the centre.
    const e2d::Size size = button->getContentSize();
    prompt->setPosition(
        e2d::Vec2(0.5f * size.width, 0.5f * size.height + heightShare * prompt->getContentSize().height));
    button->addChild(prompt, 0, tag);
    screens::removeWhenRead(prompt);
}

// ---- daily rows

void TaskInfoItem::initDailyTaskInfo(int slot)
{
    // The slot number is kept because the claim later writes its time and its next task under the
    // same number.
    _taskIndex = slot;
    _taskKind = 1;
    const int id = slotValue("dailyTask_ID_%d", slot);
    if (id == -1) {
        // The slot is used up for today: the list is drawn again without it.
        if (TaskLayer* screen = taskScreenOf(_parentNode))
            screen->initCommodityList();
        // The rebuild may have discarded this row, so nothing more is done with it.
        return;
    }
    // Daily records are made here for each filling from kDailyTasks, while main rows share the
    // records of the task table.
    MainTaskItemInfo* record = MainTaskItemInfo::create();
    record->setTaskID(id);
    setShown(progressNumLab, false);
    setShown(progressSpr, false);

    setShown(checkPointCountLab, false);
    const DailyTask* task = dailyTask(id);
    if (!task)
        e2d::log("task row: daily slot %d holds the unknown task %d", slot, id);
    if (task) {
        record->setTaskRewardType(task->rewardType);
        record->setTaskRewardCount(task->amount);
        screens::showPicture(taskNameSpr, task->namePicture);
        // In the table these are 995 to 998, the timed tasks and the two with a go-to button.
        if (id >= 995)
            showStrengthCost(false);
        if (task->progressTarget > 0) {
            placeAtWidthShare(progressNumLab, 0.964f);
            // A saved progress of 1 towards a target of 2 reads "1/2". The text takes the place of
            // the go-to button.
            setText(progressNumLab,
                e2d::StringUtils::format("%d/%d", slotValue("dailyTask_Progress_%d", slot), task->progressTarget));
            setShown(gotoTaskBtn, false);
        }
        if (task->gotoType == 2) {
            setGotoBtnType(2);
            screens::showPicture(gotoTaskBtn, "UI_task_buttom_goto_Other_1.png");
        }
    }
    // The two timed tasks of slot 1, read from the local clock at every filling.
    const int hour = UserData::getDate_Hour();
    if (id == 996 || id == 995) {
        // Each window lasts two hours: 996 can be claimed at hours 12 and 13, 995 at 19 and 20.
        const int first = id == 996 ? 12 : 19;
        if (hour == first || hour == first + 1) {
            setSlotValue("dailyTask_State_%d", slot, UserData::kDailyTaskClaimable);
        } else if (id == 996 && hour >= 14) {
            // The midday task is over: the slot turns into the evening task of the same day.
            UserData::getInstance()->initTaskContentsSelector(slot);
            // The inner call fills the whole row, so this one returns. The slot must hold another
            // id by now: with 996 still in it the method would call itself again without end.
            initDailyTaskInfo(slot);
            return;
        } else {
            // Outside its window the task shows the inactive claim picture on the go-to button,
            // and type 3 keeps presses from changing it.
            setGotoBtnType(3);
            screens::showPicture(gotoTaskBtn, "UI_task_buttom_reward_0.png");
        }
    }

    setItemDTO(record);
    setText(rewardCount, e2d::StringUtils::format("x %d", record->getTaskRewardCount()));
    screens::showPicture(rewardIcon, TaskFinishSpr::rewardPicture(record->getTaskRewardType()));

    // The state is read after the clock check, which may just have written it as claimable. The
    // saved number is compared directly with the row's own states, so both sets of values must
    // agree.
    _taskState = slotValue("dailyTask_State_%d", slot);
    if (_taskState == kTaskDone) {
        showButtons(false, false, true);
    } else if (_taskState == kTaskClaimable) {
        showButtons(false, true, false);
    } else if (_taskState == kTaskRunning) {
        showButtons(true, false, false);
        // showButtons has just shown the go-to button; these three tasks count progress instead,
        // so it is hidden again and the text shown.
        if (id == 990 || id == 991 || id == 994) {
            setShown(gotoTaskBtn, false);
            setShown(progressNumLab, true);
        }
    }
}

void TaskInfoItem::receiveRewardSelector()
{
    UserData* data = UserData::getInstance();
    // The day's claims are limited across all slots. With none left the row stays claimable and a
    // prompt explains the refusal.
    if (data->getDailyTaskLeaveCount() < 1) {
        showPromptOn(receiveAwards, "prompt29.sbi", 0, e2d::Node::INVALID_TAG);
        return;
    }
    MainTaskItemInfo* record = _itemDTO.get();
    if (!record)
        return;
    // The refill below puts a new record into _itemDTO, so this reference keeps the paid one alive
    // until the method ends.
    const e2d::RefPtr<MainTaskItemInfo> held(record);
    payReward(record);
    if (record->getTaskRewardType() == 4 && record->getTaskID() == 994)
        TDTalkingDataManager::getInstance()->onReward(record->getTaskRewardCount(), "完成每日任务“进行1次对战”获得");
    // The pop-up goes on the task screen, not on the row, so it survives the row's refill.
    TaskFinishSpr::showOn(
        _parentNode, getLocalZOrder() + kRewardPopupZ, record->getTaskRewardType(), record->getTaskRewardCount());

    const int slot = _taskIndex;
    setSlotValue("dailyTask_LastTimer_%d", slot, UserData::getDate_Now());
    data->setDailyTaskLeaveCount(data->getDailyTaskLeaveCount() - 1);
    // The slot must get its next task before the row is filled again, since the filling reads the
    // id and state from the saved slot.
    data->initTaskContentsSelector(slot);
    initDailyTaskInfo(slot);

    MainTaskManager::getInstance()->updateTaskProgressSelector(1, 10018);
    MainTaskManager::getInstance()->checkTaskProgressSelector();
}

// ---- main rows

void TaskInfoItem::initMainTaskInfo(int taskId)
{
    // For a main row the index is the task id, which the claim hands to setNextMainTaskID.
    _taskIndex = taskId;
    _taskKind = 2;
    TaskLayer* screen = taskScreenOf(_parentNode);
    if (taskId == -1) {
        if (screen)
            screen->initCommodityList();
        return;
    }
    e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
    auto* record =
        table ? dynamic_cast<MainTaskItemInfo*>(table->objectForKey(e2d::StringUtils::format("%d", taskId))) : nullptr;
    // An id missing from the table hides the row, and no record or state is set from it.
    if (!record) {
        e2d::log("task row: the open main task %d is not in the task table; its row stays empty", taskId);
        setVisible(false);
        return;
    }
    // Saved state and progress are kept under the record's UDID, while the table is searched by
    // task id; the two must not be swapped.
    const int udid = record->getTaskUDID();
    _taskState = MainTaskManager::getCompleteState(udid);
    setItemDTO(record);

    if (_taskState == kTaskDone) {
        showButtons(false, false, true);
    } else if (_taskState == kTaskClaimable) {
        showButtons(false, true, false);
        addClaimHand();
    } else if (_taskState == kTaskRunning) {
        setShown(progressSpr, false);
        setShown(progressNumLab, true);
        setText(progressNumLab,
            e2d::StringUtils::format(
                "%d/%d", MainTaskManager::getSavedProgress(udid), static_cast<int>(record->getMaxProgress())));
        if (progressSpr && progressNumLab)
            progressSpr->setPositionX(progressNumLab->getPositionX() - progressNumLab->getContentSize().width - 20);
        // A running main task gets a state of its own, so that a touch goes through runMainGoto
        // and not through the id checks of the daily tasks.
        _taskState = kTaskMainRunning;
        showButtons(false, false, false);
        // The jump type says where the go-to leads. With 0 there is no button and the progress
        // text takes its place; with any other value the button shows and the text is hidden.
        const int jump = record->getJumpType();
        if (jump == 0) {
            placeAtWidthShare(progressNumLab, 0.964f);
            showStrengthCost(false);
        } else {
            setShown(progressNumLab, false);
            placeAtWidthShare(progressNumLab, 0.75f);
            setShown(gotoTaskBtn, true);
            // These values stand for screens of the menu and cost no strength. Any other value is
            // taken as a level key, so a new screen value must be added both here and in
            // runMainGoto.
            if ((jump >= 985 && jump <= 989) || jump == 992 || jump == 993 || jump == 994 || jump == 997 ||
                jump == 998) {
                setGotoBtnType(2);
                screens::showPicture(gotoTaskBtn, "UI_task_buttom_goto_Other_1.png");
                showStrengthCost(false);
            } else {
                setGotoBtnType(1);
                screens::showPicture(gotoTaskBtn, "UI_task_buttom_goto_1.png");
                // This covers 112 too: its row shows the cost of that level, although its go-to
                // opens the level map.
                CheckPointDTO* level = levelstart::levelForKey(jump, "task row");
                // The record is the table's own object, so the level stays on it after this row is
                // gone.
                record->setChoosedDto(level);
                if (level) {
                    showStrengthCost(true);
                    setText(costStrengthNum, e2d::StringUtils::format("%d", level->getCostStrength()));
                } else {
                    // The go-to button stays visible without a level, but no cost can be shown.
                    showStrengthCost(false);
                }
            }
        }
    }

    setShown(checkPointCountLab, false);
    if (e2d::__String* picture = record->getTaskPNGName())
        screens::showPicture(taskNameSpr, picture->getCString());
    // A mask reward shrinks the icon, so a refilled row must start from full size.
    if (rewardIcon)
        rewardIcon->setScale(1.0f);
    setText(rewardCount, e2d::StringUtils::format("x %d", record->getTaskRewardCount()));
    if (record->getTaskRewardType() == 5) {
        // The count is the mask's id: 4 loads "facemask_icon4.png", and the "x 4" written above is
        // replaced by "x 1".
        if (screens::showPicture(
                rewardIcon, e2d::StringUtils::format("facemask_icon%d.png", record->getTaskRewardCount()).c_str()))
            rewardIcon->setScale(TaskFinishSpr::kMaskIconScale);
        setText(rewardCount, "x 1");
    } else {
        screens::showPicture(rewardIcon, TaskFinishSpr::rewardPicture(record->getTaskRewardType()));
    }
}

void TaskInfoItem::addClaimHand()
{
    // The old hand goes first, so filling the row twice does not stack two of them.
    nodes::removeTagged(this, kHandTag);
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand || !receiveAwards)
        return;
    // The button's position goes through world space because the hand is a child of the row,
    // whatever node the button hangs on.
    const e2d::Vec2 at = convertToNodeSpace(nodes::worldPosition(receiveAwards));
    const e2d::Size button = receiveAwards->getContentSize();
    const e2d::Size size = hand->getContentSize();
    // Whole within its row, its finger on the button's upper left: a larger hand, or one at the
    // button's corner, points past the button at the row above.
    hand->setPosition(e2d::Vec2(at.x - 0.5f * button.width, at.y + 0.5f * button.height - 0.7f * size.height));
    // Undoes the row's scale: in a row at 0.8 the hand gets 1.25 and so keeps its own size within
    // the row's parent.
    hand->setScale(1.0f / getScale());
    addChild(hand, 100, kHandTag);
    // Each hand pauses for its own time, drawn once, so that hands do not blink in step.
    const float pause = 1.6f * GameRandom::getInstance()->fraction();
    // One round plays the hand's frames, fades it out in 0.1 seconds, waits for the pause of up to
    // 1.6 seconds and fades it back in 0.2; it repeats for as long as the hand exists.
    e2d::Vector<e2d::FiniteTimeAction*> cycle;
    cycle.pushBack(screens::guideHandFrames(2));
    cycle.pushBack(e2d::FadeTo::create(0.1f, 0));
    cycle.pushBack(e2d::DelayTime::create(pause));
    cycle.pushBack(e2d::FadeTo::create(0.2f, 255));
    hand->runAction(e2d::RepeatForever::create(e2d::Sequence::create(cycle)));
}

// Reads the saved state back, which is how the claim learns whether its write took hold.
bool TaskInfoItem::checkMainRewardSelector(int udid)
{
    return MainTaskManager::getCompleteState(udid) == MainTaskManager::kClaimed;
}

void TaskInfoItem::sendGetDiamondInfoInMainTask(MainTaskItemInfo* record)
{
    if (!record)
        return;
    // Tasks outside the list are passed over without a report, and a listed one is reported once.
    for (int id : kDiamondReportTasks) {
        if (id != record->getTaskID())
            continue;
        TDTalkingDataManager::getInstance()->onReward(
            record->getTaskRewardCount(), e2d::StringUtils::format("主线任务%d", record->getTaskID()).c_str());
        return;
    }
}

// Claims a main task in a fixed order: the claimed state is saved and read back before anything is
// paid, so a failed save cannot lead to paying the same task again and again.
void TaskInfoItem::receiveMainRewardSelector()
{
    MainTaskItemInfo* record = _itemDTO.get();
    if (!record)
        return;
    // Keeps the record alive through the list's rebuild, which may drop the row that holds it.
    const e2d::RefPtr<MainTaskItemInfo> held(record);
    TDTalkingDataManager::getInstance()->onMissionCompleted(
        e2d::StringUtils::format("任务%d", record->getTaskID()).c_str());
    const int udid = record->getTaskUDID();
    MainTaskManager::setCompleteState(udid, MainTaskManager::kClaimed);
    if (!checkMainRewardSelector(udid)) {
        e2d::log("task row: task %d could not be saved as claimed; nothing is paid", record->getTaskID());
        return;
    }
    UserData* data = UserData::getInstance();
    // Claiming the first task is a step of the beginner's guide: state 3 moves on to 4 and the
    // pointing hand goes.
    if (data->getGameBeginGuideState() == 3 && record->getTaskID() == 1) {
        nodes::removeTagged(this, kHandTag);
        data->setGameBeginGuideState(4);
    }
    payReward(record);
    if (record->getTaskRewardType() == 4)
        sendGetDiamondInfoInMainTask(record);
    TaskFinishSpr::showOn(
        _parentNode, getLocalZOrder() + kRewardPopupZ, record->getTaskRewardType(), record->getTaskRewardCount());
    // The next task must be set before the list is rebuilt, or the list would be drawn from the
    // task just claimed.
    MainTaskManager::getInstance()->setNextMainTaskID(_taskIndex);
    if (TaskLayer* screen = taskScreenOf(_parentNode))
        screen->initCommodityList();
}

// ---- go-to targets

void TaskInfoItem::runMainGoto()
{
    // A row without a record counts as jump type 0 and goes nowhere.
    const int jump = _itemDTO ? _itemDTO->getJumpType() : 0;
    switch (jump) {
    case 0: return;
    case 998: gotoFaceMaskLayer(); return;
    case 997: gotoUpgradeLayer(); return;
    case 992:
        // This target lies within the task screen itself: it turns to page 1 and draws its list
        // again, and no other screen opens.
        if (TaskLayer* screen = taskScreenOf(_parentNode)) {
            screen->setShopPage(1);
            screen->initCommodityList();
        }
        return;
    case 993: gotoEndlessLayer(); return;
    case 994: gotoPVPLayer(); return;
    case 989: gotoShopLayer(); return;
    case 988: gotoShopLayer(1); return;
    case 987: gotoShopLayer(2); return;
    case 986: gotoShopLayer(3); return;
    case 985: gotoShopLayer(4); return;
    case 112: gotoChapter1Layer(); return;
    // What is left is a level key, and the go-to starts that level.
    default: startGameSelector(); return;
    }
}

// Swaps the task screen for another one on the same parent. The new screen is loaded before
// anything is taken away, so a file that fails to open leaves the task screen in place and
// working.
void TaskInfoItem::replaceTaskScreenWith(const char* fileName)
{
    e2d::Node* screen = _parentNode;
    e2d::Node* under = screen ? screen->getParent() : nullptr;
    if (!under) {
        e2d::log("task row: the task screen has no screen beneath it; \"%s\" is not opened", fileName);
        return;
    }
    e2d::Node* next = screens::openScreenFile(fileName);
    if (!next)
        return;
    // The buttons change hands while both screens still exist.
    ZBButton::getInstance()->changeLayer(screen, next);
    under->addChild(next, 10);
    // The touch being handled belongs to a row of this screen, so the screen must last until the
    // frame ends.
    menupopup::keepUntilFrameEnd(screen);
    under->removeChild(screen, true);
}

void TaskInfoItem::gotoFaceMaskLayer() { replaceTaskScreenWith("mask.sbi"); }

void TaskInfoItem::gotoUpgradeLayer() { replaceTaskScreenWith("menu.sbi"); }

void TaskInfoItem::gotoShopLayer() { gotoShopLayer(1); }

// Does the work of replaceTaskScreenWith separately, because the page has to be set on the shop
// between loading it and adding it.
void TaskInfoItem::gotoShopLayer(int page)
{
    e2d::Node* screen = _parentNode;
    e2d::Node* under = screen ? screen->getParent() : nullptr;
    if (!under) {
        e2d::log("task row: the task screen has no screen beneath it; the shop is not opened");
        return;
    }
    e2d::Node* shop = screens::openScreenFile("shop_new.sbi");
    if (!shop)
        return;
    // If the file's root is some other node it is still shown, just without a page.
    if (auto* layer = dynamic_cast<ShopLayer*>(shop))
        layer->setShopPage(page);
    else
        e2d::log("task row: the shop opened is not the shop screen; page %d is not set", page);
    under->addChild(shop);
    // The row owns no buttons: the registry is emptied and the shop registers its own.
    ZBButton::getInstance()->changeLayer(this, shop);
    // The row that runs this code hangs under the removed screen, so the screen is kept for the
    // rest of the frame.
    menupopup::keepUntilFrameEnd(screen);
    under->removeChild(screen, true);
}

void TaskInfoItem::gotoEndlessLayer() { menupopup::openMenuThen("endless_menu.sbi"); }

void TaskInfoItem::gotoPVPLayer() { menupopup::openMenuThen("pvp_menu.sbi"); }

void TaskInfoItem::gotoChapter1Layer()
{
    auto* map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
    if (!map) {
        e2d::log("task row: \"map.sbi\" holds no level map; the route to the first level does nothing");
        return;
    }
    // The page and the guide flag are set before the map joins a scene, so that they are there
    // when it enters.
    map->setCurrentPage(1);
    map->setIsGuideToFirstLevel(true);
    e2d::Scene* scene = e2d::Scene::create();
    // The row owns no buttons: the registry is emptied and the map registers its own.
    ZBButton::getInstance()->changeLayer(this, map);
    scene->addChild(map);
    // The whole scene is exchanged, so the task screen needs no removal of its own here.
    e2d::Director::getInstance()->replaceScene(scene);
}

void TaskInfoItem::startGameSelector()
{
    // Without a level nothing starts; the level start logs it.
    levelstart::startFromTaskRow(getChoosedDto(), this, gotoTaskBtn, _parentNode);
}
