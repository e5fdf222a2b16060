/*
 * Passes the game's sound calls down two layers. The SoundKit class resolves file names and limits
 * volumes, then calls the global SimpleAudioEngine, which hands music to the audio manager and
 * effects to the sound engine, using the buffer manager to turn a path into a sound id. The
 * pointers to these live in file-level variables, set when the shared engine is built and cleared
 * by end(). SoundKit fetches the shared engine anew on each call, so even a stop or a query builds
 * the stack if it is absent, including after end().
 */
#include "audio/SimpleAudioEngine.h"

#include "audio/SKAudioHooks.h"
#include "audio/SKAudioManager.h"
#include "audio/SKAudioSingleton.h"
#include "audio/SKBufferManager.h"

#include <cstdlib>
#include <mutex>

namespace {

// Held through the whole of construction and teardown. It is not recursive, so nothing that runs
// there may call sharedEngine() or end().
std::mutex gEngineMutex;
SimpleAudioEngine* gSharedEngine = nullptr;
SKAudioManager* gAudioManager = nullptr;
// Borrowed from the audio manager, so it is cleared here but never deleted; the buffer manager is
// owned by this code.
SKSoundEngine* gSoundEngine = nullptr;
SKBufferManager* gBufferManager = nullptr;

// Limits to 0..1: -0.5 gives 0 and 1.7 gives 1. NaN fails the first comparison and so becomes 0.
float clampVolume(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (!gSharedEngine) {
        gSharedEngine = new SimpleAudioEngine();
        // The stack lives as long as the process; at exit its threads and OpenAL objects
        // go first, before the libraries and statics they use.
        static bool registered = false;
        // The flag outlives end(), so a rebuilt engine does not register the handler twice; if
        // atexit fails it stays false and the next build tries again.
        if (!registered) registered = std::atexit([] { SimpleAudioEngine::end(); }) == 0;
    }
    return gSharedEngine;
}

// Does nothing harmful when repeated: the deleted pointers are nulled, and a later sharedEngine()
// builds everything afresh.
void SimpleAudioEngine::end() {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    gAudioManager = nullptr;
    SKAudioManager::end();
    delete gBufferManager;
    gBufferManager = nullptr;
    gSoundEngine = nullptr;
    delete gSharedEngine;
    gSharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    // The pointer is assigned only after this constructor returns, so it is still null here for a
    // first instance.
    SKAssertFirstInstance(gSharedEngine != nullptr);
    gAudioManager = SKAudioManager::sharedManager();
    gSoundEngine = gAudioManager->soundEngine();
    // A buffer manager is tied to the sound engine it was given, so one left over cannot serve the
    // new engine.
    delete gBufferManager;
    gBufferManager = new SKBufferManager(gSoundEngine);
    _mute = false;
    _enabled = true;
}

SimpleAudioEngine::~SimpleAudioEngine() {
    gAudioManager = nullptr;
    gSoundEngine = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    if (gAudioManager) gAudioManager->preloadBackgroundMusic(filePath);
}

// Loops by default, whereas the SoundKit call defaults to playing once.
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) { playBackgroundMusic(filePath, true); }

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    if (gAudioManager) gAudioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() {
    if (gAudioManager) gAudioManager->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (gAudioManager) gAudioManager->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (gAudioManager) gAudioManager->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (gAudioManager) gAudioManager->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return gAudioManager && gAudioManager->isBackgroundMusicPlaying(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return gAudioManager && gAudioManager->willPlayBackgroundMusic(); }

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    // Neutral settings: normal pitch, centred pan, full gain.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain) {
    if (!gBufferManager || !gSoundEngine) return SKSound::kNotPlayed;
    const int soundId = gBufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return SKSound::kNotPlayed;
    // All effects play in source group 0. The result is a handle to an OpenAL source, not the
    // buffer's sound id.
    return gSoundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

// Despite its name, soundId is the source handle returned by playEffect. Sources are reused in
// turn, so an old handle may by now belong to a later effect.
void SimpleAudioEngine::stopEffect(ALuint soundId) {
    if (gSoundEngine) gSoundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(ALuint soundId) {
    if (gSoundEngine) gSoundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(ALuint soundId) {
    if (gSoundEngine) gSoundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects() {
    if (gSoundEngine) gSoundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects() {
    if (gSoundEngine) gSoundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects() {
    if (gSoundEngine) gSoundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    if (gBufferManager) gBufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
    if (gBufferManager) gBufferManager->releaseBufferForFile(filePath);
}

void SimpleAudioEngine::setMute(bool mute) {
    // Only changes are passed on, compared with this object's own flag; a mute set directly on the
    // audio manager is not noticed here.
    if (mute == _mute) return;
    _mute = mute;
    if (gAudioManager) gAudioManager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (gAudioManager) gAudioManager->setEnabled(enabled);
}

// Returns 0 when there is no music track, which a caller cannot tell from a volume of 0.
float SimpleAudioEngine::backgroundMusicVolume() {
    return gAudioManager && gAudioManager->backgroundMusic() ? gAudioManager->backgroundMusic()->volume() : 0.0f;
}

// Without a track the value is dropped, not remembered for later.
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    if (gAudioManager && gAudioManager->backgroundMusic()) gAudioManager->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume() { return gSoundEngine ? gSoundEngine->masterGain() : 0.0f; }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    if (gSoundEngine) gSoundEngine->setMasterGain(volume);
}

// Gives the caller a source of its own, or null if the file has no buffer. The source keeps a
// plain pointer to the sound engine, so it must not be used after end().
std::unique_ptr<SKSoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    if (!gBufferManager || !gSoundEngine) return nullptr;
    const int soundId = gBufferManager->bufferForFile(filePath, true);
    if (soundId < 0) return nullptr;
    return gSoundEngine->soundSourceForSound(soundId, 0);
}

namespace SoundKit {

namespace {
// A null name becomes an empty one, since std::string cannot be built from null. Unlike
// SKUtilities, the lookup's result is used as it comes, without falling back to the name.
std::string fullPath(const char* name) { return SKAudioHooks::fullPathForFilename(name ? name : ""); }
}  // namespace

// Created once and never deleted. It holds no state, so it stays valid across end().
SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine* instance = new SimpleAudioEngine();
    return instance;
}

SimpleAudioEngine::~SimpleAudioEngine() {}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) {
    ::SimpleAudioEngine::sharedEngine()->preloadBackgroundMusic(fullPath(filePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    ::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(fullPath(filePath), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool) { ::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { ::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { ::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { ::SimpleAudioEngine::sharedEngine()->rewindBackgroundMusic(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return ::SimpleAudioEngine::sharedEngine()->willPlayBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return ::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume() {
    return ::SimpleAudioEngine::sharedEngine()->backgroundMusicVolume();
}

// The range is enforced here because the shared engine passes volumes on as given.
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    ::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return ::SimpleAudioEngine::sharedEngine()->effectsVolume(); }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    ::SimpleAudioEngine::sharedEngine()->setEffectsVolume(clampVolume(volume));
}

// Pitch, pan and gain are not limited, unlike the volumes. Failure comes back as kNotPlayed or
// kNoSource, both nonzero, so testing the handle against 0 does not detect it.
unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain) {
    return ::SimpleAudioEngine::sharedEngine()->playEffect(fullPath(filePath), loop, pitch, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) { ::SimpleAudioEngine::sharedEngine()->pauseEffect(soundId); }

void SimpleAudioEngine::pauseAllEffects() { ::SimpleAudioEngine::sharedEngine()->pauseAllEffects(); }

void SimpleAudioEngine::resumeEffect(unsigned int soundId) { ::SimpleAudioEngine::sharedEngine()->resumeEffect(soundId); }

void SimpleAudioEngine::resumeAllEffects() { ::SimpleAudioEngine::sharedEngine()->resumeAllEffects(); }

void SimpleAudioEngine::stopEffect(unsigned int soundId) { ::SimpleAudioEngine::sharedEngine()->stopEffect(soundId); }

void SimpleAudioEngine::stopAllEffects() { ::SimpleAudioEngine::sharedEngine()->stopAllEffects(); }

void SimpleAudioEngine::preloadEffect(const char* filePath) {
    ::SimpleAudioEngine::sharedEngine()->preloadEffect(fullPath(filePath));
}

// Resolves the name just as preloading and playing do, so the same name leads to the same buffer
// entry.
void SimpleAudioEngine::unloadEffect(const char* filePath) {
    ::SimpleAudioEngine::sharedEngine()->unloadEffect(fullPath(filePath));
}

}  // namespace SoundKit
