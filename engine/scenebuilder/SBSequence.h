/*
 * Carries a timeline's name, duration and two ids as plain values, stored as given with no check
 * between them. The callback and sound channels are shared objects, and their getters return null
 * until a channel has been set.
 */
#pragma once
// One named timeline of a scene-file document.
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBSequenceProperty.h"

#include <string>

namespace scenebuilder {

class SBSequence : public e2d::Ref {
public:
    SBSequence();
    ~SBSequence() override;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    // The pointer leads into _name, so it holds only until the name is set again or the sequence
    // is destroyed.
    const char* getName() const { return _name.c_str(); }
    void setName(const char* name) { _name = name ? name : ""; }

    int getSequenceId() const { return _sequenceId; }
    void setSequenceId(int sequenceId) { _sequenceId = sequenceId; }

    int getChainedSequenceId() const { return _chainedSequenceId; }
    void setChainedSequenceId(int chainedSequenceId) { _chainedSequenceId = chainedSequenceId; }

    SBSequenceProperty* getCallbackChannel() const { return _callbackChannel.get(); }
    void setCallbackChannel(SBSequenceProperty* callbackChannel);

    SBSequenceProperty* getSoundChannel() const { return _soundChannel.get(); }
    void setSoundChannel(SBSequenceProperty* soundChannel);

private:
    float _duration;
    std::string _name;
    int _sequenceId;
    int _chainedSequenceId;
    // These references keep both channels alive for as long as they stay set here.
    e2d::RefPtr<SBSequenceProperty> _callbackChannel;
    e2d::RefPtr<SBSequenceProperty> _soundChannel;
};

} // namespace scenebuilder
