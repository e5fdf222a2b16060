/*
 * Computes eased values between two ends and writes them to a music channel, a single sound source
 * or the whole effect engine. The base class turns progress t into a value through its
 * interpolator and passes it to the virtual setTargetProperty, so a subclass only says which
 * property is read, written and stopped. The caller supplies t; no timing is kept here.
 */
#include "audio/SKPropertyModifier.h"

#include "audio/SKLongAudioSource.h"
#include "audio/SKSoundEngine.h"

#include <cmath>

SKFloatInterpolator::SKFloatInterpolator(int type, float startVal, float endVal)
    : _start(startVal), _end(endVal), _interpolationType(type) {}

// From t = 1 on, the end value is returned exactly, whatever the curve, so rounding never leaves a
// ramp short of its end.
float SKFloatInterpolator::interpolate(float t) {
    if (t >= 1.0f) {
        _lastValue = _end;
        return _end;
    }
    const float delta = _end - _start;
    switch (_interpolationType) {
        case kIT_Linear:
            _lastValue = _start + delta * t;
            break;
        case kIT_SCurve:
            // Flat at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.156 of the way, and t = 0.5
            // gives half.
            _lastValue = _start + delta * (t * t * (3.0f - 2.0f * t));
            break;
        case kIT_Exponential:
            // Rising ramps start slowly: at t = 0.9 the factor is 2^-1 - 0.001 = 0.499.
            if (_end > _start) {
                // The curve's offset would start slightly below the start value: t = 0 is exact.
                _lastValue = t <= 0.0f ? _start : _start + delta * (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
            } else {
                // Falling or level ramps move fast first: from 1 to 0, t = 0.1 already gives 0.5.
                _lastValue = _start + delta * (1.0f - std::pow(2.0f, -10.0f * t));
            }
            break;
        default:
            _lastValue = 0.0f;
            break;
    }
    return _lastValue;
}

SKPropertyModifier::SKPropertyModifier(int type, float startVal, float endVal)
    : _interpolator(type, startVal, endVal), _startValue(startVal), _endValue(endVal) {}

void SKPropertyModifier::modify(float t) {
    if (t < 1.0f) {
        setTargetProperty(_interpolator.interpolate(t));
        return;
    }
    // The end value is set before the target is stopped, so the target is left holding it.
    setTargetProperty(_endValue);
    if (_stopTargetWhenComplete) stopTarget();
}

SKLongAudioSourceFader::SKLongAudioSourceFader(SKLongAudioSource* target, int type, float startVal, float endVal)
    : SKPropertyModifier(type, startVal, endVal), _target(target) {}
float SKLongAudioSourceFader::currentValue() { return _target ? _target->volume() : 0.f; }
void SKLongAudioSourceFader::setTargetProperty(float value) {
    if (_target) _target->setVolume(value);
}
void SKLongAudioSourceFader::stopTarget() {
    if (_target) _target->pause();
}

SKSoundSourceFader::SKSoundSourceFader(SKSoundSource* target, int type, float startVal, float endVal)
    : SKPropertyModifier(type, startVal, endVal), _target(target) {}
float SKSoundSourceFader::currentValue() { return _target ? _target->gain() : 0.f; }
void SKSoundSourceFader::setTargetProperty(float value) {
    if (_target) _target->setGain(value);
}
void SKSoundSourceFader::stopTarget() {
    if (_target) _target->stop();
}

// Only the property differs from the fader; the inherited stopTarget still stops the source.
float SKSoundSourcePanner::currentValue() { return _target ? _target->pan() : 0.f; }
void SKSoundSourcePanner::setTargetProperty(float value) {
    if (_target) _target->setPan(value);
}

float SKSoundSourcePitchBender::currentValue() { return _target ? _target->pitch() : 0.f; }
void SKSoundSourcePitchBender::setTargetProperty(float value) {
    if (_target) _target->setPitch(value);
}

SKSoundEngineFader::SKSoundEngineFader(SKSoundEngine* target, int type, float startVal, float endVal)
    : SKPropertyModifier(type, startVal, endVal), _target(target) {}
float SKSoundEngineFader::currentValue() { return _target ? _target->masterGain() : 0.f; }
void SKSoundEngineFader::setTargetProperty(float value) {
    if (_target) _target->setMasterGain(value);
}
void SKSoundEngineFader::stopTarget() {
    if (_target) _target->stopAllSounds();
}
