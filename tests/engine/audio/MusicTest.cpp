/*
 * Exercises the game-facing sound interface together with the shared manager, the session and the
 * music player behind it. Calls go in through audio(), and results are read from the rendered
 * samples, from the player under manager() or from the session. The shared objects are built on
 * first use and torn down by SimpleAudioEngine::end(), so a condition that must hold at start has
 * to be set before the first audio() call. Playback moves only with rendered frames, while retries
 * and the end of music need a tick of the main loop or an update of the scheduler.
 */
#include "AudioTestSupport.h"

#include "2d/Director.h"
#include "audio/SKAudioManager.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioPlayer.h"
#include "audio/linux/SKAudioSession.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <filesystem>

using namespace audiotest;

namespace {

class MusicTest : public AudioFixture {
protected:
    // These accessors fetch the shared objects anew on each call, because some tests end and
    // rebuild the stack midway and a kept pointer would then dangle.
    SoundKit::SimpleAudioEngine* audio() { return SoundKit::SimpleAudioEngine::getInstance(); }
    SKAudioManager* manager() { return SKAudioManager::sharedManager(); }
    SKLongAudioSource* music() { return manager()->backgroundMusic(); }
    // Renders and feeds every player; true when any frame carried sound.
    bool sounds(int steps = 4) {
        bool any = false;
        for (int i = 0; i < steps; ++i) {
            // With |= the render runs in each step even after sound was found, so a call moves
            // playing music on by steps * 1024 frames; the default 4 make 4096 frames, about 0.093
            // s at 44100.
            any |= peak(render(1024)) > 0.f;
            SKAudioPlayer::serviceAll();
        }
        return any;
    }
    double position() { return music()->audioSourcePlayer()->currentTime(); }
};

}  // namespace

TEST_F(MusicTest, PlayStopPauseResumeAndRewind) {
    const std::string bgm = wave("bgm1.wav", 44100 * 2);
    audio()->playBackgroundMusic(bgm.c_str(), true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(music()->numberOfLoops(), -1);
    EXPECT_TRUE(sounds());

    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(sounds());
    // The one sounding call drew about 0.093 s, so the bound of 0.05 shows that the pause kept the
    // position instead of going back to the start.
    const double pausedAt = position();
    EXPECT_GT(pausedAt, 0.05);
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_NEAR(position(), pausedAt, 1e-3) << "resume continues where it paused";

    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(sounds());
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "resume after stop does nothing";
    EXPECT_NE(music()->audioSourcePlayer(), nullptr) << "stopping keeps the music loaded";

    audio()->playBackgroundMusic(bgm.c_str(), true);
    // 8 steps are about 0.186 s, far enough that a position under 0.01 after the rewind cannot be
    // mistaken for the old one.
    sounds(8);
    audio()->pauseBackgroundMusic();
    audio()->rewindBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "rewinding paused music plays it from the start";
    EXPECT_LT(position(), 0.01);
}

TEST_F(MusicTest, SamePathRestartsAndAnotherPathReplacesThePlayer) {
    const std::string a = wave("a.wav", 44100 * 2), b = wave("b.wav", 44100 * 2);
    audio()->playBackgroundMusic(a.c_str(), false);
    sounds(8);
    SKAudioPlayer* first = music()->audioSourcePlayer();
    EXPECT_GT(position(), 0.1);
    audio()->playBackgroundMusic(a.c_str(), false);
    EXPECT_EQ(music()->audioSourcePlayer(), first);
    EXPECT_LT(position(), 0.01);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic(b.c_str(), false);
    EXPECT_EQ(music()->audioSourceFilePath(), b);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(sounds());
}

TEST_F(MusicTest, ReloadingTheSamePathNeverStartsForbiddenMusic) {
    const std::string bgm = wave("bgm.wav", 44100);
    struct Case {
        const char* name;
        std::function<void()> forbid;
    };
    const Case cases[] = {
        {"muted", [] { SimpleAudioEngine::sharedEngine()->setMute(true); }},
        {"disabled", [] { SimpleAudioEngine::sharedEngine()->setEnabled(false); }},
        {"other audio playing", [this] {
             SKAudioSession::sharedInstance()->setOtherAudioPlaying(true);
             manager()->setMode(MusicUnlessOtherAudio);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleAudioEngine::end();
        SKAudioSession::sharedInstance()->reset();
        audio()->getEffectsVolume();  // builds the stack again
        c.forbid();
        audio()->playBackgroundMusic(bgm.c_str(), true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // The second play finds the path already loaded, a different case from the first load, and
        // must be held back as well.
        audio()->playBackgroundMusic(bgm.c_str(), true);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->preloadBackgroundMusic(bgm.c_str());
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        EXPECT_FALSE(sounds());
    }
}

TEST_F(MusicTest, OtherAudioAtStartLeavesMusicLoadedButSilent) {
    // Raised before the first audio() call, so the stack meets it while being built. The category
    // then becomes Ambient instead of the SoloAmbient seen when nothing else plays.
    SKAudioSession::sharedInstance()->setOtherAudioPlaying(true);
    const std::string bgm = wave("bgm.wav", 44100);
    audio()->playBackgroundMusic(bgm.c_str(), true);
    EXPECT_FALSE(audio()->willPlayBackgroundMusic());
    EXPECT_EQ(SKAudioSession::sharedInstance()->category(), SKAudioSessionCategory::Ambient);
    EXPECT_NE(music()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(MusicTest, VolumeMuteAndClamping) {
    audio()->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f) << "stored before any load";
    const std::string bgm = wave("bgm.wav", 44100 * 2);
    audio()->playBackgroundMusic(bgm.c_str(), true);
    EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.5f) << "the first load applies it";

    // Mute acts on the player's volume only: the getter keeps answering 0.5, and that stored value
    // returns on unmute.
    SimpleAudioEngine::sharedEngine()->setMute(true);
    EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FALSE(sounds());
    SimpleAudioEngine::sharedEngine()->setMute(false);
    EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.5f);

    struct Case {
        float in, out;
    };
    // Volumes are held to 0..1, so 1.5 reads back as 1 and -0.2 as 0, for effects and music alike.
    for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f}}) {
        audio()->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.out) << c.in;
        audio()->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.out) << c.in;
    }
}

