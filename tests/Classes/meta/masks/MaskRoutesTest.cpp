// The routes into the face-mask list and back that other screens take: the task screen's
// go-to of a face-mask task opens it in the task screen's place, and the task screen closing
// over the list shows the tags of masks a claim has made new.
#include <algorithm>

#include "2d/Scene.h"
#include "MaskFixture.h"
#include "data/MainTaskItemInfo.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MainTaskManager.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "screens/Banner_Up.h"

namespace {

using masktest::MaskFixture;

class MaskRoutesTest : public MaskFixture {
protected:
    void TearDown() override
    {
        if (added)
            GameConfig::getInstance()->getMainTaskInfoDic()->removeObjectForKey(std::to_string(kTask));
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MaskFixture::TearDown();
    }
    // One open main task whose go-to leads to the face-mask list.
    void openFaceMaskTask()
    {
        MainTaskItemInfo* task = MainTaskItemInfo::create();
        task->setTaskID(kTask);
        task->setTaskUDID(19001);
        task->setJumpType(998);
        task->setTaskRewardType(1);
        task->setTaskRewardCount(10);
        task->setMaxProgress(3);
        task->setTaskFloor(99);
        task->setTaskPNGName(e2d::__String::create("task_name_1.png"));
        GameConfig::getInstance()->getMainTaskInfoDic()->setObject(task, std::to_string(kTask));
        added = true;
        auto* open = e2d::__Array::create();
        open->addObject(e2d::__String::create(std::to_string(kTask)));
        MainTaskManager::getInstance()->setExistTaskArr(open);
    }
    TaskLayer* openTasksOn(e2d::Node* beneath)
    {
        auto* tasks = dynamic_cast<TaskLayer*>(screens::openScreenFile("task_new.sbi"));
        EXPECT_NE(tasks, nullptr);
        if (!tasks)
            return nullptr;
        buttons()->changeLayer(beneath, tasks);
        beneath->addChild(tasks, 10);
        frames(0.5f);
        return tasks;
    }

    static constexpr int kTask = 950;
    bool added = false;
};

TEST_F(MaskRoutesTest, AFaceMaskTasksGoToOpensTheListInTheTaskScreensPlaceOverTheMenu)
{
    openFaceMaskTask();
    setStates({{4, 4}});
    ASSERT_NE(openMenu(), nullptr);
    TaskLayer* tasks = openTasksOn(menu);
    ASSERT_NE(tasks, nullptr);
    TaskInfoItem* row = nullptr;
    for (e2d::Node* child : tasks->getContainer()->getChildren())
        if (auto* r = dynamic_cast<TaskInfoItem*>(child); r && r->getItemDTO() && r->getItemDTO()->getTaskID() == kTask)
            row = r;
    ASSERT_NE(row, nullptr);
    tap(row->gotoTaskBtn);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(menu), nullptr) << "the task screen is gone";
    list = nodes::firstChildOf<MaskChooseLayer>(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 10);
    EXPECT_TRUE(isRegistered(list->closeLayerBtn)) << "the list has the buttons";
    EXPECT_EQ(listed().front(), 4);

    tap(list->closeLayerBtn);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(banner()->gotoMaskLayer)) << "back with the menu's banner";
}

TEST_F(MaskRoutesTest, TheTaskScreenClosingOverTheListShowsTheTagsOfNewMasks)
{
    setStates({{4, 4}});
    ASSERT_NE(openList(), nullptr);
    TaskLayer* tasks = openTasksOn(list);
    ASSERT_NE(tasks, nullptr);
    data()->setFaceMaskState(3, UserData::kMaskNew); // as a claimed reward of a face mask would
    ASSERT_NE(cellOf(3), nullptr);
    EXPECT_FALSE(cellOf(3)->newMaskTag->isVisible());
    tasks->closeLayerSelector();
    frame();
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(list), nullptr);
    EXPECT_TRUE(cellOf(3)->newMaskTag->isVisible());
    EXPECT_TRUE(isRegistered(list->closeLayerBtn));
}

TEST_F(MaskRoutesTest, OverTheLevelMapTheListClosesBackToTheMapsBanner)
{
    setStates({{4, 3}});
    auto* map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
    ASSERT_NE(map, nullptr);
    e2d::Scene* mapScene = e2d::Scene::create();
    mapScene->addChild(map);
    buttons()->removeAllbutton();
    buttons()->changeLayer(nullptr, map);
    director->replaceScene(mapScene);
    frames(2.0f);
    auto* mapBanner = dynamic_cast<BannerUp_Layer1*>(map->getBanner());
    ASSERT_NE(mapBanner, nullptr);
    tap(mapBanner->gotoMaskLayer);
    list = nodes::firstChildOf<MaskChooseLayer>(map);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 10);
    frames(0.3f);
    MaskDetailedInfo* detail = openDetail(4);
    ASSERT_NE(detail, nullptr);
    closeDetail(detail);
    tap(list->closeLayerBtn);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(map), nullptr);
    EXPECT_TRUE(isRegistered(mapBanner->gotoMaskLayer));
    EXPECT_FALSE(mapBanner->newMenuTag->isVisible()) << "mask 4 was seen";
}

} // namespace
