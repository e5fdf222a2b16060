/*
 * Maps file paths to sound ids so that a loaded file is not loaded again, and reuses freed ids,
 * latest first, before counting up.
 */
#include "audio/SKBufferManager.h"

#include "audio/SKSoundEngine.h"

SKBufferManager::SKBufferManager(SKSoundEngine* engine) : _soundEngine(engine) {}

int SKBufferManager::bufferForFile(const std::string& filePath, bool create) {
    auto it = _loadedBuffers.find(filePath);
    if (it != _loadedBuffers.end()) return it->second;
    if (!create || !_soundEngine) return -1;
    int soundId;
    if (!_freedBuffers.empty()) {
        soundId = _freedBuffers.back();
        _freedBuffers.pop_back();
    } else {
        soundId = _nextBufferId++;
    }
    if (_soundEngine->loadBuffer(soundId, filePath)) {
        _loadedBuffers[filePath] = soundId;
        return soundId;
    }
    // A failed load gives its id back: if id 3 fails, the next new file gets 3.
    _freedBuffers.push_back(soundId);
    return -1;
}

// There is no use count: one release unloads the file for everyone.
void SKBufferManager::releaseBufferForFile(const std::string& filePath) {
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    _soundEngine->unloadBuffer(soundId);
    _loadedBuffers.erase(filePath);
    _freedBuffers.push_back(soundId);
}
