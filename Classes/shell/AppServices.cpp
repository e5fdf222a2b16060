/*
 * Forwards each start-up, clock, sound and frame-loop request of the application to the singleton
 * that handles it, and keeps no state of its own. The methods are thin so that a recorder can
 * stand in for them. Only the scene builders and pauseRunningBattle hold logic: they build the
 * first scene and find the battle to pause.
 */
#include "shell/AppServices.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/MainTaskManager.h"
#include "platform/GLView.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/HudLayer.h"
#include "screens/LoadingView.h"
#include "shell/QLSDK_Manager.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/ScreenSupport.h"

using e2d::Director;

void AppServices::startGameAnalytics() { AnalyticsRecorder::startGameAnalytics(); }

bool AppServices::hasOpenGLView() { return Director::getInstance()->getOpenGLView() != nullptr; }

void AppServices::createOpenGLView(const char* viewName)
{
    Director::getInstance()->setOpenGLView(e2d::GLView::create(viewName));
}

void AppServices::setDesignResolutionSize(float width, float height, e2d::ResolutionPolicy policy)
{
    e2d::GLView* view = Director::getInstance()->getOpenGLView();
    // Without a view the setting is skipped with a log entry and start-up goes on.
    if (!view) {
        e2d::log("start-up: no GL view; design resolution not set");
        return;
    }
    view->setDesignResolutionSize(width, height, policy);
}

void AppServices::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

float AppServices::getDeviceFPS() { return QLSDK_Manager::getDeviceFPS(); }

void AppServices::setGameSetFPS(float fps) { GameConfig::getInstance()->setGameSetFPS(fps); }

void AppServices::registerScreenClasses()
{
    screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
}

float AppServices::getGameEFTVolume() { return UserData::getInstance()->getGameEFTVolume(); }

float AppServices::getGameMusicVolume() { return UserData::getInstance()->getGameMusicVolume(); }

void AppServices::setEffectsVolume(float volume) { SoundKit::SimpleAudioEngine::getInstance()->setEffectsVolume(volume); }

void AppServices::setBackgroundMusicVolume(float volume)
{
    SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void AppServices::initTaskBaseInfo() { MainTaskManager::getInstance()->initTaskBaseInfo(); }

void AppServices::checkSystemTime() { GameConfig::getInstance()->checkSystemTime(); }

void AppServices::saveSystemTime() { GameConfig::getInstance()->saveSystemTime(); }

int AppServices::getFirstTimePlayGame() { return UserData::getInstance()->getFirstTimePlayGame(); }

bool AppServices::isBackgroundMusicPlaying() { return SoundKit::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(); }

// The false keeps the music data loaded, so the same track can start again without a reload.
void AppServices::stopBackgroundMusic() { SoundKit::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false); }

void AppServices::playBackgroundMusic(const char* file, bool loop)
{
    SoundKit::SimpleAudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void AppServices::pauseBackgroundMusic() { SoundKit::SimpleAudioEngine::getInstance()->pauseBackgroundMusic(); }

// Returns a scene even when the comic cannot be read; it is then empty and the failure is only
// logged, so the launch still has something to run.
e2d::Scene* AppServices::createOpeningComicScene()
{
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Node* comic = screens::openScreenFile("Cartoon_start2.sbi");
    if (comic) scene->addChild(comic);
    else e2d::log("start-up: the opening comic \"Cartoon_start2.sbi\" cannot be read");
    return scene;
}

e2d::Scene* AppServices::createLogoScene()
{
    e2d::Scene* scene = e2d::Scene::create();
    LoadingView* view = LoadingView::create();
    if (view) {
        scene->addChild(view);
        // The view is already in the scene when its logo sequence is set up. If the view cannot be
        // created, the scene is returned empty.
        view->initLogoSelector();
        view->setIsGotoMenu(true);
    }
    return scene;
}

void AppServices::runWithScene(e2d::Scene* scene) { Director::getInstance()->runWithScene(scene); }

// Looks for the battle among the direct children of the running scene only; with no scene running,
// as before the first one starts, it does nothing.
void AppServices::pauseRunningBattle()
{
    e2d::Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return;
    // The walk ends at the first GameScene, whether or not it gets paused. Returning right after
    // closeGame also means the child list is not walked any further if that call changes it.
    for (e2d::Node* child : running->getChildren()) {
        auto* game = dynamic_cast<GameScene*>(child);
        if (!game) continue;
        // Only a running battle whose HUD is the single-player one; the online battle's is not.
        auto* hud =
            game->getGameState() == GameScene::kStateRunning ? dynamic_cast<HudLayer*>(game->getHud()) : nullptr;
        // Null when the battle is not running, has no HUD or has one of another type; the battle
        // is then left as it is.
        if (hud) hud->closeGame();
        return;
    }
}

void AppServices::stopAnimation() { Director::getInstance()->stopAnimation(); }

void AppServices::startAnimation() { Director::getInstance()->startAnimation(); }
