// The Linux application shell: reads the command line, makes sure the resources, the data
// folder and the screenshot's folder are usable, opens the game window (or an offscreen
// surface where no display exists) and drives the frame loop.
//
// Exit codes: 0 a normal run, 1 the game could not start or finish its work (resources,
// data folder, another copy running, video, screenshot), 2 a wrong command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "PlayerBot.h"
#include "ScriptedRun.h"
#include "ServerRequestHandler.h"
#include "TestClock.h"
#include "base/LogLevel.h"
#include "base/Scheduler.h"
#include "base/UserDefault.h"
#include "base/Version.h"
#include "data/GameSettings.h"
#include "data/UserData.h"
#include "linux/AppController.h"
#include "platform/Application.h"
#include "platform/GLView.h"
#include "platform/linux/DisplayLoop.h"
#include "platform/linux/DrawingCacheWarmer.h"
#include "platform/linux/FileUtilsLinux.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/SDLSurfaceView.h"
#include "platform/linux/ScreenshotWriter.h"
#include "platform/linux/UserDirectories.h"
#include "screens/LoadingView.h"
#include "shell/AppDelegate.h"

namespace {

const char* const kVersion = "0.1.0";
const long kMaxFrames = 10000000;
// With no display the game stops by itself after this many frames.
const long kHeadlessFrames = 120;
// The window's size: at least the surface's minimum, at most an 8K screen.
const int kMaxWindowWidth = 7680;
const int kMaxWindowHeight = 4320;
const int kDefaultWindowWidth = 1136;
const int kDefaultWindowHeight = 640;

struct Options {
    long frames = -1;  // -1: run until the window closes
    std::string screenshot;
    std::string touches;
    std::string trace;
    bool fixedStep = false;
    bool unpaced = false;
    // Empty: the setting's.
    std::string logLevel;
    bool bot = false;
    // -1: the device's clocks.
    long long clock = -1;
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
};

void usage(FILE* out)
{
    std::fprintf(out,
        "usage: game [OPTION]...\n"
        "Cannon defence: the game window, or an offscreen run where no display exists.\n"
        "\n"
        "  --window-size WxH  open the window (offscreen, the surface) W by H pixels, from %dx%d\n"
        "                     to %dx%d; the default is %dx%d. Any shape shows the whole game:\n"
        "                     the picture keeps the design's 1136 x 640 shape (about 16:9),\n"
        "                     centred, with black bars at the sides of a wider window and above\n"
        "                     and below a taller one; so does full screen\n"
        "  --frames N         stop after N frames (1 to %ld); without a display the default is %ld\n"
        "  --screenshot FILE  write the last frame drawn to FILE as PNG\n"
        "  --log-level LEVEL  info (errors, warnings, the start-up lines and the end of the run;\n"
        "                     the default) or debug (also the debug listings: caches, the online\n"
        "                     session's raw events, the realtime client's chatter); without it\n"
        "                     the setting logLevel of settings.json\n"
        "  --touches FILE     (tests) replay the touches of FILE, one a line: FRAME PHASE X Y, with\n"
        "                     PHASE began, moved, ended or cancelled and X, Y in design points;\n"
        "                     FRAME stop ends the run; after 'when KEY N' (KEY ready, lost, result,\n"
        "                     signedin, friends, actors or caught), 'when screen CLASS' or\n"
        "                     'when gone CLASS' the frames count from the frame on which that holds\n"
        "  --trace FILE       (tests) write each scripted touch, the screens shown, the online\n"
        "                     battle's states and the session's to FILE as JSON lines, one whenever\n"
        "                     they change\n"
        "  --fixed-step       (tests) every frame is one frame interval of game time, however long it\n"
        "                     takes, and frames are drawn only for --screenshot\n"
        "  --unpaced          (tests) offscreen, frames follow each other as fast as they are made\n"
        "                     instead of sixty a second\n"
        "  --bot              (tests) the player bot plays every battle field shown, through the\n"
        "                     same touches a player makes; the menus are left to the player or\n"
        "                     to --touches\n"
        "  --clock SECONDS    (tests) the game's clock starts at SECONDS since 1970 (%lld to %lld)\n"
        "                     and moves only with the frames (a frame interval each) and the\n"
        "                     touch file's lines 'FRAME wait SECONDS'\n"
        "  --version          print the version and exit\n"
        "  -h, --help         print this help and exit\n"
        "\n"
        "The game is played with the mouse (a click is a touch) or a touch screen.\n"
        "Keys and window:\n"
        "  F11                full screen on and off\n"
        "  Escape             nothing: it reaches the game as the phone's back key, which no\n"
        "                     screen uses; every panel is left by its own close or back button\n"
        "  window close       ends the game; what was played is saved\n",
        e2d::SDLSurfaceView::kMinimumWidth, e2d::SDLSurfaceView::kMinimumHeight, kMaxWindowWidth, kMaxWindowHeight,
        kDefaultWindowWidth, kDefaultWindowHeight, kMaxFrames, kHeadlessFrames, TestClock::kEarliest,
        TestClock::kLatest);
}

// Every failure of the command line: one message, the hint, exit code 2.
[[noreturn]] void badCommandLine(const std::string& message)
{
    std::fprintf(stderr, "game: %s\ngame: try 'game --help'\n", message.c_str());
    std::exit(2);
}

long parseFrames(const char* text)
{
    const std::string shown = text ? text : "";
    if (!text || !*text)
        badCommandLine("--frames needs a number of frames");
    if (!scriptedrun::isDigits(shown))
        badCommandLine(
            "--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + shown + "'");
    errno = 0;
    const long n = std::strtol(text, nullptr, 10);
    if (errno != 0 || n < 1 || n > kMaxFrames)
        badCommandLine("--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " + shown);
    return n;
}

long long parseClock(const char* text)
{
    const std::string shown = text ? text : "";
    const std::string range = "--clock takes seconds from " + std::to_string(TestClock::kEarliest) + " to " +
        std::to_string(TestClock::kLatest);
    if (shown.empty() || shown.size() > 10 || !scriptedrun::isDigits(shown))
        badCommandLine(range + ", not '" + shown + "'");
    const long long seconds = std::strtoll(text, nullptr, 10);
    if (seconds < TestClock::kEarliest || seconds > TestClock::kLatest)
        badCommandLine(range + ", not " + shown);
    return seconds;
}

// The one format the screenshot is written in; a name that says another would mislead.
bool endsWithPng(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() <= 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// WIDTHxHEIGHT in pixels, each within the window's range.
void parseWindowSize(const char* text, Options* opt)
{
    const std::string shown = text ? text : "";
    const std::string range = "--window-size takes WIDTHxHEIGHT in pixels from " +
        std::to_string(e2d::SDLSurfaceView::kMinimumWidth) + "x" + std::to_string(e2d::SDLSurfaceView::kMinimumHeight) +
        " to " + std::to_string(kMaxWindowWidth) + "x" + std::to_string(kMaxWindowHeight);
    const size_t x = shown.find('x');
    const std::string width = x == std::string::npos ? "" : shown.substr(0, x);
    const std::string height = x == std::string::npos ? "" : shown.substr(x + 1);
    // Five digits at most: more cannot be in range, and none overflows the conversion.
    if (width.empty() || height.empty() || width.size() > 5 || height.size() > 5 || !scriptedrun::isDigits(width) ||
        !scriptedrun::isDigits(height))
        badCommandLine(range + ", not '" + shown + "'");
    const int w = std::stoi(width), h = std::stoi(height);
    if (w < e2d::SDLSurfaceView::kMinimumWidth || h < e2d::SDLSurfaceView::kMinimumHeight || w > kMaxWindowWidth ||
        h > kMaxWindowHeight)
        badCommandLine(range + ", not " + shown);
    opt->windowWidth = w;
    opt->windowHeight = h;
}

Options parseOptions(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option with a value takes it as the next word or after "=".
        auto value = [&](const char* name) -> const char* {
            const std::string prefix = std::string(name) + "=";
            if (arg.compare(0, prefix.size(), prefix) == 0)
                return argv[i] + prefix.size();
            if (i + 1 >= argc)
                badCommandLine(std::string(name) + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("game (Cannon defence) %s, engine %s\n", kVersion, e2d::e2dVersion());
            std::exit(0);
        } else if (arg == "--frames" || arg.compare(0, 9, "--frames=") == 0) {
            opt.frames = parseFrames(value("--frames"));
        } else if (arg == "--touches" || arg.compare(0, 10, "--touches=") == 0) {
            opt.touches = value("--touches");
            if (opt.touches.empty())
                badCommandLine("--touches needs a file name");
        } else if (arg == "--trace" || arg.compare(0, 8, "--trace=") == 0) {
            opt.trace = value("--trace");
            if (opt.trace.empty())
                badCommandLine("--trace needs a file name");
        } else if (arg == "--log-level" || arg.compare(0, 12, "--log-level=") == 0) {
            opt.logLevel = value("--log-level");
            e2d::LogLevel level;
            if (!e2d::parseLogLevel(opt.logLevel, &level))
                badCommandLine("--log-level takes info or debug, not '" + opt.logLevel + "'");
        } else if (arg == "--fixed-step") {
            opt.fixedStep = true;
        } else if (arg == "--unpaced") {
            opt.unpaced = true;
        } else if (arg == "--bot") {
            opt.bot = true;
        } else if (arg == "--window-size" || arg.compare(0, 14, "--window-size=") == 0) {
            parseWindowSize(value("--window-size"), &opt);
        } else if (arg == "--clock" || arg.compare(0, 8, "--clock=") == 0) {
            opt.clock = parseClock(value("--clock"));
        } else if (arg == "--screenshot" || arg.compare(0, 13, "--screenshot=") == 0) {
            opt.screenshot = value("--screenshot");
            if (opt.screenshot.empty())
                badCommandLine("--screenshot needs a file name");

        } else {
            badCommandLine("unknown option '" + arg + "'");
        }
    }
    return opt;
}

// The screenshot's folder must take a new file before the run starts, not after it.
bool checkScreenshotPath(const std::string& path, std::string* why)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) {
        *why = "folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = "folder " + folder + ": " + std::strerror(ENOTDIR);
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        *why = "folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *why = std::strerror(EISDIR);
            return false;
        }
        // Written once the run ends, a picture has no reader to wait for.
        if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            *why = S_ISFIFO(st.st_mode) ? "a named pipe, not a file" : "a socket, not a file";
            return false;
        }

