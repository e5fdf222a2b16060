#pragma once
// The level map's screens on a 1136 x 640 view over the resource pack the build writes, with
// their save store in a temporary folder, a fixed wall clock with a time zone and fixture
// roots for the screens of later items: a route that opens one of them is seen as one more
// RouteFixture of that class name.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "../../engine/platform/TempFolder.h"
#include "../StandInScreen.h"
#include "../userdata/TempFolders.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "Camera/ZBButton.h"
#include "GameConfig.h"
#include "GameRandom.h"
#include "MainTaskManager.h"
#include "SceneWriter.h"
#include "ScreenRegistry.h"
#include "UserData.h"
#include "base/LegacyArray.h"
#include "base/UserDefault.h"
#include "harness/ScreenFixture.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "tables/ClockGuard.h"

namespace levelmaptest {

using RouteFixture = e2dtest::StandInScreen;
using RouteFixtureLoader = e2dtest::StandInScreenLoader;

struct Route {
    const char* file;
    const char* className;
};
// The screens of later items the map, its pop-up and the prompt open.
const Route kRoutes[] = {{"shop_new.sbi", "ShopLayer"}, {"menu.sbi", "MainMenu"}, {"task_new.sbi", "TaskLayer"},
    {"mask.sbi", "MaskChooseLayer"}, {"endless_menu.sbi", "EndlessPointChooseLayer"},
    {"pvp_menu.sbi", "Battle_MenuLayer"}, {"mask_buy.sbi", "FaceMaskBuyGuide"},
    {"guide_fail_twice.sbi", "ComboWinTipLayer"}, {"guide_win_3times.sbi", "ComboWinTipLayer"},
    {"point_pay_attention.sbi", "PointWaringLayer"}};

// 2023-11-14 22:13:20 UTC; local time in the zone the fixture sets.
struct FixedClocks : clockguard::Clocks {
    int wall = 1700000000;
    int uptimeSeconds() override { return 500; }
    int wallSeconds() override { return wall; }
};

class LevelMapFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        const char* oldZone = std::getenv("TZ");
        hadZone = oldZone != nullptr;
        if (hadZone)
            oldTimeZone = oldZone;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        UserData::setClocks(&clocks);
        registerLoaders();
        writeRouteFiles();
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        RouteFixture::opened().clear();
        ZBButton::setClickPlayer([this](const char* file) { clicks.push_back(file); });
        buttons()->removeAllbutton();
        buttons()->touchesCancel(e2d::Vec2::ZERO);
        GameRandom::getInstance()->seed(7);
        data()->init();
        data()->setRewardDayCount(31);
        data()->setGameBeginGuideState(5);
        GameConfig::getInstance()->setTryFaceMaskID(0);
        GameConfig::getInstance()->setTryFaceMaskState(0);
        GameConfig::getInstance()->setChoosedDto(nullptr);
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MainTaskManager::getInstance()->initTaskBaseInfo();
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
        frame();
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override
    {
        buttons()->removeAllbutton();
        buttons()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameRandom::getInstance()->clearScript();
        GameConfig::getInstance()->setChoosedDto(nullptr);
        GameConfig::getInstance()->setTryFaceMaskID(0);
        GameConfig::getInstance()->setTryFaceMaskState(0);
        UserData::setClocks(nullptr);
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
        if (hadZone)
            setenv("TZ", oldTimeZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    static UserData* data() { return UserData::getInstance(); }
    static int opened(const std::string& className)
    {
        auto it = RouteFixture::opened().find(className);
        return it == RouteFixture::opened().end() ? 0 : it->second;
    }
    static void setCleared(int levelKey, int state = 1)
    {
        store()->setIntegerForKey(("userCheckPointState_" + std::to_string(levelKey)).c_str(), state);
    }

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

    // A touch at a design point (the view shows the design space 1 : 1).
    void touch(const char* phase, float x, float y, intptr_t id = 1)
    {
        e2d::GLView* view = director->getOpenGLView();
        const float scale = view->getScaleX();
        float xs[] = {x * scale};
        float ys[] = {(view->getDesignResolutionSize().height - y) * scale};
        intptr_t ids[] = {id};
        const std::string p = phase;
        if (p == "begin")
            view->handleTouchesBegin(1, ids, xs, ys);
        if (p == "move")
            view->handleTouchesMove(1, ids, xs, ys);
        if (p == "end")
            view->handleTouchesEnd(1, ids, xs, ys);
    }
    // A tap on a node's centre, then frames enough for a button's callback to run.
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getParent(), nullptr);
        const e2d::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        tapAt(at.x, at.y);
    }
    void tapAt(float x, float y)
    {
        touch("begin", x, y);
        touch("end", x, y);
        frame();
        frame();
    }

    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    static std::vector<e2d::Node*> childrenTagged(e2d::Node* parent, int tag)
    {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : parent->getChildren())
            if (child->getTag() == tag)
                out.push_back(child);
        return out;
    }
    template <class T> static T* childOfType(e2d::Node* parent)
    {
        for (e2d::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    template <class T> T* runningRoot()
    {
        e2d::Scene* running = director->getRunningScene();
        if (!running)
            return nullptr;
        for (e2d::Node* child : running->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                return typed;
        return nullptr;
    }
    static ssize_t registeredButtons() { return buttons()->getButtonArray()->count(); }
    static bool isRegistered(e2d::Sprite* sprite)
    {
        for (e2d::Ref* object : *buttons()->getButtonArray())
            if (static_cast<ButtonConfigDTO*>(object)->getButton() == sprite)
                return true;
        return false;
    }

    TempFolders folders{"level-map"};
    e2dtest::TempFolder folder;
    FixedClocks clocks;
    e2d::Scene* scene = nullptr;
    std::vector<std::string> clicks;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            screens::registerScreenClasses(library);
            for (const Route& r : kRoutes) {
                auto* loader = new RouteFixtureLoader(r.className);
                loader->autorelease();
                library->registerNodeLoader(r.className, loader);
            }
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

    bool hadZone = false;
    std::string oldTimeZone;
};

} // namespace levelmaptest
