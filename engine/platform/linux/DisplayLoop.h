#pragma once
// The display refresh source on Linux: pumps SDL's events to the surface view and the
// application, and calls the director caller once per display refresh (60 a second when
// paced) until the window closes, the director ends or a refresh limit is reached.

namespace e2d {

class SDLSurfaceView;

class DisplayLoop {
public:
    // Keeps the view alive for the loop's lifetime (the director may end it meanwhile).
    explicit DisplayLoop(SDLSurfaceView* view);
    ~DisplayLoop();
    DisplayLoop(const DisplayLoop&) = delete;
    DisplayLoop& operator=(const DisplayLoop&) = delete;

    // At most this many refreshes; negative: no limit.
    void setRefreshLimit(long refreshes) { _limit = refreshes; }
    // Paced: one refresh per sixtieth of a second. Unpaced refreshes run back to back.
    void setPaced(bool paced) { _paced = paced; }

    // Runs until the end; answers the number of refreshes done.
    long run();
    // One refresh: events first, then the director caller. Answers false once the loop ends.
    bool refresh();

private:
    void handleEvents();

    SDLSurfaceView* _view;
    long _limit;
    long _count;
    bool _paced;
    bool _quit;
    bool _background;
};

} // namespace e2d