        if (access(path.c_str(), W_OK) != 0) {
            *why = std::strerror(errno);
            return false;
        }
    }
    if (!endsWithPng(path)) {
        *why = "the screenshot is written as PNG, so its name ends in .png";
        return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The resource folder and the files start-up opens; a missing one is named with the
// folders searched, instead of a black window.
bool checkResources()
{
    const std::vector<std::string>& roots = e2d::FileUtilsLinux::getBundleRoots();
    if (roots.empty()) {
        std::vector<std::string> searched;
        for (const std::string& candidate : e2d::FileUtilsLinux::defaultBundleCandidates())
            searched.push_back(candidate);
        std::fprintf(stderr, "game: no resource folder found (searched %s)\n", joined(searched).c_str());
        return false;
    }
    for (const std::string& file : AppController::startupResources()) {
        if (e2d::FileUtilsLinux::bundlePathForResource(file, "").empty()) {
            std::fprintf(stderr, "game: missing resource %s (searched %s)\n", file.c_str(), joined(roots).c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A pipe whose reader has gone is a write error to report (EPIPE), not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    Options opt = parseOptions(argc, argv);

    std::string why;
    if (!opt.screenshot.empty() && !checkScreenshotPath(opt.screenshot, &why)) {
        std::fprintf(stderr, "game: cannot write the screenshot %s: %s\n", opt.screenshot.c_str(), why.c_str());
        return 2;
    }
    scriptedrun::TouchScript touches;
    if (!opt.touches.empty() && !scriptedrun::readTouches(opt.touches, kMaxFrames, &touches, &why)) {
        std::fprintf(stderr, "game: cannot replay the touches: %s\n", why.c_str());
        return 2;
    }
    if (opt.clock < 0 && scriptedrun::waitsOnTheClock(touches)) {
        std::fprintf(stderr, "game: cannot replay the touches: %s waits on the game's clock, which needs --clock\n",
            opt.touches.c_str());
        return 2;
    }
    // Started first, while the game is one thread with no video and no open file of its own.
    // A fixed step draws its warm-up whole in one frame, which waits for nothing.
    using e2d::linuxplatform::DrawingCacheWarmer;
    DrawingCacheWarmer warmer;
    const int warmWidth = opt.windowWidth, warmHeight = opt.windowHeight;
    const bool warmsCache = !opt.fixedStep && !DrawingCacheWarmer::cacheSwitchedOff();
    const bool warming = warmsCache &&
        warmer.start(
            [warmWidth, warmHeight] { return DrawingCacheWarmer::drawWarmUpTwice(warmWidth, warmHeight); }, &why);
    if (warmsCache && !warming)
        std::fprintf(stderr, "game: %s; the frames warm up the drawing by themselves\n", why.c_str());
    // Set before anything of the game reads the time.
    TestClock clock(opt.clock);
    if (opt.clock >= 0)
        UserData::setClocks(&clock);
    scriptedrun::FrameDriver driver(std::move(touches), opt.trace);
    if (!driver.open(&why)) {
        std::fprintf(stderr, "game: cannot write the trace %s\n", why.c_str());
        return 2;
    }
    if (!checkResources())
        return 1;

    const std::string dataFolder = e2d::linuxplatform::documentsDirectory();
    if (dataFolder.empty()) {
        std::fprintf(stderr, "game: no data folder for the saved game (see the lines above)\n");
        return 1;
    }
    // A second copy on the same data folder would save nothing: it is refused instead.
    e2d::linuxplatform::InstanceLock lock;
    if (!lock.acquire(dataFolder, &why)) {
        std::fprintf(stderr, "game: %s\n", why.c_str());
        return 1;
    }

    // The command line's level, else the setting's (read once the data folder is known).
    std::string levelText = opt.logLevel;
    if (levelText.empty())
        levelText = GameSettings::getInstance().text(GameSettings::Key::LogLevel);
    e2d::LogLevel level = e2d::LogLevel::Info;
    if (!e2d::parseLogLevel(levelText, &level))
        std::fprintf(stderr, "game: the setting logLevel is neither info nor debug; info is used\n");
    e2d::setLogLevel(level);

    std::string notice;
    const bool videoStarted = e2d::SDLSurfaceView::startVideo(&notice, &why);
    if (!notice.empty())
        std::fprintf(stderr, "game: %s\n", notice.c_str());
    if (!videoStarted) {
        std::fprintf(stderr, "game: %s\n", why.c_str());
        return 1;
    }
    e2d::SDLSurfaceView::setDefaultWindowSize(opt.windowWidth, opt.windowHeight);
    e2d::SDLSurfaceView* surface = e2d::SDLSurfaceView::create(e2d::GLSurfaceView::getMainScreenBounds());
    if (!surface) {
        std::fprintf(stderr, "game: cannot open the game's surface (see the lines above)\n");
        return 1;
    }
    surface->retain();
    // Whatever the window's shape, the whole design shows: the GL view's frame keeps its
    // proportions, centred, and the fixed-width policy then lays out the full design height.
    surface->setFrameShape(e2d::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight));
    const bool offscreen = std::strcmp(surface->getVideoDriver(), "offscreen") == 0;
    // Offscreen: stop by itself after a bounded run.
    if (offscreen && opt.frames < 0)
        opt.frames = kHeadlessFrames;
    std::fprintf(stderr, "game: video driver %s, surface %dx%d\n", surface->getVideoDriver(), surface->getWidth(),
        surface->getHeight());

    long refreshes = 0;
    bool wrote = true;
    {
        AppDelegate app;
        e2d::DisplayLoop loop(surface);
        loop.setRefreshLimit(opt.frames);
        // One pacing source: the display's refresh where it paces the swaps, else the
        // timer (offscreen too, so N frames are N frames of game time).
        loop.setPacedByDisplay(surface->isPacedByDisplay());
        loop.setPaced(!surface->isPacedByDisplay() && !opt.unpaced);
        // Drawn only for a screenshot: nothing else of a test's run looks at the pixels.
        loop.setFixedStep(opt.fixedStep, !opt.screenshot.empty());
        // Every presented frame is kept, so the last one drawn is there when the loop ends.
        surface->setCaptureFrames(!opt.screenshot.empty());
        // The online battle's session takes the place of the headless stand-ins.
        RealtimeListenerHandler::install();
        if (!AppController::didFinishLaunching(surface)) {
            surface->release();
            return 1;
        }
        // The first screens (the logo, the opening comic, the loading screen, which waits for it)
        // draw every shader state once, so a battle's first second compiles none. Frames that are
        // not drawn would never end it. A fixed step's frames are not timed: its warm-up is drawn
        // whole in its first drawn frame and its loading screen loads whole steps, so the frame
        // a battle opens on does not hang on the machine's speed, as a test's counts of frames
        // need.
        e2d::Director* director = e2d::Director::getInstance();
        if (!opt.fixedStep || !opt.screenshot.empty())
            director->setWarmsUpDrawing(true);
        if (opt.fixedStep)
            director->setWarmUpBudget(std::numeric_limits<double>::infinity());
        else
            LoadingView::setStepBudget(LoadingView::kStepBudget);
        if (warming)
            director->setWarmUpHold([&warmer] {
                if (warmer.running())
                    return true;
                if (!warmer.succeeded())
                    std::fprintf(stderr,
                        "game: the drawing warm-up's process failed (%s); the frames warm up by themselves\n",
                        warmer.failure().c_str());
                return false;
            });
        driver.setQuitRequested([&loop] { return loop.quitRequested(); });
        if (!opt.touches.empty() || !opt.trace.empty())
            driver.start([&loop] { loop.setRefreshLimit(0); }, [&clock](long seconds) { clock.wait(seconds); });
        if (opt.clock >= 0)
            e2d::Director::getInstance()->getScheduler()->schedulePerFrame(
                [&clock](float) {
                    // A frame interval a frame, as a wall clock passes: not the battles' faster or
                    // slower game time.
                    clock.pass(static_cast<float>(e2d::Director::getInstance()->getAnimationInterval()));
                },
                &clock, -1001, false);
        // After the scripted touches of the frame, before the screens' own steps.
        PlayerBot bot(PlayerBotSettings{});
        if (opt.bot)
            e2d::Director::getInstance()->getScheduler()->schedulePerFrame(
                [&bot](float) { bot.frame(PlayerBot::fieldShown()); }, &bot, -999, false);
        refreshes = loop.run();
        app.applicationWillTerminate();
        if (!driver.finish()) {
            std::fprintf(stderr, "game: cannot write the trace %s; the run was stopped\n", driver.traceError().c_str());
            wrote = false;
        }
        if (!opt.screenshot.empty()) {
            std::string error;
            const bool written = surface->hasCapturedFrame() &&
                e2d::writePngRGBA(opt.screenshot, surface->getCapturedWidth(), surface->getCapturedHeight(),
                    surface->getCapturedPixels(), &error);
            if (written)
                std::fprintf(stderr, "game: wrote %s\n", opt.screenshot.c_str());
            else if (!surface->hasCapturedFrame())
                std::fprintf(stderr, "game: no frame was drawn; nothing written to %s\n", opt.screenshot.c_str());
            else
                std::fprintf(
                    stderr, "game: cannot write the screenshot %s: %s\n", opt.screenshot.c_str(), error.c_str());
            wrote = wrote && written;
        }
        surface->release();
        e2d::Director::getInstance()->end();
        e2d::Director::getInstance()->mainLoop();
    }
    // What the last frame wrote reaches the disk before the lock is given up.
    e2d::UserDefault::destroyInstance();
    UserData::setClocks(nullptr);
    std::fprintf(stderr, "game: ran %ld %s\n", refreshes, refreshes == 1 ? "frame" : "frames");
    return wrote ? 0 : 1;
}
