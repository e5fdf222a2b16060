/*
 * Checks what the logger writes to standard output and what it passes to a Console set as its
 * sink. Standard output is captured around the calls, so expected text can be compared whole,
 * including the "e2d: " prefix and the line break. Sink and log level are state shared by the
 * whole process, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "2d/Console.h"
#include "base/Log.h"
#include "base/LogLevel.h"

using namespace e2d;

TEST(LogTest, WritesPrefixTextAndNewline)
{
    testing::internal::CaptureStdout();
    log("value %d of %s", 3, "seven");
    E2DLog("second");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "e2d: value 3 of seven\ne2d: second\n");
}

TEST(LogTest, LongTextIsCutBeforeTheNewline)
{
    struct Case { size_t length; size_t kept; };
    // The limit of 16380 counts the text alone: prefix and line break are still written in full.
    // At 16381 one character is lost, at 40000 the remaining 23620.
    const Case cases[] = {{16379, 16379}, {16380, 16380}, {16381, 16380}, {40000, 16380}};
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        testing::internal::CaptureStdout();
        log("%s", text.c_str());
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "e2d: " + std::string(c.kept, 'x') + "\n") << "length " << c.length;
    }
}

TEST(LogTest, ConsoleReceivesLinesOnlyWhileForwarding)
{
    Console* console = new Console(Console::Hooks());
    setLogSink(console);
    testing::internal::CaptureStdout();
    log("before");
    console->setForwardingLog(true);
    log("during %d", 1);
    console->setForwardingLog(false);
    log("after");
    // The captured text is thrown away; capturing only keeps these lines out of the test's own
    // output.
    testing::internal::GetCapturedStdout();
    // Detach the sink before the release below, so no later log call is directed at this console.
    setLogSink(nullptr);
    // The console gets the text with its line break but without the prefix.
    EXPECT_EQ(console->takePendingLines(), std::vector<std::string>{"during 1\n"});
    console->release();
}

TEST(LogTest, LinesFromManyThreadsStayWhole)
{
    Console* console = new Console(Console::Hooks());
    console->setForwardingLog(true);
    setLogSink(console);
    testing::internal::CaptureStdout();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            // A one-digit worker number and a three-digit counter give all lines the same length,
            // so a torn or merged line shows up by its size.
            for (int i = 0; i < 100; ++i) log("worker %d line %03d ................................", t, i);
        });
    }
    // All workers must have finished before the capture ends, or some of their lines would be
    // missing from it.
    for (auto& w : workers) w.join();
    std::string out = testing::internal::GetCapturedStdout();
    setLogSink(nullptr);

    size_t lines = 0;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t nl = out.find('\n', pos);
        ASSERT_NE(nl, std::string::npos);
        std::string line = out.substr(pos, nl - pos);
        EXPECT_EQ(line.rfind("e2d: worker ", 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string("e2d: worker 0 line 000 ................................").size());
        ++lines;
        pos = nl + 1;
    }
    // Four workers with 100 lines each, counted once in the output and once in the console.
    EXPECT_EQ(lines, 400u);
    EXPECT_EQ(console->takePendingLines().size(), 400u);
    console->release();
}

TEST(LogTest, DebugListingsAreWrittenOnlyAtTheDebugLevel)
{
    struct Case {
        LogLevel level;
        const char* out;
    };
    const Case cases[] = {{LogLevel::Info, "e2d: told\n"}, {LogLevel::Debug, "e2d: told\ne2d: listed 2\n"}};
    for (const Case& c : cases) {
        setLogLevel(c.level);
        testing::internal::CaptureStdout();
        log("told");
        logDebug("listed %d", 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << static_cast<int>(c.level);
    }
    // Puts the level back, since later tests in the process would otherwise inherit Debug.
    setLogLevel(LogLevel::Info);
}

TEST(LogTest, OnlyInfoAndDebugAreLevels)
{
    const struct {
        const char* text;
        bool known;
        LogLevel level;
    } cases[] = {{"info", true, LogLevel::Info}, {"debug", true, LogLevel::Debug}, {"", false, LogLevel::Debug},
        {"Debug", false, LogLevel::Debug}, {"warning", false, LogLevel::Debug}, {"debug ", false, LogLevel::Debug}};
    for (const auto& c : cases) {
        // Starts as Debug so that a rejected text can be seen to leave the level untouched; the
        // "info" row shows that an accepted one is written. Matching is exact, so a capital letter
        // or a trailing space is rejected.
        LogLevel level = LogLevel::Debug;
        EXPECT_EQ(parseLogLevel(c.text, &level), c.known) << "'" << c.text << "'";
        EXPECT_EQ(level, c.level) << "'" << c.text << "'";
    }
}
