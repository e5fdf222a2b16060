/*
 * Exercises the sound engine by loading generated square waves, playing them and measuring the
 * rendered output or asking OpenAL for a source's state and offset. Each test gets a fresh engine
 * from the fixture, and a sound has to be loaded under an id before playSound() can use it. A play
 * that fails returns one of two codes: kNotPlayed when the request is refused, kNoSource when its
 * group can offer no source. Loudness is compared as a ratio to an earlier full-gain render, so
 * the tests don't depend on absolute levels.
 */
#include "AudioTestSupport.h"

#include "audio/SKSoundEngine.h"

#include <memory>

using namespace audiotest;

namespace {

class SoundEngineTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        engine = std::make_unique<SKSoundEngine>();
        // A failed assertion here keeps the test body from running, so the tests may use the
        // engine without checking it again.
        ASSERT_TRUE(engine->functioning());
    }
    void TearDown() override {
        // The engine is destroyed before the base fixture is torn down, the reverse of SetUp().
        engine.reset();
        AudioFixture::TearDown();
    }
    // A loaded sound id of a 16-bit square wave.
    int load(int soundId, int frames, int channels = 1) {
        // The id is part of the file name, so sounds loaded under different ids don't overwrite
        // each other's file.
        const std::string p = wave("s" + std::to_string(soundId) + ".wav", frames, channels);
        EXPECT_TRUE(engine->loadBuffer(soundId, p));
        return soundId;
    }
    ALint state(ALuint source) {
        ALint s = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &s);
        return s;
    }
    std::unique_ptr<SKSoundEngine> engine;
};

}  // namespace

TEST_F(SoundEngineTest, PlayedEffectSoundsScaledByGainAndStopsToSilence) {
    load(0, 44100);
    EXPECT_EQ(peak(render(512)), 0.f) << "nothing plays yet";

    ALuint full = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    ASSERT_NE(full, SKSound::kNotPlayed);
    ASSERT_NE(full, SKSound::kNoSource);
    // Reference level for the ratios below; a square wave holds its peak, so it doesn't matter
    // which part of the sound is rendered.
    const float loud = peak(render(2048));
    EXPECT_GT(loud, 0.1f);
    engine->stopSound(full);
    EXPECT_EQ(peak(render(512)), 0.f);

    engine->playSound(0, 0, 1.0f, 0.0f, 0.5f, false);
    const float half = peak(render(2048));
    EXPECT_NEAR(half / loud, 0.5f, 0.05f);
    engine->stopAllSounds();

    engine->setMasterGain(0.25f);
    engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    // The sound's own gain is 1 here, so the ratio is the master gain alone.
    EXPECT_NEAR(peak(render(2048)) / loud, 0.25f, 0.05f);
    engine->setMute(true);
    render(1024);  // the mixer fades gain changes in over a short stretch
    EXPECT_EQ(peak(render(1024)), 0.f);
    // Muting silences the output but leaves the reported master gain as it was set, which is what
    // the unmute returns to.
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.25f);
    engine->setMute(false);
    render(1024);
    EXPECT_NEAR(peak(render(2048)) / loud, 0.25f, 0.05f);
}

// Muted before its sound is loaded or its volume set, the engine stays silent, and the unmute
// brings the volume set meanwhile.
TEST_F(SoundEngineTest, AMuteSetBeforeTheSoundAndTheVolumeHoldsUntilTheUnmute)
{
    load(0, 44100);
    engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    const float loud = peak(render(2048));
    ASSERT_GT(loud, 0.1f);
    engine->stopAllSounds();
    // Lets the stopped sound fade out of the mixer before the muted part is measured.
    render(1024);

    engine->setMute(true);
    engine->setMasterGain(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    load(1, 44100);
    ASSERT_NE(engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, true), SKSound::kNotPlayed);
    render(1024);
    EXPECT_EQ(peak(render(1024)), 0.f) << "a volume set while muted stays silent";
    engine->setMute(false);
    render(1024);
    EXPECT_NEAR(peak(render(2048)) / loud, 0.5f, 0.05f);
}

TEST_F(SoundEngineTest, PanMovesTheEffectLeftOrRight) {
    load(0, 44100);
    engine->playSound(0, 0, 1.0f, -1.0f, 1.0f, false);
    auto left = render(2048);
    // The other channel need not be silent; the test only asks for a factor of two between the
    // sides.
    EXPECT_GT(peakOfChannel(left, 0), 2 * peakOfChannel(left, 1));
    engine->stopAllSounds();
    engine->playSound(0, 0, 1.0f, 1.0f, 1.0f, false);
    auto right = render(2048);
    EXPECT_GT(peakOfChannel(right, 1), 2 * peakOfChannel(right, 0));
}

