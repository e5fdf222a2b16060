// The video view's rules over a test player: what is remembered before a source, which
// commands reach the player, and how its states become event codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/FileUtilsLinux.h"
#include "ui/UIVideoViewWrapper.h"

using namespace e2d::experimental::ui;

namespace {

// Records every command; its state is set by the test.
class TestPlayer : public MoviePlayer {
public:
    explicit TestPlayer(std::vector<std::string>* record)
        : log(record)
    {
    }
    // Logging from the destructor puts destruction in the same sequence as the commands, so the
    // vector behind log must outlive the player.
    ~TestPlayer() override { log->push_back("destroyed"); }
    void setSourceType(SourceType t) override { log->push_back("source" + std::to_string(int(t))); }
    void setAllowsExternalPlayback(bool a) override { log->push_back("external" + std::to_string(a)); }
    void setControlStyle(ControlStyle s) override { log->push_back("controls" + std::to_string(int(s))); }
    void setUserInteractionEnabled(bool e) override { log->push_back("interaction" + std::to_string(e)); }
    void setTransparentBackground() override { log->push_back("clear"); }
    void setScalingMode(ScalingMode m) override { log->push_back("scaling" + std::to_string(int(m))); }
    void setFrame(int l, int t, int w, int h) override
    {
        log->push_back("frame" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
                       std::to_string(h));
    }
    void setHidden(bool h) override { log->push_back("hidden" + std::to_string(h)); }
    void addToHostView() override { log->push_back("added"); }
    void removeFromHostView() override { log->push_back("removed"); }
    void play() override { log->push_back("play"); }
    void pause() override { log->push_back("pause"); }
    void stop() override { log->push_back("stop"); }
    // Seconds are logged as whole tenths, cut by the int conversion: 2.5 becomes "seek25".
    void setCurrentPlaybackTime(double s) override { log->push_back("seek" + std::to_string(int(s * 10))); }
    PlaybackState getPlaybackState() const override { return state; }
    void setFullscreen(bool f, bool animated) override
    {
        // The flag is kept as well as logged, because isFullscreen() reads it back. The entry ends
        // in two digits, first the flag and then animated, so "fullscreen11" means on and
        // animated.
        fullscreen = f;
        log->push_back("fullscreen" + std::to_string(f) + std::to_string(animated));
    }
    bool isFullscreen() const override { return fullscreen; }

    // The player changes state and tells its observer, as a real one would.
    void become(PlaybackState s)
    {
        // The state is set before the callback runs. The callback carries no argument, so an
        // observer has to ask getPlaybackState() and would otherwise read the old state.
        state = s;
        if (onPlaybackStateDidChange)
            onPlaybackStateDidChange();
    }
    // Leaves state as it is, so a test chooses the state in which the finish arrives by calling
    // become() first.
    void finish()
    {
        if (onPlaybackDidFinish)
            onPlaybackDidFinish();
    }