// The mute and the volume hold whichever comes first, the setting or the music it governs; a
// volume changed while muted waits for the unmute.
TEST_F(MusicTest, MuteAndVolumeHoldWhetherSetBeforeOrAfterTheMusicLoads)
{
    const std::string bgm = wave("bgm.wav", 44100 * 2);
    // Each round makes the same settings, with the preload either after or before them; ending the
    // stack in between stops the first round's volume from leaking into the second.
    for (const bool settingsFirst : {true, false}) {
        SCOPED_TRACE(settingsFirst ? "set before the load" : "set after the load");
        SimpleAudioEngine::end();
        SKAudioSession::sharedInstance()->reset();
        audio()->getEffectsVolume(); // builds the stack again
        if (!settingsFirst)
            audio()->preloadBackgroundMusic(bgm.c_str());
        audio()->setBackgroundMusicVolume(0.4f);
        SimpleAudioEngine::sharedEngine()->setMute(true);
        if (settingsFirst)
            audio()->preloadBackgroundMusic(bgm.c_str());
        ASSERT_NE(music()->audioSourcePlayer(), nullptr);
        EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.0f);
        audio()->setBackgroundMusicVolume(0.6f);
        EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.0f) << "a volume set while muted stays silent";
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.6f);
        SimpleAudioEngine::sharedEngine()->setMute(false);
        EXPECT_FLOAT_EQ(music()->audioSourcePlayer()->volume(), 0.6f);
        audio()->playBackgroundMusic(bgm.c_str(), true);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        EXPECT_TRUE(sounds());
    }
}

