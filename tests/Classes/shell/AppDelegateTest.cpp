// The application's start-up sequence and life-cycle handlers: the order of their calls
// (through a recorder), then one launch on the real engine.
#include "shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../data/userdata/TempFolders.h"
#include "data/GameConfig.h"
#include "data/GameSettings.h"
#include "data/UserData.h"
#include "harness/ScreenFixture.h"
#include "linux/AnalyticsRecorder.h"
#include "platform/GLView.h"
#include "shell/AppServices.h"

namespace {

// Seventeen significant digits are enough to tell any two different doubles apart, so comparing
// the texts compares the values exactly. Whole numbers come out plain: 1136 gives "1136", not
// "1136.0".
std::string number(double value)
{
    // The longest text this format gives is 24 characters (sign, 17 digits, point, exponent such
    // as e-308), so 40 leaves room for the terminator.
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

// Writes down every call, answers from its fields and passes nothing to the engine.
class Recorder : public AppServices {
public:
    // One log for questions and commands alike, in the order they arrive; the tests compare it
    // whole, so an extra, missing or swapped call fails.
    std::vector<std::string> calls;
    bool viewAttached = true;
    float deviceFps = 60;
    // The launch cases expect the comic for 1 and the logo scene for 0 and 2.
    int firstTime = 0;
    bool musicPlaying = false;

    void startGameAnalytics() override { calls.push_back("game analytics start"); }
    bool hasOpenGLView() override
    {
        calls.push_back("has GL view");
        return viewAttached;
    }
    void createOpenGLView(const char* name) override { calls.push_back(std::string("create GL view ") + name); }
    void setDesignResolutionSize(float w, float h, e2d::ResolutionPolicy policy) override
    {
        calls.push_back("design " + number(w) + "x" + number(h) + " policy " +
                        std::to_string(static_cast<int>(policy)));
    }
    void setAnimationInterval(double seconds) override { calls.push_back("interval " + number(seconds)); }
    float getDeviceFPS() override
    {
        calls.push_back("device fps");
        return deviceFps;
    }
    void setGameSetFPS(float fps) override { calls.push_back("game fps " + number(fps)); }
    void registerScreenClasses() override { calls.push_back("register screens"); }
    float getGameEFTVolume() override
    {
        calls.push_back("saved effects volume");
        // Differs from the music volume's 40, so a launch that mixed up the two volumes would show
        // in the log.
        return 100;
    }
    float getGameMusicVolume() override
    {
        calls.push_back("saved music volume");
        return 40;
    }
    // The float is widened to double before printing. Values a float holds exactly, such as 100 or
    // 40, stay short; 0.1f would print as 0.10000000149011612.
    void setEffectsVolume(float v) override { calls.push_back("effects volume " + number(v)); }
    void setBackgroundMusicVolume(float v) override { calls.push_back("music volume " + number(v)); }
    void initTaskBaseInfo() override { calls.push_back("main tasks"); }
    void checkSystemTime() override { calls.push_back("check clock"); }
    void saveSystemTime() override { calls.push_back("save clock"); }
    int getFirstTimePlayGame() override
    {
        calls.push_back("first time");
        return firstTime;
    }
    bool isBackgroundMusicPlaying() override
    {
        calls.push_back("music playing?");
        return musicPlaying;
    }
    void stopBackgroundMusic() override { calls.push_back("stop music"); }
    void playBackgroundMusic(const char* file, bool loop) override
    {
        calls.push_back(std::string("play ") + file + (loop ? " looping" : " once"));
    }
    void pauseBackgroundMusic() override { calls.push_back("pause music"); }
    e2d::Scene* createOpeningComicScene() override
    {
        calls.push_back("comic scene");
        // A null scene is enough here, because runWithScene below ignores its argument and only
        // logs the call.
        return nullptr;
    }
    e2d::Scene* createLogoScene() override
    {
        calls.push_back("logo scene");
        return nullptr;
    }
    void runWithScene(e2d::Scene*) override { calls.push_back("run scene"); }
    void pauseRunningBattle() override { calls.push_back("pause battle"); }
    void stopAnimation() override { calls.push_back("stop loop"); }
    void startAnimation() override { calls.push_back("start loop"); }
};

// Puts the recorder in place of the application's services for one test. The pointer is set
// through a static call, so it outlives any single AppDelegate and has to be cleared again.
class AppDelegateOrder : public ::testing::Test {
protected:
    void SetUp() override { AppDelegate::setServices(&recorder); }
    // Runs before the fixture's members are destroyed, so no pointer to a dead recorder is left
    // for the next test.
    void TearDown() override { AppDelegate::setServices(nullptr); }
    Recorder recorder;
};

// The first list is taken by value and extended, so the caller's own list stays as it was.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Everything up to the choice of the first scene, for a view that is there and a given rate.
std::vector<std::string> commonStart(bool viewAttached, const char* fps)
{
    std::vector<std::string> calls = {"game analytics start", "has GL view"};
    // The creation is expected directly after the question and only when the answer was no: 17
    // calls in this part without a view, 16 with one.
    if (!viewAttached) calls.push_back("create GL view My Game");
    // The interval is set twice, first to a fixed 1/60 and then from the device's rate. The second
    // is divided in doubles: for "30" a float quotient would print other digits and not match. The
    // rate's text is also used as it stands in "game fps", so it must be spelt as number() spells
    // it.
    return concat(calls, {"design 1136x640 policy 4",
                          "interval " + number(0.016666666666666666),
                          "device fps",
                          "interval " + number(1.0 / std::atof(fps)),
                          "device fps",
                          std::string("game fps ") + fps,
                          "register screens",
                          "saved effects volume",
                          "effects volume 100",
                          "saved music volume",
                          "music volume 40",
                          "main tasks",
                          "check clock",
                          "first time"});
}

TEST_F(AppDelegateOrder, LaunchOrderForEachFirstSceneAndMusicState)
{
    // The text in fpsText must be what number() gives for fps; tail holds the calls expected after
    // the common start.
    struct Case {
        const char* name;
        bool viewAttached;
        float fps;
        const char* fpsText;
        int firstTime;
        bool musicPlaying;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        // First launch: the music starts before the comic's scene is handed over.
        {"first launch", true, 60, "60", 1, false,
         {"music playing?", "play bgm1.mp3 looping", "comic scene", "run scene"}},
        {"first launch, music playing", true, 60, "60", 1, true,
         {"music playing?", "stop music", "play bgm1.mp3 looping", "comic scene", "run scene"}},
        // Later launches: the logo scene first, the music after.
        {"later launch", true, 30, "30", 0, true,
         {"logo scene", "run scene", "music playing?", "stop music", "play bgm1.mp3 looping"}},
        {"later launch, no view yet", false, 30, "30", 2, false,
         {"logo scene", "run scene", "music playing?", "play bgm1.mp3 looping"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all the cases, so the log is emptied first; otherwise the
        // second case would begin with the first one's 20 calls.
        recorder.calls.clear();
        recorder.viewAttached = c.viewAttached;
        recorder.deviceFps = c.fps;
        recorder.firstTime = c.firstTime;
        recorder.musicPlaying = c.musicPlaying;
        // Built after the answers are set and the log is cleared, so calls made by its constructor
        // would be logged and compared too.
        AppDelegate app;
        EXPECT_TRUE(app.applicationDidFinishLaunching()) << c.name;
        EXPECT_EQ(recorder.calls, concat(commonStart(c.viewAttached, c.fpsText), c.tail)) << c.name;
    }
}

TEST_F(AppDelegateOrder, BackgroundAndForeground)
{
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"save clock", "pause music", "pause battle", "stop loop"}));
    // Without this the second comparison would still hold the four background calls.
    recorder.calls.clear();
    // The loop restarts before the clock guard runs; the music stays paused.
    app.applicationWillEnterForeground();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start loop", "check clock"}));
}

// A quit leaves the clock's reference where going to the background would, and nothing else.
TEST_F(AppDelegateOrder, QuittingSavesTheClock)
{
    AppDelegate app;
    app.applicationWillTerminate();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"save clock"}));
}

