/*
 * Checks the value curves, the modifiers that drive gain, pan and pitch along them, and the group
 * that forwards mute and enable switches. A modifier takes its target with a start and an end
 * value, and modify() moves the target to the value for the given progress. Results are read back
 * from the target, the modifier or OpenAL.
 */
#include "AudioTestSupport.h"

#include "audio/SKAudioInterrupt.h"
#include "audio/SKPropertyModifier.h"
#include "audio/SKSoundEngine.h"

#include <cmath>

using namespace audiotest;

TEST(FloatInterpolator, CurvesFromStartToEnd) {
    struct Case {
        int type;
        float start, end, t, expected;
    };
    // The S-curve rows follow t * t * (3 - 2t): 0.25 gives 0.0625 * 2.5 = 0.15625. Type 7 gives 0
    // at half way yet still reaches its end value at t = 1, and t = 1.5 is held at the end.
    const Case cases[] = {
        {kIT_Linear, 0.f, 1.f, 0.25f, 0.25f},
        {kIT_Linear, 1.f, 0.f, 0.25f, 0.75f},
        {kIT_SCurve, 0.f, 1.f, 0.25f, 0.15625f},
        {kIT_SCurve, 0.f, 2.f, 0.5f, 1.0f},
        {kIT_Exponential, 0.f, 1.f, 0.f, 0.f},
        {kIT_Exponential, 0.f, 1.f, 0.5f, std::pow(2.f, -5.f) - 0.001f},
        {kIT_Exponential, 1.f, 0.f, 0.1f, 1.f - (1.f - std::pow(2.f, -1.f))},
        {kIT_Exponential, 1.f, 0.f, 0.f, 1.f},
        {7, 0.3f, 0.9f, 0.5f, 0.f},
        {7, 0.3f, 0.9f, 1.f, 0.9f},
        {kIT_SCurve, 0.2f, 0.6f, 1.5f, 0.6f},
    };
    for (const auto& c : cases) {
        SKFloatInterpolator i(c.type, c.start, c.end);
        EXPECT_NEAR(i.interpolate(c.t), c.expected, 1e-6) << c.type << " at " << c.t;
        EXPECT_FLOAT_EQ(i.lastValue(), i.interpolate(c.t));
    }
}

TEST_F(AudioFixture, ModifiersRampTheirPropertyAndMayStopTheTarget) {
    SKSoundEngine engine;
    ASSERT_TRUE(engine.loadBuffer(0, wave("a.wav", 44100)));
    SKSoundEngineFader fader(&engine, kIT_Linear, 1.0f, 0.0f);
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(engine.masterGain(), 0.5f);
    EXPECT_FLOAT_EQ(fader.currentValue(), 0.5f);

    // Looped, so it cannot run out by itself and a stopped source must come from the completed
    // fade.
    const ALuint s = engine.playSound(0, 0, 1.f, 0.f, 1.f, true);
    fader.setStopTargetWhenComplete(true);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(engine.masterGain(), 0.0f);
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    EXPECT_NE(state, AL_PLAYING);

    // The finished fade left the master gain at 0.
    engine.setMasterGain(1.0f);
    auto kept = engine.soundSourceForSound(0, 0);
    ASSERT_NE(kept, nullptr);
    SKSoundSourcePanner panner(kept.get(), kIT_Linear, -1.f, 1.f);
    // -1 + 0.75 * 2 = 0.5.
    panner.modify(0.75f);
    EXPECT_FLOAT_EQ(kept->pan(), 0.5f);
    SKSoundSourcePitchBender bender(kept.get(), kIT_Linear, 1.f, 2.f);
    bender.modify(0.5f);
    EXPECT_FLOAT_EQ(kept->pitch(), 1.5f);
    SKSoundSourceFader gain(kept.get(), kIT_Linear, 1.f, 0.f);
    gain.modify(0.25f);
    EXPECT_FLOAT_EQ(gain.currentValue(), 0.75f);
}

TEST_F(AudioFixture, InterruptGroupPassesItsSwitchesToEveryMember) {
    SKSoundEngine engine;
    SKAudioInterruptTargetGroup group;
    group.setMute(true);
    group.addAudioInterruptTarget(&engine);
    EXPECT_TRUE(engine.mute()) << "a new member takes the group's switches";
    group.setEnabled(false);
    EXPECT_FALSE(engine.enabled());
    // Removed before the unmute, so the engine has to keep the mute it got on joining.
    group.removeAudioInterruptTarget(&engine);
    group.setMute(false);
    EXPECT_TRUE(engine.mute()) << "a removed member is left alone";
}
