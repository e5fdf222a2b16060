#pragma once
// The screens that open, hold and end a battle, headless over the resource pack on a
// 1136 x 640 view: the save store (SQLite) in a temporary folder, a seeded random stream, the
// sound engine on OpenAL's loopback device (rendered only when asked), the battle's effects and
// task reports recorded, and fixture roots for the screens of later items the panels open.
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../engine/platform/TempFolder.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "StandInScreen.h"
#include "audio/SKAudioManager.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "base/UserDefault.h"
#include "battle/BattleReports.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "data/userdata/TempFolders.h"
#include "harness/ScreenFixture.h"
#include "meta/MainTaskManager.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/LoadingView.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ZBButton.h"
#include "versus/OnlineSenders.h"

namespace battlescreens {

// Roots of later items' screens: a route that opens one is one more opening of its class name.
using RouteFixture = e2dtest::StandInScreen;

struct Route {
    const char* file;
    const char* className;
};
const Route kRoutes[] = {{"menu.sbi", "MainMenu"}, {"mask.sbi", "MaskChooseLayer"}};

inline CheckPointDTO* level(int chapter, int checkPoint, int difficulty, float reward = 0.0f)
{
    CheckPointDTO* dto = CheckPointDTO::create();
    dto->setChapterID(chapter);
    dto->setCheckPointID(checkPoint);
    dto->setDifficultLevel(difficulty);
    dto->setRewardMoney(reward);
    return dto;
}

class BattleScreenFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        SKAudioOutput::setCallerRendered(true);
        ScreenFixture::SetUp();
        attachWindow(windowWidth, windowHeight);
        registerLoaders();
        for (const Route& r : kRoutes) {
            scenewriter::Document document;
            document.root.className = r.className;
            document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
            ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + r.file, scenewriter::writeDocument(document)));
        }
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        RouteFixture::opened().clear();
        ZBButton::setClickPlayer([](const char*) {});
        buttons()->removeAllbutton();
        buttons()->touchesCancel(e2d::Vec2::ZERO);
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->seed(3);
        data()->init();
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        GameConfig* config = GameConfig::getInstance();
        config->setIsChallengeEpicMode(false);
        config->setGameReadyState(GameConfig::kInLobby);
        config->setGameLostConnectState(GameConfig::kConnected);
        config->setChoosedDto(level(1, 1, 1));
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        RecordingOnlineSenders::shared()->clear();
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        battlereports::setListener(nullptr);
        battlesound::setEngine(nullptr);
        LoadingView::setCaches(nullptr);
        LoadingView::setStepBudget(0);
        for (int type = 1; type <= 3; ++type)
            LoadingView::setModeSceneMaker(type, nullptr);
        buttons()->removeAllbutton();
        buttons()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameRandom::getInstance()->clearScript();
        GameConfig* config = GameConfig::getInstance();
        config->setChoosedDto(nullptr);
        config->setGameReadyState(GameConfig::kInLobby);
        config->setGameLostConnectState(GameConfig::kConnected);
        config->setIsChallengeEpicMode(false);
        RecordingOnlineSenders::shared()->clear();
        director->getScheduler()->setTimeScale(1.0f);
        ScreenFixture::TearDown();
        ::SimpleAudioEngine::end();
        SKAudioManager::end();
        SKAudioOutput::setCallerRendered(false);
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // The window the screens are laid out for, framed as the desktop shell frames it; a
    // fixture drawing another shape sets it before SetUp.
    int windowWidth = 1136;
    int windowHeight = 640;

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static UserData* data() { return UserData::getInstance(); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    static SoundKit::SimpleAudioEngine* audio() { return SoundKit::SimpleAudioEngine::getInstance(); }
    static int opened(const std::string& className)
    {
        auto it = RouteFixture::opened().find(className);
        return it == RouteFixture::opened().end() ? 0 : it->second;
    }
    static int levelState(int key)
    {
        return store()->getIntegerForKey(("userCheckPointState_" + std::to_string(key)).c_str());
    }
    static void setLevelState(int key, int state)
    {
        store()->setIntegerForKey(("userCheckPointState_" + std::to_string(key)).c_str(), state);
    }

    // One frame a sixtieth of a second after the last (the stepper's, when one is set).
    void frame()
    {
        if (stepper) {
            stepper();
            return;
        }
        advance(16667);
        director->mainLoop();
    }
    void frames(int count)
    {
        for (int n = 0; n < count; ++n)
            frame();
    }
    void seconds(float duration) { frames(static_cast<int>(duration * 60.0f + 0.5f)); }

    // The first child of the running scene of the class, else null.
    template <class T> T* runningRoot() { return nodes::firstChildOf<T>(director->getRunningScene()); }

    // A touch at a design point, placed in the window as the view shows it.
    void touch(bool began, float x, float y)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {x * view->getScaleX() + view->getViewPortRect().origin.x};
        float ys[] = {
            (view->getDesignResolutionSize().height - y) * view->getScaleY() + view->getViewPortRect().origin.y};
        intptr_t ids[] = {1};
        if (began)
            view->handleTouchesBegin(1, ids, xs, ys);
        else
            view->handleTouchesEnd(1, ids, xs, ys);
    }
    // A tap on a node's centre, then the frames a button's callback needs.
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const e2d::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        touch(true, at.x, at.y);
        touch(false, at.x, at.y);
        frames(2);
    }

    int reportsOf(int udid) const
    {
        int n = 0;
        for (const auto& r : reports)
            n += r.first == udid;
        return n;
    }

    std::function<void()> stepper;
    TempFolders folders{"loading-panels"};
    e2dtest::TempFolder folder;
    battlesound::RecordingEngine sounds;
    std::vector<std::pair<int, float>> reports;
    e2d::Scene* scene = nullptr;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            // The first loader of a name is kept: the fixture roots go first, so that a route
            // stays a fixture root once the real class is in the program.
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
};

} // namespace battlescreens
