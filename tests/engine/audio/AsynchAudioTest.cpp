// The audio manager made on a worker, the application's resign and become-active notices,
// and effect buffers decoded on a loader thread.
#include "AudioTestSupport.h"

#include "audio/SKAsynchBufferLoader.h"
#include "audio/SKAudioManager.h"
#include "audio/SKNotifications.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "audio/linux/SKAudioPlayer.h"
#include "audio/linux/SKAudioSession.h"
#include "platform/ApplicationNotices.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

using namespace audiotest;

namespace {

constexpr auto kBound = std::chrono::seconds(20); // a bound on waits, never a pace

// Counts one notice and remembers the thread that heard it.
class NoticeWatch {
public:
    explicit NoticeWatch(const char* name)
    {
        // The watch itself is the observer key, which lets the destructor withdraw it. The
        // callback may run on a worker while the test reads the count, so both sides take the
        // mutex.
        SKNotifications::addObserver(name, this, [this] {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_count;
            _thread = std::this_thread::get_id();
            _changed.notify_all();
        });
    }
    // The callback holds a pointer to this object, so it has to be withdrawn before the members
    // are destroyed.
    ~NoticeWatch() { SKNotifications::removeObserver(this); }
    int count()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _count;
    }
    std::thread::id thread()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _thread;
    }
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // The condition is tested before sleeping, so a notice that came before the call counts
        // too. The result is false if the bound runs out first.
        return _changed.wait_for(lock, kBound, [&] { return _count >= count; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _count = 0;
    // Holds the thread of the latest notice; it means something only once the count is above 0.
    std::thread::id _thread;
};

// The shared manager and its creation state outlive a single test, and ending the manager does not
// reset the state. The fixture therefore resets them on both sides of each test, inside the base
// fixture's own set-up and tear-down.
class AsynchAudioTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        SKAudioManager::resetSharedManagerState();
    }
    void TearDown() override
    {
        SKAudioManager::resetSharedManagerState();
        AudioFixture::TearDown();
    }
    SoundKit::SimpleAudioEngine* audio() { return SoundKit::SimpleAudioEngine::getInstance(); }
    SKAudioManager* manager() { return SKAudioManager::sharedManager(); }
    SKLongAudioSource* music() { return manager()->backgroundMusic(); }
    // Renders a number of blocks and tells whether any of them was audible. It does not stop at
    // the first audible one, so playback advances by the same number of blocks whatever the
    // result.
    bool sounds(int steps = 4)
    {
        bool any = false;
        for (int i = 0; i < steps; ++i) {
            any |= peak(render(1024)) > 0.f;
            SKAudioPlayer::serviceAll();
        }
        return any;
    }
};

} // namespace

TEST_F(AsynchAudioTest, ManagerIsMadeOnAWorkerAndCallsMeanwhileWaitForIt)
{
    // The worker is held inside the device opening until the test lets it go.
    std::promise<void> entered;
    std::promise<void> release;
    // The future is shared because the opener could be called more than once, and a plain future
    // gives up its result just once.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> opened{0};
    std::thread::id openerThread;
    SKAudioOutput::setCallerRendered(false);
    SKAudioOutput::setDefaultDeviceOpener([&]() -> ALCdevice* {
        openerThread = std::this_thread::get_id();
        // Setting a promise twice throws, so only the first opening reports. The thread id is
        // stored before that, which makes it visible to the test once the future is ready.
        if (opened.fetch_add(1) == 0)
            entered.set_value();
        // The wait is bounded so that a test that fails before the release does not leave the
        // worker hanging.
        released.wait_for(kBound);
        return nullptr; // no card: the silent sink takes over
    });
    // The watch is registered before the worker starts, so the notice cannot slip by unheard.
    NoticeWatch ready(kCDN_AudioManagerInitialised);

    SKAudioManager::initAsynchronously(ExclusiveMusic);
    ASSERT_EQ(entered.get_future().wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(SKAudioManager::sharedManagerState(), kManagerBeingCreated);
    EXPECT_NE(openerThread, std::this_thread::get_id()) << "the device opens on the worker";

    // A call made now waits for the worker's manager rather than making a second one.
    auto early = std::async(std::launch::async, [] { return SKAudioManager::sharedManager(); });
    // The worker is still held, so this call cannot have returned. It runs on a thread of its own,
    // which leaves the test free to release the worker.
    EXPECT_EQ(early.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    release.set_value();
    ASSERT_EQ(early.wait_for(kBound), std::future_status::ready);
    SKAudioManager* made = early.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SKAudioManager::sharedManagerState(), kManagerCreated);
    EXPECT_EQ(opened.load(), 1) << "one manager, one device";
    EXPECT_EQ(made->mode(), ExclusiveMusic);
    EXPECT_TRUE(made->willPlayBackgroundMusic());

    // The main thread hears of it at its next frame, not on the worker.
    EXPECT_EQ(ready.count(), 0);
    loop.tick(1.f / 60);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.thread(), std::this_thread::get_id());

    // Only a manager that was never made can be made asynchronously.
    SKAudioManager::initAsynchronously(SharedEffectsOnly);
    // One more frame gives a wrongly queued second notice the chance to arrive before the count is
    // compared.
    loop.tick(1.f / 60);
    EXPECT_EQ(SKAudioManager::sharedManager(), made);
    EXPECT_EQ(made->mode(), ExclusiveMusic);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(opened.load(), 1);
}

