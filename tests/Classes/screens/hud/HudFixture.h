#pragma once
// The battle HUD ("hud.sbi" from the resource pack) on a 1136 x 640 view over a stand-in battle
// layer: a GameScene whose own set-up and frame do not run, so the HUD's controls are seen
// alone. The screens the HUD opens over the battle (pause panel, shop, auto-fire purchase) are
// fixture roots counted by class name. The save store lives in a temporary folder.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../../../engine/platform/TempFolder.h"
#include "../../StandInScreen.h"
#include "../../data/userdata/TempFolders.h"
#include "2d/Director.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "battle/BattleReports.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "harness/ScreenFixture.h"
#include "meta/MainTaskManager.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/HudLayer.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace hudtest {

// The battle layer with its set-up, iris and frame left out; touches that reach the field are counted.
class StandInBattle : public GameScene {
public:
    static StandInBattle* make()
    {
        auto* battle = new StandInBattle();
        battle->init();
        battle->autorelease();
        return battle;
    }
    bool init() override { return e2d::Layer::init(); }
    void update(float) override { }
    // The battle frame's refresh of the gold and diamond counts.
    void refreshCounts() { refreshHudLabels(); }
    bool onTouchBegan(e2d::Touch*, e2d::Event*) override
    {
        ++fieldTouches;
        return true;
    }
    int fieldTouches = 0;
};

// The root of a screen the HUD opens: counts how often each class name was made.
using OverlayFixture = e2dtest::StandInScreen;
using OverlayFixtureLoader = e2dtest::StandInScreenLoader;

struct Overlay {
    const char* file;
    const char* className;
};
const Overlay kOverlays[] = {{"pause.sbi", "PauseLayerStandIn"}, {"automitic_buy.sbi", "BuyAutoSightLayer"}};

class HudFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        registerLoaders();
        for (const Overlay& o : kOverlays) {
            scenewriter::Document document;
            document.root.className = o.className;
            document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
            ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + o.file, scenewriter::writeDocument(document)));
        }
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        OverlayFixture::opened().clear();
        ZBButton::setClickPlayer([](const char*) {});
        ZBButton::getInstance()->removeAllbutton();
        ZBButton::getInstance()->touchesCancel(e2d::Vec2::ZERO);
        GameRandom::getInstance()->seed(5);
        data()->init();
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(value, udid); });
        timeScale(1.0f);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        battlereports::setListener(nullptr);
        battlesound::setEngine(nullptr);
        ZBButton::getInstance()->removeAllbutton();
        ZBButton::getInstance()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameRandom::getInstance()->clearScript();
        timeScale(1.0f);
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // The battle with its HUD as the battle layer's set-up leaves them, in the running state.
    void openBattle()
    {
        battle = StandInBattle::make();
        battle->setCannonBallArray(e2d::__Array::create());
        battle->setMonsterArray(e2d::__Array::create());
        battle->setSlowActionScale(1.0f);
        battle->setGameSpeedScale(1.5f);
        hero = e2d::Sprite::create("powerup_flame_1.png");
        hero->setPosition(e2d::Vec2(200, 200));
        battle->addChild(hero);
        battle->setPerson(hero);
        scene->addChild(battle);
        hud = dynamic_cast<HudLayer*>(screens::openScreenFile("hud.sbi"));
        ASSERT_NE(hud, nullptr);
        battle->setHud(hud);
        battle->addChild(hud, 950);
        hud->initElements(0);
        hud->setGameSpeedLevel(1);
        battle->setGameState(GameScene::kStateRunning);
        frame();
    }

    static UserData* data() { return UserData::getInstance(); }
    static float scheduledScale() { return e2d::Director::getInstance()->getScheduler()->getTimeScale(); }
    static void timeScale(float scale) { e2d::Director::getInstance()->getScheduler()->setTimeScale(scale); }

    void frame()
    {
        advance(16667);
        director->mainLoop();
    }
    void frames(float length)
    {
        for (int n = static_cast<int>(length * 60 + 0.5f); n > 0; --n)
            frame();
    }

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
    // The world centre of a node.
    static e2d::Vec2 centre(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    void tap(e2d::Node* node)
    {
        touch("begin", centre(node));
        touch("end", centre(node));
        frame();
        frame();
    }

    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    // Children of the HUD that are prompt boxes, as the HUD adds them.
    int promptsShown() const
    {
        int count = 0;
        for (e2d::Node* child : hud->getChildren())
            count += dynamic_cast<PromptBoxSpr*>(child) != nullptr;
        return count;
    }
    static int opened(const std::string& className)
    {
        auto it = OverlayFixture::opened().find(className);
        return it == OverlayFixture::opened().end() ? 0 : it->second;
    }

    TempFolders folders{"battle-hud"};
    e2dtest::TempFolder folder;
    battlesound::RecordingEngine sounds;
    std::vector<std::pair<float, int>> reports;
    e2d::Scene* scene = nullptr;
    StandInBattle* battle = nullptr;
    HudLayer* hud = nullptr;
    e2d::Sprite* hero = nullptr;

private:
    static void registerLoaders()
    {
        static bool done = [] {
            scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
            // The first loader of a name is kept: the fixture roots go first, so that an
            // overlay stays a fixture root once the real class is in the program.
            for (const Overlay& o : kOverlays) {
                auto* loader = new OverlayFixtureLoader(o.className);
                loader->autorelease();
                library->registerNodeLoader(o.className, loader);
            }
            screens::registerScreenClasses(library);
            return true;
        }();
        (void)done;
    }
};

} // namespace hudtest
