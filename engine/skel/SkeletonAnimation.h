#pragma once
// A skeleton node that plays animations on tracks and reports their start, end, completion
// and events (rules and timing in AnimationState.h). The reports reach the listeners
// synchronously, from setAnimation or from the node's scheduler tick.
#include <memory>
#include <string>

#include "skel/Animation.h"
#include "skel/AnimationState.h"
#include "skel/SkeletonRenderer.h"

namespace skel {

class SkeletonAnimation : public SkeletonRenderer {
public:
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.0f);
    // Takes both, as SkeletonRenderer::initWithData; an autoreleased node or null.
    static SkeletonAnimation* createWithData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas);

    AnimationState* getState() const { return _state.get(); }

    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.0f);
    TrackEntry* getCurrent(int trackIndex = 0) const;

    void setStartListener(AnimationState::StartListener listener);
    void setEndListener(AnimationState::EndListener listener);
    void setCompleteListener(AnimationState::CompleteListener listener);
    void setEventListener(AnimationState::EventListener listener);

protected:
    SkeletonAnimation() = default;
    bool initState();
    // Runs the tracks (reports included), then poses the skeleton with them.
    void advancePose(float delta) override;
    // Poses the skeleton with the tracks at their current times, reporting nothing.
    void poseNow();

    std::unique_ptr<AnimationState> _state;
};

}  // namespace skel
