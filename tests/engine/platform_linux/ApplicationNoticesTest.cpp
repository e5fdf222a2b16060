// The window's keyboard focus and quitting reach the application's notices.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/ApplicationNotices.h"
#include "platform/linux/DisplayLoop.h"

namespace {

TEST(ApplicationNotices, FocusIsTheActiveStateAndQuittingEndsOnce)
{
    using namespace e2d;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::vector<std::string> heard;
    // Only the address matters: it identifies the observer, so one removeObserver call takes back
    // all three registrations.
    int token = 0;
    for (const char* name :
        {kApplicationWillResignActiveNotice, kApplicationDidBecomeActiveNotice, kApplicationWillTerminateNotice})
        ApplicationNotices::addObserver(name, &token, [&heard, name] { heard.push_back(name); });
    {
        // The inner scope ends the loop before the observers are removed and SDL's events are shut
        // down.
        DisplayLoop loop(nullptr);
        // The cases share one loop and run in this order: focus is lost before it is gained, and
        // quitting comes last.
        const struct {
            std::vector<Uint32> events; // window changes, or SDL_QUIT
            std::vector<std::string> notices;
        } cases[] = {
            {{SDL_WINDOWEVENT_FOCUS_LOST}, {kApplicationWillResignActiveNotice}},
            {{SDL_WINDOWEVENT_FOCUS_GAINED}, {kApplicationDidBecomeActiveNotice}},
            {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {}},
            {{SDL_QUIT, SDL_QUIT}, {kApplicationWillTerminateNotice}},
        };
        for (const auto& c : cases) {
            heard.clear();
            for (Uint32 e : c.events) {
                SDL_Event event{};
                // Both sorts fit one list because SDL_QUIT is 256, above any window event number
                // that fits the Uint8 field.
                if (e == SDL_QUIT) {
                    event.type = SDL_QUIT;
                } else {
                    event.type = SDL_WINDOWEVENT;
                    event.window.event = Uint8(e);
                }
                SDL_PushEvent(&event);
            }
            // A case's events are all queued before this one refresh, so two quits in the same
            // pass must still give a single terminate notice.
            loop.refresh();
            EXPECT_EQ(heard, c.notices);
        }
    }
    ApplicationNotices::removeObserver(&token);
    EXPECT_EQ(ApplicationNotices::observerCount(kApplicationWillTerminateNotice), 0u);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
