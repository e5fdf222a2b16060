#pragma once
// The process's audio session. On Linux nothing else competes for the output, so every
// request succeeds and no other audio is playing; tests can inject interruptions,
// other audio and refused activations.
#include <string>

enum class SKAudioSessionCategory { Ambient, SoloAmbient, Playback, PlayAndRecord };

class SKAudioSessionDelegate {
public:
    virtual ~SKAudioSessionDelegate() = default;
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
};

class SKAudioSession {
public:
    static SKAudioSession* sharedInstance();

    void setDelegate(SKAudioSessionDelegate* delegate) { _delegate = delegate; }
    SKAudioSessionDelegate* delegate() const { return _delegate; }

    bool setCategory(SKAudioSessionCategory category);
    SKAudioSessionCategory category() const { return _category; }
    bool setActive(bool active);
    bool isActive() const { return _active; }
    bool isOtherAudioPlaying() const { return _otherAudioPlaying; }
    // The name of the current output route ("" when there is none).
    std::string audioRouteName() const { return _routeName; }

    // Injection. Interruptions reach the delegate and every open audio player, as the
    // platform would deliver them (on the main thread).
    void beginInterruption();
    void endInterruption();
    void setOtherAudioPlaying(bool playing) { _otherAudioPlaying = playing; }
    void setRouteName(const std::string& name) { _routeName = name; }
    // The next `count` activations fail.
    void refuseActivations(int count) { _refusals = count; }
    int activationAttempts() const { return _activationAttempts; }
    // Back to the state of a fresh process.
    void reset();

private:
    SKAudioSessionDelegate* _delegate = nullptr;
    SKAudioSessionCategory _category = SKAudioSessionCategory::SoloAmbient;
    bool _active = false;
    bool _otherAudioPlaying = false;
    std::string _routeName = "Speaker";
    int _refusals = 0;
    int _activationAttempts = 0;
};
