/*
 * Drives one streaming player at a time on a real OpenAL context, with rendering and buffer
 * refills stepped by hand. pump() renders a block and then calls service(), so the playback
 * position follows from the number of frames rendered and not from the clock. The end of a file
 * reaches the delegate only when the fixture's loop is ticked. The last test hands the refills to
 * the worker thread instead.
 */
#include "AudioTestSupport.h"

#include "audio/SKSoundEngine.h"
#include "audio/linux/SKAudioPlayer.h"

#include <sndfile.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace audiotest;

namespace {

// playingWhenTold starts out true, so a false value later proves that the callback ran and saw the
// player already stopped.
struct FinishCounter : SKAudioPlayerDelegate {
    int finished = 0;
    bool playingWhenTold = true;
    SKAudioPlayer* player = nullptr;
    void audioPlayerDidFinishPlaying(SKAudioPlayer* p, bool ok) override {
        ++finished;
        EXPECT_TRUE(ok);
        playingWhenTold = p->isPlaying();
        player = p;
    }
};

class AudioPlayerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        engine = std::make_unique<SKSoundEngine>();  // owns the context the player streams on
        ASSERT_TRUE(engine->functioning());
    }
    void TearDown() override {
        engine.reset();
        AudioFixture::TearDown();
    }
    // Renders and feeds in steps; returns the number of frames that carried sound.
    int pump(SKAudioPlayer* player, int steps, int framesPerStep = 1024) {
        int sounding = 0;
        for (int i = 0; i < steps; ++i) {
            auto block = render(framesPerStep);
            // Blocks are interleaved stereo, so the index moves by two and a frame counts once if
            // either side is non-zero.
            for (size_t f = 0; f < block.size(); f += 2) sounding += (block[f] != 0.f || block[f + 1] != 0.f);
            player->service();
        }
        return sounding;
    }
    std::unique_ptr<SKSoundEngine> engine;
};

}  // namespace

TEST_F(AudioPlayerTest, StreamsTheFileAndReportsTheEndOnTheMainThread) {
    const int frames = 13230;  // 0.3 s, more than one buffer
    auto player = SKAudioPlayer::createWithContentsOfFile(wave("m.wav", frames));
    ASSERT_NE(player, nullptr);
    FinishCounter counter;
    player->setDelegate(&counter);
    EXPECT_NEAR(player->duration(), 0.3, 1e-6);
    ASSERT_TRUE(player->prepareToPlay());
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());

    // 20 steps of 1024 give 20480 frames, well past the 13230 in the file, so trailing silence is
    // rendered as well and not counted.
    const int sounding = pump(player.get(), 20);
    EXPECT_NEAR(sounding, frames, 64);
    EXPECT_TRUE(player->isPlaying()) << "the end only shows once the main thread has it";
    EXPECT_EQ(counter.finished, 0);
    loop.tick(1.f / 60);
    EXPECT_EQ(counter.finished, 1);
    EXPECT_FALSE(counter.playingWhenTold);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    loop.tick(1.f / 60);
    EXPECT_EQ(counter.finished, 1);
}

TEST_F(AudioPlayerTest, LoopCountPlaysTheFileThatManyMoreTimes) {
    const int frames = 6000;
    struct Case {
        long loops;
        int expectedFrames;
    };
    for (Case c : {Case{0, frames}, Case{1, 2 * frames}, Case{3, 4 * frames}}) {
        SCOPED_TRACE(c.loops);
        auto player = SKAudioPlayer::createWithContentsOfFile(wave("l.wav", frames));
        ASSERT_NE(player, nullptr);
        player->setNumberOfLoops(c.loops);
        player->play();
        // 40 steps render 40960 frames, enough for the longest case: 3 further loops of 6000
        // frames make 24000 in all.
        EXPECT_NEAR(pump(player.get(), 40), c.expectedFrames, 64);
        // The player goes before the next round rewrites the same l.wav, and the tick then runs
        // whatever is left queued in the loop.
        player.reset();
        loop.tick(0);
    }
    auto forever = SKAudioPlayer::createWithContentsOfFile(wave("f.wav", frames));
    FinishCounter counter;
    forever->setDelegate(&counter);
    forever->setNumberOfLoops(-1);
    forever->play();
    // 61440 frames are more than ten passes over the 6000-frame file, and the exact count demands
    // that no silent frame appears where one pass joins the next.
    EXPECT_EQ(pump(forever.get(), 60), 60 * 1024);
    loop.tick(0);
    EXPECT_EQ(counter.finished, 0);
    EXPECT_TRUE(forever->isPlaying());
}