    std::vector<std::string>* log;
    PlaybackState state = PlaybackState::STOPPED;
    bool fullscreen = false;
};

struct WrapperReceiver : VideoPlaybackReceiver {
    void onPlaybackEvent(int event) override { events.push_back(event); }
    std::vector<int> events;
};

class VideoViewWrapperTest : public ::testing::Test {
protected:
    VideoViewWrapperTest()
        : wrapper(&receiver, [this](const std::string& address, MoviePlayer::SourceType type) {
              // An address is kept with its source type as a number after "#", so one comparison
              // checks both.
              addresses.push_back(address + "#" + std::to_string(int(type)));
              auto player = std::unique_ptr<TestPlayer>(new TestPlayer(&log));
              // The plain pointer is noted before ownership moves to the wrapper, which alone
              // decides when the player dies.
              players.push_back(player.get());
              return std::unique_ptr<MoviePlayer>(std::move(player));
          })
    {
    }
    std::vector<std::string> take()
    {
        // Swapping with an empty vector hands over the entries and clears the log in one step, so
        // each expectation sees just the commands since the last take().
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    // Needs a source to have been set first, since back() on an empty vector is undefined.
    TestPlayer* player() { return players.back(); }

    // Declared before wrapper, so it is destroyed after it. The last player still writes "stop",
    // "removed" and "destroyed" here while the wrapper goes.
    std::vector<std::string> log;
    std::vector<std::string> addresses;
    // These pointers do not own anything. An entry dangles once the wrapper has replaced that
    // player, so only the last one may be used.
    std::vector<TestPlayer*> players;
    WrapperReceiver receiver;
    VideoViewWrapper wrapper;
};

typedef std::vector<std::string> Log;

TEST_F(VideoViewWrapperTest, FrameAndKeepRatioBeforeTheSourceAreRemembered)
{
    EXPECT_EQ(wrapper.moviePlayer(), nullptr);
    // With no player yet these commands have nothing to act on. The log taken after setURL holds
    // no play, pause, stop or seek, which shows they are dropped and not queued.
    wrapper.play();
    wrapper.pause();
    wrapper.resume();
    wrapper.stop();
    wrapper.seekTo(1);
    wrapper.setVisible(true);
    wrapper.setFullScreenEnabled(true);
    // Full screen is not remembered either: the request made without a player reads back as false,
    // and no fullscreen entry follows once the source is set.
    EXPECT_FALSE(wrapper.isFullScreenEnabled());
    wrapper.setFrame(1, 2, 300, 200);
    wrapper.setKeepRatioEnabled(true);

    wrapper.setURL(VideoViewWrapper::kSourceURL, "http://127.0.0.1/movie.mp4");
    EXPECT_EQ(addresses, (Log{"http://127.0.0.1/movie.mp4#2"}));
    // The frame waits for play; aspect fit is applied at once.
    EXPECT_EQ(take(), (Log{"source2", "external0", "controls1", "interaction1", "clear", "scaling1", "added"}));
    // The remembered frame is sent just ahead of the play command, so the view has its place
    // before the movie starts.
    wrapper.play();
    EXPECT_EQ(take(), (Log{"frame1,2,300,200", "play"}));
    // Ratio on was logged as scaling1 when the player was made; ratio off must give scaling3 at
    // once. After play, a new frame also goes straight through instead of waiting.
    wrapper.setKeepRatioEnabled(false);
    wrapper.setFrame(5, 6, 7, 8);
    wrapper.seekTo(2.5f);
    wrapper.setVisible(true);
    wrapper.setFullScreenEnabled(true);
    EXPECT_TRUE(wrapper.isFullScreenEnabled());
    EXPECT_EQ(take(), (Log{"scaling3", "frame5,6,7,8", "seek25", "hidden1", "fullscreen11"}));
}

TEST_F(VideoViewWrapperTest, ResumePlaysOnlyAPausedPlayer)
{
    wrapper.setURL(0, "/movies/intro.mp4");
    take();
    struct Case {
        MoviePlayer::PlaybackState state;
        Log expected;
    };
    const Case cases[] = {
        {MoviePlayer::PlaybackState::PAUSED, {"play"}},
        {MoviePlayer::PlaybackState::PLAYING, {}},
        {MoviePlayer::PlaybackState::STOPPED, {}},
    };
    for (const Case& c : cases) {
        // The state is assigned directly and not through become(), so no callback runs and
        // whatever is logged comes from resume() alone.
        player()->state = c.state;
        wrapper.resume();
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(VideoViewWrapperTest, ANewSourceReplacesThePlayerAndItsObservation)
{
    wrapper.setURL(0, "/a.mp4");
    TestPlayer* first = player();
    // Drops the first player's setup entries, so the later count of "added" can come only from the
    // second player.
    take();
    wrapper.setURL(0, "/b.mp4");
    EXPECT_EQ(players.size(), 2u);
    const Log replaced = take();
    ASSERT_GE(replaced.size(), 3u);
    // The old player is stopped, taken out of the host view and destroyed, in that order, before
    // the new player logs its first command.
    EXPECT_EQ((Log{replaced[0], replaced[1], replaced[2]}), (Log{"stop", "removed", "destroyed"}));
    EXPECT_EQ(std::count(replaced.begin(), replaced.end(), "added"), 1);
    (void)first;  // destroyed: only the new player reports
    player()->become(MoviePlayer::PlaybackState::PLAYING);
    EXPECT_EQ(receiver.events, (std::vector<int>{0}));
}

TEST_F(VideoViewWrapperTest, StatesBecomeEventCodesAndAFinishWhileStoppedIsNotReported)
{
    wrapper.setURL(0, "/a.mp4");
    player()->become(MoviePlayer::PlaybackState::PLAYING);
    player()->become(MoviePlayer::PlaybackState::PAUSED);
    // Seeking and interruption have no event code. Five state changes and a finish therefore give
    // four events: 0 for playing, 1 for paused, 0 for playing again and 3 for the finish.
    player()->become(MoviePlayer::PlaybackState::SEEKING_FORWARD);
    player()->become(MoviePlayer::PlaybackState::INTERRUPTED);
    player()->become(MoviePlayer::PlaybackState::PLAYING);
    player()->finish();
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 1, 0, 3}));

    receiver.events.clear();
    // Stopping reports 2. The finish that follows finds the player stopped and adds nothing, so
    // the owner does not hear of one ending twice.
    player()->become(MoviePlayer::PlaybackState::STOPPED);
    player()->finish();
    EXPECT_EQ(receiver.events, (std::vector<int>{2}));
}

TEST_F(VideoViewWrapperTest, DestroyingTheWrapperTearsThePlayerDown)
{
    // Lives outside the inner block because the player writes its last entries while the wrapper
    // is being destroyed at the closing brace.
    std::vector<std::string> outer;
    {
        WrapperReceiver r;
        VideoViewWrapper w(&r, [&outer](const std::string&, MoviePlayer::SourceType) {
            return std::unique_ptr<MoviePlayer>(new TestPlayer(&outer));
        });
        w.setURL(0, "/a.mp4");
        // Clears the setup entries, leaving only what the wrapper's destructor causes.
        outer.clear();
    }
    EXPECT_EQ(outer, (Log{"stop", "removed", "destroyed"}));
}

TEST(VideoViewPaths, AbsoluteUnchangedRelativeFromTheBundle)
{
    const std::string root = std::string(E2D_BINARY_DIR) + "/ui_video_bundle";
    std::system(("mkdir -p '" + root + "/movies'").c_str());
    std::ofstream(root + "/movies/intro.mp4") << "x";
    std::ofstream(root + "/top.mp4") << "x";
    // The bundle roots are shared by the whole process, so they are saved here and put back at the
    // end; otherwise later tests would look for their files under this directory.
    const std::vector<std::string> saved = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({root});
    struct Case {
        std::string path;
        std::string expected;
    };
    // An absolute path is returned as it is, even though no such file was made. A relative path
    // gains the root only when the file exists there, so movies/missing.mp4 comes back unchanged.
    const Case cases[] = {
        {"/abs/movie.mp4", "/abs/movie.mp4"},
        {"movies/intro.mp4", root + "/movies/intro.mp4"},
        {"top.mp4", root + "/top.mp4"},
        {"movies/missing.mp4", "movies/missing.mp4"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoViewWrapper::fullPathFromRelativePath(c.path), c.expected) << c.path;
    e2d::FileUtilsLinux::setBundleRoots(saved);
}

}  // namespace
