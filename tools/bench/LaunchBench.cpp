#include "LaunchBench.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// A launch that has not ended by then is stopped.
constexpr double kLongestRunSeconds = 600;
constexpr double kFrameGoalMs = 100;
constexpr double kTapGoalSeconds = 1;
// The first screen's centre, in design points.
const char* const kTapAt = "568 320";

// One trace line: the frame it was written in, when it arrived, and for a "screen" line the
// screens then shown.
struct Line {
    long frame = -1;
    double seconds = 0;
    bool screen = false;
    std::string screens;
};

Line parseLine(const std::string& text, double seconds)
{
    Line line;
    line.seconds = seconds;
    if (std::sscanf(text.c_str(), "{\"frame\":%ld", &line.frame) != 1)
        line.frame = -1;
    const std::string key = "\"kind\":\"screen\",\"classes\":\"";
    const size_t at = text.find(key);
    if (at != std::string::npos) {
        line.screen = true;
        const size_t from = at + key.size();
        line.screens = text.substr(from, text.find('"', from) - from);
    }
    return line;
}

// Touches at the first screen's centre in frames 2 and 3 (the first frame enters the scene);
// then a typed word each frame, which nothing takes, so that every frame writes a line.
bool writeTouches(const std::string& path, long frames)
{
    std::ofstream out(path);
    out << "1 type x\n2 began " << kTapAt << "\n3 ended " << kTapAt << "\n";
    for (long frame = 4; frame < frames; ++frame)
        out << frame << " type x\n";
    out << frames << " stop\n";
    return bool(out);
}

[[noreturn]] void runGame(const std::string& game, const std::string& home, long frames)
{
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (home + "/cache/mesa_shader_cache").c_str(), 1);
    // A new player's cache is empty, not switched off: what is compiled is written to it.
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    setenv("E2D_STORE_SIGNIN_SHEET", "0", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("TZ", "UTC", 1);
    const int out = ::open((home + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    const std::string touches = home + "/touches", trace = home + "/trace", count = std::to_string(frames + 10);
    execl(game.c_str(), game.c_str(), "--touches", touches.c_str(), "--trace", trace.c_str(), "--frames", count.c_str(),
        static_cast<char*>(nullptr));
    _exit(127);
}

// Reads the trace's lines as they come, each timed on arrival, until the game ends.
std::vector<Line> followTrace(int fd, pid_t pid, Clock::time_point started, int* status)
{
    std::vector<Line> lines;
    std::string pending;
    char buffer[65536];
    bool exited = false;
    while (true) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, 100);
        const double now = std::chrono::duration<double>(Clock::now() - started).count();
        ssize_t got = 0;
        if (ready > 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0) {
            pending.append(buffer, size_t(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                lines.push_back(parseLine(pending.substr(0, end), now));
            continue;
        }
        if (exited)
            break;
        // Nothing more to read: the game may have ended (its last lines are read once more).
        if (waitpid(pid, status, WNOHANG) == pid) {
            exited = true;
            continue;
        }
        if (now > kLongestRunSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, status, 0);
            break;
        }
        if (ready > 0 && got == 0)
            usleep(10000); // the game has not opened the trace yet, or closed it
    }
    return lines;
}

} // namespace

