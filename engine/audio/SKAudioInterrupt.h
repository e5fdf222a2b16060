#pragma once
// What every sound object that can be muted and switched off offers, and a group that
// passes both switches to its members.
#include <vector>

class SKAudioInterruptProtocol {
public:
    virtual ~SKAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

class SKAudioInterruptTargetGroup : public SKAudioInterruptProtocol {
public:
    SKAudioInterruptTargetGroup();

    // The target first takes the group's current switches. Targets are not owned.
    void addAudioInterruptTarget(SKAudioInterruptProtocol* target);
    // Removes that very object.
    void removeAudioInterruptTarget(SKAudioInterruptProtocol* target);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

private:
    bool _mute = false;
    bool _enabled = true;
    std::vector<SKAudioInterruptProtocol*> _children;
};
