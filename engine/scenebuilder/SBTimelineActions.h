#pragma once
// The actions a timeline run builds beside the engine's own: rotations from the current
// angle to a target, an instant frame change, an instant sound effect and the instant ease.
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"

#include <string>

namespace e2d {
class SpriteFrame;
}

namespace scenebuilder {

// Turns from the angle the node has when it starts to the target, without taking the
// shorter way round.
class SBRotateTo : public e2d::ActionInterval {
public:
    static SBRotateTo* create(float duration, float angle);

    bool initWithDuration(float duration, float angle);
    SBRotateTo* clone() const override;
    SBRotateTo* reverse() const override;
    void startWithTarget(e2d::Node* node) override;
    void update(float time) override;

    SBRotateTo() : _startAngle(0), _dstAngle(0), _diffAngle(0) {}

protected:
    virtual float readAngle(e2d::Node* node) const;
    virtual void writeAngle(e2d::Node* node, float angle) const;

    float _startAngle;
    float _dstAngle;
    float _diffAngle;
};

class SBRotateXTo : public SBRotateTo {
public:
    SBRotateXTo() {}
    static SBRotateXTo* create(float duration, float angle);
    SBRotateXTo* clone() const override;
    SBRotateXTo* reverse() const override;

protected:
    float readAngle(e2d::Node* node) const override;
    void writeAngle(e2d::Node* node, float angle) const override;
};

class SBRotateYTo : public SBRotateTo {
public:
    SBRotateYTo() {}
    static SBRotateYTo* create(float duration, float angle);
    SBRotateYTo* clone() const override;
    SBRotateYTo* reverse() const override;

protected:
    float readAngle(e2d::Node* node) const override;
    void writeAngle(e2d::Node* node, float angle) const override;
};

// Shows a sprite frame on its sprite target (the frame is held as a plain object so that
// timelines can carry frames before they know the sprite).
class SBSetSpriteFrame : public e2d::ActionInstant {
public:
    static SBSetSpriteFrame* create(e2d::SpriteFrame* spriteFrame);
    // The same from the frame held as a keyframe object.
    static SBSetSpriteFrame* createWithObject(e2d::Ref* spriteFrame);

    ~SBSetSpriteFrame() override;

    SBSetSpriteFrame* clone() const override;
    SBSetSpriteFrame* reverse() const override;
    void update(float time) override;

    e2d::Ref* getSpriteFrameObject() const { return _spriteFrame; }

protected:
    SBSetSpriteFrame() : _spriteFrame(nullptr) {}

    e2d::Ref* _spriteFrame;
};

// Plays a sound file once as an effect through the shared sound engine.
class SBSoundEffect : public e2d::ActionInstant {
public:
    static SBSoundEffect* actionWithSoundFile(const std::string& file, float pitch, float pan, float gain);

    SBSoundEffect* clone() const override;
    SBSoundEffect* reverse() const override;
    void update(float time) override;

    const std::string& getSoundFile() const { return _soundFile; }
    float getPitch() const { return _pitch; }
    float getPan() const { return _pan; }
    float getGain() const { return _gain; }

protected:
    SBSoundEffect() : _pitch(1), _pan(0), _gain(1) {}

    std::string _soundFile;
    float _pitch;
    float _pan;
    float _gain;
};

// Shows the inner action's end state from the first step to the end of its duration.
class SBEaseInstant : public e2d::ActionEase {
public:
    static SBEaseInstant* create(e2d::ActionInterval* action);

    SBEaseInstant* clone() const override;
    SBEaseInstant* reverse() const override;
    void update(float time) override;

protected:
    SBEaseInstant() {}
};

} // namespace scenebuilder
