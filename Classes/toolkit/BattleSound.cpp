/*
 * Routes effects through a replaceable engine, looked up afresh on every call, so a replacement
 * takes effect from the next effect on.
 */
#include "toolkit/BattleSound.h"

namespace battlesound {

namespace {
SoundKit::SimpleAudioEngine* gEngine = nullptr;
}

SoundKit::SimpleAudioEngine* engine() { return gEngine ? gEngine : SoundKit::SimpleAudioEngine::getInstance(); }

// The pointer is only borrowed: restore null before the replacement is destroyed.
void setEngine(SoundKit::SimpleAudioEngine* replacement) { gEngine = replacement; }

unsigned int playEffect(const char* file, bool loop, float pitch, float pan, float gain)
{
    return engine()->playEffect(file, loop, pitch, pan, gain);
}

unsigned int RecordingEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain)
{
    _effects.emplace_back(filePath ? filePath : "");
    if (onEffect)
        onEffect(filePath ? filePath : "");
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end.
    return _forward ? SoundKit::SimpleAudioEngine::playEffect(filePath, loop, pitch, pan, gain) : 0;
}

} // namespace battlesound
