#pragma once
// The pop-ups of the options side over the resource pack, opened from the real main menu and
// its banner on a 1136 x 640 view: the save store in a temporary folder, the wall clock fixed
// by hand in the local time zone TZ, the sound engine on OpenAL's loopback device rendered
// only when a test asks, and a fixture root for the help screen of a later item.
#include <AL/alc.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../../../engine/platform/TempFolder.h"
#include "../../ScreenChecks.h"
#include "../../data/userdata/TempFolders.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "audio/SKAudioManager.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "base/LegacyArray.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"
#include "harness/AudioLoopback.h"
#include "harness/ScreenFixture.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "meta/OptionLayer.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/Banner_Up.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace optionstest {

// The help screen of a later item: counts its openings and the buttons it was handed.
class HelpFixture : public e2d::Layer, public ZBButtonDelegate {
public:
    static HelpFixture* make()
    {
        auto* node = new HelpFixture();
        node->init();
        node->autorelease();
        node->setLocalZOrder(kZOrder);
        ++opened();
        return node;
    }
    static int& opened()
    {
        static int count = 0;
        return count;
    }
    void addButton() override { ++buttonsTaken; }
    void removeButton() override { ZBButton::getInstance()->removeAllbutton(); }
    int buttonsTaken = 0;
    // Its own z-order, which the screen that adds it keeps.
    static constexpr int kZOrder = 5;
};

class HelpFixtureLoader : public scenebuilder::LayerLoader {
public:
    e2d::Node* createNode(e2d::Node*, scenebuilder::SBReader*) override { return HelpFixture::make(); }
};

struct HandClocks : clockguard::Clocks {
    int wall = 1700000000; // 2023-11-14 22:13:20 UTC
    int up = 500;
    int uptimeSeconds() override { return up; }
    int wallSeconds() override { return wall; }
};

class OptionsFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        SKAudioOutput::setCallerRendered(true);
        ScreenFixture::SetUp();
        attachView(1136, 640);
        setenv("TZ", "UTC", 1);
        tzset();
        UserData::setClocks(&clocks);
        registerLoaders();
        writeHelpFile();
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        HelpFixture::opened() = 0;
        ZBButton::setClickPlayer([this](const char* file) { buttonClicks.push_back(file); });
        buttons()->removeAllbutton();
        buttons()->touchesCancel(e2d::Vec2::ZERO);
        GameRandom::getInstance()->seed(7);
        data()->init(); // the store is new for every test
        data()->setGameBeginGuideState(5);
        data()->setRewardDayCount(31); // no login rewards on menu entry unless a test wants them
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MainTaskManager::getInstance()->initTaskBaseInfo();
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        OptionLayer::setClickPlayer(nullptr);
        buttons()->removeAllbutton();
        buttons()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        UserData::setClocks(nullptr);
        ScreenFixture::TearDown();
        ::SimpleAudioEngine::end();
        SKAudioManager::end();
        SKAudioOutput::setCallerRendered(false);
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }
    static UserData* data() { return UserData::getInstance(); }
    static SoundKit::SimpleAudioEngine* audio() { return SoundKit::SimpleAudioEngine::getInstance(); }

    // What the sound engine mixes now, as the loudest sample of a short block.
    static float loudness()
    {
        ALCcontext* context = alcGetCurrentContext();
        if (!context)
            return -1;
        return e2dtest::AudioLoopback::peak(SKAudioOutput::render(alcGetContextsDevice(context), 512));
    }

    // The main menu as its openers show it: the only child of a new scene, its buttons
    // handed to it before it enters.
    MenuScene_1* openMenu()
    {
        menu = screenchecks::openMainMenu();
        if (menu)
            frame();
        return menu;
    }
    BannerUp_Layer1* banner() const { return menu ? dynamic_cast<BannerUp_Layer1*>(menu->getBanner()) : nullptr; }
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
    void touch(const char* phase, float x, float y)
    {
        e2d::GLView* view = director->getOpenGLView();
        const float scale = view->getScaleX();
        float xs[] = {x * scale};
        float ys[] = {(view->getDesignResolutionSize().height - y) * scale};
        intptr_t ids[] = {1};
        const std::string p = phase;
        if (p == "begin")
            view->handleTouchesBegin(1, ids, xs, ys);
        if (p == "end")
            view->handleTouchesEnd(1, ids, xs, ys);
    }
    void tapAt(float x, float y)
    {
        touch("begin", x, y);
        touch("end", x, y);
        frame();
        frame();
    }
    // A tap on a node's centre, then frames enough for a button's callback to run.
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const e2d::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        tapAt(at.x, at.y);
    }

    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    static ssize_t registeredButtons() { return buttons()->getButtonArray()->count(); }
    static bool isRegistered(e2d::Sprite* sprite)
    {
        for (e2d::Ref* object : *buttons()->getButtonArray())
            if (static_cast<ButtonConfigDTO*>(object)->getButton() == sprite)
                return true;
        return false;
    }
    // The banner's buttons and the menu's own are live again.
    void expectMenuAndBannerButtons()
    {
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(isRegistered(menu->startCheckPoint)) << "the menu's own buttons";
        ASSERT_NE(banner(), nullptr);
        EXPECT_TRUE(isRegistered(banner()->gotoOption)) << "the banner's buttons";
        EXPECT_TRUE(isRegistered(banner()->taskBtn));
    }

    TempFolders folders{"options-screens"};
    e2dtest::TempFolder folder;
    HandClocks clocks;
    e2d::Scene* scene = nullptr;
    MenuScene_1* menu = nullptr;
    std::vector<std::string> buttonClicks;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            // The first loader registered for a class is kept: the fixture root goes first.
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            auto* loader = new HelpFixtureLoader();
            loader->autorelease();
            library->registerNodeLoader("HelpLayer", loader);
            screens::registerScreenClasses(library);
            return true;
        }();
        (void)done;
    }
    void writeHelpFile()
    {
        scenewriter::Document document;
        document.root.className = "HelpLayer";
        document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/HelpLayer_new.sbi", scenewriter::writeDocument(document)));
    }
};

} // namespace optionstest
