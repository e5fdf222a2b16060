// Window changes reach the application as background and foreground, each change once.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/linux/DisplayLoop.h"

namespace {

// Keeps the calls in the order they came, so comparing the whole list shows a missing, doubled or
// misplaced one.
class LifeCycleProbe : public e2d::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Only queues the change, with the window ID left at 0; the application hears of it when the loop
// refreshes.
void push(Uint8 change)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    SDL_PushEvent(&event);
}

TEST(WindowLifeCycle, MinimisedOrHiddenIsTheBackgroundAndFocusLossNothing)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        LifeCycleProbe app;
        e2d::DisplayLoop loop(nullptr);
        // The cases share one application and loop, so their order matters: RESTORED alone calls
        // nothing while still in the foreground, but after the third case's background, SHOWN then
        // RESTORED give a single "foreground".
        const struct {
            std::vector<Uint8> changes;
            std::vector<std::string> calls;
        } cases[] = {
            {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
            {{SDL_WINDOWEVENT_RESTORED}, {}},  // back from maximised
            {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}, {"background"}},
            {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}, {"foreground"}},
            {{SDL_WINDOWEVENT_HIDDEN}, {"background"}},
            {{SDL_WINDOWEVENT_SHOWN}, {"foreground"}},
        };
        for (const auto& c : cases) {
            app.calls.clear();
            for (Uint8 change : c.changes) push(change);
            // One refresh must deal with all the changes the case has queued.
            loop.refresh();
            EXPECT_EQ(app.calls, c.calls);
        }
    }
    // The inner scope has already destroyed the loop and the application, in that order, while
    // SDL's events were still up.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
