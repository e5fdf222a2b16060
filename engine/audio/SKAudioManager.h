#pragma once
// The owner of everything audio: the audio-session category chosen from a mode, the
// OpenAL effect engine, two long-audio channels (music on the first), mute and enable
// switches, and recovery after an audio-session interruption.
#include "audio/SKLongAudioSource.h"
#include "audio/SKSoundEngine.h"
#include "audio/linux/SKAudioSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum SKAudioManagerMode {
    SharedEffectsOnly = 0,
    ExclusiveMusic = 1,
    MusicUnlessOtherAudio = 2, // also any value not listed here
    MediaPlayback = 3,
    PlayAndRecord = 4,
};

// What leaving the foreground does to the channels.
enum SKAudioManagerResignBehavior {
    ResignKeepState = 0,      // only the category changes
    ResignPauseAndResume = 1, // playing channels stop and play on from there on return
    ResignStopAll = 2,
};

enum SKAudioManagerState { kManagerNotCreated = 0, kManagerBeingCreated = 1, kManagerCreated = 2 };

class SKAsynchInitialiser;

class SKAudioManager : public SKLongAudioSourceDelegate, public SKAudioSessionDelegate, public SKAudioInterruptProtocol {
public:
    static constexpr int kMusicChannel = 0;
    // Attempts to reactivate the session after an interruption, and the frame time between them.
    static constexpr int kResumeAttempts = 11;
    static constexpr float kResumeRetryInterval = 0.5f;

    // Made on first use; a call while the initialiser works waits for its manager.
    static SKAudioManager* sharedManager();
    static bool hasSharedManager();
    static int sharedManagerState();
    // Only from state 0: the manager is made in `mode` on a worker thread, and
    // "kCDN_AudioManagerInitialised" reaches the main thread (through the frame loop's
    // main-thread queue) once it exists. Refused in any other state.
    static void initAsynchronously(int mode);
    static void configure(int mode);
    // Waits for a running initialiser, then destroys the manager (the state stays).
    static void end();
    // Back to the state of a fresh process (not created, nothing configured).
    static void resetSharedManagerState();

    ~SKAudioManager() override;

    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(SKAudioSessionCategory category);
    bool isOtherAudioPlaying() const;
    void setMode(int mode);
    int mode() const { return _mode; }
    SKAudioSessionCategory audioSessionCategory() const { return _audioSessionCategory; }
    bool audioSessionActive() const { return _audioSessionActive; }
    void badAlContextHandler();

    SKLongAudioSource* audioSourceForChannel(int index) const;
    SKLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
    bool isBackgroundMusicPlaying() const;
    bool isDeviceMuted() const;
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    SKLongAudioSource* backgroundMusic() const { return _backgroundMusic; }

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    void setResignBehavior(int behavior, bool autoHandle);
    int resignBehavior() const { return _resignBehavior; }
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    bool isObservingAppEvents() const { return _isObservingAppEvents; }

    void cdAudioSourceDidFinishPlaying(SKLongAudioSource* source) override;
    void beginInterruption() override;
    void endInterruption() override;
    void audioSessionInterrupted();
    void audioSessionResumed();
    bool interrupted() const { return _interrupted; }
    bool resumePending() const { return _resumeScheduled; }

    SKSoundEngine* soundEngine() const { return _soundEngine.get(); }
    bool willPlayBackgroundMusic() const { return _willPlayBackgroundMusic; }

private:
    friend class SKAsynchInitialiser;
    explicit SKAudioManager(int mode);
    // Made here when missing; `announce` tells of a new manager (by default a notice
    // posted on this thread).
    static SKAudioManager* obtainShared(const std::function<void()>* announce);
    void restoreContext();
    void cancelResumeRetry();

    std::unique_ptr<SKSoundEngine> _soundEngine;
    SKLongAudioSource* _backgroundMusic = nullptr;
    std::vector<std::unique_ptr<SKLongAudioSource>> _audioSourceChannels;
    SKAudioSessionCategory _audioSessionCategory = SKAudioSessionCategory::SoloAmbient;
    int _mode = MusicUnlessOtherAudio;
    std::function<void()> _completionListener;
    bool _willPlayBackgroundMusic = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool _enabled = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = ResignKeepState;
    bool _resumeScheduled = false;
    int _resumeAttemptsLeft = 0;
    float _resumeWait = 0.f;
};
