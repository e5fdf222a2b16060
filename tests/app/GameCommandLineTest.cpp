// The game program as a user meets it: its command line, its messages and exit codes, its
// data folder, a second copy, and an installed copy run from elsewhere.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/BuiltProgram.h"
#include "platform/linux/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int status = -1; // the exit code; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// These scripts play the screens of a player who is signed out: the store platform's sign-in
// sheet, which would take their touches, stays away.
const char* const kNoSignInSheet = "E2D_STORE_SIGNIN_SHEET=0";

// A fresh home for the game's folders, and the program run with it as a user would run it
// (no display unless asked, no sound card driver chosen for it).
class GameProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::string(E2D_BINARY_DIR) + "/app/game";
        E2D_REQUIRE_PROGRAM(game);
        std::string tmpl = (fs::temp_directory_path() / "e2d-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
        home = tmpl;
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!home.empty())
            fs::remove_all(home, ignored);
    }

    fs::path dataFolder() const { return home / "data" / "cannon-defence"; }

    // The shell's command for the program, its output going to the files outcome() reads.
    std::string command(const std::string& program, const std::string& args, const std::string& env = "",
        const std::string& cwd = "") const
    {
        return "cd '" + (cwd.empty() ? home.string() : cwd) + "' && exec env -u DISPLAY -u WAYLAND_DISPLAY " +
            "-u ALSOFT_DRIVERS -u SDL_VIDEODRIVER XDG_DATA_HOME='" + (home / "data").string() + "' XDG_CACHE_HOME='" +
            (home / "cache").string() + "' " + env + " '" + program + "' " + args + " >'" +
            (home / "stdout.txt").string() + "' 2>'" + (home / "stderr.txt").string() + "'";
    }
    Outcome outcome(int status) const
    {
        Outcome r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(home / "stdout.txt");
        r.err = readAll(home / "stderr.txt");
        return r;
    }
    // The program starts with SIGPIPE at its default, as from a shell, whatever the tests ignore.
    Outcome run(const std::string& program, const std::string& args, const std::string& env = "",
        const std::string& cwd = "") const
    {
        const auto ignoring = std::signal(SIGPIPE, SIG_DFL);
        const int status = std::system(command(program, args, env, cwd).c_str());
        std::signal(SIGPIPE, ignoring);
        return outcome(status);
    }
    Outcome runGame(const std::string& args, const std::string& env = "") const { return run(game, args, env); }
    // The game started without waiting for it: its process (the shell execs it).
    pid_t startGame(const std::string& args) const
    {
        const std::string cmd = command(game, args);
        const pid_t pid = fork();
        if (pid == 0) {
            std::signal(SIGPIPE, SIG_DFL);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    Outcome waitForGame(pid_t pid) const
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return outcome(status);
    }

    std::string game;
    fs::path home;
};

