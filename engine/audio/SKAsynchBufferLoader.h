#pragma once
// Loading a list of sound files into given buffer ids of the effect engine on a worker
// thread, so that decoding does not hold up the frame loop.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SKSoundEngine;

struct SKBufferLoadRequest {
    SKBufferLoadRequest(int id, std::string path)
        : filePath(std::move(path))
        , soundId(id)
    {
    }
    std::string filePath;
    int soundId;
};

class SKAsynchBufferLoader {
public:
    SKAsynchBufferLoader(std::vector<SKBufferLoadRequest> requests, SKSoundEngine* soundEngine);
    // Stops after the file in hand and waits for the worker.
    ~SKAsynchBufferLoader();
    SKAsynchBufferLoader(const SKAsynchBufferLoader&) = delete;
    SKAsynchBufferLoader& operator=(const SKAsynchBufferLoader&) = delete;

    void start();
    // No further file is started.
    void cancel() { _cancelled.store(true); }
    bool finished() const { return _finished.load(); }
    // The ids whose files could not be loaded so far, in request order.
    std::vector<int> failedSoundIds() const;

private:
    void main();

    const std::vector<SKBufferLoadRequest> _loadRequests;
    SKSoundEngine* _soundEngine;
    std::thread _thread;
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _finished{false};
    mutable std::mutex _resultMutex;
    std::vector<int> _failed;
};