TEST_F(SoundEngineTest, SourcesAreHandedOutRoundRobinAndTheThirtyThirdCutsTheFirst) {
    // Five seconds of sound, so no source runs out during the test and frees itself.
    load(0, 44100 * 5);
    ASSERT_EQ(engine->sourceTotal(), SKSound::kMaxSources);
    std::vector<ALuint> handles;
    // Takes every source once, so the next play finds none idle and has to cut the one handed out
    // first.
    for (int i = 0; i < SKSound::kMaxSources; ++i) handles.push_back(engine->playSound(0, 0, 1.f, 0.f, 1.f, false));
    for (int i = 1; i < SKSound::kMaxSources; ++i) EXPECT_NE(handles[i], handles[i - 1]);
    const ALuint first = handles[0];
    // Let the first source play a while, then take it over: it restarts from the beginning.
    render(4096);
    ALint before = 0;
    alGetSourcei(first, AL_SAMPLE_OFFSET, &before);
    EXPECT_GT(before, 0);
    EXPECT_EQ(engine->playSound(0, 0, 1.f, 0.f, 1.f, false), first);
    // Starts at -1, which is below any offset; the state check below confirms that the source
    // really plays again.
    ALint after = -1;
    alGetSourcei(first, AL_SAMPLE_OFFSET, &after);
    EXPECT_LT(after, before);
    EXPECT_EQ(state(first), AL_PLAYING);
}

