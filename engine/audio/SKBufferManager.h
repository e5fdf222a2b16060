#pragma once
// Maps sound file paths to buffer ids of the effect engine, reusing freed ids first.
#include <map>
#include <string>
#include <vector>

class SKSoundEngine;

class SKBufferManager {
public:
    explicit SKBufferManager(SKSoundEngine* engine);

    // The id of the path's buffer; with create, an unknown path is loaded into a freed or
    // new id. -1 when the path is unknown (without create) or fails to load.
    int bufferForFile(const std::string& filePath, bool create);
    // Unloads the path's buffer (stopping what plays it) and frees its id.
    void releaseBufferForFile(const std::string& filePath);

    int nextBufferId() const { return _nextBufferId; }

private:
    std::map<std::string, int> _loadedBuffers;  // keyed by the path string as given
    std::vector<int> _freedBuffers;             // last in, first out
    SKSoundEngine* _soundEngine;
    int _nextBufferId = 0;
};
