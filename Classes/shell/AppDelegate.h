#pragma once
// The game's application: its launch runs the start-up sequence (GL view and frame rate,
// tables, screen classes, volumes, main tasks, the clock guard, the first scene and the menu
// music); going to the background saves the clock, pauses the music and a running
// single-player battle and stops the frame loop; coming back restarts the loop and checks
// the clock; quitting saves the clock.
#include "platform/Application.h"

class AppServices;

class AppDelegate : public e2d::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // The design resolution the game lays itself out in (fixed width).
    static constexpr float kDesignWidth = 1136.0f;
    static constexpr float kDesignHeight = 640.0f;

    // Always true, so the frame loop always starts.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Quitting saves the clock as going to the background does: a device restarted before the
    // next launch then counts only the time it was off.
    void applicationWillTerminate() override;

    // What the sequence calls; tests put a recorder in. Null restores the engine's and the
    // game's own (the default).
    static void setServices(AppServices* services);
    static AppServices* services();
};
