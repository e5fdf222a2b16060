/*
 * Turns the action's overall progress into a loop and a position within that loop, then shows on
 * the sprite the frames whose start time has come. initWithAnimation fixes the duration and each
 * frame's start as a fraction of one loop; startWithTarget rewinds the cursor _nextFrame, and
 * update moves it forward. The target has to be a Sprite, since the casts here are unchecked.
 */
#include "2d/Animate.h"

#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/EventCustom.h"
#include "base/Macros.h"

#include <cfloat>
#include <cmath>

namespace e2d {

const char* const Animate::FRAME_DISPLAYED_EVENT = "E2DAnimationFrameDisplayedNotification";

Animate* Animate::create(Animation* animation)
{
    Animate* animate = new Animate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

Animate::Animate() = default;

Animate::~Animate()
{
    E2D_SAFE_RELEASE(_origFrame);
    E2D_SAFE_RELEASE(_frameDisplayedEvent);
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) return false;
    const float singleDuration = animation->getDuration();
    if (!ActionInterval::initWithDuration(singleDuration * animation->getLoops())) return false;
    _nextFrame = 0;
    setAnimation(animation);
    E2D_SAFE_RELEASE_NULL(_origFrame);
    _executedLoops = 0;

    const auto& frames = animation->getFrames();
    _splitTimes.clear();
    _splitTimes.reserve(size_t(frames.size()));
    float accumulatedUnits = 0;
    const float newUnitOfTimeValue = singleDuration / animation->getTotalDelayUnits();
    // Each entry is the share of one loop that has passed when the frame appears. Delay units 1,
    // 2, 1 at 0.1 s give a loop of 0.4 s and the entries 0, 0.25 and 0.75.
    for (AnimationFrame* frame : frames) {
        _splitTimes.push_back(accumulatedUnits * newUnitOfTimeValue / singleDuration);
        accumulatedUnits += frame->getDelayUnits();
    }
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (_animation == animation)
        return;
    _animation = animation;
}

// The copy gets its own Animation but shares the AnimationFrame objects, because Animation::clone
// copies only the list.
Animate* Animate::clone() const { return Animate::create(_animation->clone()); }

// Clones the frames in backward order, stopping at a null one, and lets create work out new start
// times: units 1, 3 start at 0 and 0.25, reversed they start at 0 and 0.75.
Animate* Animate::reverse() const
{
    Vector<AnimationFrame*> newArray(_animation->getFrames().size());
    const auto& frames = _animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (!*it) break;
        newArray.pushBack((*it)->clone());
    }
    Animation* newAnim = Animation::create(newArray, _animation->getDelayPerUnit(), _animation->getLoops());
    newAnim->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(newAnim);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    Sprite* sprite = static_cast<Sprite*>(target);
    E2D_SAFE_RELEASE_NULL(_origFrame);
    if (_animation->getRestoreOriginalFrame() && sprite) {
        _origFrame = sprite->getSpriteFrame();
        _origFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

// Only this call puts the old frame back. The action manager releases a removed action without
// stop(), so the sprite then keeps the frame shown last.
void Animate::stop()
{
    if (_animation->getRestoreOriginalFrame() && _target && _origFrame)
        static_cast<Sprite*>(_target)->setSpriteFrame(_origFrame);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    // With 3 loops, progress 0.5 becomes 1.5: loop 1, position 0.5. Progress 1 skips this block,
    // as fmodf would turn it into 0 and the last frames would not be shown.
    if (t < 1.0f) {
        t *= _animation->getLoops();
        // Catch up by one loop per update, however many were passed. A loop count near the
        // top of its range must not overflow the conversion.
        unsigned int loopNumber = !(t >= 0.0f) ? 0u : t >= 4294967040.0f ? 4294967295u : (unsigned int)t;
        if (loopNumber > _executedLoops) {
            _nextFrame = 0;
            _executedLoops++;
        }
        t = fmodf(t, 1.0f);
    }

    const auto& frames = _animation->getFrames();
    // setAnimation does not recompute the start times and frames can be added later, so the walk
    // ends at the shorter list.
    const int numberOfFrames = int(std::min(size_t(frames.size()), _splitTimes.size()));
    for (int i = _nextFrame; i < numberOfFrames; i++) {
        // A long step can pass several start times; each of those frames is set and announced in
        // turn.
        if (_splitTimes[size_t(i)] > t) break;
        AnimationFrame* frame = frames.at(i);
        static_cast<Sprite*>(_target)->setSpriteFrame(frame->getSpriteFrame());
        _nextFrame = i + 1;
        const ValueMap& userInfo = frame->getUserInfo();
        if (!userInfo.empty()) {
            if (!_frameDisplayedEvent) _frameDisplayedEvent = new EventCustom(FRAME_DISPLAYED_EVENT);
            _frameDisplayedEventInfo.target = _target;
            _frameDisplayedEventInfo.userInfo = &userInfo;
            _frameDisplayedEvent->setUserData(&_frameDisplayedEventInfo);
            if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
                dispatcher->dispatchEvent(_frameDisplayedEvent);
        }
    }
}

}  // namespace e2d
