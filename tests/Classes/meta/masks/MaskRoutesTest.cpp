// The routes into the face-mask list and back that other screens take: the task screen's
// go-to of a face-mask task opens it in the task screen's place, and the task screen closing
// over the list shows the tags of masks a claim has made new.
#include <algorithm>

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "MaskFixture.h"
#include "data/MainTaskItemInfo.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "meta/ShopLayer.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "screens/Banner_Up.h"
#include "screens/PointWaringLayer.h"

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
    // The level map as the running scene with the buttons, after the seconds given.
    CheckPointChooseLayer* openMap(float settle)
    {
        auto* map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
        if (!map)
            return nullptr;
        e2d::Scene* mapScene = e2d::Scene::create();
        mapScene->addChild(map);
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, map);
        director->replaceScene(mapScene);
        frames(settle);
        return map;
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
    CheckPointChooseLayer* map = openMap(2.0f);
    ASSERT_NE(map, nullptr);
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

// The face-mask advice before a level names mask 1: its 去升星 opens the list over the level map
// the advice stood on, on mask 1's page wherever the list sorts it, with mask 1's detail open
// over it with the buttons; closing the detail and the list returns to that map and its banner.
TEST_F(MaskRoutesTest, TheMaskAdvicesButtonOpensTheListAtTheNamedMaskWithItsDetail)
{
    const struct {
        int state;
        const char* what;
    } cases[] = {{UserData::kMaskUnowned, "locked"}, {UserData::kMaskOnSale, "on sale"}, {4, "owned"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Four masks owned, which the list puts before mask 1 unless it is owned too.
        setStates({{1, c.state}, {5, 4}, {11, 4}, {16, 4}, {18, 4}});
        // Over the level map, where the level start opens it.
        CheckPointChooseLayer* map = openMap(0.5f);
        ASSERT_NE(map, nullptr);
        auto* advice = dynamic_cast<PointWaringLayer*>(screens::openScreenFile("point_pay_attention.sbi"));
        ASSERT_NE(advice, nullptr);
        advice->setBoxID(41);
        buttons()->changeLayer(map, advice);
        map->addChild(advice, 12);
        frames(0.3f);
        ASSERT_TRUE(isRegistered(advice->btn3));
        tap(advice->btn3);
        frames(0.5f);
        EXPECT_EQ(nodes::firstChildOf<PointWaringLayer>(map), nullptr) << "the advice gave way";
        list = nodes::firstChildOf<MaskChooseLayer>(map);
        ASSERT_NE(list, nullptr) << "the list over the map";
        EXPECT_EQ(list->getLocalZOrder(), 10);
        if (c.state != 4) {
            ASSERT_GT(pageOf(1), 1) << "the case puts mask 1 past the first page";
        }
        EXPECT_EQ(list->getPageCount(), pageOf(1));
        EXPECT_FLOAT_EQ(
            list->getListContainer()->getPositionX(), -(pageOf(1) - 1) * list->moveLayerBG->getContentSize().width)
            << "that page in view";
        auto* detail = nodes::firstChildOf<MaskDetailedInfo>(list);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->getChoosedID(), 1);
        EXPECT_TRUE(isRegistered(detail->closeLayerBtn)) << "the detail has the buttons";
        closeDetail(detail);
        EXPECT_TRUE(isRegistered(list->closeLayerBtn)) << "then the list";
        tap(list->closeLayerBtn);
        frames(0.5f);
        EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(map), nullptr);
        auto* mapBanner = dynamic_cast<BannerUp_Layer1*>(map->getBanner());
        ASSERT_NE(mapBanner, nullptr);
        EXPECT_TRUE(isRegistered(mapBanner->gotoMaskLayer)) << "back on the map it was opened from";
        list = nullptr;
    }
}

// A screen the list opens over itself (a detail, the shop a detail's purchase opens) has its
// own close in the list's corner: the list's close is hidden until the buttons come back.
TEST_F(MaskRoutesTest, TheListsCloseIsHiddenWhileAScreenItOpenedHasTheButtons)
{
    setStates({{4, 4}, {5, UserData::kMaskOnSale}});
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(list->closeLayerBtn->isVisible());
    MaskDetailedInfo* detail = openDetail(4);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(list->closeLayerBtn->isVisible());
    closeDetail(detail);
    EXPECT_TRUE(list->closeLayerBtn->isVisible());
    EXPECT_TRUE(isRegistered(list->closeLayerBtn));

    detail = openDetail(5);
    ASSERT_NE(detail, nullptr);
    tap(detail->chooseTheMask); // 购买: the shop on the face-mask page, over the list
    frames(0.3f);
    auto* shop = nodes::firstChildOf<ShopLayer>(list);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(isRegistered(shop->closeShopLayer));
    EXPECT_FALSE(list->closeLayerBtn->isVisible()) << "one close at the top right";
    tap(shop->closeShopLayer);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(list), nullptr);
    EXPECT_TRUE(list->closeLayerBtn->isVisible());
    EXPECT_TRUE(isRegistered(list->closeLayerBtn));
}

} // namespace
