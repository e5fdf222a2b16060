#pragma once
// What a trail puff does for the whole of its short life, as one action: it spins for ever
// by an angle each period, scales to an end scale and fades out over its life, then leaves.
// The four actions it stands for (RepeatForever(RotateBy), ScaleTo, FadeOut and
// Sequence(DelayTime, CallFunc)) each kept their own clock, object and step; some two hundred
// puffs fly at once, and a frame spent most of its actions' time walking to them. The values
// it sets each frame are those the four set, bit for bit, in their order.
#include <functional>

#include "2d/Action.h"

class TrailPuffAction : public e2d::Action {
public:
    // `leave` runs once, in the frame the life ends, after that frame's scale and fade.
    static TrailPuffAction* create(
        float spinSeconds, float spinAngle, float lifeSeconds, float endScale, std::function<void()> leave);

    TrailPuffAction* clone() const override;
    TrailPuffAction* reverse() const override;
    // Never done: the spin, like the repetition it stands for, goes on until the puff leaves.
    bool isDone() const override;
    void startWithTarget(e2d::Node* target) override;
    void step(float dt) override;

protected:
    TrailPuffAction() = default;

private:
    // A clock as the timed actions keep it: the first step reads 0, whatever its delta.
    struct Clock {
        float elapsed = 0;
        bool firstTick = true;
        void restart()
        {
            elapsed = 0;
            firstTick = true;
        }
        // Advances, then the progress from 0 to 1 over `duration`.
        float advance(float dt, float duration);
    };

    void startSpin();
    void spin(float progress);
    void stepSpin(float dt);

    float _spinSeconds = 0;
    float _spinAngle = 0;
    float _lifeSeconds = 0;
    float _endScale = 1;
    std::function<void()> _leave;

    Clock _spinClock;
    float _spinStartX = 0;
    float _spinStartY = 0;

    Clock _lifeClock;
    float _startScale[3] = {1, 1, 1};
    unsigned char _startOpacity = 255;
    bool _scaled = false;
    bool _faded = false;
    bool _left = false;
};
