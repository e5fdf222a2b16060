/*
 * Holds the session's settings in one process-wide object and passes interruptions on to the audio
 * players and the session delegate. Players are paused before the delegate hears of a beginning,
 * and the delegate hears of an end before the players' delegates do.
 */
#include "audio/linux/SKAudioSession.h"

#include "audio/linux/SKAudioPlayer.h"

SKAudioSession* SKAudioSession::sharedInstance() {
    static SKAudioSession session;
    return &session;
}

bool SKAudioSession::setCategory(SKAudioSessionCategory category) {
    _category = category;
    return true;
}

bool SKAudioSession::setActive(bool active) {
    ++_activationAttempts;
    // After refuseActivations(2), two activations return false and leave _active as it was;
    // deactivations use up no refusals.
    if (active && _refusals > 0) {
        --_refusals;
        return false;
    }
    _active = active;
    return true;
}

void SKAudioSession::beginInterruption() {
    SKAudioPlayer::interruptAll(true);
    if (_delegate) _delegate->beginInterruption();
}

void SKAudioSession::endInterruption() {
    if (_delegate) _delegate->endInterruption();
    SKAudioPlayer::interruptAll(false);
}

void SKAudioSession::reset() {
    _delegate = nullptr;
    _category = SKAudioSessionCategory::SoloAmbient;
    _active = false;
    _otherAudioPlaying = false;
    _routeName = "Speaker";
    _refusals = 0;
    _activationAttempts = 0;
}
