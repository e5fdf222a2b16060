#pragma once
// Drives the director from the display's refreshes: one frame every `interval` refreshes
// while the main loop runs. The platform's refresh source calls displayRefresh() once per
// display refresh (60 a second) on the main thread.
namespace e2d {

class DirectorCaller {
public:
    static DirectorCaller* sharedDirectorCaller();
    // Stops the main loop and drops the shared instance.
    static void destroy();

    // Display refreshes per frame, 1 until set.
    int getInterval() const { return _interval; }
    void setInterval(int interval) { _interval = interval; }

    void startMainLoop();
    void stopMainLoop();
    // Restarts the loop at a frame interval of the integer part of seconds × 60.
    void setAnimationInterval(double seconds);

    bool isMainLoopRunning() const { return _running; }

    // One display refresh: calls doCaller every `interval` refreshes while running.
    void displayRefresh();
    // One frame: makes the GL view's context current, then runs the director's main loop.
    void doCaller();

private:
    DirectorCaller();

    int _interval;
    // The interval the running loop was started with; a later setInterval waits for a restart.
    int _linkInterval;
    bool _running;
    int _refreshCount;
};

} // namespace e2d
