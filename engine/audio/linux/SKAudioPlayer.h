#pragma once
// The music player: streams a compressed file (or any file the decoder reads) through an
// OpenAL source of its own, outside the effect engine's sources. A worker thread keeps the
// source's buffer queue filled; what the game sees (is-playing, the did-finish call)
// changes only on the main thread, where the end of playback is delivered.
#include "audio/SKAudioHooks.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SKAudioPlayer;

class SKAudioPlayerDelegate {
public:
    virtual ~SKAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(SKAudioPlayer* player, bool successfully) = 0;
    virtual void audioPlayerBeginInterruption(SKAudioPlayer*) {}
    virtual void audioPlayerEndInterruption(SKAudioPlayer*) {}
};

class SKAudioPlayer : public std::enable_shared_from_this<SKAudioPlayer> {
public:
    // Opens the file on the OpenAL context current now; null when the file cannot be
    // opened or decoded, has more than two channels, or no context is current.
    static std::shared_ptr<SKAudioPlayer> createWithContentsOfFile(const std::string& path);
    ~SKAudioPlayer();
    SKAudioPlayer(const SKAudioPlayer&) = delete;
    SKAudioPlayer& operator=(const SKAudioPlayer&) = delete;

    bool prepareToPlay();
    // Plays from the current position.
    bool play();
    void pause();
    // Halts playback; the position stays where it was.
    void stop();
    bool isPlaying() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;
    float volume() const;
    void setVolume(float volume);
    // -1 loops for ever, 0 plays once, n plays n + 1 times.
    long numberOfLoops() const;
    void setNumberOfLoops(long loops);
    void setDelegate(SKAudioPlayerDelegate* delegate);
    SKAudioPlayerDelegate* delegate() const;
    const std::string& path() const { return _path; }
    ALuint alSource() const { return _source; }

    // One feeding step: recycles played buffers, decodes more, restarts after an underrun
    // and notices the end. The worker thread runs it; tests without workers call it.
    void service();

    // With worker feeding off (tests), no thread is started and only service() feeds.
    static void setWorkerFeeding(bool on);
    static void serviceAll();
    // Session interruptions: playing players pause, then their delegates are told.
    static void interruptAll(bool begin);

private:
    struct Queued {
        ALuint buffer;
        long long startFrame;
        long long frames;
    };

    SKAudioPlayer() = default;
    bool open(const std::string& path);
    void fillLocked();
    void resetToStartLocked();
    void clearQueueLocked();
    void startWorkerIfNeeded();
    void kickWorker();
    void workerLoop();
    void deliverFinish(unsigned long long generation);
    void postFinishLocked();

    std::string _path;
    mutable std::mutex _mutex;
    ALCcontext* _context = nullptr;
    void* _file = nullptr;  // the decoder's handle
    void* _stream = nullptr; // the buffered file it reads through
    int _channels = 0;
    int _rate = 0;
    long long _totalFrames = 0;
    ALuint _source = 0;
    std::vector<ALuint> _allBuffers;
    std::vector<ALuint> _freeBuffers;
    std::deque<Queued> _queued;
    // One chunk of decoded samples, made once: the worker feeds every few milliseconds.
    std::unique_ptr<short[]> _pcm;
    long long _decodeFrame = 0;
    bool _decoderDone = false;
    long _loops = 0;
    long _loopsLeft = 0;
    float _volume = 1.0f;
    bool _running = false;         // the source should be kept sounding
    bool _visiblePlaying = false;  // what isPlaying reports (main thread view)
    bool _interrupted = false;
    unsigned long long _generation = 0;
    SKAudioPlayerDelegate* _delegate = nullptr;
    SKMainLoop::Poster _poster;  // taken on the main thread by play()

    std::thread _worker;
    std::mutex _workerMutex;
    std::condition_variable _workerWake;
    bool _workerQuit = false;
    bool _workerKick = false;
};
