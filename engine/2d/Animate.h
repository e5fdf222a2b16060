#pragma once
// Plays a frame animation on a sprite: switches the displayed frame at the times the
// animation's delay units give, for its loops; announces frames that carry user info with
// the custom event "E2DAnimationFrameDisplayedNotification"; with the animation's restore
// flag, stop() puts back the frame shown before the start.
#include "2d/ActionInterval.h"
#include "base/RefPtr.h"
#include "base/Value.h"

#include <vector>

namespace e2d {

class Animation;
class EventCustom;
class SpriteFrame;

// The user data of the frame event while it is dispatched.
struct AnimationFrameDisplayedInfo {
    Node* target;
    const ValueMap* userInfo;
};

class Animate : public ActionInterval {
public:
    static const char* const FRAME_DISPLAYED_EVENT;

    // The animation must not be null.
    static Animate* create(Animation* animation);

    ~Animate() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    bool initWithAnimation(Animation* animation);
    void setAnimation(Animation* animation);
    Animation* getAnimation() const { return _animation.get(); }
    const std::vector<float>& getSplitTimes() const { return _splitTimes; }
    int getNextFrame() const { return _nextFrame; }
    unsigned int getExecutedLoops() const { return _executedLoops; }

protected:
    // Out of line: the members hold forward-declared types.
    Animate();

    std::vector<float> _splitTimes;
    int _nextFrame = 0;
    SpriteFrame* _origFrame = nullptr;
    unsigned int _executedLoops = 0;
    RefPtr<Animation> _animation;
    EventCustom* _frameDisplayedEvent = nullptr;
    AnimationFrameDisplayedInfo _frameDisplayedEventInfo{nullptr, nullptr};
};

}  // namespace e2d