TEST_F(AsynchAudioTest, EndingWhileTheWorkerStartsJoinsIt)
{
    SKAudioManager::initAsynchronously(MediaPlayback);
    SKAudioManager::end(); // waits for the worker, then destroys its manager
    EXPECT_FALSE(SKAudioManager::hasSharedManager());
    EXPECT_EQ(SKAudioManager::sharedManagerState(), kManagerCreated) << "ending keeps the state";
    // The state still reads as created although the manager is gone, and that state is what
    // refuses a second asynchronous start.
    SKAudioManager::initAsynchronously(MediaPlayback);
    EXPECT_FALSE(SKAudioManager::hasSharedManager()) << "refused after the first";
    // Once the first call has made the manager, the worker is refused too.
    SKAudioManager::resetSharedManagerState();
    SKAudioManager* mine = SKAudioManager::sharedManager();
    SKAudioManager::initAsynchronously(SharedEffectsOnly);
    EXPECT_EQ(SKAudioManager::sharedManager(), mine);
    // The manager made by the plain call keeps its default mode; the refused request must not
    // change it to SharedEffectsOnly.
    EXPECT_EQ(mine->mode(), MusicUnlessOtherAudio);
}

TEST_F(AsynchAudioTest, ResignBehavioursFollowTheApplicationsNotices)
{
    using namespace e2d;
    struct Case {
        const char* name;
        int behavior;
        bool playsWhileResigned;
        bool playsOnReturn;
    };
    const Case cases[] = {
        {"keep state", ResignKeepState, true, true},
        {"pause and resume", ResignPauseAndResume, false, true},
        {"stop all", ResignStopAll, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a new manager and a reset session, so neither the observer nor the
        // category of the previous case carries over.
        SimpleAudioEngine::end();
        SKAudioSession::sharedInstance()->reset();
        audio()->playBackgroundMusic(wave("bgm.wav", 44100 * 8).c_str(), true);
        // Rendering moves the playback position on, past 0.05 s. Without that, resuming could not
        // be told from starting again at 0.
        sounds(8);
        ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
        const double before = music()->audioSourcePlayer()->currentTime();
        ASSERT_GT(before, 0.05);

        manager()->setResignBehavior(c.behavior, true);
        manager()->setResignBehavior(c.behavior, true); // observed once however often asked
        EXPECT_EQ(ApplicationNotices::observerCount(kApplicationWillResignActiveNotice), 1u);
        EXPECT_EQ(manager()->resignBehavior(), c.behavior);

        ApplicationNotices::post(kApplicationWillResignActiveNotice);
        // Resigning switches the session to Ambient and returning switches it back to SoloAmbient,
        // for all three behaviours, including the one that leaves the music alone.
        EXPECT_EQ(SKAudioSession::sharedInstance()->category(), SKAudioSessionCategory::Ambient);
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), c.playsWhileResigned);
        EXPECT_EQ(sounds(), c.playsWhileResigned);

        ApplicationNotices::post(kApplicationDidBecomeActiveNotice);
        EXPECT_EQ(SKAudioSession::sharedInstance()->category(), SKAudioSessionCategory::SoloAmbient);
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), c.playsOnReturn);
        if (c.behavior == ResignPauseAndResume) {
            EXPECT_GE(music()->audioSourcePlayer()->currentTime(), before) << "plays on from where it stopped";
            EXPECT_FALSE(music()->systemPaused());
        }
        EXPECT_EQ(sounds(), c.playsOnReturn);

        // A second return without a resign changes nothing.
        audio()->pauseBackgroundMusic();
        // In the pause-and-resume case the first return has used up the pending resume. If it were
        // still pending, this notice would undo a pause that the game itself asked for.
        ApplicationNotices::post(kApplicationDidBecomeActiveNotice);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    }

    // Ending the application stops the music; an ended manager hears nothing more.
    audio()->playBackgroundMusic(wave("bgm.wav", 44100).c_str(), true);
    ApplicationNotices::post(kApplicationWillTerminateNotice);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    SimpleAudioEngine::end();
    // With no observer left, the two posts below find nobody to call; a leftover one would reach
    // into a destroyed manager.
    EXPECT_EQ(ApplicationNotices::observerCount(kApplicationWillResignActiveNotice), 0u);
    ApplicationNotices::post(kApplicationWillResignActiveNotice);
    ApplicationNotices::post(kApplicationDidBecomeActiveNotice);
}

