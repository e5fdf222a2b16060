// The drawing warm-up's child process: what became of it is told (ended with 0, another status,
// a signal, stopped once too long), a child still running when the warmer goes is stopped and
// reaped, and the child's own work draws the whole warm-up on a surface of its own.
#include "platform/linux/DrawingCacheWarmer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

using e2d::linuxplatform::DrawingCacheWarmer;

namespace {

// Blocks until the child has ended, leaving it to the warmer to reap.
void waitForEnd(pid_t pid)
{
    siginfo_t info{};
    int got;
    do
        got = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    while (got < 0 && errno == EINTR);
}

TEST(DrawingCacheWarmerTest, SaysWhatBecameOfAChildThatEnded)
{
    struct Case {
        const char* name;
        int (*work)();
        bool succeeded;
        std::string failure;
    };
    const Case cases[] = {
        {"done", [] { return 0; }, true, ""},
        {"no surface", [] { return 3; }, false, "it ended with status 3"},
        // A signal no handler takes: the sanitizer build turns a segmentation fault into an exit.
        {"killed", [] { return ::raise(SIGKILL); }, false, std::string("it was stopped by ") + strsignal(SIGKILL)},
    };
    for (const Case& c : cases) {
        DrawingCacheWarmer warmer;
        std::string why;
        ASSERT_TRUE(warmer.start(c.work, &why)) << c.name << ": " << why;
        waitForEnd(warmer.pid());
        EXPECT_FALSE(warmer.running()) << c.name;
        EXPECT_EQ(warmer.succeeded(), c.succeeded) << c.name;
        EXPECT_EQ(warmer.failure(), c.failure) << c.name;
        EXPECT_FALSE(warmer.running()) << c.name << ": asked again";
        EXPECT_EQ(warmer.succeeded(), c.succeeded) << c.name << ": asked again";
    }
}

// A child that never ends by itself: it waits for a signal.
int waitForever()
{
    for (;;)
        ::pause();
}

TEST(DrawingCacheWarmerTest, AChildRunningTooLongIsStoppedAndReaped)
{
    double now = 100;
    DrawingCacheWarmer warmer([&now] { return now; });
    std::string why;
    ASSERT_TRUE(warmer.start(waitForever, &why)) << why;
    const pid_t pid = warmer.pid();
    EXPECT_TRUE(warmer.running());
    now += DrawingCacheWarmer::kLongestSeconds;
    EXPECT_TRUE(warmer.running()) << "stopped at its limit, not before";
    now += 1;
    EXPECT_FALSE(warmer.running());
    EXPECT_FALSE(warmer.succeeded());
    EXPECT_EQ(warmer.failure(), "it ran over 30 s and was stopped");
    // Reaped: no process of that id is left, not even an ended one.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(DrawingCacheWarmerTest, AChildStillRunningWhenTheWarmerGoesIsStoppedAndReaped)
{
    pid_t pid = -1;
    {
        DrawingCacheWarmer warmer;
        std::string why;
        ASSERT_TRUE(warmer.start(waitForever, &why)) << why;
        pid = warmer.pid();
        EXPECT_TRUE(warmer.running());
    }
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// In a process of its own (the death test's), which has not started video, as the game's child
// does; not through start(), whose child yields the cores to every other process.
TEST(DrawingCacheWarmerDeathTest, TheChildsWorkDrawsTheWholeWarmUpTwiceOnASurfaceOfItsOwn)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EXIT(std::_Exit(DrawingCacheWarmer::drawWarmUpTwice(1136, 640)), ::testing::ExitedWithCode(0), "");
}

} // namespace
