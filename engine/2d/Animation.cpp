/*
 * Builds the frame lists that Animate plays and keeps the sum of their delay units beside them.
 * The initialisers compute that sum afresh and the add methods extend it by one unit per frame, so
 * the duration is read without walking the list. The create functions return autoreleased objects,
 * which a caller must retain to keep.
 */
#include "2d/Animation.h"

#include "2d/Director.h"
#include "2d/SpriteFrame.h"
#include "base/Macros.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace e2d {

// ---------------------------------------------------------------- AnimationFrame

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo)
{
    AnimationFrame* frame = new AnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

AnimationFrame::AnimationFrame() {}

AnimationFrame::~AnimationFrame() = default;

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo)
{
    setSpriteFrame(spriteFrame);
    _delayUnits = delayUnits;
    _userInfo = userInfo;
    return true;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) { _spriteFrame = frame; }

AnimationFrame* AnimationFrame::clone() const
{
    AnimationFrame* copy = new AnimationFrame();
    // The sprite frame is cloned as well, so changes to the copy's picture do not reach the
    // original. A frame without a sprite frame stays without one.
    copy->initWithSpriteFrame(_spriteFrame ? _spriteFrame->clone() : nullptr, _delayUnits, _userInfo);
    copy->autorelease();
    return copy;
}

// ---------------------------------------------------------------- Animation

Animation* Animation::create()
{
    Animation* animation = new Animation();
    animation->init();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& spriteFrames, float delay, unsigned int loops)
{
    Animation* animation = new Animation();
    animation->initWithSpriteFrames(spriteFrames, delay, loops);
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    Animation* animation = new Animation();
    animation->initWithAnimationFrames(frames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

Animation::Animation() {}

Animation::~Animation() {}

// Starts with no frames and a unit length of 0, so the duration stays 0 until both frames and a
// delay are set.
bool Animation::init() { return initWithSpriteFrames(Vector<SpriteFrame*>(), 0.0f, 1); }

// Every frame lasts one unit, which makes the delay the seconds per frame: 4 frames at 0.25 play
// for 1 second.
bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& spriteFrames, float delay, unsigned int loops)
{
    _delayPerUnit = delay;
    _loops = loops;
    _totalDelayUnits = 0.0f;
    _frames.clear();
    for (SpriteFrame* spriteFrame : spriteFrames) {
        _frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
        _totalDelayUnits += 1.0f;
    }
    return true;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    _frames = frames;
    _totalDelayUnits = 0.0f;
    // Units 1, 2, 1 add up to 4, which at 0.1 s per unit is 0.4 s. The frames are dereferenced
    // here, so none may be null.
    for (AnimationFrame* frame : _frames) _totalDelayUnits += frame->getDelayUnits();
    return true;
}

// An Animate already initialised with this animation keeps its duration and start times, so it
// does not show the added frame.
void Animation::addSpriteFrame(SpriteFrame* spriteFrame)
{
    _frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    // When no texture comes back, the animation stays unchanged; otherwise the new frame covers
    // the whole texture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

Animation* Animation::clone() const
{
    Animation* copy = new Animation();
    // The list is copied but the frames are shared: new delay units set on one show in both
    // animations, while each keeps the total it has already summed. The restore flag is not among
    // the initialiser's arguments and is copied separately.
    copy->initWithAnimationFrames(_frames, _delayPerUnit, _loops);
    copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    copy->autorelease();
    return copy;
}

}  // namespace e2d
