/*
 * Builds a sequence with zero duration, both ids zero and no channels, and keeps the channels it
 * is given in reference-counted pointers.
 */
#include "scenebuilder/SBSequence.h"

namespace scenebuilder {

SBSequence::SBSequence()
    : _duration(0.0f), _sequenceId(0), _chainedSequenceId(0), _callbackChannel(nullptr), _soundChannel(nullptr)
{
}

SBSequence::~SBSequence() = default;

void SBSequence::setCallbackChannel(SBSequenceProperty* callbackChannel) { _callbackChannel = callbackChannel; }

void SBSequence::setSoundChannel(SBSequenceProperty* soundChannel) { _soundChannel = soundChannel; }

} // namespace scenebuilder
