#pragma once
// The battle's sound effects go through one engine object, the game's sound interface by
// default. A headless run puts a recording engine in its place: it keeps every effect asked
// for, in order, and plays them only when told to.
#include <functional>
#include <string>
#include <vector>

#include "audio/SimpleAudioEngine.h"

namespace battlesound {

// The engine the battle plays its effects on.
SoundKit::SimpleAudioEngine* engine();
// Null restores the game's sound interface. The engine is not owned.
void setEngine(SoundKit::SimpleAudioEngine* engine);

// Plays one effect on engine(): the battle's only way to sound.
unsigned int playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);

// Keeps the effects; forwards them to the sound interface when `forward` is set.
class RecordingEngine : public SoundKit::SimpleAudioEngine {
public:
    explicit RecordingEngine(bool forward = false)
        : _forward(forward)
    {
    }

    unsigned int playEffect(
        const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f) override;

    const std::vector<std::string>& effects() const { return _effects; }
    void clear() { _effects.clear(); }
    // Told of each effect as it is asked for.
    std::function<void(const char* file)> onEffect;

private:
    bool _forward;
    std::vector<std::string> _effects;
};

} // namespace battlesound
