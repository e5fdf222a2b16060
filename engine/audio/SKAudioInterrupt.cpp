/*
 * Hands the mute and enabled switches to the targets in the order they were added. Setting a value
 * the group already has returns early, so a child switched on its own keeps its difference until
 * the group's value changes.
 */
#include "audio/SKAudioInterrupt.h"

#include <algorithm>

SKAudioInterruptTargetGroup::SKAudioInterruptTargetGroup() { _children.reserve(32); }

void SKAudioInterruptTargetGroup::addAudioInterruptTarget(SKAudioInterruptProtocol* target) {
    if (!target) return;
    target->setMute(_mute);
    target->setEnabled(_enabled);
    // Duplicates are kept: a target added twice is told twice and needs two removals.
    _children.push_back(target);
}

void SKAudioInterruptTargetGroup::removeAudioInterruptTarget(SKAudioInterruptProtocol* target) {
    auto it = std::find(_children.begin(), _children.end(), target);
    if (it != _children.end()) _children.erase(it);
}

void SKAudioInterruptTargetGroup::setMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    for (auto* child : _children) child->setMute(mute);
}

void SKAudioInterruptTargetGroup::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    for (auto* child : _children) child->setEnabled(enabled);
}
