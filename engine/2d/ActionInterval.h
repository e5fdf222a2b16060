#pragma once
// Timed actions: the interval base that turns frame deltas into a progress from 0 to 1, the
// composites built on it, and the leaf actions that move, turn, scale, skew, fade and tint.
#include "2d/Action.h"
#include "base/Vector.h"
#include "math/Color.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <cstdarg>

namespace e2d {


// Time runs from the second step on: the first step always updates with 0, whatever its
// delta. A duration of exactly 0 is stored as the single-precision epsilon.
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return _elapsed; }

    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    bool initWithDuration(float d);

protected:
    ActionInterval() : _elapsed(0), _firstTick(true) {}

    float _elapsed;
    bool _firstTick;
};

// An empty instant filler that pairs a lone action in a sequence or spawn.
class ExtraAction : public FiniteTimeAction {
public:
    static ExtraAction* create();
    ExtraAction* clone() const override;
    ExtraAction* reverse() const override;
    void update(float time) override;
    void step(float dt) override;
};

// Two actions one after the other; longer lists nest to the left.
class Sequence : public ActionInterval {
public:
    // Null-terminated list of actions.
    static Sequence* create(FiniteTimeAction* action1, ...);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithVariableList(FiniteTimeAction* action1, va_list args);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Sequence() override;

protected:
    Sequence() : _actions{nullptr, nullptr}, _split(0), _last(-1) {}
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* _actions[2];
    float _split;
    int _last;
};

// Two actions side by side; the shorter one is lengthened with a delay.
class Spawn : public ActionInterval {
public:
    static Spawn* create(FiniteTimeAction* action1, ...);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithVariableList(FiniteTimeAction* action1, va_list args);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Spawn() override;

protected:
    Spawn() : _one(nullptr), _two(nullptr) {}
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* _one;
    FiniteTimeAction* _two;
};

// An action a number of times. An instant inner action runs one time fewer than the count.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const { return _innerAction.get(); }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Repeat() override;

protected:
    Repeat() : _times(0), _total(0), _nextDt(0), _actionInstant(false), _innerAction(nullptr), _createdTimes(0) {}
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    unsigned int _times;
    unsigned int _total;
    float _nextDt;
    bool _actionInstant;
    RefPtr<FiniteTimeAction> _innerAction;
    unsigned int _createdTimes;
};

// An interval action restarted forever; the overshoot of a cycle carries into the next.
// Inside a Sequence or Spawn it never advances, because only its step moves it.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    ActionInterval* getInnerAction() const { return _innerAction.get(); }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    ~RepeatForever() override;

protected:
    RepeatForever() : _innerAction(nullptr) {}

    RefPtr<ActionInterval> _innerAction;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float time) override;
};

// Moves stack: each update first adds the distance the node moved since the last one.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveBy() {}
    bool initWithDuration(float duration, const Vec2& deltaPosition);

    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo() {}
    bool initWithDuration(float duration, const Vec2& position);

    Vec2 _endPosition;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& position, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    JumpBy() : _height(0), _jumps(0) {}
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    Vec2 _startPosition;
    Vec2 _delta;
    float _height;
    int _jumps;
    Vec2 _previousPos;
};

struct _e2dBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
typedef _e2dBezierConfig e2dBezierConfig;

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float t, const e2dBezierConfig& c);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    BezierBy() {}
    bool initWithDuration(float t, const e2dBezierConfig& c);

    e2dBezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float t, const e2dBezierConfig& c);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    BezierTo() {}
    bool initWithDuration(float t, const e2dBezierConfig& c);

    e2dBezierConfig _toConfig;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    static RotateBy* create(float duration, float deltaAngleZ_X, float deltaAngleZ_Y);
    static RotateBy* create(float duration, const Vec3& deltaAngle3D);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateBy() : _angleZ_X(0), _startAngleZ_X(0), _angleZ_Y(0), _startAngleZ_Y(0), _is3D(false) {}

    float _angleZ_X;
    float _startAngleZ_X;
    float _angleZ_Y;
    float _startAngleZ_Y;
    bool _is3D;
    Vec3 _angle3D;
    Vec3 _startAngle3D;
};

// Turns the short way round to an angle; the start is reduced by 360 keeping its sign.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float deltaAngle);

    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() : _dstAngleX(0), _startAngleX(0), _diffAngleX(0), _dstAngleY(0), _startAngleY(0), _diffAngleY(0) {}

    float _dstAngleX;
    float _startAngleX;
    float _diffAngleX;
    float _dstAngleY;
    float _startAngleY;
    float _diffAngleY;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() : _scaleX(1), _scaleY(1), _scaleZ(1), _startScaleX(1), _startScaleY(1), _startScaleZ(1),
                _endScaleX(1), _endScaleY(1), _endScaleZ(1), _deltaX(0), _deltaY(0), _deltaZ(0) {}
    bool initWithDuration(float duration, float sx, float sy, float sz);

    // The values the action was created with (for ScaleBy, the factors).
    float _scaleX;
    float _scaleY;
    float _scaleZ;
    float _startScaleX;
    float _startScaleY;
    float _startScaleZ;
    float _endScaleX;
    float _endScaleY;
    float _endScaleZ;
    float _deltaX;
    float _deltaY;
    float _deltaZ;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy, float sz);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() {}
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float t, float sx, float sy);

    SkewTo* clone() const override;
    SkewTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    SkewTo() : _startSkewX(0), _startSkewY(0), _endSkewX(0), _endSkewY(0), _deltaX(0), _deltaY(0) {}

    float _startSkewX;
    float _startSkewY;
    float _endSkewX;
    float _endSkewY;
    float _deltaX;
    float _deltaY;
};

// Opacity and colour values outside 0..255 (from an overshooting ease) are clamped.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

    // The opacity the last start captured; false when the fade never started on a node.
    bool getStartOpacity(unsigned char* opacity) const;

protected:
    FadeTo() : _toOpacity(0), _fromOpacity(0), _hasStartOpacity(false) {}
    bool initWithDuration(float duration, unsigned char opacity);

    unsigned char _toOpacity;
    unsigned char _fromOpacity;
    bool _hasStartOpacity;
};

// A reversed fade returns to the opacity from which its partner last started.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void setReverseAction(FadeTo* ac);

    ~FadeIn() override;

protected:
    FadeIn() : _reverseAction(nullptr) {}

    RefPtr<FadeTo> _reverseAction;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void setReverseAction(FadeTo* ac);

    ~FadeOut() override;

protected:
    FadeOut() : _reverseAction(nullptr) {}

    RefPtr<FadeTo> _reverseAction;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);

    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() {}
    bool initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue);

    Color3B _to;
    Color3B _from;
};

} // namespace e2d
