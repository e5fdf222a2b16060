/*
 * Checks the application object's lifetime, its launch, its frame interval and the language it
 * reports. A small subclass stands in for a game and counts its launches. The application, the
 * Director and the DirectorCaller are reached through shared instances, so tests destroy the
 * DirectorCaller to keep a running loop or an old interval from reaching the next check. The
 * language test works through environment variables, which also belong to the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "platform/Application.h"
#include "platform/DirectorCaller.h"

using namespace e2d;

namespace {

// The constructor argument decides what launching reports, which lets one class play both a game
// that starts and one that refuses to.
class ProbeApplication : public Application {
public:
    explicit ProbeApplication(bool launches) : _launches(launches) {}
    bool applicationDidFinishLaunching() override
    {
        ++launchCalls;
        return _launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launchCalls = 0;

private:
    bool _launches;
};

// Only LANGUAGE set, so the process locale cannot leak in.
void setPreferredLanguage(const char* value)
{
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    setenv("LANGUAGE", value, 1);
}

} // namespace

TEST(Application, SharedInstanceLivesWithTheObject)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        ProbeApplication app(true);
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

// run() returns 0 either way, so the result cannot tell a refused launch; only the loop's state
// does. The caller is destroyed first in each round so that the state seen comes from this run.
TEST(Application, RunStartsTheLoopOnlyWhenLaunchingSucceeds)
{
    for (bool launches : {false, true}) {
        DirectorCaller::destroy();
        ProbeApplication app(launches);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launchCalls, 1);
        EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->isMainLoopRunning(), launches) << launches;
    }
    DirectorCaller::destroy();
}

TEST(Application, AnimationIntervalRebuildsTheLoop)
{
    ProbeApplication app(true);
    app.setAnimationInterval(1.0 / 30.0);
    // The interval counts sixtieths of a second: 1/30 s is 2 of them, and 1/60 s further down is
    // 1.
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    EXPECT_TRUE(DirectorCaller::sharedDirectorCaller()->isMainLoopRunning());
    DirectorCaller::destroy();
}

TEST(Application, DirectorAsksTheApplicationForItsFrameInterval)
{
    // Notes each interval asked for, then passes it on, so the test sees both the request and its
    // effect on the DirectorCaller.
    class IntervalProbe : public ProbeApplication {
    public:
        IntervalProbe() : ProbeApplication(true) {}
        void setAnimationInterval(double interval) override
        {
            asked.push_back(interval);
            Application::setAnimationInterval(interval);
        }
        std::vector<double> asked;
    };
    DirectorCaller::destroy();
    Director* director = Director::getInstance();
    {
        IntervalProbe app;
        director->setAnimationInterval(1.0 / 30.0);
        director->startAnimation();
        // Stops the test here if nothing was asked, since back() on an empty vector is undefined.
        ASSERT_FALSE(app.asked.empty());
        EXPECT_DOUBLE_EQ(app.asked.back(), 1.0 / 30.0);
        EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    }
    // With no application the display-link driver is asked directly.
    DirectorCaller::destroy();
    director->setAnimationInterval(1.0 / 60.0);
    director->startAnimation();
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    EXPECT_TRUE(DirectorCaller::sharedDirectorCaller()->isMainLoopRunning());
    director->end();
    director->mainLoop();
    DirectorCaller::destroy();
}

TEST(Application, PreferredLanguageTable)
{
    struct Case {
        const char* preferred;
        LanguageType type;
        const char* code;
    };
    // Only the first entry of a colon-separated list counts, so "pt_BR:en" gives "pt". A language
    // without a type of its own falls back to ENGLISH but keeps its code, as "sv" does, while "C"
    // and "eng" do not start with a two-letter code and give an empty one.
    const Case cases[] = {
        {"zh_CN.UTF-8", LanguageType::CHINESE, "zh"},   {"zh-Hans-CN", LanguageType::CHINESE, "zh"},
        {"pt_BR:en", LanguageType::PORTUGUESE, "pt"},  {"sv_SE.UTF-8", LanguageType::ENGLISH, "sv"},
        {"nb_NO", LanguageType::NORWEGIAN, "nb"},       {"ja", LanguageType::JAPANESE, "ja"},
        {"pl_PL", LanguageType::POLISH, "pl"},          {"de_DE@euro", LanguageType::GERMAN, "de"},
        {"C", LanguageType::ENGLISH, ""},               {"eng", LanguageType::ENGLISH, ""},
    };
    ProbeApplication app(true);
    const char* buffer = app.getCurrentLanguageCode();
    for (const Case& c : cases) {
        setPreferredLanguage(c.preferred);
        EXPECT_EQ(app.getCurrentLanguage(), c.type) << c.preferred;
        EXPECT_STREQ(app.getCurrentLanguageCode(), c.code) << c.preferred;
        // Compares pointers, not text: each call overwrites the same buffer, so a caller that
        // needs the code later must copy it.
        EXPECT_EQ(app.getCurrentLanguageCode(), buffer) << "one shared buffer";
    }
    unsetenv("LANGUAGE");
}

TEST(Application, DesktopIsAPhone)
{
    ProbeApplication app(true);
    EXPECT_EQ(app.getTargetPlatform(), Platform::PHONE);
}
