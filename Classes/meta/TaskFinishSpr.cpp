/*
 * Builds the pop-up that shows what a task paid, and names the reward pictures that the task rows
 * use too. The reward type and amount travel as BoxID and BoxCount, and the fill step turns them
 * into a picture and a count.
 */
#include "meta/TaskFinishSpr.h"

#include <cstdio>

#include "base/Log.h"
#include "toolkit/ScreenSupport.h"

const char* TaskFinishSpr::rewardPicture(int rewardType)
{
    switch (rewardType) {
    case 1: return "upgrade_gold.png";
    case 2: return "upgrade_energy.png";
    case 3: return "automitic_icon.png";
    case 4: return "upgrade_diamond.png";
    default: return nullptr;
    }
}

TaskFinishSpr* TaskFinishSpr::showOn(e2d::Node* screen, int zOrder, int rewardType, int amount)
{
    if (!screen)
        return nullptr;
    auto* popup = dynamic_cast<TaskFinishSpr*>(screens::openScreenFile("task_finish_1.sbi"));
    if (!popup) {
        e2d::log("task reward: \"task_finish_1.sbi\" holds no reward pop-up");
        return nullptr;
    }
    // Both values go in before addChild, so that they are there when the pop-up enters.
    popup->setBoxID(rewardType);
    popup->setBoxCount(amount);
    const e2d::Size size = screen->getContentSize();
    popup->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    screen->addChild(popup, zOrder);
    return popup;
}

TaskFinishSpr::~TaskFinishSpr() = default;

void TaskFinishSpr::initTaskFinishSpr()
{
    if (const char* picture = rewardPicture(getBoxID())) {
        showCount(getBoxCount());
        screens::showPicture(iconSpr, picture);
    } else if (getBoxID() == 5) {
        // For a mask the count is its id: a count of 3 shows the amount 1 and
        // "facemask_icon3.png".
        showCount(1);
        char icon[32];
        std::snprintf(icon, sizeof icon, "facemask_icon%d.png", getBoxCount());
        if (screens::showPicture(iconSpr, icon))
            iconSpr->setScale(kMaskIconScale);
    }
}
