/*
 * Brings the game up in a fixed order: usage analytics, GL view, the application's run, then the
 * store platform's client and its sign-in sheet. A missing application or view ends the launch
 * early with false, before the director is touched.
 */
#include "linux/AppController.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "data/GameSettings.h"
#include "linux/AnalyticsRecorder.h"
#include "linux/StorePlatformClient.h"
#include "platform/Application.h"
#include "platform/GLView.h"

#include "linux/PPSDKManager_Linux.h"
#include "linux/StoreSignInSheet.h"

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
    // Comes before the view is made, so a launch that fails for want of a GL view still leaves a
    // start line.
    AnalyticsRecorder::startUsageAnalytics();

    e2d::GLView* view = surface ? e2d::GLView::createWithEAGLView(surface) : nullptr;
    if (!view) {
        e2d::log("launch: the surface gives no GL view");
        return false;
    }
    e2d::Director::getInstance()->setOpenGLView(view);
    application->run();

    // Follows run because initSDK can begin a sign-in at once, and the waits for its answers are
    // counted in frames.
    PPSDKManager_Linux::getInstance()->initSDK();
    StoreSignInSheet::followScenes();
    return true;
}