TEST_F(MusicTest, MissingMusicIsHarmless) {
    audio()->setBackgroundMusicVolume(0.7f);
    audio()->playBackgroundMusic(path("bgm1.mp3").c_str(), true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(music()->audioSourcePlayer(), nullptr);
    // The calls below run with no player behind the music, so each has to cope with a null one.
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->rewindBackgroundMusic();
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(path("bgm1.mp3").c_str(), true);  // the same missing path again
    audio()->setBackgroundMusicVolume(0.2f);
    SimpleAudioEngine::sharedEngine()->setMute(true);
    SimpleAudioEngine::sharedEngine()->setEnabled(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(MusicTest, FinishedMusicTellsTheCompletionListener) {
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&] { ++finished; });
    // 4000 frames without looping end within the 8192 that sounds(8) renders, yet the listener
    // hears of it only at the tick.
    audio()->playBackgroundMusic(wave("once.wav", 4000).c_str(), false);
    sounds(8);
    EXPECT_EQ(finished, 0);
    loop.tick(1.f / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(MusicTest, InterruptionEndRetriesActivationOverFramesWithoutWaiting) {
    struct Case {
        int refusals;
        int attempts;
    };
    // Attempts are the refusals plus the one that succeeds: 0 gives 1 and 3 gives 4. With 50
    // refusals the manager gives up at kResumeAttempts.
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{50, SKAudioManager::kResumeAttempts}}) {
        SCOPED_TRACE(c.refusals);
        SimpleAudioEngine::end();
        SKAudioSession* session = SKAudioSession::sharedInstance();
        session->reset();
        audio()->playBackgroundMusic(wave("bgm.wav", 44100 * 4).c_str(), true);
        ALCcontext* context = manager()->soundEngine()->openALContext();
        ASSERT_TRUE(audio()->isBackgroundMusicPlaying());

        session->beginInterruption();
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // Attempts are compared as a difference because the count may already include those made
        // while the stack was started.
        const int before = session->activationAttempts();
        session->refuseActivations(c.refusals);
        session->endInterruption();  // returns at once whatever the session says
        int frames = 0;
        // The retries are spread over ticks of 0.25 s; the limit of 1000 frames only keeps an
        // endless retry from hanging the test.
        while (manager()->resumePending() && frames < 1000) {
            loop.tick(0.25f);
            ++frames;
        }
        EXPECT_FALSE(manager()->resumePending());
        EXPECT_EQ(session->activationAttempts() - before, c.attempts);
        // This includes the round in which each allowed attempt was refused, so giving up on the
        // session does not leave the sound dead.
        EXPECT_EQ(alcGetCurrentContext(), context) << "the context comes back in every case";
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the music channel plays again";
        EXPECT_NE(audio()->playEffect(wave("fx.wav", 1000).c_str()), SKSound::kNoSource);
    }
}

TEST_F(MusicTest, EffectsThroughTheGameInterface) {
    SKAudioHooks::setPathResolver([this](const std::string& name) { return path(name); });
    // The file does not exist yet. A failed load must not be remembered, or the calls after it is
    // written would fail too.
    EXPECT_EQ(audio()->playEffect("UI_click.wav"), SKSound::kNotPlayed) << "missing file";
    wave("UI_click.wav", 44100);
    const unsigned first = audio()->playEffect("UI_click.wav");
    const unsigned second = audio()->playEffect("UI_click.wav");
    EXPECT_NE(first, SKSound::kNotPlayed) << "a later call loads it again";
    EXPECT_NE(first, second) << "two sources";
    EXPECT_GT(peak(render(1024)), 0.f);
    // The effect is 44100 frames long and only 1024 have been drawn, so silence here comes from
    // the stop and not from the end of the sound.
    audio()->stopAllEffects();
    EXPECT_EQ(peak(render(512)), 0.f);

    audio()->preloadEffect("UI_click.wav");
    audio()->unloadEffect("UI_click.wav");
    const unsigned again = audio()->playEffect("UI_click.wav");
    EXPECT_NE(again, SKSound::kNotPlayed);
    EXPECT_GT(peak(render(1024)), 0.f);
    audio()->pauseEffect(again);
    EXPECT_EQ(peak(render(512)), 0.f);
    // Resuming all also wakes an effect that was paused singly by its id.
    audio()->resumeAllEffects();
    EXPECT_GT(peak(render(512)), 0.f);
    audio()->stopEffect(again);
    EXPECT_EQ(peak(render(512)), 0.f);

    // A disabled engine answers kNotPlayed, as for a missing file; kNoSource is what a play
    // without a context gives.
    SimpleAudioEngine::sharedEngine()->setEnabled(false);
    EXPECT_EQ(audio()->playEffect("UI_click.wav"), SKSound::kNotPlayed);
}

TEST_F(MusicTest, RetryRunsThroughTheEngineScheduler) {
    e2d::Scheduler* scheduler = new e2d::Scheduler();
    SKSchedulerMainLoop frames(scheduler);
    SKAudioHooks::setMainLoop(&frames);
    audio()->playBackgroundMusic(wave("once.wav", 2000).c_str(), false);
    SKAudioSession* session = SKAudioSession::sharedInstance();
    session->beginInterruption();
    // Two refusals and the success make 3 attempts, within the 10 updates allowed below.
    session->refuseActivations(2);
    const int before = session->activationAttempts();
    session->endInterruption();
    for (int i = 0; i < 10 && manager()->resumePending(); ++i) scheduler->update(0.3f);
    EXPECT_FALSE(manager()->resumePending());
    EXPECT_EQ(session->activationAttempts() - before, 3);
    EXPECT_NE(alcGetCurrentContext(), nullptr);

    // The end of the music reaches the game through the scheduler's main-thread queue.
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&] { ++finished; });
    sounds(4);
    EXPECT_EQ(finished, 0);
    scheduler->update(1.f / 60);
    EXPECT_EQ(finished, 1);
    scheduler->update(1.f / 60);  // the retry's per-frame update is gone
    // The stack ends while the adapter and the scheduler still live, and the fixture's loop is
    // hooked up again because the adapter is a local whose address would go stale before TearDown.
    SimpleAudioEngine::end();
    SKAudioHooks::setMainLoop(&loop);
    scheduler->release();
}