TEST_F(SoundEngineTest, GroupsBlockRefuseAndKeepLockedSources) {
    load(0, 44100 * 5);
    // Group 0 gets two sources and group 1 the other thirty, so two plays are enough to fill group
    // 0.
    const int sizes[] = {2, 30};
    ASSERT_TRUE(engine->defineSourceGroups(sizes, 2));
    EXPECT_EQ(engine->sourceGroupTotal(), 2u);

    // With interruption off, a full group answers kNoSource and leaves its playing sounds alone,
    // where it would otherwise cut one.
    engine->setSourceGroupNonInterruptible(0, true);
    const ALuint a = engine->playSound(0, 0, 1.f, 0.f, 1.f, false);
    const ALuint b = engine->playSound(0, 0, 1.f, 0.f, 1.f, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(engine->playSound(0, 0, 1.f, 0.f, 1.f, false), SKSound::kNoSource) << "nothing is cut";
    EXPECT_EQ(state(a), AL_PLAYING);
    EXPECT_EQ(state(b), AL_PLAYING);

    engine->setSourceGroupEnabled(1, true);  // true blocks
    EXPECT_TRUE(engine->sourceGroupEnabled(1));
    EXPECT_EQ(engine->playSound(0, 1, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed);
    engine->setSourceGroupEnabled(1, false);
    EXPECT_NE(engine->playSound(0, 1, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed);

    EXPECT_EQ(engine->playSound(0, 7, 1.f, 0.f, 1.f, false), SKSound::kNoSource) << "unknown group";
    // Id 5 lies inside the table but holds no sound, while 500 lies past its end; both are refused
    // with the same code.
    EXPECT_EQ(engine->playSound(5, 1, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed) << "not loaded";
    EXPECT_EQ(engine->playSound(500, 1, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed) << "outside the table";

    // One group of all sources again; a sound source keeps its source out of the round-robin.
    const int all[] = {SKSound::kMaxSources};
    engine->defineSourceGroups(all, 1);
    auto kept = engine->soundSourceForSound(0, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->pitch(), 1.0f);
    EXPECT_FALSE(kept->looping());
    // Two full rounds, so a source that had stayed in the rotation would be reached at least once.
    for (int i = 0; i < 2 * SKSound::kMaxSources; ++i) {
        EXPECT_NE(engine->playSound(0, 0, 1.f, 0.f, 1.f, false), kept->sourceId());
    }
    // Saved now, because the sound source is gone after the reset that gives its source back.
    const ALuint keptId = kept->sourceId();
    kept.reset();
    bool handedOut = false;
    for (int i = 0; i < SKSound::kMaxSources; ++i) handedOut |= engine->playSound(0, 0, 1.f, 0.f, 1.f, false) == keptId;
    EXPECT_TRUE(handedOut) << "released source is back in the round-robin";
}

TEST_F(SoundEngineTest, BufferTableGrowsInStepsOfSixteenAndReportsSizes) {
    EXPECT_EQ(engine->bufferTotal(), 64);
    // Id 64 is the first past the initial 64 entries, so one step of 16 makes 80; id 80 then needs
    // a further step, to 96.
    load(64, 100);
    EXPECT_EQ(engine->bufferTotal(), 80);
    load(80, 100);
    EXPECT_EQ(engine->bufferTotal(), 96);
    EXPECT_TRUE(engine->validateBufferId(80));
    // Entry 79 came with the growth, but nothing was loaded into it.
    EXPECT_FALSE(engine->validateBufferId(79));
    EXPECT_FALSE(engine->loadBufferFromData(-1, nullptr, AL_FORMAT_MONO16, 0, 44100));

    // Stereo at 16 bits takes 4 bytes a frame, so 44100 * 4 bytes at 44100 Hz last exactly one
    // second.
    std::vector<unsigned char> stereo(44100 * 4, 0);
    ASSERT_TRUE(engine->loadBufferFromData(3, stereo.data(), AL_FORMAT_STEREO16, 44100 * 4, 44100));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(3), 1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(3), 44100 * 4);
    EXPECT_EQ(engine->bufferFrequencyInHertz(3), 44100);
    // Entries without a sound answer -1 for duration and size, which can't be mistaken for a real
    // value.
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(4), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(4), -1);

    EXPECT_FALSE(engine->loadBufferFromData(5, nullptr, AL_FORMAT_MONO16, 0, 44100));
    EXPECT_FALSE(engine->validateBufferId(5)) << "no samples leaves a failed entry";
    EXPECT_FALSE(engine->loadBuffer(6, path("missing.wav")));
}

TEST_F(SoundEngineTest, UnloadingAPlayingBufferStopsItAndLeavesAFreshEmptyEntry) {
    load(0, 44100 * 2);
    // Looped, so only the unload can end it.
    const ALuint source = engine->playSound(0, 0, 1.f, 0.f, 1.f, true);
    EXPECT_GT(peak(render(1024)), 0.f);
    ASSERT_TRUE(engine->unloadBuffer(0));
    EXPECT_NE(state(source), AL_PLAYING);
    EXPECT_EQ(peak(render(1024)), 0.f);
    EXPECT_FALSE(engine->validateBufferId(0));
    // The entry has a usable buffer name again after the unload, so the id can be loaded anew.
    EXPECT_NE(engine->alBufferName(0), 0u);
    EXPECT_FALSE(engine->unloadBuffer(-1));
    // 64 is the first id past the table at its initial size.
    EXPECT_FALSE(engine->unloadBuffer(64));
}

TEST_F(SoundEngineTest, DisablingStopsEverythingAndRefusesUntilEnabled) {
    load(0, 44100);
    const ALuint s = engine->playSound(0, 0, 1.f, 0.f, 1.f, true);
    engine->setEnabled(false);
    EXPECT_NE(state(s), AL_PLAYING);
    EXPECT_EQ(engine->playSound(0, 0, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed);
    engine->setEnabled(true);
    EXPECT_NE(engine->playSound(0, 0, 1.f, 0.f, 1.f, false), SKSound::kNotPlayed);
}

TEST_F(SoundEngineTest, PauseAndResumeKeepThePosition) {
    load(0, 44100 * 2);
    const ALuint s = engine->playSound(0, 0, 1.f, 0.f, 1.f, false);
    // Moves the playing position off zero; otherwise a restart from the beginning would look the
    // same as a resume.
    render(1000);
    engine->pauseAllSounds();
    EXPECT_EQ(state(s), AL_PAUSED);
    ALint at = 0;
    alGetSourcei(s, AL_SAMPLE_OFFSET, &at);
    // Rendering while paused must give silence and must not advance the position compared below.
    EXPECT_EQ(peak(render(512)), 0.f);
    engine->resumeSound(s);
    EXPECT_EQ(state(s), AL_PLAYING);
    ALint again = 0;
    // Read before any further render, so the offset must equal the one taken at the pause exactly.
    alGetSourcei(s, AL_SAMPLE_OFFSET, &again);
    EXPECT_EQ(again, at);
    EXPECT_TRUE(engine->getGainWorks());
}
