/*
 * Runs the creation of the shared audio manager on one worker thread and passes it a callback that
 * sends the notice through the main loop's poster; with an empty poster no notice goes out.
 */
#include "audio/SKAsynchInitialiser.h"

#include "audio/SKAudioManager.h"
#include "audio/SKNotifications.h"

SKAsynchInitialiser::SKAsynchInitialiser(SKMainLoop::Poster toMainThread)
    : _toMainThread(std::move(toMainThread))
{
}

SKAsynchInitialiser::~SKAsynchInitialiser()
{
    if (_thread.joinable())
        _thread.join();
}

void SKAsynchInitialiser::start()
{
    if (!_thread.joinable())
        _thread = std::thread([this] { main(); });
}

void SKAsynchInitialiser::main()
{
    // The notice goes to the main thread: its observers are main-thread code.
    const std::function<void()> announce = [this] {
        if (_toMainThread)
            _toMainThread([] { SKNotifications::post(kCDN_AudioManagerInitialised); });
    };
    // The callback is a local of main, so the pointer is valid only until main returns.
    SKAudioManager::obtainShared(&announce);
    _finished.store(true);
}