TEST_F(MusicTest, SoundNamesAreFoundThroughTheSearchPaths) {
    auto* files = e2d::FileUtils::getInstance();
    // FileUtils is shared by the whole process and the fixture does not restore it, so the test
    // keeps the old paths and puts them back at its end.
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({path("res")});
    std::filesystem::create_directories(path("res/sfx"));
    wave("res/sfx/hit_1.wav", 44100);
    wave("res/bgm1.wav", 44100);
    EXPECT_NE(audio()->playEffect("sfx/hit_1.wav"), SKSound::kNotPlayed);
    audio()->playBackgroundMusic("bgm1.wav", true);
    EXPECT_EQ(music()->audioSourceFilePath(), path("res/bgm1.wav"));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->playEffect("sfx/none.wav"), SKSound::kNotPlayed);
    files->setSearchPaths(saved);
}

TEST_F(MusicTest, ByDefaultTheDirectorsSchedulerDeliversTheEnd) {
    // With no loop hooked up, the work falls to the director's scheduler.
    SKAudioHooks::setMainLoop(nullptr);
    e2d::Scheduler* scheduler = e2d::Director::getInstance()->getScheduler();
    ASSERT_NE(scheduler, nullptr) << "the director makes its scheduler when it starts";
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&] { ++finished; });
    audio()->playBackgroundMusic(wave("once.wav", 2000).c_str(), false);
    sounds(4);
    // 4096 frames have been rendered and the file has 2000, but the music counts as playing until
    // the update delivers the end.
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    scheduler->update(1.f / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(MusicTest, FirstCallBuildsTheStackAndALostContextIsRestoredByAFailedPlay) {
    EXPECT_FALSE(SKAudioManager::hasSharedManager());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    ASSERT_TRUE(SKAudioManager::hasSharedManager());
    EXPECT_EQ(SKAudioManager::sharedManagerState(), kManagerCreated);
    EXPECT_EQ(SKAudioSession::sharedInstance()->category(), SKAudioSessionCategory::SoloAmbient);
    EXPECT_TRUE(audio()->willPlayBackgroundMusic());
    ALCcontext* context = manager()->soundEngine()->openALContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(alcGetCurrentContext(), context);

    const std::string fx = wave("fx.wav", 1000);
    audio()->preloadEffect(fx.c_str());
    manager()->audioSessionInterrupted();  // as if the session's end never arrived
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // The play itself fails, but its failure is what makes the manager restore the context, so the
    // next play finds a source.
    EXPECT_EQ(audio()->playEffect(fx.c_str()), SKSound::kNoSource);
    EXPECT_FALSE(manager()->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), context) << "the failed play's notice brought the context back";
    EXPECT_NE(audio()->playEffect(fx.c_str()), SKSound::kNoSource);
}
