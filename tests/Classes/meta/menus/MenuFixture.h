#pragma once
// The menu-side screens on a 1136 x 640 view (or another frame) over the resource pack the
// build writes, with their save store in a temporary folder, a fixed wall clock in UTC and
// fixture roots for the screens of later items: a route that opens one of them is seen as
// one more RouteFixture of that class name.
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../../../engine/platform/TempFolder.h"
#include "../../ScreenChecks.h"
#include "../../StandInScreen.h"
#include "../../data/userdata/TempFolders.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "base/LegacyArray.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"
#include "harness/ScreenFixture.h"
#include "meta/MainTaskManager.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ZBButton.h"

namespace menutest {

// The root of a later item's screen: counts how often each class name was made.
using RouteFixture = e2dtest::StandInScreen;
using RouteFixtureLoader = e2dtest::StandInScreenLoader;

// The scene files of later items the menus open, with the class their root will have.
struct Route {
    const char* file;
    const char* className;
};
const Route kRoutes[] = {{"shop_new.sbi", "ShopLayer"}, {"menu.sbi", "MainMenu"}, {"task_new.sbi", "TaskLayer"},
    {"mask.sbi", "MaskChooseLayer"}, {"endless_menu.sbi", "EndlessPointChooseLayer"},
    {"pvp_menu.sbi", "Battle_MenuLayer"}, {"mask_buy.sbi", "FaceMaskBuyGuide"}};

struct FixedClocks : clockguard::Clocks {
    int wall = 1700000000; // 2023-11-14 22:13:20 UTC
    int up = 500;
    int uptimeSeconds() override { return up; }
    int wallSeconds() override { return wall; }
};

class MenuFixture : public e2dtest::ScreenFixture {
protected:
    virtual int frameWidth() const { return 1136; }
    virtual int frameHeight() const { return 640; }
    // Framed as the desktop shell frames a window: the design's shape centred, bars beside it.
    virtual bool framedAsWindow() const { return false; }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (framedAsWindow())
            attachWindow(frameWidth(), frameHeight());
        else
            attachView(frameWidth(), frameHeight());
        setenv("TZ", "UTC", 1);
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
        // The store is new for every test: the first-launch values go into it again.
        data()->init();
        // No login rewards are left: the menu opens no pop-up of its own on entry.
        data()->setRewardDayCount(31);
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MainTaskManager::getInstance()->initTaskBaseInfo();
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        buttons()->removeAllbutton();
        buttons()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameRandom::getInstance()->clearScript();
        UserData::setClocks(nullptr);
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    static UserData* data() { return UserData::getInstance(); }
    static int opened(const std::string& className)
    {
        auto it = RouteFixture::opened().find(className);
        return it == RouteFixture::opened().end() ? 0 : it->second;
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

    // A touch at a design point, where the view shows it (past the bars of a framed window).
    void touch(const char* phase, float x, float y, intptr_t id = 1)
    {
        e2d::GLView* view = director->getOpenGLView();
        const float scale = view->getScaleX();
        const e2d::Vec2 bars = view->getViewPortRect().origin;
        float xs[] = {x * scale + bars.x};
        float ys[] = {(view->getDesignResolutionSize().height - y) * scale + bars.y};
        intptr_t ids[] = {id};
        const std::string p = phase;
        if (p == "begin")
            view->handleTouchesBegin(1, ids, xs, ys);
        if (p == "move")
            view->handleTouchesMove(1, ids, xs, ys);
        if (p == "end")
            view->handleTouchesEnd(1, ids, xs, ys);
        if (p == "cancel")
            view->handleTouchesCancel(1, ids, xs, ys);
    }
    // A tap on a node's centre, then frames enough for a button's callback to run.
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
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

    static bool shows(e2d::Sprite* sprite, const char* picture) { return screenchecks::shows(sprite, picture); }
    static std::vector<e2d::Node*> childrenTagged(e2d::Node* parent, int tag)
    {
        return screenchecks::childrenTagged(parent, tag);
    }
    static ssize_t registeredButtons() { return buttons()->getButtonArray()->count(); }
    static bool isRegistered(e2d::Sprite* sprite) { return screenchecks::isRegistered(sprite); }

    // A fixture that opens the real screen of a route (its loader registered before the
    // fixture roots) leaves that route's file to the pack.
    virtual bool writesRouteFile(const char* file) const
    {
        (void)file;
        return true;
    }

    TempFolders folders{"menu-screens"};
    e2dtest::TempFolder folder;
    FixedClocks clocks;
    e2d::Scene* scene = nullptr;
    std::vector<std::string> clicks;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            // The first loader of a name is kept: the fixture roots go first, so that a route
            // stays a fixture root once the real class is in the program.
            for (const Route& r : kRoutes) {
                auto* loader = new RouteFixtureLoader(r.className);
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
            if (!writesRouteFile(r.file))
                continue;
            scenewriter::Document document;
            document.root.className = r.className;
            document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
            ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + r.file, scenewriter::writeDocument(document)));
        }
    }
};

} // namespace menutest
