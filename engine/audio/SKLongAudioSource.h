/*
 * Declares the channel that sits between the audio manager and a platform player, together with
 * the listener it reports to. The channel is itself the player's delegate, passing the end of a
 * file on to its own delegate. Settings are stored here as well as sent to the player, because a
 * player is replaced when another file is loaded.
 */
#pragma once
// One long-audio channel: a music file streamed by the platform player, with a loop
// count, a volume and a small pause/stop state machine.
#include "audio/SKAudioInterrupt.h"
#include "audio/linux/SKAudioPlayer.h"

#include <functional>
#include <memory>
#include <string>

class SKLongAudioSource;

// Both callbacks default to nothing, so a listener overrides what it needs.
class SKLongAudioSourceDelegate {
public:
    virtual ~SKLongAudioSourceDelegate() = default;
    virtual void cdAudioSourceDidFinishPlaying(SKLongAudioSource*) {}
    virtual void cdAudioSourceFileDidChange(SKLongAudioSource*) {}
};

class SKLongAudioSource : public SKAudioPlayerDelegate, public SKAudioInterruptProtocol {
public:
    // kStateLoaded means load() has run, not that a player exists; creating one can fail, so
    // _player is tested separately.
    enum State { kStateInitial = 0, kStateLoaded = 1 };

    SKLongAudioSource();
    ~SKLongAudioSource() override;

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying() const;
    void setVolume(float volume);
    // The wanted volume, which stays unchanged while the player is muted at 0.
    float volume() const { return _volume; }
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    long long numberOfLoops() const { return _numberOfLoops; }
    void setNumberOfLoops(long long loops);

    // Null before the first load or after a failed one; the next load of another path replaces it.
    SKAudioPlayer* audioSourcePlayer() const { return _player.get(); }
    const std::string& audioSourceFilePath() const { return _filePath; }
    SKLongAudioSourceDelegate* delegate() const { return _delegate; }
    void setDelegate(SKLongAudioSourceDelegate* delegate) { _delegate = delegate; }
    bool backgroundMusic() const { return _backgroundMusic; }
    void setBackgroundMusic(bool on) { _backgroundMusic = on; }
    bool paused() const { return _paused; }
    bool stopped() const { return _stopped; }
    int state() const { return _state; }
    // Set from outside; within the channel only play() clears it.
    bool systemPaused() const { return _systemPaused; }
    void setSystemPaused(bool on) { _systemPaused = on; }
    double systemPauseLocation() const { return _systemPauseLocation; }
    void setSystemPauseLocation(double at) { _systemPauseLocation = at; }
    // Asked before a reload of the same file restarts it: false keeps it silent. The
    // audio manager answers for the music channel (will-play flag, mute).
    void setPlayPermission(std::function<bool()> mayPlay) { _mayPlay = std::move(mayPlay); }

    // Player delegate.
    void audioPlayerDidFinishPlaying(SKAudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(SKAudioPlayer* player) override;
    void audioPlayerEndInterruption(SKAudioPlayer* player) override;

private:
    std::shared_ptr<SKAudioPlayer> _player;
    std::string _filePath;
    long long _numberOfLoops = 0;
    float _volume = 1.0f;
    // Not owned; the listener must outlive the channel or be reset to null.
    SKLongAudioSourceDelegate* _delegate = nullptr;
    bool _mute = false;
    bool _enabled = true;
    bool _backgroundMusic = false;
    bool _paused = false;
    // Blocks resume() until play() or rewind().
    bool _stopped = false;
    bool _systemPaused = false;
    double _systemPauseLocation = 0;
    int _state = kStateInitial;
    // Consulted only when the same path is loaded again.
    std::function<bool()> _mayPlay;
};
