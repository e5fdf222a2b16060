/*
 * Couples an AnimationState to a skeleton node: the state keeps the tracks, and applying it writes
 * their pose into the skeleton. The state is built on the node's loaded data, so initState runs
 * after the data is in place, and the other methods rely on it. Changing what plays now poses the
 * skeleton at once, while advancePose does so as time passes.
 */
#include "skel/SkeletonAnimation.h"

#include "skel/Atlas.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonData.h"

namespace skel {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    SkeletonAnimation* node = new SkeletonAnimation();
    if (!node->initWithFile(skeletonFile, atlasFile, scale) || !node->initState()) {
        delete node;
        return nullptr;
    }
    // The pool gets the node only after both steps succeed, which is why the failure path above
    // may delete it directly.
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas) {
    SkeletonAnimation* node = new SkeletonAnimation();
    if (!node->initWithData(std::move(data), std::move(atlas)) || !node->initState()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initState() {
    _state = std::make_unique<AnimationState>(_data.get());
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    TrackEntry* entry = _state->setAnimation(trackIndex, name, loop);
    if (entry)
        poseNow();
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    TrackEntry* entry = _state->addAnimation(trackIndex, name, loop, delay);
    // An animation that was merely queued must not disturb the current pose; only one that became
    // the track's current entry is shown immediately.
    if (entry && _state->getCurrent(trackIndex) == entry)
        poseNow();
    return entry;
}

void SkeletonAnimation::poseNow()
{
    // A node drawn before its next tick (one added during a frame) shows the animation where it
    // stands, not the setup pose: a panel's first frame is its animation's first frame.
    _state->apply(*_skeleton);
    // Applying changes local bone values only, so the world transforms have to be made again
    // before drawing.
    updateWorldTransform();
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return _state->getCurrent(trackIndex); }

void SkeletonAnimation::setStartListener(AnimationState::StartListener listener) { _state->setStartListener(std::move(listener)); }

void SkeletonAnimation::setEndListener(AnimationState::EndListener listener) { _state->setEndListener(std::move(listener)); }

void SkeletonAnimation::setCompleteListener(AnimationState::CompleteListener listener) {
    _state->setCompleteListener(std::move(listener));
}

void SkeletonAnimation::setEventListener(AnimationState::EventListener listener) { _state->setEventListener(std::move(listener)); }

void SkeletonAnimation::advancePose(float delta) {
    // Time moves first, so the pose applied next belongs to the new time rather than the previous
    // tick.
    _state->update(delta);
    _state->apply(*_skeleton);
}

}  // namespace skel
