/*
 * Drives the debug console's commands without a network or a running game. The tests fill the
 * hooks first, then build the console with make(), call a command's callback directly through
 * run() and read its answer from the far end of a socket pair. Some commands act at once and
 * others are queued on the scheduler, so those tests check both before and after tick(). Answers
 * are compared byte for byte, including the zero bytes that some of them carry. The upload tests
 * instead send a request through the socket and look at the files it leaves.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>

#include "2d/Console.h"
#include "2d/Node.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

using namespace e2d;

namespace {

// The console's client end is one side of a local socket pair; the test reads the other.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // Only the test's end is non-blocking, so received() returns when nothing is left instead
        // of waiting. The console's end still blocks, so a test has to send a whole request, or
        // close its side, before the console reads.
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
        scheduler = new Scheduler();
        // Reads the member when called, so the console gets the scheduler that tick() updates.
        hooks.scheduler = [this] { return scheduler; };
    }
    void TearDown() override
    {
        // The console goes before the scheduler that its hook hands out. Tests that never call
        // make() have no console to release.
        if (console) console->release();
        scheduler->release();
        // Set to -1 by a test whose command has already closed this end.
        if (fds[0] >= 0) close(fds[0]);
        close(fds[1]);
    }

    Console* make()
    {
        // Fill in the hooks before this call; TearDown() releases only the console made last.
        console = new Console(hooks);
        return console;
    }
    void run(const std::string& name, const std::string& args)
    {
        // Skips the console's own command parsing, so args is what follows the command name. An
        // unknown name throws from at().
        console->getCommands().at(name).callback(fds[0], args);
    }
    // Everything the console sent so far, zero bytes included.
    std::string received()
    {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = recv(fds[1], buf, sizeof(buf), 0)) > 0) out.append(buf, static_cast<size_t>(n));
        return out;
    }
    // One frame of about 16 ms, which runs the work that commands have queued for the main thread.
    void tick() { scheduler->update(0.016f); }

    int fds[2] = {-1, -1};
    Scheduler* scheduler = nullptr;
    Console::Hooks hooks;
    Console* console = nullptr;
};

} // namespace

TEST_F(ConsoleTest, TableHoldsTheFourteenCommandsInNameOrder)
{
    make();
    std::vector<std::string> names;
    for (const auto& kv : console->getCommands()) names.push_back(kv.first);
    // The full list in sorted order, so a command added, removed or renamed shows up here.
    EXPECT_EQ(names, (std::vector<std::string>{"config", "debugmsg", "director", "exit", "fileutils", "fps",
                                               "help", "projection", "resolution", "scenegraph", "texture",
                                               "touch", "upload", "version"}));
}

TEST_F(ConsoleTest, HelpListsCommandsWithTabs)
{
    make();
    run("help", "");
    std::string out = received();
    // The length is given because the zero comes after it: 21 characters of text, then the zero as
    // the 22nd byte.
    const std::string head("\nAvailable commands:\n", 21);
    ASSERT_EQ(out.substr(0, 22), head + std::string(1, '\0')) << "the listing head is sent with its zero";
    std::string body = out.substr(22);
    EXPECT_EQ(body.find("\tconfig\t\t\tPrint the Configuration object\n"), 0u);
    // Longer names get two tabs and shorter ones three, which keeps the descriptions in line:
    // debugmsg with eight letters has two, version with seven has three.
    EXPECT_NE(body.find("\tdebugmsg\t\tWhether"), std::string::npos);
    EXPECT_NE(body.find("\tprojection\t\tChange"), std::string::npos);
    EXPECT_NE(body.find("\tfps\t\t\tTurn on / off the FPS. Args: [on | off] \n"), std::string::npos);
    const std::string last = "\tversion\t\t\tprint version string \n";
    // The last occurrence has to end exactly where the listing ends, so nothing may follow it.
    EXPECT_EQ(body.rfind(last), body.size() - last.size()) << "version comes last";
}

TEST_F(ConsoleTest, StaticTextsHaveTheirByteCounts)
{
    make();
    struct Case { const char* command; const char* args; size_t bytes; };
    // Sizes rather than texts, so a stray or missing zero byte is noticed too: "touch: invalid
    // arguments." and its newline make 26 with no zero. Unknown subcommands get no answer at all.
    const Case cases[] = {
        {"director", "help", 329}, {"director", "-h", 329}, {"touch", "help", 132},
        {"touch", "tap 1", 26}, {"touch", "tap a b", 26}, {"touch", "swipe 1 2 3", 26},
        {"touch", "", 0}, {"touch", "poke 1 2", 0}, {"director", "unknown", 0},
    };
    for (const Case& c : cases) {
        run(c.command, c.args);
        EXPECT_EQ(received().size(), c.bytes) << c.command << " " << c.args;
    }
    run("touch", "tap 1");
    EXPECT_EQ(received(), "touch: invalid arguments.\n");
    run("version", "");
    EXPECT_EQ(received(), "e2d 3.2\n");
}

TEST_F(ConsoleTest, DebugmsgSwitchesForwarding)
{
    make();
    // Forwarding starts switched off, so this line must not turn up among the pending ones.
    console->log("dropped\n");
    run("debugmsg", "");
    EXPECT_EQ(received(), "Debug message is: off\n");
    run("debugmsg", "on");
    console->log("kept\n");
    // Any argument other than on or off, like an empty one, only reports the state; "maybe" leaves
    // it on.
    run("debugmsg", "maybe");
    EXPECT_EQ(received(), "Debug message is: on\n");
    run("debugmsg", "off");
    console->log("dropped again\n");
    EXPECT_EQ(console->takePendingLines(), std::vector<std::string>{"kept\n"});
}

TEST_F(ConsoleTest, DirectorAndDisplayCommandsReachTheirHooks)
{
    std::vector<std::string> calls;
    int projection = 0;
    // Captured by reference, so the change to 7 further down reaches the console after it has been
    // built.
    hooks.getProjection = [&] { return projection; };
    hooks.setProjection = [&](int p) { calls.push_back("projection " + std::to_string(p)); };
    hooks.isDisplayStats = [] { return true; };
    hooks.setDisplayStats = [&](bool on) { calls.push_back(on ? "fps on" : "fps off"); };
    hooks.pauseDirector = [&] { calls.push_back("pause"); };
    hooks.resumeDirector = [&] { calls.push_back("resume"); };
    hooks.stopAnimation = [&] { calls.push_back("stop"); };
    hooks.startAnimation = [&] { calls.push_back("start"); };
    hooks.endDirector = [&] { calls.push_back("end"); };
    make();

    run("projection", "");
    EXPECT_EQ(received(), "Current projection: 2d\n");
    projection = 7;
    run("projection", "");
    EXPECT_EQ(received(), "Current projection: unknown\n");
    run("projection", "4d");
    EXPECT_EQ(received(), "Unsupported argument: '4d'. Supported arguments: '2d' or '3d'\n");
    run("fps", "");
    EXPECT_EQ(received(), "FPS is: on\n");

    run("projection", "3d");
    run("fps", "off");
    run("director", "pause");
    run("director", "resume");
    run("director", "stop");
    run("director", "start");
    run("director", "end");
    // Resume, start and end call their hooks straight away.
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "start", "end"})) << "the rest waits for the main thread";
    tick();
    // The queued calls follow in the order in which the commands were given; "3d" arrives as
    // projection 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "start", "end", "projection 1", "fps off", "pause", "stop"}));
}

TEST_F(ConsoleTest, ResolutionReportAndChange)
{
    std::vector<int> set;
    hooks.setDesignResolutionSize = [&](int w, int h, int p) { set = {w, h, p}; };
    // The fractions show that the report cuts instead of rounding: 1136.7 prints as 1136, 640.9 as
    // 640 and an origin of 0.5 as 0.
    hooks.windowInfo = [] {
        Console::WindowInfo info;
        info.winSizeInPoints = Size(1136.7f, 640);
        info.winSizeInPixels = Size(2272, 1280);
        info.designResolution = Size(1136, 640);
        info.resolutionPolicy = 4;
        info.visibleRect = Rect(0.5f, 0, 1136, 640.9f);
        return info;
    };
    make();
    run("resolution", "");
    EXPECT_EQ(received(),
              "Window Size:\n\t1136 x 640 (points)\n\t2272 x 1280 (pixels)\n\t1136 x 640 (design resolution)\n"
              "Resolution Policy: 4\nVisible Rect:\n\torigin: 0 x 0\n\tsize: 1136 x 640\n");
    run("resolution", "960 640 4");
    // The change is queued and reaches the hook only with the next tick.
    EXPECT_TRUE(set.empty());
    tick();
    EXPECT_EQ(set, (std::vector<int>{960, 640, 4}));
}

TEST_F(ConsoleTest, FileUtilsTextureAndConfigAnswers)
{
    int purged = 0;
    int texturesRemoved = 0;
    hooks.writablePath = [] { return std::string("/tmp/w/"); };
    hooks.purgeFileUtilsCache = [&] { ++purged; };
    hooks.searchPaths = [] { return std::vector<std::string>{"a/", "b/"}; };
    // One empty entry, which the report prints as a blank line below its heading.
    hooks.resolutionOrder = [] { return std::vector<std::string>{""}; };
    hooks.fullPathCache = [] { return std::vector<std::pair<std::string, std::string>>{{"x.png", "a/x.png"}}; };
    hooks.removeAllTextures = [&] { ++texturesRemoved; };
    hooks.cachedTextureInfo = [] { return std::string("textures: 0\n"); };
    hooks.configurationInfo = [] { return std::string("{config}\n"); };
    make();
    EXPECT_EQ(console->getWritablePath(), "/tmp/w/");

    run("fileutils", "flush");
    EXPECT_EQ(purged, 1) << "flush acts at once";
    run("fileutils", "x");
    // Unlike the projection command's refusal, this text ends without a newline.
    EXPECT_EQ(received(), "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing");
    run("texture", "y");
    EXPECT_EQ(received(), "Unsupported argument: 'y'. Supported arguments: 'flush' or nothing");

    run("fileutils", "");
    run("texture", "flush");
    run("texture", "");
    run("config", "");
    // The reports and the texture flush are all waiting for the tick.
    EXPECT_EQ(received(), "");
    tick();
    // Built with its length, since the string would otherwise end before the zero byte that is
    // sent with the prompt.
    const std::string prompt("> \0", 3);
    // Each queued report is followed by a prompt, while the texture flush between them sends
    // nothing. The spelling "Writeble" is part of the expected output and has to match the
    // console's text.
    EXPECT_EQ(received(), "\nSearch Paths:\na/\nb/\n\nResolution Order:\n\n\nWriteble Path:\n/tmp/w/\n"
                          "\nFull Path Cache:\nx.png -> a/x.png\n" + prompt +
                          "textures: 0\n" + prompt + "{config}\n" + prompt);
    EXPECT_EQ(texturesRemoved, 1);
}

TEST_F(ConsoleTest, SceneGraphIsPrintedByLevel)
{
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);
    root->addChild(Node::create());
    // The test holds its own reference until the queued report has walked the tree in tick().
    root->retain();
    hooks.runningScene = [root] { return root; };
    make();
    run("scenegraph", "");
    tick();
    std::string out = received();
    root->release();
    std::vector<std::string> lines = split(out, '\n');
    // An empty line, four nodes, the total and the prompt. The nodes come depth first, with one
    // dash for each level below the root, so the grandchild stands before the second child.
    ASSERT_EQ(lines.size(), 7u) << out;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1].rfind(" ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("- ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("-- ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("- ", 0), 0u);
    EXPECT_EQ(lines[5], "Total Nodes: 4");
    EXPECT_EQ(lines[6], std::string("> \0", 3)) << "then the prompt";
}

TEST_F(ConsoleTest, TouchTapAndSwipeQueueEvents)
{
    std::vector<std::string> events;
    // The kind is captured by value because the parameter ends with this call, while the events
    // live in the test and are shared by all three recorders.
    auto rec = [&](const char* kind) {
        return [&events, kind](int, float x, float y) {
            char buf[64];
            snprintf(buf, sizeof(buf), "%s %.2f %.2f", kind, x, y);
            events.push_back(buf);
        };
    };
    hooks.touchBegin = rec("begin");
    hooks.touchMove = rec("move");
    hooks.touchEnd = rec("end");
    make();
    run("touch", "tap 10 20");
    EXPECT_TRUE(events.empty());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"begin 10.00 20.00", "end 10.00 20.00"}));

    events.clear();
    // X advances by 1 a move. Y grows by 2/4, 2/3 and 2/2, giving 0.50, 1.17 and 2.17, and the end
    // event carries the target point as given.
    run("touch", "swipe 0 0 4 2");
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0.00 0.00", "move 1.00 0.50", "move 2.00 1.17",
                                                "move 3.00 2.17", "end 4.00 2.00"}));
    EXPECT_EQ(received(), "");
}

TEST_F(ConsoleTest, HelpersSplitAndIsFloat)
{
    EXPECT_EQ(split("tap 1 2", ' '), (std::vector<std::string>{"tap", "1", "2"}));
    // Empty parts between separators are kept, but a separator at the end adds none.
    EXPECT_EQ(split("a  b ", ' '), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(split("", ' ').empty());
    const char* floats[] = {"1", "-2.5", "3e2"};
    for (const char* f : floats) EXPECT_TRUE(isFloat(f)) << f;
    // The whole string has to be a number: blanks on either side, trailing letters and an empty
    // string are refused.
    const char* notFloats[] = {" 1", "1 ", "abc", "1.5x", ""};
    for (const char* f : notFloats) EXPECT_FALSE(isFloat(f)) << f;
}

TEST_F(ConsoleTest, ReadBytesStopsAtNewlineOrMaximum)
{
    make();
    const char text[] = "ab\ncdefg";
    // Eight bytes, without the literal's closing zero.
    ASSERT_EQ(send(fds[1], text, 8, 0), 8);
    char buf[16] = {0};
    bool more = true;
    // The newline is stored in the buffer but not counted, hence 2 for "ab". The flag tells
    // whether the read stopped at the maximum instead of at a newline.
    EXPECT_EQ(console->readBytes(fds[0], buf, sizeof(buf), &more), 2);
    EXPECT_FALSE(more);
    EXPECT_EQ(std::string(buf, 3), "ab\n");
    EXPECT_EQ(console->readBytes(fds[0], buf, 3, &more), 3);
    EXPECT_TRUE(more);
    EXPECT_EQ(std::string(buf, 3), "cde");
    // Only "fg" is left for a read of 4, so without this the blocking end would wait for more. A
    // connection that closes before the maximum or a newline gives 0, even though two bytes had
    // arrived.
    shutdown(fds[1], SHUT_WR);
    EXPECT_EQ(console->readBytes(fds[0], buf, 4, &more), 0) << "connection closed after the rest";
}

TEST_F(ConsoleTest, UploadRefusesBadNamesAndWritesDecodedGroups)
{
    // An array and not a pointer to a literal, because mkdtemp() writes the chosen name into it.
    char dir[] = "/tmp/e2d-console-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string writable = std::string(dir) + "/";
    hooks.writablePath = [writable] { return writable; };
    // A stand-in decoder: each group of 4 letters gives its first letter.
    hooks.base64Decode = [](const unsigned char* in, unsigned int, unsigned char** out) {
        *out = static_cast<unsigned char*>(malloc(1));
        (*out)[0] = in[0];
        return 1;
    };
    make();

    ASSERT_EQ(send(fds[1], "../x", 4, 0), 4);
    console->commandUpload(fds[0]);
    EXPECT_EQ(received(), std::string("upload: invalid file name!\n", 27) + std::string(1, '\0'));
    char drain[8];
    // Removes whatever the refused request left unread, which would otherwise become the start of
    // the next file name. MSG_DONTWAIT covers the case that nothing is left.
    recv(fds[0], drain, sizeof(drain), MSG_DONTWAIT);

    // The name ends at the space. "Abcd" and "Xyzw" decode to A and X, and "Qq" is cut short by
    // the newline, so it adds nothing.
    const char request[] = "save.bin AbcdXyzwQq\n";
    ASSERT_EQ(send(fds[1], request, sizeof(request) - 1, 0), static_cast<ssize_t>(sizeof(request) - 1));
    console->commandUpload(fds[0]);
    EXPECT_EQ(received(), "");
    std::ifstream in(writable + "save.bin", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "AX") << "the short last group ends the upload";
    // The folder has to be empty for the rmdir() at the end.
    remove((writable + "save.bin").c_str());

    hooks.writablePath = [] { return std::string("/nonexistent-dir-for-e2d/"); };
    // A second console built with the changed hook. Its folder doesn't exist, so opening the file
    // for writing must fail.
    Console* other = new Console(hooks);
    ASSERT_EQ(send(fds[1], "f AAAA\n", 7, 0), 7);
    other->commandUpload(fds[0]);
    EXPECT_EQ(received(), std::string("can't create file!\n", 19) + std::string(1, '\0'));
    // TearDown() knows only the console from make(), so this one is released here.
    other->release();
    rmdir(dir);
}

TEST_F(ConsoleTest, ExitClosesTheClient)
{
    make();
    run("exit", "");
    char c;
    // 0 means that the other side closed; on an open, idle connection the non-blocking read would
    // give -1.
    EXPECT_EQ(recv(fds[1], &c, 1, 0), 0) << "the peer sees the connection closed";
    // The command has closed this descriptor, and TearDown() must not close the number a second
    // time.
    fds[0] = -1;
}

TEST_F(ConsoleTest, FuzzedUploadsStayInTheWritableFolder)
{
    char dir[] = "/tmp/e2d-console-fuzz-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string writable = std::string(dir) + "/";
    hooks.writablePath = [writable] { return writable; };
    // The real decoder this time, so altered payloads go through it as well.
    hooks.base64Decode = [](const unsigned char* in, unsigned int len, unsigned char** out) {
        return base64Decode(in, len, out);
    };
    make();

    // A plain name, one with padded data, and one with padding in the middle and no newline at the
    // end.
    const std::string seeds[] = {"a.txt QUJD\n", "save.bin QUJDRA==\n", "x QQ==QUJD"};
    // Mostly separators, wildcards and other characters that a file name must not contain, mixed
    // with a few harmless ones.
    const char alphabet[] = "ab./\\:= \nQUJD+*?%\"|<>\t\r";
    // A fixed start value gives the same requests on every run, so a failure can be repeated.
    unsigned int state = 77;
    auto next = [&state] { state = state * 1103515245u + 12345u; return (state >> 16) & 0x7fff; };
    for (int i = 0; i < 2000; ++i) {
        std::string request = seeds[i % 3];
        int edits = 1 + static_cast<int>(next() % 3);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, so characters are also added after the end.
            size_t pos = next() % (request.size() + 1);
            // About one insertion in four is an arbitrary byte, zero included; the others come
            // from the alphabet without its closing zero.
            char c = next() % 4 == 0 ? static_cast<char>(next() & 0xff) : alphabet[next() % (sizeof(alphabet) - 1)];
            request.insert(pos, 1, c);
        }
        ASSERT_EQ(send(fds[1], request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
        // Ends the request for the console, which could otherwise wait forever when no newline or
        // closing group arrives.
        shutdown(fds[1], SHUT_WR);
        console->commandUpload(fds[0]);
        // The answers are read and dropped; only the files matter here.
        received();

        DIR* d = opendir(dir);
        ASSERT_NE(d, nullptr);
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            EXPECT_EQ(name.find_first_of(":/\\?%*<>\"|\r\n\t"), std::string::npos) << name;
            // Emptied after every request, so a bad name is reported in the round that made it and
            // the final rmdir() can succeed.
            remove((writable + name).c_str());
        }
        closedir(d);

        // A fresh connection for the next request.
        close(fds[0]);
        close(fds[1]);
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // The flag belongs to the old descriptor, so the new pair needs it again or received()
        // would block.
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
    }
    EXPECT_EQ(rmdir(dir), 0) << "nothing was left behind or written elsewhere";
}
