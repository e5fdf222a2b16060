/*
 * Drives one streamed sound file through a replaceable SKAudioPlayer and keeps the channel's own
 * volume, mute, loop and pause settings across player changes. load() builds a player, or restarts
 * the current one for the same path, and reapplies those settings. The transport calls then
 * forward to the player and record what was asked for in _paused and _stopped. Player callbacks
 * come back through the delegate methods at the end.
 */
#include "audio/SKLongAudioSource.h"

#include "audio/SKAudioManager.h"
#include "audio/SKUtilities.h"

SKLongAudioSource::SKLongAudioSource() = default;

// The player is shared and may outlive this object, so its raw delegate pointer is cleared first.
SKLongAudioSource::~SKLongAudioSource() {
    if (_player) _player->setDelegate(nullptr);
}

void SKLongAudioSource::load(const std::string& filePath) {
    if (_state == kStateLoaded && filePath == _filePath) {
        // Same file again: back to the start. It only sounds again when this channel may
        // play now; a disabled, muted or forbidden channel stays silent.
        pause();
        // An empty permission function counts as consent.
        const bool mayPlay = _enabled && !_mute && (!_mayPlay || _mayPlay());
        if (mayPlay) {
            rewind();
        } else {
            _paused = false;
            if (_player) _player->setCurrentTime(0);
        }
    } else {
        // Detached before release so that the old player can't report its end for the new file.
        if (_player) _player->setDelegate(nullptr);
        _player.reset();  // players are never reused
        _filePath = filePath;
        const std::string path = SKUtilities::fullPathFromRelativePath(filePath);
        _player = SKAudioPlayer::createWithContentsOfFile(path);
        if (_player) {
            _player->prepareToPlay();
            _player->setDelegate(this);
            if (_delegate) _delegate->cdAudioSourceFileDidChange(this);
        }
    }
    // A new player knows nothing of the channel, so volume, mute and loops set earlier are applied
    // here.
    if (_player) {
        _player->setVolume(_mute ? 0.0f : _volume);
        _player->setNumberOfLoops(static_cast<long>(_numberOfLoops));
    }
    _state = kStateLoaded;
}

void SKLongAudioSource::play() {
    if (!_enabled) return;
    _systemPaused = false;
    _paused = false;
    _stopped = false;
    if (_player) _player->play();
}

void SKLongAudioSource::stop() {
    _paused = false;
    _stopped = true;
    if (_player) _player->stop();
}

void SKLongAudioSource::pause() {
    _paused = true;
    if (_player) _player->pause();
}

void SKLongAudioSource::rewind() {
    _paused = false;
    if (_player) {
        _player->setCurrentTime(0);
        _player->play();
    }
    _stopped = false;
}

// Has no effect after stop(); only play() or rewind() clear _stopped.
void SKLongAudioSource::resume() {
    if (_stopped) return;
    _paused = false;
    if (_player) _player->play();
}

bool SKLongAudioSource::isPlaying() const {
    if (_state == kStateInitial || !_player) return false;
    return _player->isPlaying();
}

// While muted, only the stored value changes: at 0.6, mute, setVolume(0.3), unmute gives 0.3.
void SKLongAudioSource::setVolume(float volume) {
    _volume = volume;
    if (_state == kStateLoaded && !_mute && _player) _player->setVolume(volume);
}

void SKLongAudioSource::setMute(bool mute) {
    if (mute == _mute) return;
    if (_player) _player->setVolume(mute ? 0.0f : _volume);
    _mute = mute;
}

void SKLongAudioSource::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Disabling pauses and returns to the start; enabling again does not restart playback.
    if (!enabled && _player) {
        _player->pause();
        _player->setCurrentTime(0);
        _paused = false;
    }
}

void SKLongAudioSource::setNumberOfLoops(long long loops) {
    if (_player) _player->setNumberOfLoops(static_cast<long>(loops));
    _numberOfLoops = loops;
}

void SKLongAudioSource::audioPlayerDidFinishPlaying(SKAudioPlayer*, bool) {
    if (_delegate) _delegate->cdAudioSourceDidFinishPlaying(this);
}

void SKLongAudioSource::audioPlayerBeginInterruption(SKAudioPlayer*) {}

// Background music resumes only with the audio manager's consent, other channels unconditionally.
void SKLongAudioSource::audioPlayerEndInterruption(SKAudioPlayer* player) {
    if (!player) return;
    if (_backgroundMusic) {
        if (SKAudioManager::hasSharedManager() && SKAudioManager::sharedManager()->willPlayBackgroundMusic()) {
            player->play();
        }
    } else {
        player->play();
    }
}
