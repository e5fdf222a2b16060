/*
 * Checks which device the sound engine opens when the default one is present or absent, and how
 * the process ends while sound is running. Each test first turns off the caller-rendered mode that
 * the fixture set, because the normal choice of device matters here. An opener that returns null
 * imitates a machine without a sound card, and the fixture's TearDown takes it out again.
 */
#include "AudioTestSupport.h"

#include "audio/SKSoundEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "audio/linux/SKAudioPlayer.h"

#include <cstdlib>

using namespace audiotest;

TEST_F(AudioFixture, WithoutAnOutputDeviceTheLoopbackDeviceBecomesASilentSink) {
    SKAudioOutput::setCallerRendered(false);
    SKAudioOutput::setDefaultDeviceOpener([]() -> ALCdevice* { return nullptr; });
    testing::internal::CaptureStdout();
    {
        SKSoundEngine engine;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("e2d: no audio output device: sound is silent"), std::string::npos) << out;
        ASSERT_TRUE(engine.functioning());
        EXPECT_TRUE(SKAudioOutput::isSilentSink(engine.openALDevice()));
        EXPECT_EQ(engine.sourceTotal(), SKSound::kMaxSources);
        ASSERT_TRUE(engine.loadBuffer(0, wave("a.wav", 441)));
        const ALuint s = engine.playSound(0, 0, 1.f, 0.f, 1.f, false);
        EXPECT_NE(s, SKSound::kNotPlayed);
        EXPECT_NE(s, SKSound::kNoSource);
        EXPECT_TRUE(SKAudioOutput::render(engine.openALDevice(), 64).empty()) << "the sink renders by itself";
    }
    // The engine has gone out of scope here, so its destructor must have left no current context.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

TEST_F(AudioFixture, TheDefaultDeviceIsUsedWhenItOpens) {
    SKAudioOutput::setCallerRendered(false);
    SKSoundEngine engine;  // the tests run with OpenAL's null output driver
    ASSERT_TRUE(engine.functioning());
    EXPECT_FALSE(SKAudioOutput::isSilentSink(engine.openALDevice()));
}

TEST_F(AudioFixture, TheProcessExitsCleanlyWithMusicAndTheSilentSinkRunning) {
    const std::string bgm = wave("bgm.wav", 44100 * 10);
    // The statement runs in a child process, so its exit does not end the test run. Music that
    // fails to start yields 3 instead of 0, which keeps a silent failure from passing.
    EXPECT_EXIT(
        {
            SKAudioOutput::setCallerRendered(false);
            SKAudioOutput::setDefaultDeviceOpener([]() -> ALCdevice* { return nullptr; });
            SKAudioPlayer::setWorkerFeeding(true);
            SoundKit::SimpleAudioEngine::getInstance()->playBackgroundMusic(bgm.c_str(), true);
            SoundKit::SimpleAudioEngine::getInstance()->playEffect(bgm.c_str());
            std::exit(SoundKit::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
