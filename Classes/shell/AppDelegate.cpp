/*
 * Turns the application's life-cycle callbacks into ordered calls on one AppServices object,
 * reached through a pointer that setServices can swap. Launch prepares the view, screen classes,
 * volumes and tasks before it builds the first scene, which relies on them.
 */
#include "shell/AppDelegate.h"

#include "platform/GLView.h"
#include "shell/AppServices.h"

namespace {

AppServices s_engineServices;
// Never null, because setServices falls back to the engine's object; the callbacks use it
// unchecked.
AppServices* s_services = &s_engineServices;

// The menu music, which loops on the opening comic and on the logo screen alike.
const char* const kMenuMusic = "bgm1.mp3";

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::setServices(AppServices* services) { s_services = services ? services : &s_engineServices; }

AppServices* AppDelegate::services() { return s_services; }

bool AppDelegate::applicationDidFinishLaunching()
{
    AppServices& app = *s_services;
    app.startGameAnalytics();
    // An existing view is kept. The view must exist before the next call, which sets the
    // resolution on it.
    if (!app.hasOpenGLView()) app.createOpenGLView("My Game");
    app.setDesignResolutionSize(kDesignWidth, kDesignHeight, e2d::ResolutionPolicy::FIXED_WIDTH);
    app.setAnimationInterval(1.0 / 60);
    // Replaces the 1/60 just set with the device's own rate: 120 frames a second give about 0.0083
    // s.
    app.setAnimationInterval(1.0 / static_cast<double>(app.getDeviceFPS()));
    app.setGameSetFPS(app.getDeviceFPS());
    // Must precede the first scene, since the comic is opened from a scene file.
    app.registerScreenClasses();
    app.setEffectsVolume(app.getGameEFTVolume());
    app.setBackgroundMusicVolume(app.getGameMusicVolume());
    app.initTaskBaseInfo();
    app.checkSystemTime();

    if (app.getFirstTimePlayGame() == 1) {
        // The comic: the music starts before the scene is handed over.
        if (app.isBackgroundMusicPlaying()) app.stopBackgroundMusic();
        app.playBackgroundMusic(kMenuMusic, true);
        app.runWithScene(app.createOpeningComicScene());
    } else {
        app.runWithScene(app.createLogoScene());
        if (app.isBackgroundMusicPlaying()) app.stopBackgroundMusic();
        app.playBackgroundMusic(kMenuMusic, true);
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    AppServices& app = *s_services;
    app.saveSystemTime();
    app.pauseBackgroundMusic();
    app.pauseRunningBattle();
    // The frame loop stops last, after the clock is saved and the battle paused.
    app.stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    AppServices& app = *s_services;
    app.startAnimation();
    // The music paused in the background stays paused.
    app.checkSystemTime();
}

void AppDelegate::applicationWillTerminate() { s_services->saveSystemTime(); }
