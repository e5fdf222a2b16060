#pragma once
// The task screen over the resource pack on a 1136 x 640 view: the save store in a temporary
// folder, the wall clock set by hand and read in the local time zone of TZ (eight hours east
// of UTC), the analytics file read back, and fixture roots for the screens of later items
// that the go-to buttons open: each opening is counted under its class name.
#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../../engine/platform/TempFolder.h"
#include "../../ScreenChecks.h"
#include "../../StandInScreen.h"
#include "../../data/userdata/TempFolders.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"
#include "harness/CapturedOutput.h"
#include "harness/ScreenFixture.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "meta/ShopLayer.h"
#include "meta/TaskFinishSpr.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace taskscreens {

using StandIn = e2dtest::StandInScreen;

// The scene files of later items the rows lead to, with the class their root will have.
struct Route {
    const char* file;
    const char* className;
};
const Route kRoutes[] = {{"menu.sbi", "MainMenu"}, {"mask.sbi", "MaskChooseLayer"},
    {"endless_menu.sbi", "EndlessPointChooseLayer"}, {"pvp_menu.sbi", "Battle_MenuLayer"},
    {"point_pay_attention.sbi", "PointWaringLayer"}, {"mask_buy.sbi", "FaceMaskBuyGuide"},
    {"guide_fail_twice.sbi", "ComboWinTipLayer"}, {"guide_win_3times.sbi", "ComboWinTipLayer"}};

struct HandClocks : clockguard::Clocks {
    int wall = 0;
    int uptimeSeconds() override { return 500; }
    int wallSeconds() override { return wall; }
};

// Ids of the fixture main tasks added to the task table, removed again after each test.
constexpr int kFirstFixtureTask = 900;

class TaskScreenFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        // Local time is eight hours east of UTC: the daily hours are local hours.
        setenv("TZ", "CST-8", 1);
        tzset();
        setLocalTime(2026, 12, 16, 9, 30);
        UserData::setClocks(&clocks);
        registerLoaders();
        writeRouteFiles();
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        StandIn::opened().clear();
        ZBButton::setClickPlayer([](const char*) {});
        buttons()->removeAllbutton();
        buttons()->touchesCancel(e2d::Vec2::ZERO);
        GameRandom::getInstance()->seed(7);
        data()->init();                // the store is new for every test
        data()->setRewardDayCount(31); // no login rewards on a menu entry
        data()->setGameBeginGuideState(5);
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MainTaskManager::getInstance()->initTaskBaseInfo();
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
        for (int id : fixtureTasks)
            table->removeObjectForKey(std::to_string(id));
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        buttons()->removeAllbutton();
        buttons()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameRandom::getInstance()->clearScript();
        UserData::setClocks(nullptr);
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
        setenv("TZ", "UTC", 1);
        tzset();
    }

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    static UserData* data() { return UserData::getInstance(); }
    static int opened(const std::string& className)
    {
        auto it = StandIn::opened().find(className);
        return it == StandIn::opened().end() ? 0 : it->second;
    }

    // The wall clock at a local date and time.
    void setLocalTime(int year, int month, int day, int hour, int minute)
    {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = 0;
        clocks.wall = static_cast<int>(std::mktime(&local));
    }

    // A daily slot as the store holds it.
    static void setSlot(int slot, int id, int state, int progress = 0)
    {
        store()->setIntegerForKey(("dailyTask_ID_" + std::to_string(slot)).c_str(), id);
        store()->setIntegerForKey(("dailyTask_State_" + std::to_string(slot)).c_str(), state);
        store()->setIntegerForKey(("dailyTask_Progress_" + std::to_string(slot)).c_str(), progress);
    }
    static int slotValue(const char* what, int slot)
    {
        return store()->getIntegerForKey(("dailyTask_" + std::string(what) + "_" + std::to_string(slot)).c_str(), 0);
    }

    // A main task of the fixture's own in the task table: its id.
    int addTask(int jumpType, int rewardType, int rewardCount, int udid, float maxProgress = 3)
    {
        MainTaskItemInfo* row = MainTaskItemInfo::create();
        const int id = kFirstFixtureTask + static_cast<int>(fixtureTasks.size());
        row->setTaskID(id);
        row->setTaskUDID(udid);
        row->setJumpType(jumpType);
        row->setTaskRewardType(rewardType);
        row->setTaskRewardCount(rewardCount);
        row->setMaxProgress(maxProgress);
        row->setTaskFloor(99);
        row->setTaskPNGName(e2d::__String::create("task_name_1.png"));
        GameConfig::getInstance()->getMainTaskInfoDic()->setObject(row, std::to_string(id));
        fixtureTasks.push_back(id);
        return id;
    }
    // The open main-task list.
    static void setOpenTasks(std::initializer_list<int> ids)
    {
        e2d::__Array* list = e2d::__Array::create();
        for (int id : ids)
            list->addObject(e2d::__String::create(std::to_string(id)));
        MainTaskManager::getInstance()->setExistTaskArr(list);
    }
    static std::vector<int> openTaskIds()
    {
        std::vector<int> out;
        for (e2d::Ref* object : *MainTaskManager::getInstance()->getExistTaskArr())
            out.push_back(static_cast<e2d::__String*>(object)->intValue());
        return out;
    }

    // A plain screen beneath the task screen that takes the buttons back.
    e2d::Node* openUnder()
    {
        under = StandIn::make("Beneath");
        under->setContentSize(e2d::Size(1136, 640));
        // The fixture's scene until a menu has replaced it.
        e2d::Scene* running = director->getRunningScene();
        (running ? running : scene)->addChild(under);
        return under;
    }
    // The main menu of the pack as the only child of a new scene.
    MenuScene_1* openMenu()
    {
        MenuScene_1* menu = screenchecks::openMainMenu();
        if (!menu)
            return nullptr;
        frame();
        under = menu;
        return menu;
    }
    // The task screen of the pack on the screen beneath, as the banner opens it; the page set
    // before it enters when given.
    TaskLayer* openTasks(int page = 0)
    {
        if (!under)
            openUnder();
        auto* screen = dynamic_cast<TaskLayer*>(screens::openScreenFile("task_new.sbi"));
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        if (page)
            screen->setShopPage(page);
        buttons()->changeLayer(under, screen);
        under->addChild(screen, 10);
        frame();
        tasks = screen;
        return screen;
    }
    // The rows of the list, in the order they were added.
    std::vector<TaskInfoItem*> rows() const
    {
        std::vector<TaskInfoItem*> out;
        if (!tasks || !tasks->getContainer())
            return out;
        for (e2d::Node* child : tasks->getContainer()->getChildren())
            if (auto* row = dynamic_cast<TaskInfoItem*>(child))
                out.push_back(row);
        std::sort(out.begin(), out.end(),
            [](TaskInfoItem* a, TaskInfoItem* b) { return a->getPositionY() > b->getPositionY(); });
        return out;
    }
    TaskInfoItem* rowOf(int taskIndex) const
    {
        for (TaskInfoItem* row : rows())
            if (row->getTaskIndex() == taskIndex)
                return row;
        return nullptr;
    }
    // One frame a sixtieth of a second after the last.
    void frame()
    {
        advance(16667);
        director->mainLoop();
    }
    void frames(float duration)
    {
        for (int n = static_cast<int>(duration * 60 + 0.5f); n > 0; --n)
            frame();
    }

    // A touch at a design point (the view shows the design space 1 : 1 on 1136 x 640).
    void touch(const char* phase, e2d::Vec2 at)
    {
        e2d::GLView* view = director->getOpenGLView();
        const float scale = view->getScaleX();
        float xs[] = {at.x * scale};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * scale};
        intptr_t ids[] = {1};
        const std::string p = phase;
        if (p == "begin")
            view->handleTouchesBegin(1, ids, xs, ys);
        if (p == "move")
            view->handleTouchesMove(1, ids, xs, ys);
        if (p == "end")
            view->handleTouchesEnd(1, ids, xs, ys);
    }
    static e2d::Vec2 centreOf(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // A tap on a node's centre, then frames enough for a button's callback to run.
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const e2d::Vec2 at = centreOf(node);
        touch("begin", at);
        touch("end", at);
        frame();
        frame();
    }

    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    static bool isRegistered(e2d::Sprite* sprite)
    {
        for (e2d::Ref* object : *buttons()->getButtonArray())
            if (static_cast<ButtonConfigDTO*>(object)->getButton() == sprite)
                return true;
        return false;
    }

    // The game-analytics events recorded so far, one JSON object a line.
    static std::string analytics()
    {
        std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    TempFolders folders{"task-screens"};
    e2dtest::TempFolder folder;
    HandClocks clocks;
    e2d::Scene* scene = nullptr;
    e2d::Node* under = nullptr;
    TaskLayer* tasks = nullptr;
    std::vector<int> fixtureTasks;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            // The first loader of a name is kept: the fixture roots go first.
            for (const Route& r : kRoutes) {
                auto* loader = new e2dtest::StandInScreenLoader(r.className);
                loader->autorelease();
                library->registerNodeLoader(r.className, loader);
            }
            screens::registerScreenClasses(library);
            return true;
        }();
        (void)done;
    }
    void writeRouteFiles()
    {
        for (const Route& r : kRoutes) {
            scenewriter::Document document;
            document.root.className = r.className;
            document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
            ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + r.file, scenewriter::writeDocument(document)));
        }
    }
};

using CapturedOutput = e2dtest::CapturedOutput;

} // namespace taskscreens
