// The trace's writer over a pipe whose reader keeps up, falls behind, stops or leaves: the game
// is held only while too much is waiting, and a request to quit ends any wait.
#include "TraceOutput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

using scriptedrun::TraceOutput;

namespace {

// A pipe of one page, its writing end non-blocking as the trace opens its file.
class TracePipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        reader = ends[0];
        writer = ends[1];
        ASSERT_EQ(fcntl(writer, F_SETFL, fcntl(writer, F_GETFL) | O_NONBLOCK), 0);
        capacity = fcntl(writer, F_SETPIPE_SZ, 4096);
        ASSERT_GT(capacity, 0);
    }
    void TearDown() override
    {
        if (reader >= 0)
            close(reader);
    }
    void closeReader()
    {
        close(reader);
        reader = -1;
    }

    int reader = -1;
    int writer = -1;
    int capacity = 0;
};

} // namespace

TEST_F(TracePipe, WhatTheReaderCannotTakeYetWaitsInMemoryUpToTheBound)
{
    TraceOutput out(writer, "trace.jsonl");
    int asked = 0;
    out.setQuitRequested([&] {
        ++asked;
        return true;
    });
    const std::string lines(TraceOutput::kBacklogBytes + size_t(capacity), 'x');
    EXPECT_TRUE(out.write(lines));
    EXPECT_EQ(out.backlog(), TraceOutput::kBacklogBytes);
    EXPECT_EQ(asked, 0) << "no wait below the bound";

    // One byte over the bound: the writer waits, and the request to quit ends the wait.
    EXPECT_FALSE(out.write("y"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(out.error(), "trace.jsonl: its reader stopped reading and the game was asked to quit");
    EXPECT_FALSE(out.write("z")) << "an error stays";
    EXPECT_FALSE(out.finish());
}

TEST_F(TracePipe, AReaderThatHasGoneIsAnErrorNotASignal)
{
    TraceOutput out(writer, "trace.jsonl");
    closeReader();
    EXPECT_FALSE(out.write("{\"line\":1}\n"));
    EXPECT_EQ(out.error(), "trace.jsonl: its reader has gone (Broken pipe)");
}

TEST_F(TracePipe, AReaderThatTakesNothingEndsTheWaitAfterTheStallTime)
{
    TraceOutput out(writer, "trace.jsonl", 300);
    int asked = 0;
    out.setQuitRequested([&] {
        ++asked;
        return false;
    });
    EXPECT_TRUE(out.write(std::string(size_t(capacity) + 10, 'x')));
    EXPECT_FALSE(out.finish());
    EXPECT_EQ(out.error(), "trace.jsonl: its reader took nothing for 300 ms");
    EXPECT_GE(asked, 1) << "a request to quit was looked for while waiting";
}

TEST_F(TracePipe, AReaderThatKeepsReadingGetsEveryByte)
{
    // Several times the bound and the pipe: the writer waits on the reader again and again.
    std::string lines;
    for (int i = 0; lines.size() < 3 * TraceOutput::kBacklogBytes; ++i)
        lines += "{\"frame\":" + std::to_string(i) + "}\n";
    std::string received;
    std::thread reading([&] {
        char chunk[1024];
        for (;;) {
            const ssize_t n = read(reader, chunk, sizeof chunk);
            if (n <= 0)
                break;
            received.append(chunk, size_t(n));
        }
    });
    {
        TraceOutput out(writer, "trace.jsonl");
        EXPECT_TRUE(out.write(lines.substr(0, lines.size() / 2)));
        EXPECT_TRUE(out.write(lines.substr(lines.size() / 2)));
        EXPECT_TRUE(out.finish()) << out.error();
    }
    reading.join();
    EXPECT_EQ(received.size(), lines.size());
    EXPECT_TRUE(received == lines);
}
