/*
 * Implements the timeline's rotations, frame change, sound effect and instant ease. The three
 * rotations share one start and update path in SBRotateTo, which reads and writes the angle
 * through virtual methods, so the X and Y variants replace just that access. The frame and sound
 * actions ignore the time and do their work on each update call. The create functions hand back
 * autoreleased objects, so a caller that wants to keep one must retain it or pass it to an owner.
 */
#include "scenebuilder/SBTimelineActions.h"

#include "2d/Node.h"
#include "audio/SimpleAudioEngine.h"
#include "scenebuilder/SBSpriteSupport.h"

namespace scenebuilder {

namespace {

template <class T>
T* createRotation(float duration, float angle)
{
    T* ret = new T();
    if (ret->initWithDuration(duration, angle)) {
        ret->autorelease();
        return ret;
    }
    // The object has not been autoreleased on this path, so deleting it directly cannot lead to a
    // second release.
    delete ret;
    return nullptr;
}

} // namespace

SBRotateTo* SBRotateTo::create(float duration, float angle) { return createRotation<SBRotateTo>(duration, angle); }

bool SBRotateTo::initWithDuration(float duration, float angle)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    _dstAngle = angle;
    return true;
}

SBRotateTo* SBRotateTo::clone() const { return SBRotateTo::create(_duration, _dstAngle); }

// The start angle is known only once the action runs on a node, so there is no reverse to build
// and callers must expect null.
SBRotateTo* SBRotateTo::reverse() const { return nullptr; }

void SBRotateTo::startWithTarget(e2d::Node* node)
{
    ActionInterval::startWithTarget(node);
    _startAngle = readAngle(node);
    // The difference is not wrapped to a half turn: from 350 to 10 it is -340, so at time 0.5 the
    // angle is 350 - 170 = 180.
    _diffAngle = _dstAngle - _startAngle;
}

void SBRotateTo::update(float time) { writeAngle(_target, _startAngle + _diffAngle * time); }

float SBRotateTo::readAngle(e2d::Node* node) const { return node->getRotation(); }

void SBRotateTo::writeAngle(e2d::Node* node, float angle) const { node->setRotation(angle); }

SBRotateXTo* SBRotateXTo::create(float duration, float angle) { return createRotation<SBRotateXTo>(duration, angle); }

// Each variant needs its own clone, as the inherited one would build a plain SBRotateTo and turn
// the whole node.
SBRotateXTo* SBRotateXTo::clone() const { return SBRotateXTo::create(_duration, _dstAngle); }

SBRotateXTo* SBRotateXTo::reverse() const { return nullptr; }

float SBRotateXTo::readAngle(e2d::Node* node) const { return node->getRotationSkewX(); }

void SBRotateXTo::writeAngle(e2d::Node* node, float angle) const { node->setRotationSkewX(angle); }

SBRotateYTo* SBRotateYTo::create(float duration, float angle) { return createRotation<SBRotateYTo>(duration, angle); }

SBRotateYTo* SBRotateYTo::clone() const { return SBRotateYTo::create(_duration, _dstAngle); }

SBRotateYTo* SBRotateYTo::reverse() const { return nullptr; }

float SBRotateYTo::readAngle(e2d::Node* node) const { return node->getRotationSkewY(); }

void SBRotateYTo::writeAngle(e2d::Node* node, float angle) const { node->setRotationSkewY(angle); }

SBSetSpriteFrame* SBSetSpriteFrame::create(e2d::SpriteFrame* spriteFrame)
{
    return createWithObject(spritesupport::asRef(spriteFrame));
}

SBSetSpriteFrame* SBSetSpriteFrame::createWithObject(e2d::Ref* spriteFrame)
{
    SBSetSpriteFrame* ret = new SBSetSpriteFrame();
    ret->_spriteFrame = spriteFrame;
    // The pointer is a raw Ref, so this retain pairs with the release in the destructor; a null
    // frame skips both.
    if (spriteFrame)
        spriteFrame->retain();
    ret->autorelease();
    return ret;
}

SBSetSpriteFrame::~SBSetSpriteFrame()
{
    if (_spriteFrame)
        _spriteFrame->release();
}

SBSetSpriteFrame* SBSetSpriteFrame::clone() const { return createWithObject(_spriteFrame); }

// The frame shown before is not remembered, so the reverse shows the same frame again.
SBSetSpriteFrame* SBSetSpriteFrame::reverse() const { return createWithObject(_spriteFrame); }

void SBSetSpriteFrame::update(float time)
{
    (void)time;
    spritesupport::setSpriteFrame(_target, _spriteFrame);
}

SBSoundEffect* SBSoundEffect::actionWithSoundFile(const std::string& file, float pitch, float pan, float gain)
{
    SBSoundEffect* ret = new SBSoundEffect();
    ret->_soundFile = file;
    ret->_pitch = pitch;
    ret->_pan = pan;
    ret->_gain = gain;
    ret->autorelease();
    return ret;
}

SBSoundEffect* SBSoundEffect::clone() const { return actionWithSoundFile(_soundFile, _pitch, _pan, _gain); }

SBSoundEffect* SBSoundEffect::reverse() const { return actionWithSoundFile(_soundFile, _pitch, _pan, _gain); }

void SBSoundEffect::update(float time)
{
    (void)time;
    SoundKit::SimpleAudioEngine::getInstance()->playEffect(_soundFile.c_str(), false, _pitch, _pan, _gain);
}

SBEaseInstant* SBEaseInstant::create(e2d::ActionInterval* action)
{
    SBEaseInstant* ret = new SBEaseInstant();
    if (ret->initWithAction(action)) {
        ret->autorelease();
        return ret;
    }
    ret->release();
    return nullptr;
}

// The inner action is cloned too, so the copy and the original do not drive one shared action.
SBEaseInstant* SBEaseInstant::clone() const { return _inner ? SBEaseInstant::create(_inner->clone()) : nullptr; }

SBEaseInstant* SBEaseInstant::reverse() const
{
    // An inner action may have no reverse: around an SBRotateTo this gives null, and so no ease is
    // made.
    e2d::ActionInterval* innerReverse = _inner ? _inner->reverse() : nullptr;
    return innerReverse ? SBEaseInstant::create(innerReverse) : nullptr;
}

void SBEaseInstant::update(float time)
{
    // Time 0 already counts as the end, so the first step shows the final state; only a negative
    // time, such as -0.1, gives the inner action's start.
    if (time < 0)
        _inner->update(0);
    else
        _inner->update(1);
}

} // namespace scenebuilder
