#pragma once
// Ramps of one sound property over time: modify(t) with t running from 0 to 1 sets the
// property along the curve, the last step sets the end value and may stop the target.
// Targets are not owned.
class SKLongAudioSource;
class SKSoundEngine;
class SKSoundSource;

enum SKInterpolationType { kIT_Linear = 0, kIT_SCurve = 1, kIT_Exponential = 2 };

class SKFloatInterpolator {
public:
    SKFloatInterpolator(int type, float startVal, float endVal);
    float interpolate(float t);
    float start() const { return _start; }
    float end() const { return _end; }
    float lastValue() const { return _lastValue; }
    int interpolationType() const { return _interpolationType; }

private:
    float _start;
    float _end;
    float _lastValue = 0.f;
    int _interpolationType;
};

class SKPropertyModifier {
public:
    SKPropertyModifier(int type, float startVal, float endVal);
    virtual ~SKPropertyModifier() = default;

    void modify(float t);
    virtual float currentValue() { return 0.f; }
    float startValue() const { return _startValue; }
    float endValue() const { return _endValue; }
    bool stopTargetWhenComplete() const { return _stopTargetWhenComplete; }
    void setStopTargetWhenComplete(bool on) { _stopTargetWhenComplete = on; }
    SKFloatInterpolator& interpolator() { return _interpolator; }

protected:
    virtual void setTargetProperty(float) {}
    virtual void stopTarget() {}

private:
    SKFloatInterpolator _interpolator;
    float _startValue;
    float _endValue;
    bool _stopTargetWhenComplete = false;
};

// Music volume; stopping pauses the channel.
class SKLongAudioSourceFader : public SKPropertyModifier {
public:
    SKLongAudioSourceFader(SKLongAudioSource* target, int type, float startVal, float endVal);
    float currentValue() override;

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;

private:
    SKLongAudioSource* _target;
};

// Gain, pan or pitch of a kept source; stopping stops the source.
class SKSoundSourceFader : public SKPropertyModifier {
public:
    SKSoundSourceFader(SKSoundSource* target, int type, float startVal, float endVal);
    float currentValue() override;

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
    SKSoundSource* _target;
};

class SKSoundSourcePanner : public SKSoundSourceFader {
public:
    using SKSoundSourceFader::SKSoundSourceFader;
    float currentValue() override;

protected:
    void setTargetProperty(float value) override;
};

class SKSoundSourcePitchBender : public SKSoundSourceFader {
public:
    using SKSoundSourceFader::SKSoundSourceFader;
    float currentValue() override;

protected:
    void setTargetProperty(float value) override;
};

// The effect engine's master gain; stopping stops every effect.
class SKSoundEngineFader : public SKPropertyModifier {
public:
    SKSoundEngineFader(SKSoundEngine* target, int type, float startVal, float endVal);
    float currentValue() override;

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;

private:
    SKSoundEngine* _target;
};
