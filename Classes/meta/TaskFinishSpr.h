#pragma once
// The short pop-up of what a claimed task paid (root of "task_finish_1.sbi"): one reward
// picture and its amount.
#include "meta/CountPopup.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class TaskFinishSpr : public CountPopup {
public:
    E2D_CREATE_FUNC(TaskFinishSpr)
    ~TaskFinishSpr() override;

    // A face-mask reward's icon is drawn at this scale, in the pop-up and on the task row.
    static constexpr float kMaskIconScale = 0.3f;

    // Shows the picture and amount of BoxID (the reward type: 1 gold, 2 strength, 3 auto-aim
    // uses, 4 diamonds, 5 a face mask) and BoxCount (the amount, or the face-mask id for type 5).
    void initTaskFinishSpr();

    // The reward picture of a task reward type 1 to 4; null for any other type.
    static const char* rewardPicture(int rewardType);
    // The pop-up for a paid reward, read from its scene file and filled before it enters:
    // added to the screen at the z-order, centred on the screen's content size. Null (logged)
    // when the file cannot be read.
    static TaskFinishSpr* showOn(e2d::Node* screen, int zOrder, int rewardType, int amount);

protected:
    TaskFinishSpr()
        : CountPopup("TaskFinishSpr")
    {
    }
    void fill() override { initTaskFinishSpr(); }
};

E2D_SCREEN_LOADER(TaskFinishSpr, SpriteLoader)