TEST_F(GameProgram, HelpListsEveryOptionAndVersionNamesTheGame)
{
    for (const char* flag : {"--help", "-h"}) {
        const Outcome r = runGame(flag);
        EXPECT_EQ(r.status, 0) << flag;
        for (const char* option : {"--window-size WxH", "--frames N", "--screenshot FILE", "--log-level LEVEL",
                 "--touches FILE", "--trace FILE", "--clock SECONDS", "--version", "-h, --help"})
            EXPECT_NE(r.out.find(option), std::string::npos) << flag << " lacks " << option << ":\n" << r.out;
        // The keys as they are: Escape is delivered as the back key, which no screen answers.
        for (const char* key : {"F11                full screen on and off",
                 "Escape             nothing: it reaches the game as the phone's back key",
                 "window close       ends the game"})
            EXPECT_NE(r.out.find(key), std::string::npos) << flag << " lacks " << key << ":\n" << r.out;
        EXPECT_EQ(r.out.find("Escape back"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << flag;
    }
    const Outcome v = runGame("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_NE(v.out.find("Cannon defence"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("e2d "), std::string::npos) << v.out;
    // Neither touched the user's folders.
    EXPECT_FALSE(fs::exists(home / "data"));
}

TEST_F(GameProgram, AWrongCommandLineIsNamedWithExitCodeTwoAndNothingWritten)
{
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames ''", "--frames needs a number of frames"},
        {"--frames=", "--frames needs a number of frames"},
        {"--frames abc", "not 'abc'"},
        {"--frames 12x", "not '12x'"},
        {"--frames -5", "not '-5'"},
        {"--frames ' 5'", "not ' 5'"},
        {"--frames 0", "from 1 to 10000000, not 0"},
        {"--frames 10000001", "from 1 to 10000000, not 10000001"},
        {"--frames 99999999999999999999999", "not 99999999999999999999999"},
        {"--touches", "--touches needs a value"},
        {"--touches=", "--touches needs a file name"},
        {"--trace=", "--trace needs a file name"},
        {"--screenshot", "--screenshot needs a value"},
        {"--screenshot=", "--screenshot needs a file name"},
        {"--log-level", "--log-level needs a value"},
        {"--log-level loud", "--log-level takes info or debug, not 'loud'"},
        {"--log-level=", "--log-level takes info or debug, not ''"},
        {"--clock", "--clock needs a value"},
        {"--clock=", "--clock takes seconds from 1700000000 to 2100000000, not ''"},
        {"--clock -1800000000", "not '-1800000000'"},
        {"--clock 18e8", "not '18e8'"},
        {"--clock 1699999999", "from 1700000000 to 2100000000, not 1699999999"},
        {"--clock 2100000001", "not 2100000001"},
        {"--clock 99999999999", "not '99999999999'"},
        {"--window-size", "--window-size needs a value"},
        {"--window-size=", "--window-size takes WIDTHxHEIGHT in pixels from 568x320 to 7680x4320, not ''"},
        {"--window-size 1200", "not '1200'"},
        {"--window-size 1200x", "not '1200x'"},
        {"--window-size x560", "not 'x560'"},
        {"--window-size 1200X560", "not '1200X560'"},
        {"--window-size 1200x560x2", "not '1200x560x2'"},
        {"--window-size -1200x560", "not '-1200x560'"},
        {"--window-size 567x320", "from 568x320 to 7680x4320, not 567x320"},
        {"--window-size 568x319", "not 568x319"},
        {"--window-size 7681x4320", "not 7681x4320"},
        {"--window-size 7680x4321", "not 7680x4321"},
        {"--window-size 999999999999x560", "not '999999999999x560'"},
        {"--fullscreen", "unknown option '--fullscreen'"},
        {"-x", "unknown option '-x'"},
        {"frames", "unknown option 'frames'"},
    };
    for (const auto& c : cases) {
        const Outcome r = runGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args << ":\n" << r.err;
        EXPECT_EQ(r.err.rfind("game: ", 0), 0u) << c.args << ":\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ":\n" << r.err;
        EXPECT_NE(r.err.find("game: try 'game --help'"), std::string::npos) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_FALSE(fs::exists(home / "data"));
}

TEST_F(GameProgram, TheScreenshotsFolderIsCheckedBeforeTheRun)
{
    fs::create_directories(home / "shots");
    std::ofstream(home / "shots" / "plain-file") << "x";
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(home / "missing" / "shot.png").string(), "No such file or directory"},
        {(home / "shots" / "plain-file" / "shot.png").string(), "Not a directory"},
        {(home / "shots").string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        const Outcome r = runGame("--frames 1 --screenshot '" + c.path + "'");
        EXPECT_EQ(r.status, 2) << c.path << ":\n" << r.err;
        EXPECT_NE(r.err.find("game: cannot write the screenshot " + c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.path << ":\n" << r.err;
        // Refused before anything started: no video line, no data folder.
        EXPECT_EQ(r.err.find("video driver"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(home / "data"));
}

// The test-only touch file is read whole before the run: a line it cannot use is named with
// exit code 2, before anything is written.
TEST_F(GameProgram, ATouchFileIsCheckedBeforeTheRun)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 began 10\n", ":1: a touch is FRAME PHASE X Y"},
        {"# none\n\n0 began 1 1\n", ":3: the frame is a whole number from 1 to 10000000, not '0'"},
        {"5 began 1 1\n3 ended 1 1\n", ":2: frame 3 comes before frame 5"},
        {"5 pressed 1 1\n", "the phase is began, moved, ended or cancelled, not 'pressed'"},
        {"5 began x 1\n", ":1: the point is two numbers of design points"},
        {"5 began 1 1e30\n", ":1: the point is two numbers of design points"},
        {"when ready\n",
            ":1: a condition is 'when screen CLASS', 'when gone CLASS', 'when settled CLASS' or 'when KEY N'"},
        {"when settled\n", ":1: a condition is"},
        {"when colour 3\n", ":1: a condition is"},
        {"when ready -1\n", ":1: a condition is"},
        // After a condition the frames count from 1 again.
        {"5 began 1 1\nwhen lost 1\n0 ended 1 1\n", ":3: the frame is a whole number from 1"},
        {"when lost 1\n5 began 1 1\n4 ended 1 1\n", ":3: frame 4 comes before frame 5"},
        {"5 wait\n", ":1: a touch is FRAME PHASE X Y"},
        {"5 wait 0\n", ":1: a wait is FRAME wait SECONDS, from 1 to 864000 seconds"},
        {"5 wait 864001\n", ":1: a wait is FRAME wait SECONDS"},
        {"5 wait 1h\n", ":1: a wait is FRAME wait SECONDS"},
    };
    const fs::path file = home / "touches.txt";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.text;
        const Outcome r = runGame("--frames 2 --touches '" + file.string() + "'");
        EXPECT_EQ(r.status, 2) << c.text << r.err;
        EXPECT_NE(r.err.find("game: cannot replay the touches: " + file.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << r.err;
    }
    // A wait moves the test clock, which the device's clocks cannot do.
    std::ofstream(file, std::ios::binary) << "5 wait 300\n";
    const Outcome unclocked = runGame("--frames 2 --touches '" + file.string() + "'");
    EXPECT_EQ(unclocked.status, 2) << unclocked.err;
    EXPECT_NE(unclocked.err.find("waits on the game's clock, which needs --clock"), std::string::npos) << unclocked.err;
    const Outcome missing = runGame("--frames 2 --touches '" + (home / "none.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.txt: No such file or directory"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(home / "data"));
}

// Files the run reads or writes that cannot serve: each is named with what is wrong, and the
// run fails (2 when refused before it starts, 1 when found during it). A device or a folder
// given as the touch file is not read at all; a named pipe nobody reads holds no output back.
TEST_F(GameProgram, BadInputAndOutputTargetsAreNamedAndTheRunFails)
{
    fs::create_directories(home / "folder");
    std::ofstream(home / "large.txt", std::ios::binary) << std::string((1 << 20) + 1, '#');
    const bool full = access("/dev/full", W_OK) == 0;
    if (full)
        fs::create_symlink("/dev/full", home / "full.png");
    ASSERT_EQ(mkfifo((home / "pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((home / "pipe.jsonl").c_str(), 0600), 0);
    const std::string shotPrefix = "game: cannot write the screenshot ";
    const struct {
        std::string args;
        int status;
        std::string message;
        bool needsFull;
    } cases[] = {
        {"--frames 1 --screenshot x.jpg", 2,
            shotPrefix + "x.jpg: the screenshot is written as PNG, so its name ends in .png", false},
        {"--frames 1 --screenshot shot", 2, shotPrefix + "shot: the screenshot is written as PNG", false},
        {"--frames 1 --screenshot full.png", 1, shotPrefix + "full.png: No space left on device", true},
        {"--frames 2 --trace /dev/full", 1,
            "game: cannot write the trace /dev/full: No space left on device; the run was stopped", true},
        {"--frames 1 --screenshot pipe.png", 2, shotPrefix + "pipe.png: a named pipe, not a file", false},
        {"--frames 2 --trace pipe.jsonl", 2, "game: cannot write the trace pipe.jsonl: a named pipe that nobody reads",
            false},
        {"--frames 2 --touches /dev/zero", 2, "game: cannot replay the touches: /dev/zero: not a regular file", false},
        {"--frames 2 --touches folder", 2, "game: cannot replay the touches: folder: Is a directory", false},
        {"--frames 2 --touches large.txt", 2, "game: cannot replay the touches: large.txt: larger than 1 MiB", false},
    };
    for (const auto& c : cases) {
        if (c.needsFull && !full)
            continue;
        const Outcome r = runGame(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ":\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ":\n" << r.err;
        EXPECT_EQ(r.err.find("libpng"), std::string::npos) << c.args << ":\n" << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.err.find("video driver"), std::string::npos) << c.args << ": refused after the start";
        }
    }
    EXPECT_FALSE(fs::exists(home / "x.jpg"));
    EXPECT_EQ(fs::file_size(home / "large.txt"), (1u << 20) + 1);
    E2D_REQUIRE(full, "/dev/full cannot be written: the cases of a full disk were left out");
}

// A pipe's reader that leaves is a write error said in a line, not a silent end by the signal;
// one that stops reading holds lines in memory while the game goes on, and a request to quit
// ends the game at once whatever the reader does.
TEST_F(GameProgram, TraceReadersThatLeaveOrStopEndTheRunWithALine)
{
    std::signal(SIGPIPE, SIG_IGN); // the test's own reads and closes
    const fs::path leaving = home / "leaving.jsonl", stalled = home / "stalled.jsonl";
    ASSERT_EQ(mkfifo(leaving.c_str(), 0600), 0);

    // The reader takes what the first frame wrote and goes; every frame after writes a line, and
    // the first of them stops the run, long before its scripted stop.
    std::string everyFrame;
    for (int frame = 1; frame < 240; ++frame)
        everyFrame += std::to_string(frame) + " type abc\n";
    std::ofstream(home / "stop.txt", std::ios::binary) << everyFrame << "240 stop\n";
    int reader = open(leaving.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread leave([reader] {
        pollfd readable{reader, POLLIN, 0};
        poll(&readable, 1, 60000);
        char chunk[256];
        (void)!read(reader, chunk, sizeof chunk);
        close(reader);
    });
    const Outcome left = runGame("--frames 300 --touches stop.txt --trace leaving.jsonl");
    leave.join();
    EXPECT_EQ(left.status, 1) << "not ended by a signal:\n" << left.err;
    EXPECT_NE(left.err.find("game: cannot write the trace leaving.jsonl: its reader has gone (Broken pipe); the run "
                            "was stopped"),
        std::string::npos)
        << left.err;
    const size_t ran = left.err.find("game: ran ");
    ASSERT_NE(ran, std::string::npos) << left.err;
    EXPECT_LT(std::stol(left.err.substr(ran + 10)), 240) << left.err;

    // A reader that never reads, of a pipe of one page: the lines of the first frame fill it, the
    // rest wait, and the quit signal ends the game with what was lost said. Below the bound the
    // game waits for the reader at its end; past it, inside the first frame, where no frame has
    // taken the signal's request to quit yet.
    const struct {
        const char* what;
        int lines; // of some 47 bytes each in the trace
    } readers[] = {{"lines below the bound", 2000}, {"lines past the bound", 30000}};
    for (const auto& c : readers) {
        SCOPED_TRACE(c.what);
        fs::remove(stalled);
        ASSERT_EQ(mkfifo(stalled.c_str(), 0600), 0);
        std::string typing;
        for (int i = 0; i < c.lines; ++i)
            typing += "1 type abc\n";
        std::ofstream(home / "type.txt", std::ios::binary) << typing;
        reader = open(stalled.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
        ASSERT_GT(capacity, 0);
        const pid_t pid = startGame("--frames 100000 --unpaced --touches type.txt --trace stalled.jsonl");
        ASSERT_GT(pid, 0);
        // The pipe full (to within a line) is the game holding the rest of the first frame's lines.
        for (int held = 0; held + 128 < capacity;) {
            pollfd readable{reader, POLLIN, 0};
            poll(&readable, 1, 100);
            ASSERT_EQ(ioctl(reader, FIONREAD, &held), 0);
            ASSERT_NE(waitpid(pid, nullptr, WNOHANG), pid) << "the game ended before the pipe filled";
        }
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        const Outcome stopped = waitForGame(pid);
        close(reader);
        EXPECT_EQ(stopped.status, 1) << stopped.err;
        EXPECT_NE(stopped.err.find("game: cannot write the trace stalled.jsonl: its reader stopped reading and the "
                                   "game was asked to quit; the run was stopped"),
            std::string::npos)
            << stopped.err;
    }
}

TEST_F(GameProgram, ASettingsFileThatIsANamedPipeIsSaidAndTheDefaultsPlay)
{
    fs::create_directories(dataFolder());
    const fs::path settings = dataFolder() / "settings.json";
    ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
    const Outcome r = runGame("--frames 1");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    const std::string line = "e2d: settings: cannot read " + settings.string() + " (a named pipe); defaults used\n";
    const size_t at = r.out.find(line);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << "said once:\n" << r.out;
    EXPECT_TRUE(fs::is_fifo(settings)) << "left as it is";
}

// A scripted tap reaches the screen in front at its frame: the opening comic of a first launch
// gives way to the loading screen, which the trace shows after the tap.
TEST_F(GameProgram, AScriptedTapLeavesTheOpeningComic)
{
    const fs::path touches = home / "touches.txt", trace = home / "trace.jsonl";
    std::ofstream(touches, std::ios::binary) << "# a tap in the middle\n20 began 568 320\n22 ended 568 320\n";
    const Outcome r =
        runGame("--frames 60 --touches '" + touches.string() + "' --trace '" + trace.string() + "'", kNoSignInSheet);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(readAll(trace));
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);)
        kept.push_back(line);
    ASSERT_GE(kept.size(), 6u) << readAll(trace);
    EXPECT_EQ(kept[0], "{\"frame\":1,\"time\":0,\"kind\":\"online\",\"ready\":0,\"lost\":0,\"result\":0}");
    EXPECT_EQ(kept[1], "{\"frame\":1,\"time\":0,\"kind\":\"session\",\"signedin\":0,\"friends\":0,\"actors\":0}");
    // The first scene runs from the second frame.
    EXPECT_EQ(kept[2], "{\"frame\":2,\"time\":0,\"kind\":\"screen\",\"classes\":\"Cartoon_startLayer\"}");
    EXPECT_EQ(kept[3], "{\"frame\":20,\"time\":0,\"kind\":\"touch\",\"phase\":\"began\",\"x\":568,\"y\":320}");
    EXPECT_EQ(kept[4], "{\"frame\":22,\"time\":0,\"kind\":\"touch\",\"phase\":\"ended\",\"x\":568,\"y\":320}");
    EXPECT_NE(kept[5].find("\"kind\":\"screen\",\"classes\":\"LoadingView\""), std::string::npos) << kept[5];

    // Without the tap the comic stays.
    const fs::path still = home / "still.jsonl";
    fs::remove_all(home / "data");
    ASSERT_EQ(runGame("--frames 60 --trace '" + still.string() + "'", kNoSignInSheet).status, 0);
    EXPECT_EQ(readAll(still).find("LoadingView"), std::string::npos) << readAll(still);
}

// A script waits on what the game shows: its frames count from the frame on which the condition
// first held, one condition after the other, and "stop" ends the run there. At a fixed step
// the frame numbers are the same on every run.
TEST_F(GameProgram, AScriptWaitsOnTheScreensShownAndStops)
{
    const fs::path touches = home / "touches.txt", trace = home / "trace.jsonl";
    std::ofstream(touches, std::ios::binary) << "when screen Cartoon_startLayer\n18 began 568 320\n20 ended 568 320\n"
                                                "when gone Cartoon_startLayer\nwhen screen LoadingView\n3 stop\n";
    const Outcome r =
        runGame("--fixed-step --frames 500 --touches '" + touches.string() + "' --trace '" + trace.string() + "'",
            kNoSignInSheet);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(readAll(trace));
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);)
        kept.push_back(line);
    ASSERT_EQ(kept.size(), 7u) << readAll(trace);
    EXPECT_EQ(kept[2], "{\"frame\":2,\"time\":0,\"kind\":\"screen\",\"classes\":\"Cartoon_startLayer\"}");
    EXPECT_EQ(kept[3], "{\"frame\":20,\"time\":0,\"kind\":\"touch\",\"phase\":\"began\",\"x\":568,\"y\":320}");
    EXPECT_EQ(kept[4], "{\"frame\":22,\"time\":0,\"kind\":\"touch\",\"phase\":\"ended\",\"x\":568,\"y\":320}");
    EXPECT_NE(kept[5].find("\"kind\":\"screen\",\"classes\":\"LoadingView\""), std::string::npos) << kept[5];
    const long shown = std::stol(kept[5].substr(9));
    EXPECT_EQ(kept[6], "{\"frame\":" + std::to_string(shown + 3) + ",\"time\":0,\"kind\":\"stop\"}");
    EXPECT_NE(r.err.find("game: ran " + std::to_string(shown + 3) + " frames"), std::string::npos) << r.err;
}

// A fresh launch with no platform user: the sheet asks over the first screen, takes a tap, and
// its cancel leaves the game signed out, said once. Nothing of the sign-in is kept.
TEST_F(GameProgram, AFreshLaunchAsksOnTheSignInSheetAndACancelPlaysOnSignedOut)
{
    const fs::path touches = home / "touches.txt", trace = home / "trace.jsonl";
    std::ofstream(touches, std::ios::binary) << "when screen StoreSignInSheet\n5 began 568 230\n7 ended 568 230\n"
                                                "9 began 678 175\n11 ended 678 175\n"
                                                "when gone StoreSignInSheet\n3 stop\n";
    const Outcome r =
        runGame("--fixed-step --frames 500 --touches '" + touches.string() + "' --trace '" + trace.string() + "'",
            "E2D_STORE_PLATFORM_URL=http://127.0.0.1:1/");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const std::string lines = readAll(trace);
    EXPECT_NE(lines.find("\"classes\":\"Cartoon_startLayer,StoreSignInSheet\""), std::string::npos) << lines;
    // The tap in the middle reached the sheet, not the comic beneath.
    EXPECT_EQ(lines.find("LoadingView"), std::string::npos) << lines;
    for (const char* said : {"e2d: store platform: no player is signed in; the sign-in sheet asks for one\n",
             "e2d: store platform: the sign-in was cancelled; playing signed out\n"}) {
        const size_t at = r.out.find(said);
        EXPECT_NE(at, std::string::npos) << said << r.out;
        EXPECT_EQ(r.out.find(said, at + 1), std::string::npos) << said << r.out;
    }
    EXPECT_FALSE(fs::exists(dataFolder() / "store_session"));
}

TEST_F(GameProgram, OneFrameWritesTheFirstFrameAndTheSavesAreCommitted)
{
    const fs::path shot = home / "first.png";
    const Outcome r = runGame("--frames 1 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.err.find("game: wrote " + shot.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("game: ran 1 frame\n"), std::string::npos) << r.err;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    EXPECT_EQ(image.width, 1136u);
    EXPECT_EQ(image.height, 640u);
    png_image_free(&image);

    // What start-up saved is in the store's database, readable by another connection.
    sqlite3* db = nullptr;
    const std::string store = (dataFolder() / "UserDefault.sqlite").string();
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << store;
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM entries", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_GT(sqlite3_column_int(count, 0), 100);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// The data folder deleted under a running game: said once, and what the game held is in a new
// store in the recreated folder when it quits, so the next launch plays on.
TEST_F(GameProgram, ADataFolderDeletedWhileTheGameRunsIsSaidAndWrittenAgain)
{
    const std::string store = (dataFolder() / "UserDefault.sqlite").string();
    // The keys in a database file, read by a connection of the test's own (none when there is none).
    const auto keysOf = [](const std::string& file) {
        std::set<std::string> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key FROM entries", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return keys;
    };
    const pid_t pid = startGame("--frames 100000 --unpaced");
    ASSERT_GT(pid, 0);
    // What start-up saved, committed: while the game runs the store is its alone, and the copy
    // it keeps at each change of scene is what another process reads.
    std::set<std::string> before;
    for (int tries = 0; before.size() <= 100 && tries < 600; ++tries) {
        ASSERT_NE(waitpid(pid, nullptr, WNOHANG), pid) << "the game ended before its start-up saved";
        poll(nullptr, 0, 50);
        if (fs::exists(store + ".backup"))
            before = keysOf(store + ".backup");
    }
    ASSERT_GT(before.size(), 100u);
    // Moved away at once, then deleted: a deletion file by file could race the game's own writes.
    fs::rename(dataFolder(), home / "deleted");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const Outcome r = waitForGame(pid);
    fs::remove_all(home / "deleted");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    const std::string line = "e2d: save store \"" + store +
        "\" was deleted while the game ran: what the game holds is written to a new one there\n";
    const size_t at = r.out.find(line);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << "said once:\n" << r.out;
    const std::set<std::string> after = keysOf(store);
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()))
        << before.size() << " keys before, " << after.size() << " after";
}

TEST_F(GameProgram, TheWindowSizeOpensTheSurfaceAtThatSizeWithTheDesignCentred)
{
    const struct {
        const char* size;
        unsigned width, height;
        unsigned barX, barY; // the bars' sizes, left and above
    } cases[] = {{"1200x560", 1200, 560, 103, 0}, {"--window-size=800x600", 800, 600, 0, 75}};
    for (const auto& c : cases) {
        const fs::path shot = home / "shape.png";
        const std::string option = c.size[0] == '-' ? c.size : std::string("--window-size ") + c.size;
        // Without the sign-in sheet, whose dim lies over the whole design area and which holds
        // the comic's pages back until it goes.
        const Outcome r =
            runGame(option + " --fixed-step --frames 60 --screenshot '" + shot.string() + "'", kNoSignInSheet);
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_NE(r.err.find("surface " + std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos)
            << r.err;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        auto lit = [&](unsigned x, unsigned y) {
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * c.width + x) * 3];
            return p[0] + p[1] + p[2] > 0;
        };
        // The opening comic is drawn in the middle, from the top of the picture to its bottom
        // (its own sides are dark); the bars are empty on both sides.
        EXPECT_TRUE(lit(c.width / 2, c.height / 2));
        if (c.barX > 0) {
            EXPECT_FALSE(lit(c.barX / 2, c.height / 2));
            EXPECT_FALSE(lit(c.width - 1 - c.barX / 2, c.height / 2));
        }
        if (c.barY > 0) {
            EXPECT_FALSE(lit(c.width / 2, c.barY / 2));
            EXPECT_FALSE(lit(c.width / 2, c.height - 1 - c.barY / 2));
            EXPECT_TRUE(lit(c.width / 2, c.barY + 2));
            EXPECT_TRUE(lit(c.width / 2, c.height - c.barY - 3));
        }
    }
}

TEST_F(GameProgram, LogLinesCarryOnePrefixAndAreNotRepeated)
{
    const Outcome r = runGame("--frames 3");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::map<std::string, int> seen;
    std::istringstream lines(r.out + r.err);
    std::string line;
    while (std::getline(lines, line)) {
        const bool prefixed = line.rfind("e2d: ", 0) == 0 || line.rfind("game: ", 0) == 0;
        EXPECT_TRUE(prefixed) << "no prefix: " << line;
        EXPECT_EQ(line.find("e2d: e2d:"), std::string::npos) << line;
        EXPECT_EQ(line.find("game: game:"), std::string::npos) << line;
        ++seen[line];
    }
    for (const auto& entry : seen)
        EXPECT_EQ(entry.second, 1) << "printed " << entry.second << " times: " << entry.first;
    // Where no sound card exists the user is told once, without the sound libraries' noise.
    if (!fs::exists("/dev/snd")) {
        EXPECT_EQ(seen.count("e2d: no audio output device: sound is silent"), 1u) << r.out << r.err;
        EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("AL lib"), std::string::npos) << r.err;
    }
}

TEST_F(GameProgram, ALogLevelSettingThatIsNoLevelIsToldAndTheRunGoesOnAtInfo)
{
    const Outcome r = runGame("--frames 1", "E2D_LOG_LEVEL=loud");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.err.find("game: the setting logLevel is neither info nor debug; info is used"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("loud"), std::string::npos) << "a setting's value is never logged:\n" << r.err;
    const Outcome chosen = runGame("--frames 1 --log-level debug", "E2D_LOG_LEVEL=loud");
    ASSERT_EQ(chosen.status, 0) << chosen.err << chosen.out;
    EXPECT_EQ(chosen.err.find("logLevel"), std::string::npos) << "the command line wins:\n" << chosen.err;
}

TEST_F(GameProgram, AVideoDriverThatFailsStopsAndAMissingDisplayFallsBackOffscreen)
{
    const Outcome bad = runGame("--frames 2", "SDL_VIDEODRIVER=nosuchdriver");
    EXPECT_EQ(bad.status, 1) << bad.err;
    EXPECT_NE(bad.err.find("game: SDL_VIDEODRIVER=nosuchdriver: cannot start that video driver"), std::string::npos)
        << bad.err;
    EXPECT_EQ(bad.err.find("ran "), std::string::npos) << bad.err;

    const Outcome fallback = runGame("--frames 2", "DISPLAY=:9876");
    EXPECT_EQ(fallback.status, 0) << fallback.err;
    EXPECT_NE(fallback.err.find("game: cannot open display :9876"), std::string::npos) << fallback.err;
    EXPECT_NE(fallback.err.find("; rendering offscreen"), std::string::npos) << fallback.err;
    EXPECT_NE(fallback.err.find("game: video driver offscreen"), std::string::npos) << fallback.err;
}

TEST_F(GameProgram, ASecondCopyOnTheSameDataFolderIsRefused)
{
    fs::create_directories(dataFolder());
    e2d::linuxplatform::InstanceLock running;
    std::string error;
    ASSERT_TRUE(running.acquire(dataFolder().string(), &error)) << error;
    const Outcome second = runGame("--frames 2");
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_NE(second.err.find("game: another copy of the game is running on the data folder " + dataFolder().string()),
        std::string::npos)
        << second.err;
    EXPECT_FALSE(fs::exists(dataFolder() / "UserDefault.sqlite"));
    running.release();
    EXPECT_EQ(runGame("--frames 2").status, 0);
}

// Installed into a prefix, the game finds its resources in share/cannon-defence from bin/
// and runs from any folder; a missing resource is named with the folder searched.
TEST_F(GameProgram, TheInstalledGameRunsFromAnyFolder)
{
    const fs::path prefix = home / "prefix";
    const std::string install = "cmake --install '" E2D_BINARY_DIR "' --prefix '" + prefix.string() + "' >'" +
        (home / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readAll(home / "install.log");
    const fs::path installed = prefix / "bin" / "cannon-defence";
    const fs::path share = prefix / "share" / "cannon-defence";
    ASSERT_TRUE(fs::exists(installed));
    EXPECT_TRUE(fs::exists(share / "bgm1.mp3"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "applications" / "cannon-defence.desktop"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "128x128" / "apps" / "cannon-defence.png"));
    EXPECT_NE(readAll(prefix / "share" / "applications" / "cannon-defence.desktop").find("Exec=cannon-defence"),
        std::string::npos);

    fs::create_directories(home / "elsewhere");
    const Outcome r = run(installed.string(), "--frames 3", "", (home / "elsewhere").string());
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.err.find("game: ran 3 frames"), std::string::npos) << r.err;

    fs::remove(share / "bgm1.mp3");
    const Outcome missing = run(installed.string(), "--frames 3", "", (home / "elsewhere").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("game: missing resource bgm1.mp3 (searched " + fs::canonical(share).string() + ")"),
        std::string::npos)
        << missing.err;

    fs::rename(share, prefix / "share" / "moved");
    const Outcome none = run(installed.string(), "--frames 3", "", (home / "elsewhere").string());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("game: no resource folder found (searched "), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("/share/cannon-defence"), std::string::npos) << none.err;
}

} // namespace

// A data folder on a read-only file system, the store of an earlier launch in it: the game
// starts and plays from the store, and says once that progress will not be kept. The folder is
// bound read-only in a mount namespace of its own, which needs root.
TEST_F(GameProgram, AReadOnlyDataFolderPlaysItsStoreAndSaysOnceThatProgressIsNotKept)
{
    ASSERT_EQ(runGame("--frames 1").status, 0);
    ASSERT_TRUE(fs::exists(dataFolder() / "UserDefault.sqlite"));
    fs::remove(dataFolder() / "instance.lock");
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(dataFolder()))
        before.push_back(entry.path().filename().string());
    const std::string folder = dataFolder().string();
    const std::string readOnly = "unshare -m sh -c \"mount --bind '" + folder + "' '" + folder +
        "' && mount -o remount,bind,ro '" + folder + "' && ";
    const bool mounts = std::system((readOnly + "! touch '" + folder + "/probe' 2>/dev/null\"").c_str()) == 0;
    if (!mounts)
        GTEST_SKIP() << "a read-only bind needs root and unshare";
    const std::string cmd = command(game, "--frames 1");
    const auto ignoring = std::signal(SIGPIPE, SIG_DFL);
    const int status = std::system((readOnly + cmd + "\"").c_str());
    std::signal(SIGPIPE, ignoring);
    const Outcome r = outcome(status);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    const std::string said = "\" cannot be written (unable to open database file); it is read, but progress will not "
                             "be kept\n";
    const size_t at = r.out.find(said);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("progress will not be kept", at + said.size()), std::string::npos) << "said once:\n" << r.out;
    EXPECT_EQ(r.out.find("instance lock"), std::string::npos) << r.out;
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(dataFolder()))
        after.push_back(entry.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

// What a hostile folder holds at the game's file names, each before a launch: a pipe nobody
// writes to never holds the game, and no file a link or a second name leads to is written.
TEST_F(GameProgram, StrangersAtTheGameFilesNeitherHoldTheLaunchNorAreWrittenThrough)
{
    const fs::path cache = home / "cache" / "cannon-defence";
    const struct {
        const char* what;
        fs::path at;
        const char* kind; // "pipe", "link" or "hard"
        bool storeFirst;  // the store of an earlier launch is there
    } cases[] = {
        {"a pipe at the first launch's settings temporary", dataFolder() / "settings.json.new", "pipe", false},
        {"a pipe at the game's analytics", cache / "game-analytics.jsonl", "pipe", false},
        {"a pipe at the usage analytics", cache / "usage-analytics.jsonl", "pipe", false},
        {"a pipe at the store's side file", dataFolder() / "UserDefault.sqlite.pending", "pipe", true},
        {"a link at the first launch's settings temporary", dataFolder() / "settings.json.new", "link", false},
        {"a link at the game's analytics", cache / "game-analytics.jsonl", "link", false},
        {"a second name at the usage analytics", cache / "usage-analytics.jsonl", "hard", false},
        {"a second name at the store's journal", dataFolder() / "UserDefault.sqlite-wal", "hard", true},
    };
    const fs::path mine = home / "mine.txt";
    const std::string words = "the user's own words\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home / "data");
        fs::remove_all(home / "cache");
        if (c.storeFirst) {
            ASSERT_EQ(runGame("--frames 1").status, 0);
        }
        fs::create_directories(dataFolder());
        fs::create_directories(cache);
        std::ofstream(mine, std::ios::binary | std::ios::trunc) << words;
        const std::string kind = c.kind;
        if (kind == "pipe") {
            ASSERT_EQ(mkfifo(c.at.c_str(), 0600), 0);
        } else if (kind == "link") {
            fs::create_symlink(mine, c.at);
        } else {
            fs::create_hard_link(mine, c.at);
        }
        // Bounded: a launch held by the pipe fails here instead of holding the test.
        const Outcome r = run("timeout", "-k 5 60 '" + game + "' --frames 30");
        EXPECT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_NE(r.err.find("game: ran 30 frames"), std::string::npos) << r.err;
        EXPECT_EQ(readAll(mine), words);
    }
}