TEST_F(AudioPlayerTest, PauseStopAndSeekKeepOrMoveThePosition) {
    auto player = SKAudioPlayer::createWithContentsOfFile(wave("p.wav", 44100));
    ASSERT_NE(player, nullptr);
    player->play();
    // 4 blocks of 1000 frames put the position at 4000 / 44100, about 0.0907 s. Pumping while
    // paused or stopped must add nothing to it.
    pump(player.get(), 4, 1000);
    EXPECT_NEAR(player->currentTime(), 4000.0 / 44100, 1e-3);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(pump(player.get(), 2), 0) << "paused is silent";
    EXPECT_NEAR(player->currentTime(), 4000.0 / 44100, 1e-3);
    player->play();
    pump(player.get(), 1, 1000);
    EXPECT_NEAR(player->currentTime(), 5000.0 / 44100, 1e-3);
    player->stop();
    EXPECT_EQ(pump(player.get(), 2), 0);
    EXPECT_NEAR(player->currentTime(), 5000.0 / 44100, 1e-3);
    player->setCurrentTime(0.5);
    EXPECT_NEAR(player->currentTime(), 0.5, 1e-3);
    player->play();
    // 441 frames are 0.01 s, so the position moves from 0.5 to 0.51.
    pump(player.get(), 1, 441);
    EXPECT_NEAR(player->currentTime(), 0.51, 1e-3);
}

TEST_F(AudioPlayerTest, VolumeScalesTheMusic) {
    auto player = SKAudioPlayer::createWithContentsOfFile(wave("v.wav", 44100));
    ASSERT_NE(player, nullptr);
    player->play();
    const float full = peak(render(2048));
    // The later check divides by this peak, so a silent render has to stop the test here.
    ASSERT_GT(full, 0.1f);
    player->setVolume(0.5f);
    render(1024);  // the mixer fades gain changes in over a short stretch
    EXPECT_NEAR(peak(render(2048)) / full, 0.5f, 0.05f);
    player->setVolume(3.0f);
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    player->setVolume(0.0f);
    render(1024);
    EXPECT_EQ(peak(render(1024)), 0.f);
}

TEST_F(AudioPlayerTest, FilesThatCannotBeOpenedGiveNoPlayer) {
    writeFile(path("text.mp3"), {'h', 'e', 'l', 'l', 'o'});
    // A well-formed file with four channels is refused just like the missing and the unreadable
    // one.
    ASSERT_TRUE(writeEncoded(path("quad.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16, 4, 44100, 100));
    for (const char* name : {"missing.mp3", "text.mp3", "quad.caf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SKAudioPlayer::createWithContentsOfFile(path(name)), nullptr);
    }
    EXPECT_EQ(SKAudioPlayer::createWithContentsOfFile(""), nullptr);
    ASSERT_TRUE(writeEncoded(path("ok.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 4410));
    EXPECT_NE(SKAudioPlayer::createWithContentsOfFile(path("ok.ogg")), nullptr);
}

TEST_F(AudioPlayerTest, WorkerThreadFeedsUntilTheEnd) {
    SKAudioPlayer::setWorkerFeeding(true);
    const int frames = 30000;  // longer than the buffers queued up front
    auto player = SKAudioPlayer::createWithContentsOfFile(wave("w.wav", frames));
    ASSERT_NE(player, nullptr);
    FinishCounter counter;
    player->setDelegate(&counter);
    player->play();
    // Bounded only against a hang; the worker decides when buffers are refilled.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (counter.finished == 0 && std::chrono::steady_clock::now() < giveUp) {
        // This thread must keep rendering, since queued buffers are used up only as frames are
        // drawn from the device; the tick then delivers the end notice.
        render(512);
        loop.tick(0);
        std::this_thread::yield();
    }
    EXPECT_EQ(counter.finished, 1);
    EXPECT_FALSE(player->isPlaying());
}