TEST_F(AsynchAudioTest, WithoutAutoHandlingTheNoticesAreNotObserved)
{
    using namespace e2d;
    audio()->playBackgroundMusic(wave("bgm.wav", 44100 * 4).c_str(), true);
    // The second argument decides about observing the notices; the behaviour is stored either way.
    manager()->setResignBehavior(ResignStopAll, false);
    EXPECT_EQ(manager()->resignBehavior(), ResignStopAll);
    EXPECT_FALSE(manager()->isObservingAppEvents());
    ApplicationNotices::post(kApplicationWillResignActiveNotice);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Resigning would have set Ambient, so the unchanged category shows that the handler did not
    // run.
    EXPECT_EQ(SKAudioSession::sharedInstance()->category(), SKAudioSessionCategory::SoloAmbient);
    // Called directly, the handler still applies the stored behaviour.
    manager()->applicationWillResignActive();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AsynchAudioTest, BuffersLoadOnAWorkerAndAMissingFileFailsAlone)
{
    SKSoundEngine engine;
    ASSERT_TRUE(engine.functioning());
    const std::string a = wave("a.wav", 4410), b = wave("b.wav", 8820, 2, 22050);
    // This file exists but holds no bytes, so it fails at decoding, while the missing one fails at
    // opening. Both are to end up in the failed list without stopping the ids after them.
    writeFile(path("empty.wav"), {});
    NoticeWatch done(kCDN_AsynchLoadComplete);

    // Id 0 plays on the main thread while the loader fills and grows the table.
    ASSERT_TRUE(engine.loadBuffer(0, a));
    SKAsynchBufferLoader* loader = engine.loadBuffersAsynchronously({
        {3, a},
        {4, path("missing.wav")},
        {70, b},
        {5, path("empty.wav")},
    });
    ASSERT_NE(loader, nullptr);
    // Playing goes on until the loader is done or 200 rounds are over, so lookups in the table
    // overlap with its growth. The wait below covers a loader that takes longer.
    for (int i = 0; i < 200 && !loader->finished(); ++i) {
        EXPECT_NE(engine.playSound(0, 0, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed);
    }
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_TRUE(loader->finished());
    EXPECT_NE(done.thread(), std::this_thread::get_id()) << "told on the loader's thread";
    EXPECT_FLOAT_EQ(engine.asynchLoadProgress(), 1.0f);
    EXPECT_EQ(loader->failedSoundIds(), (std::vector<int>{4, 5}));

    EXPECT_TRUE(engine.validateBufferId(3));
    EXPECT_FALSE(engine.validateBufferId(4));
    EXPECT_FALSE(engine.validateBufferId(5));
    EXPECT_TRUE(engine.validateBufferId(70));
    // Id 70 needs 71 places. Four steps give 64, which is too few, and five give 80.
    EXPECT_EQ(engine.bufferTotal(), 80) << "grown in steps of 16 to hold id 70";
    EXPECT_EQ(engine.bufferFrequencyInHertz(70), 22050);
    // Each stereo frame of 16-bit samples takes 4 bytes, so 8820 frames make 35280.
    EXPECT_EQ(engine.bufferSizeInBytes(70), 8820 * 4);

    // The sounds started in the loop are silenced first, so that the peak measured below belongs
    // to id 70.
    engine.stopAllSounds();
    const ALuint handle = engine.playSound(70, 0, 1.f, 0.f, 1.f, false);
    EXPECT_NE(handle, SKSound::kNotPlayed);
    EXPECT_NE(handle, SKSound::kNoSource);
    EXPECT_GT(peak(render(1024)), 0.f);
    // One notice stands for the whole batch, not one per buffer or per failure.
    EXPECT_EQ(done.count(), 1);
}

TEST_F(AsynchAudioTest, ShutdownStopsAndJoinsALoaderStillAtWork)
{
    const std::string a = wave("a.wav", 44100);
    // Declared outside the engine's scope, so it is still alive when loaders post while the engine
    // is being destroyed.
    NoticeWatch done(kCDN_AsynchLoadComplete);
    SKAsynchBufferLoader* loader = nullptr;
    {
        SKSoundEngine engine;
        std::vector<SKBufferLoadRequest> many;
        // Three hundred one-second files keep the loader busy, which makes it likely that the
        // engine goes away in the middle of its work.
        for (int id = 0; id < 300; ++id)
            many.emplace_back(id, a);
        loader = engine.loadBuffersAsynchronously(many);
        ASSERT_NE(loader, nullptr);
        engine.loadBuffersAsynchronously({{400, a}}); // two loaders at once
    }                                                 // the engine waits for both before its buffers and context go
    // A cancelled loader never tells of a completion; each one that finished told once.
    EXPECT_LE(done.count(), 2);
}

TEST_F(AsynchAudioTest, RequestsNameTheirFilesThroughTheSearchPaths)
{
    // The resolver turns a bare name into a path in the test's own directory, so the requests
    // below can leave the directory out.
    SKAudioHooks::setPathResolver([this](const std::string& name) { return path(name); });
    wave("hit_1.wav", 4410);
    SKSoundEngine engine;
    NoticeWatch done(kCDN_AsynchLoadComplete);
    SKAsynchBufferLoader* loader = engine.loadBuffersAsynchronously({{0, "hit_1.wav"}, {1, "none.wav"}});
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_TRUE(loader->finished());
    EXPECT_TRUE(engine.validateBufferId(0));
    // The name without a file fails under its own id, and id 0 still loads.
    EXPECT_EQ(loader->failedSoundIds(), std::vector<int>{1});
}
