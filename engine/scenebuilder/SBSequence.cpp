#include "scenebuilder/SBSequence.h"

namespace scenebuilder {

namespace {

void replaceHeld(SBSequenceProperty*& slot, SBSequenceProperty* value)
{
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

} // namespace

SBSequence::SBSequence()
    : _duration(0.0f), _sequenceId(0), _chainedSequenceId(0), _callbackChannel(nullptr), _soundChannel(nullptr)
{
}

SBSequence::~SBSequence()
{
    replaceHeld(_callbackChannel, nullptr);
    replaceHeld(_soundChannel, nullptr);
}

void SBSequence::setCallbackChannel(SBSequenceProperty* callbackChannel) { replaceHeld(_callbackChannel, callbackChannel); }

void SBSequence::setSoundChannel(SBSequenceProperty* soundChannel) { replaceHeld(_soundChannel, soundChannel); }

} // namespace scenebuilder
