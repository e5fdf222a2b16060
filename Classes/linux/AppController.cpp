#include "linux/AppController.h"

#include "GameSettings.h"
#include "base/Director.h"
#include "base/Log.h"
#include "linux/AnalyticsRecorder.h"
#include "linux/StorePlatformClient.h"
#include "platform/Application.h"
#include "platform/GLView.h"

// The store platform's account bridge of the accounts part of the game, once it exists.
#if __has_include("PPSDKManager_Linux.h")
#include "PPSDKManager_Linux.h"
#define E2D_HAS_STORE_BRIDGE 1
#endif

const std::vector<std::string>& AppController::startupResources()
{
    static const std::vector<std::string> files = {
        "maskInfo.csv", "taskInfo_break.csv", "Cartoon_start2.sbi", "menu_new.sbi", "bgm1.mp3"};
    return files;
}

bool AppController::didFinishLaunching(e2d::GLSurfaceView* surface)
{
    e2d::Application* application = e2d::Application::getInstance();
    if (!application) {
        e2d::log("launch: no application object");
        return false;
    }
    AnalyticsRecorder::startUsageAnalytics();

    e2d::GLView* view = surface ? e2d::GLView::createWithEAGLView(surface) : nullptr;
    if (!view) {
        e2d::log("launch: the surface gives no GL view");
        return false;
    }
    e2d::Director::getInstance()->setOpenGLView(view);
    application->run();

#ifdef E2D_HAS_STORE_BRIDGE
    PPSDKManager_Linux::getInstance()->initSDK();
#else
    // Until the bridge exists the client runs without anyone to hear its sign-in.
    e2d::log("launch: no store-platform bridge yet; its account client runs unheard");
    const GameSettings& settings = GameSettings::getInstance();
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(nullptr, settings.number(GameSettings::Key::StoreAppId),
                  settings.text(GameSettings::Key::StoreAppKey));
    client->start();
#endif
    return true;
}
