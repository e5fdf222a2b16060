#pragma once
// The pack's sound effects and music loops, made from their descriptions: each voice is its
// own kind of sound (a shot's noise burst, a coin's chime, a loop's melody), tuned by the
// listed tones and seeded by the file name, so every file differs and none is silence.
#include <string>
#include <vector>

#include "Manifest.h"

namespace pack {

// The loudest sample of a music loop and of an effect.
inline constexpr float kMusicPeak = 0.9f;
inline constexpr float kEffectPeak = 0.45f;

// The voices a description may ask for.
const std::vector<std::string>& voiceNames();
// The mono samples, from -1 to 1, of the whole sound.
std::vector<float> synthesize(const SoundSpec& spec);

} // namespace pack