void runLaunchBenchmark(const Options& options, Report& report)
{
    report.line("launch: %s afresh, empty data and cache folders, the first screen tapped at once, %ld frames",
        options.gameProgram.c_str(), options.launchFrames);
    char folder[] = "/tmp/bench-launch-XXXXXX";
    if (!mkdtemp(folder)) {
        report.note("launch", "no temporary folder");
        return;
    }
    const std::string home = folder;
    const std::string trace = home + "/trace";
    // Empty, not missing: the driver makes its cache folder only inside one that exists, and
    // without it keeps no cache at all, which no new player meets.
    const bool folders = ::mkdir((home + "/data").c_str(), 0700) == 0 && ::mkdir((home + "/cache").c_str(), 0700) == 0;
    const int fd = folders && writeTouches(home + "/touches", options.launchFrames) && mkfifo(trace.c_str(), 0600) == 0
        ? ::open(trace.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
        : -1;
    std::error_code ignored;
    if (fd < 0) {
        report.note("launch", "cannot make the folders and the trace pipe in " + home);
        std::filesystem::remove_all(home, ignored);
        return;
    }
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        runGame(options.gameProgram, home, options.launchFrames);
    int status = -1;
    const std::vector<Line> lines = pid > 0 ? followTrace(fd, pid, started, &status) : std::vector<Line>();
    ::close(fd);
    std::string tail;
    {
        std::ifstream out(home + "/out");
        for (std::string text; std::getline(out, text);)
            tail = text;
    }
    std::filesystem::remove_all(home, ignored);

    // Each frame begins when its first line arrives: the driver writes before the frame's work.
    std::map<long, double> begins;
    for (const Line& line : lines)
        if (line.frame > 0)
            begins.emplace(line.frame, line.seconds);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || begins.size() < 4 || !begins.count(2)) {
        report.note("launch", "the game did not run its frames (exit status " + std::to_string(status) + "): " + tail);
        return;
    }
    // The screens, their first frames, and the frame each was first seen in.
    std::string firstScreen;
    long actedFrame = -1, battleFrame = -1;
    std::map<long, std::string> shown;
    for (const Line& line : lines) {
        if (!line.screen || line.screens.empty())
            continue;
        shown[line.frame] = line.screens;
        if (firstScreen.empty())
            firstScreen = line.screens;
        else if (actedFrame < 0 && line.screens != firstScreen)
            actedFrame = line.frame;
        if (battleFrame < 0 && line.screens.rfind("GameScene", 0) == 0)
            battleFrame = line.frame;
    }
    // A frame's length: from its beginning to the next one's.
    double longestMs = 0, battleLongestMs = 0;
    long longestFrame = -1, overGoal = 0;
    for (auto it = begins.find(2); it != begins.end() && std::next(it) != begins.end(); ++it) {
        const double ms = (std::next(it)->second - it->second) * 1000;
        if (ms > longestMs) {
            longestMs = ms;
            longestFrame = it->first;
        }
        overGoal += ms > kFrameGoalMs;
        if (battleFrame > 0 && it->first >= battleFrame)
            battleLongestMs = std::max(battleLongestMs, ms);
    }
    std::string longestScreens;
    for (const auto& entry : shown)
        if (entry.first <= longestFrame)
            longestScreens = entry.second;
    const double firstFrameMs = (begins[2] - begins.begin()->second) * 1000;
    // The first frame is on show once it is swapped, as the second begins.
    const double tapActs = actedFrame > 0 && begins.count(actedFrame) ? begins[actedFrame] - begins[2] : -1;
    Record record("launch", "first-launch");
    record.set("frames", static_cast<long>(begins.size()))
        .set("first_frame_shown_s", begins[2])
        .set("first_frame_ms", firstFrameMs)
        .set("first_screen", firstScreen)
        .set("longest_frame_ms", longestMs)
        .set("longest_frame", longestFrame)
        .set("longest_frame_screens", longestScreens)
        .set("frames_over_100_ms", overGoal)
        .set("tap_acted", tapActs >= 0)
        .set("tap_acts_s", tapActs)
        .set("battle_shown", battleFrame > 0)
        .set("battle_longest_frame_ms", battleLongestMs)
        .set("goal", "no frame after the first over 100 ms; the tap acts within 1 s of the first frame");
    report.write(record);
    report.line("  first frame shown %.2f s after the start (%.0f ms), then %zu frames", begins[2], firstFrameMs,
        begins.size() - 1);
    report.line("  longest frame after the first %.0f ms (frame %ld, %s; goal 100 ms at most): %s; %ld frames over",
        longestMs, longestFrame, longestScreens.c_str(), longestMs <= kFrameGoalMs ? "met" : "not met", overGoal);
    if (tapActs >= 0)
        report.line("  the tap on %s acts %.2f s after the first frame (goal 1 s): %s", firstScreen.c_str(), tapActs,
            tapActs <= kTapGoalSeconds ? "met" : "not met");
    else
        report.line("  the tap on %s did not act", firstScreen.c_str());
    if (battleFrame > 0)
        report.line("  the battle from frame %ld: longest frame %.0f ms", battleFrame, battleLongestMs);
}

} // namespace bench
