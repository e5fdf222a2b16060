#pragma once
// The display refresh source on Linux: pumps SDL's events to the surface view and the
// application, and calls the director caller once per display refresh (60 a second when
// paced) until the window closes, the director ends or a refresh limit is reached. The
// saved values written in a refresh are committed at its end.

#include <cstdint>

namespace e2d {

class SDLSurfaceView;

// The paced loop's next refresh, in counter ticks: how long to wait now and the deadline after.
struct FramePace {
    uint64_t wait;
    uint64_t next;
};

// A refresh that comes less than a period after its deadline keeps the schedule (the next one
// follows sooner), so a frame that ran long costs no refresh; one later than a whole period
// starts the schedule again from now rather than running a burst of frames to catch up.
FramePace paceRefresh(uint64_t now, uint64_t deadline, uint64_t period);

class DisplayLoop {
public:
    // Keeps the view alive for the loop's lifetime (the director may end it meanwhile).
    explicit DisplayLoop(SDLSurfaceView* view);
    ~DisplayLoop();
    DisplayLoop(const DisplayLoop&) = delete;
    DisplayLoop& operator=(const DisplayLoop&) = delete;

    // At most this many refreshes; negative: no limit.
    void setRefreshLimit(long refreshes) { _limit = refreshes; }
    // Paced: one refresh per sixtieth of a second by the loop's timer. Unpaced refreshes
    // run back to back, or at the display's pace when the display paces them.
    void setPaced(bool paced) { _paced = paced; }
    // The buffer swap waits for the display (vsync), so the timer stays out. A driver
    // that answers the swap interval but does not wait is found out by the first 60
    // refreshes coming faster than any display's; the timer then takes over.
    void setPacedByDisplay(bool byDisplay) { _pacedByDisplay = byDisplay; }
    // Fixed step (runs of tests): each refresh is one frame of the director's animation
    // interval, whatever the clock says, drawn only when `draw`.
    void setFixedStep(bool fixed, bool draw)
    {
        _fixedStep = fixed;
        _drawFixedSteps = draw;
    }

    // Runs until the end; answers the number of refreshes done.
    long run();
    // One refresh: events first, then the director caller. Answers false once the loop ends.
    bool refresh();
    // Whether the run was asked to end (a quit signal, the last window closed), also while a
    // refresh is under way: the event is looked for and left for the loop to take.
    bool quitRequested();

private:
    void handleEvents();

    SDLSurfaceView* _view;
    long _limit;
    long _count;
    bool _paced;
    bool _pacedByDisplay;
    bool _fixedStep = false;
    bool _drawFixedSteps = true;
    bool _quit;
    bool _background;
};

} // namespace e2d
