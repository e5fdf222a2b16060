/*
 * Turns one sound description into mono samples by adding simple layers into a shared buffer.
 * synthesize builds a Voice, picks a branch by the voice's name, and the generators each add their
 * output on top of what is there. The sum can therefore pass full scale until the closing step of
 * synthesize brings the peak down and fades the end. Noise is one running sequence, so reordering
 * or adding noisy layers changes the samples of those that follow.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace pack {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Working state for one sound. It refers to the description's own tone list, so it must not
// outlive the SoundSpec, and that list needs at least one entry. The noise seed is made odd, so it
// is never zero.
struct Voice {
    const std::vector<double>& tones;
    double seconds;
    int rate;
    Scatter noise;
    std::vector<float> out;

    Voice(const SoundSpec& spec)
        : tones(spec.frequencies)
        , seconds(spec.seconds)
        , rate(spec.rate)
        , noise(hashText(spec.name) | 1u)
        , out(static_cast<size_t>(spec.seconds * spec.rate), 0.0f)
    {
    }
    size_t frames() const { return out.size(); }
    double time(size_t i) const { return static_cast<double>(i) / rate; }
    // An index past the end gives the last tone, so voices that ask for two tones also work with
    // one.
    double tone(size_t k) const { return tones[std::min(k, tones.size() - 1)]; }
    float white() { return noise.next() * 2 - 1; }
};

// Exponential fall from 1 with the given time constant, after a short rise with no click.
double pluck(double t, double decay, double attack = 0.004)
{
    const double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-t / decay);
}

// A noise burst through a one-pole low-pass that falls in brightness: shots and blasts.
void burst(Voice& v, double decay, double brightFrom, double brightTo, double gain)
{
    float low = 0;
    for (size_t i = 0; i < v.frames(); ++i) {
        const double t = v.time(i), u = t / v.seconds;
        const double cutoff = brightFrom + (brightTo - brightFrom) * u;
        // Converts the cutoff in hertz to the filter's step: at a rate of 44100, 5000 Hz gives
        // about 0.51 and 400 Hz about 0.06, so low follows the noise more slowly as the cutoff
        // falls.
        const float a = static_cast<float>(1 - std::exp(-2 * kPi * cutoff / v.rate));
        low += a * (v.white() - low);
        v.out[i] += static_cast<float>(gain * pluck(t, decay)) * low * 2.5f;
    }
}

// A sine whose pitch glides from one tone to another.
void glide(Voice& v, double from, double to, double decay, double gain, double start = 0)
{
    double phase = 0;
    for (size_t i = 0; i < v.frames(); ++i) {
        const double t = v.time(i) - start;
        if (t < 0)
            continue;
        const double u = std::min(1.0, t / std::max(0.001, v.seconds - start));
        // Equal times give equal pitch ratios: from 440 to 220, halfway is about 311, not 330.
        // Both ends must be above zero.
        const double f = from * std::pow(to / from, u);
        // Phase is summed sample by sample because the pitch moves; sin(2 * kPi * f * t) with a
        // changing f would not sound at f.
        phase += 2 * kPi * f / v.rate;
        v.out[i] += static_cast<float>(gain * pluck(t, decay) * std::sin(phase));
    }
}

// A bell-like note with two overtones starting at `start`.
void chime(Voice& v, double f, double start, double decay, double gain)
{
    for (size_t i = 0; i < v.frames(); ++i) {
        const double t = v.time(i) - start;
        if (t < 0)
            continue;
        const double e = pluck(t, decay, 0.002);
        v.out[i] += static_cast<float>(gain * e *
            (std::sin(2 * kPi * f * t) + 0.4 * std::sin(2 * kPi * f * 2 * t) +
                0.15 * std::sin(2 * kPi * f * 3.01 * t)));
    }
}

// Starts the tones one after another and lets them ring over each other. Dividing by one more than
// the count leaves room at the end: three tones in 1 s start at 0, 0.25 and 0.5 s, so the last has
// two steps to fade.
void arpeggio(Voice& v, double decay, double gain)
{
    const double step = v.seconds / static_cast<double>(v.tones.size() + 1);
    for (size_t k = 0; k < v.tones.size(); ++k)
        chime(v, v.tones[k], step * static_cast<double>(k), decay, gain);
}

// A loop: a melody over the listed chord tones with a bass under it, every note ending before
// the next, so the last sample runs into the first.
void music(Voice& v)
{
    const int beats = 16;
    const double beat = v.seconds / beats;
    static const int kMelody[beats] = {0, 2, 1, 3, 2, 0, 1, 2, 3, 2, 1, 0, 2, 1, 0, 3};
    for (int b = 0; b < beats; ++b) {
        // The pattern's indices run to 3 and wrap round a shorter list, so with three tones a 3
        // plays tone 0. The last beat of each eight sounds an octave higher.
        const double f = v.tone(static_cast<size_t>(kMelody[b]) % v.tones.size()) * (b % 8 == 7 ? 2.0 : 1.0);
        for (size_t i = 0; i < v.frames(); ++i) {
            const double t = v.time(i) - b * beat;
            if (t < 0 || t >= beat)
                continue;
            // Shaped to end at zero within its beat.
            const double e = std::sin(kPi * std::min(1.0, t / beat)) * std::exp(-t / (beat * 0.7));
            v.out[i] +=
                static_cast<float>(0.22 * e * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t)));
        }
    }
    for (int b = 0; b < beats / 4; ++b) {
        // Four bass notes of four beats each, an octave under the first tone, with the second and
        // fourth at three quarters of that: 220 gives 110, 82.5, 110, 82.5.
        const double f = v.tones[0] / 2 * (b % 2 ? 0.75 : 1.0);
        for (size_t i = 0; i < v.frames(); ++i) {
            const double t = v.time(i) - b * beat * 4;
            if (t < 0 || t >= beat * 4)
                continue;
            const double e = std::sin(kPi * t / (beat * 4));
            v.out[i] += static_cast<float>(0.2 * e * std::sin(2 * kPi * f * t));
        }
    }
    // A soft tick on every beat keeps time.
    for (int b = 0; b < beats; ++b)
        for (size_t i = static_cast<size_t>(b * beat * v.rate), n = 0;
             i < v.frames() && n < static_cast<size_t>(v.rate / 50); ++i, ++n)
            v.out[i] += static_cast<float>(0.05 * std::exp(-static_cast<double>(n) / (v.rate / 400.0))) * v.white();
}

} // namespace

// The plain "tone" has no branch of its own in synthesize and takes the final else, as would a
// name added here without a branch.
const std::vector<std::string>& voiceNames()
{
    static const std::vector<std::string> names = {"tone", "click", "shot", "hit", "explosion", "splash", "freeze",
        "coin", "win", "loss", "boss", "charge", "whoosh", "music"};
    return names;
}

std::vector<float> synthesize(const SoundSpec& spec)
{
    Voice v(spec);
    const std::string& voice = spec.voice;
    if (voice == "click") {
        for (size_t k = 0; k < v.tones.size(); ++k)
            chime(v, v.tones[k], 0.03 * static_cast<double>(k), 0.015, 0.5);
        burst(v, 0.004, 6000, 3000, 0.3);
    } else if (voice == "shot") {
        burst(v, v.seconds * 0.25, 5000, 400, 0.9);
        glide(v, v.tone(0), v.tone(1) * 0.5, v.seconds * 0.3, 0.6);
    } else if (voice == "hit") {
        burst(v, 0.03, 2500, 600, 0.7);
        glide(v, v.tone(0), v.tone(1), 0.05, 0.6);
    } else if (voice == "explosion") {
        burst(v, v.seconds * 0.35, 2500, 120, 1.0);
        glide(v, v.tone(0), std::max(30.0, v.tone(1) * 0.5), v.seconds * 0.4, 0.5);
    } else if (voice == "splash") {
        burst(v, v.seconds * 0.15, 900, 200, 0.7);
        burst(v, v.seconds * 0.5, 7000, 3000, 0.35);
    } else if (voice == "freeze") {
        for (size_t k = 0; k < 6; ++k)
            chime(v, v.tone(k % v.tones.size()) * (1 + 0.12 * static_cast<double>(k)), 0.04 * static_cast<double>(k),
                0.12, 0.22);
        burst(v, v.seconds * 0.5, 9000, 6000, 0.25);
    } else if (voice == "coin") {
        chime(v, v.tone(0), 0, 0.08, 0.5);
        chime(v, v.tone(1), 0.07, 0.15, 0.5);
    } else if (voice == "win") {
        arpeggio(v, 0.35, 0.35);
    } else if (voice == "loss") {
        const double step = v.seconds / static_cast<double>(v.tones.size() + 1);
        // Each tone sinks by about a semitone over the time left to the end of the sound, not
        // within its own step.
        for (size_t k = 0; k < v.tones.size(); ++k)
            glide(v, v.tones[k], v.tones[k] * 0.94, 0.25, 0.35, step * static_cast<double>(k));
    } else if (voice == "boss") {
        // A growl: a low saw-like tone with a wobble, over a rumble.
        double phase = 0;
        for (size_t i = 0; i < v.frames(); ++i) {
            const double t = v.time(i);
            const double f = v.tone(0) * (1 + 0.08 * std::sin(2 * kPi * 7 * t));
            // Phase counts cycles here, not radians, so its fraction gives the saw directly: 2.75
            // becomes 0.5.
            phase += f / v.rate;
            const double saw = 2 * (phase - std::floor(phase)) - 1;
            v.out[i] += static_cast<float>(0.45 * std::sin(kPi * std::min(1.0, t / v.seconds)) * saw);
        }
        burst(v, v.seconds * 0.6, 300, 80, 0.8);
    } else if (voice == "charge") {
        glide(v, v.tone(0), v.tones.back(), v.seconds * 2, 0.5);
        burst(v, v.seconds, 1000, 5000, 0.25);
    } else if (voice == "whoosh") {
        burst(v, v.seconds * 0.5, 600, 4000, 0.6);
    } else if (voice == "music") {
        music(v);
    } else {
        arpeggio(v, std::max(0.05, v.seconds / static_cast<double>(v.tones.size() + 1)), 0.35);
    }
    // Never louder than full scale; an effect peaks at half of it, so that the shots, hits and
    // blasts of a busy moment sound together over the music without clipping. A sound that ends
    // does so without a click.
    float peak = 0;
    for (float s : v.out)
        peak = std::max(peak, std::fabs(s));
    const float most = voice == "music" ? kMusicPeak : kEffectPeak;
    // Only turns down: an effect peaking at 0.9 is halved, one at 0.3 is left alone. Empty output
    // has peak 0 and keeps gain 1.
    const float gain = peak > most ? most / peak : 1.0f;
    // A loop gets no fade, which would leave a dip where it repeats. Other sounds fade over 5 ms,
    // 220 samples at 44100, or over a quarter of a very short one.
    const size_t fade = voice == "music" ? 0 : std::min(v.frames() / 4, static_cast<size_t>(v.rate / 200));
    for (size_t i = 0; i < v.frames(); ++i) {
        float g = gain;
        if (fade && v.frames() - i <= fade)
            g *= static_cast<float>(v.frames() - i) / static_cast<float>(fade);
        v.out[i] *= g;
    }
    return v.out;
}

} // namespace pack