// One launch on the real engine: a 30-frame device, a view attached by the shell.
class AppDelegateLaunch : public e2dtest::ScreenFixture {
protected:
    // The device variables are set before the base set-up, so whatever it creates already sees
    // this device. The settings are purged at both ends to keep them from passing between tests.
    void SetUp() override
    {
        GameSettings::purge();
        setenv("E2D_DEVICE_MODEL", "iPhone", 1);
        setenv("E2D_DEVICE_MACHINE", "iPhone4,1", 1);
        ScreenFixture::SetUp();
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        unsetenv("E2D_DEVICE_MODEL");
        unsetenv("E2D_DEVICE_MACHINE");
        GameSettings::purge();
    }
    // A member, so it is constructed before SetUp and destroyed after TearDown, and spans the
    // whole test.
    TempFolders folders{"app-launch"};
};

// No recorder is installed in this fixture, so the checks read the state of the engine and the
// game rather than a list of calls.
TEST_F(AppDelegateLaunch, ConfiguresTheEngineAndRunsAFirstScene)
{
    // The frame is as wide as the design, giving a scale of 1, but 768 high instead of 640, so the
    // height check below can tell a fixed width from a design size kept as it was asked for.
    e2d::GLView* view = attachView(1136, 768, false);
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director->getOpenGLView(), view);  // the shell's view is kept
    EXPECT_EQ(view->getResolutionPolicy(), e2d::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1136);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 768);  // fixed width: the height follows the frame
    // Allows only a few units in the last place, so an interval rounded to float would fail.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_FLOAT_EQ(GameConfig::getInstance()->getGameSetFPS(), 30);
    // The first scene runs from the first drawn frame (the first tick after a start is skipped).
    for (int i = 0; i < 2; ++i) {
        advance(33333);
        director->mainLoop();
    }
    // Checks only that some scene runs; which one is chosen is covered by the launch order test.
    EXPECT_NE(director->getRunningScene(), nullptr);
    // The game's analytics client has been started.
    EXPECT_TRUE(AnalyticsRecorder::gameAnalytics().isStarted());
}

} // namespace
