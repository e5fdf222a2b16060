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
    kAMM_FxOnly = 0,                  // shared effects only
    kAMM_FxPlusMusic = 1,             // exclusive music
    kAMM_FxPlusMusicIfNoOtherAudio = 2,
    kAMM_MediaPlayback = 3,
    kAMM_PlayAndRecord = 4,
};

enum SKAudioManagerResignBehavior {
    kAMRBDoNothing = 0,         // keep state
    kAMRBStopPlay = 1,          // pause and resume
    kAMRBStop = 2,              // stop all
};

enum SKAudioManagerState { kAMStateUninitialised = 0, kAMStateInitialising = 1, kAMStateInitialised = 2 };

class SKAudioManager : public SKLongAudioSourceDelegate, public SKAudioSessionDelegate, public SKAudioInterruptProtocol {
public:
    static constexpr int kMusicChannel = 0;
    // Attempts to reactivate the session after an interruption, and the frame time between them.
    static constexpr int kResumeAttempts = 11;
    static constexpr float kResumeRetryInterval = 0.5f;

    static SKAudioManager* sharedManager();
    static bool hasSharedManager();
    static int sharedManagerState();
    static void configure(int mode);
    static void end();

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
    explicit SKAudioManager(int mode);
    void restoreContext();
    void cancelResumeRetry();

    std::unique_ptr<SKSoundEngine> _soundEngine;
    SKLongAudioSource* _backgroundMusic = nullptr;
    std::vector<std::unique_ptr<SKLongAudioSource>> _audioSourceChannels;
    SKAudioSessionCategory _audioSessionCategory = SKAudioSessionCategory::SoloAmbient;
    int _mode = kAMM_FxPlusMusicIfNoOtherAudio;
    std::function<void()> _completionListener;
    bool _willPlayBackgroundMusic = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool _enabled = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = kAMRBDoNothing;
    bool _resumeScheduled = false;
    int _resumeAttemptsLeft = 0;
    float _resumeWait = 0.f;
};
