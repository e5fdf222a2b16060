#pragma once
// Makes the shared audio manager on a worker thread, so that opening the audio device
// does not hold up the main thread; the main thread hears of it through the frame loop.
#include "audio/SKAudioHooks.h"

#include <atomic>
#include <thread>

class SKAsynchInitialiser {
public:
    explicit SKAsynchInitialiser(SKMainLoop::Poster toMainThread);
    // Waits for the worker.
    ~SKAsynchInitialiser();
    SKAsynchInitialiser(const SKAsynchInitialiser&) = delete;
    SKAsynchInitialiser& operator=(const SKAsynchInitialiser&) = delete;

    void start();
    bool finished() const { return _finished.load(); }

private:
    void main();

    SKMainLoop::Poster _toMainThread;
    std::thread _thread;
    std::atomic<bool> _finished{false};
};
