/*
 * Implements the actions that spread their work over a duration. ActionInterval::step turns
 * elapsed seconds into a progress from 0 to 1 and gives it to the virtual update. Leaf actions
 * apply that progress to a node property from values captured in startWithTarget, so starting must
 * come before updating; composites translate it for their children or, in RepeatForever, pass the
 * frame time on. The factories return autoreleased objects, and clone and reverse build new,
 * unstarted actions. Several of the actions with an absolute goal return null from reverse,
 * because they do not store where they would have to go back to.
 */
#include "2d/ActionInterval.h"

#include "2d/ActionInstant.h"
#include "2d/Node.h"
#include "base/Macros.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace e2d {

namespace {

// Clamps an eased colour or opacity value: an overshooting ease must not wrap 256 to 0.
unsigned char clampByte(float value)
{
    // The clamp works on the int, before narrowing: 280 gives 255 and -12 gives 0. The cast drops
    // the fraction, so 254.9 gives 254.
    int truncated = static_cast<int>(value);
    return static_cast<unsigned char>(std::min(255, std::max(0, truncated)));
}

unsigned char interpolateByte(unsigned char from, unsigned char to, float time)
{
    int difference = static_cast<int>(to) - static_cast<int>(from);
    return clampByte(static_cast<float>(from) + static_cast<float>(difference) * time);
}

// Correction to the short way round, at most once in each direction.
float shortestTurn(float difference)
{
    // A turn of 350 becomes -10 and one of -200 becomes 160; exactly 180 either way is left alone.
    if (difference > 180)
        difference -= 360;
    if (difference < -180)
        difference += 360;
    return difference;
}

// Gives the creator's reference to the autorelease pool and keeps the concrete type for the
// caller. Whoever wants to keep the action must retain it.
template <class T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

// Collects pointers up to the first null, which the caller has to supply: va_arg cannot tell where
// the arguments end.
std::vector<FiniteTimeAction*> readNullTerminated(va_list args)
{
    std::vector<FiniteTimeAction*> actions;
    while (FiniteTimeAction* next = va_arg(args, FiniteTimeAction*))
        actions.push_back(next);
    return actions;
}

// Nests a list into pairs to the left: a, b, c becomes (a, b), c. A lone action is paired
// with an empty filler.
template <class Pair>
Pair* foldActions(FiniteTimeAction* first, const std::vector<FiniteTimeAction*>& rest)
{
    // An empty list gives no action at all, so callers of the factories must expect null.
    if (first == nullptr)
        return nullptr;
    if (rest.empty())
        return Pair::createWithTwoActions(first, ExtraAction::create());
    FiniteTimeAction* prev = first;
    // Each new pair retains the one before it, so the outermost pair keeps the whole chain alive.
    for (FiniteTimeAction* next : rest)
        prev = Pair::createWithTwoActions(prev, next);
    // The cast holds because rest is not empty here, so prev was last assigned from
    // Pair::createWithTwoActions.
    return static_cast<Pair*>(prev);
}

} // namespace

// ---------------------------------------------------------------- ActionInterval

bool ActionInterval::initWithDuration(float d)
{
    _duration = d;
    // A zero duration becomes the smallest step above 1, so that step, Sequence and Repeat can
    // divide by it. Such an action gets progress 0 on its first step and 1 on the next one with an
    // ordinary frame time.
    if (_duration == 0)
        _duration = FLT_EPSILON;
    _elapsed = 0;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed >= _duration; }

// Advances the clock and reports progress. The first step after a start discards dt, so an action
// begins at exactly 0 whatever the length of that frame: with a duration of 0.5 and steps of 0.1,
// progress runs 0, 0.2, 0.4.
void ActionInterval::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    // setDuration can store a zero that initWithDuration would have replaced, hence the second
    // guard.
    float ratio = _elapsed / std::max(_duration, FLT_EPSILON);
    // A late frame is cut off at the end: 0.7 seconds of 0.5 gives 1.4, passed on as 1. A ratio
    // that is not a number counts as the end, so it does not reach a node property.
    float progress = std::isnan(ratio) ? 1.0f : std::max(0.0f, std::min(1.0f, ratio));
    this->update(progress);
}

// Rewinds the clock as well as binding the target, which is what lets the repeating actions start
// the same inner object again and again.
void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

// ---------------------------------------------------------------- ExtraAction

ExtraAction* ExtraAction::create() { return autoreleased(new ExtraAction()); }

ExtraAction* ExtraAction::clone() const { return ExtraAction::create(); }

ExtraAction* ExtraAction::reverse() const { return ExtraAction::create(); }

void ExtraAction::update(float) {}

// Skips the base step, so no time is counted and no update follows; the action merely fills the
// second place of a pair.
void ExtraAction::step(float) {}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    Sequence* sequence = new Sequence();
    sequence->initWithTwoActions(one, two);
    return autoreleased(sequence);
}

// The argument list must end with a null pointer.
Sequence* Sequence::create(FiniteTimeAction* action1, ...)
{
    va_list params;
    va_start(params, action1);
    Sequence* ret = Sequence::createWithVariableList(action1, params);
    va_end(params);
    return ret;
}

Sequence* Sequence::createWithVariableList(FiniteTimeAction* action1, va_list args)
{
    // A null first action ends the list: nothing more may be read.
    if (action1 == nullptr)
        return nullptr;
    return foldActions<Sequence>(action1, readNullTerminated(args));
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    if (actions.empty())
        return nullptr;
    // Stepping past the first element is valid because the empty list has already returned.
    std::vector<FiniteTimeAction*> rest(actions.begin() + 1, actions.end());
    return foldActions<Sequence>(actions.at(0), rest);
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    E2D_ASSERT(one != nullptr && two != nullptr, "Sequence needs two actions");
    ActionInterval::initWithDuration(one->getDuration() + two->getDuration());
    // The children are plain pointers: each retain here is paired with a release in the
    // destructor.
    _actions[0] = one;
    one->retain();
    _actions[1] = two;
    two->retain();
    return true;
}

Sequence::~Sequence()
{
    E2D_SAFE_RELEASE(_actions[0]);
    E2D_SAFE_RELEASE(_actions[1]);
}

Sequence* Sequence::clone() const { return createWithTwoActions(_actions[0]->clone(), _actions[1]->clone()); }

// Playing backwards swaps the order as well as the children: (a, b) becomes (reverse of b, reverse
// of a).
Sequence* Sequence::reverse() const { return createWithTwoActions(_actions[1]->reverse(), _actions[0]->reverse()); }

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The first child's share of the whole: 1 second followed by 3 seconds gives 0.25. Neither
    // child is started yet, because the second must capture its start values after the first has
    // finished; _last holds the index of the running child, with -1 for none.
    _split = _actions[0]->getDuration() / _duration;
    _last = -1;
}

// Stops the child that is running, if there is one. A first child that was passed has already been
// stopped by update, and _last is still -1 when the sequence is stopped before its first update.
void Sequence::stop()
{
    if (_last != -1)
        _actions[_last]->stop();
    ActionInterval::stop();
}

// Picks the child that owns progress t and rescales t to that child's own 0 to 1. With a split of
// 0.25, t = 0.5 falls to the second child as (0.5 - 0.25) / 0.75, about 0.33. Before moving on,
// the child being left is brought to its end and stopped, so the next one starts from a settled
// node.
void Sequence::update(float t)
{
    int found;
    float newT;
    if (t < _split) {
        found = 0;
        // A split of 0 can get here with a negative t from an ease; the test avoids dividing by
        // it.
        newT = _split != 0 ? t / _split : 1;
        if (_last == 1) {
            // An overshooting ease brought the progress back into the first child.
            _actions[1]->update(0);
            _actions[1]->stop();
        }
    } else {
        found = 1;
        // With a split of 1 the second child has no share of the time, so it goes straight to its
        // end instead of dividing by zero.
        newT = _split == 1 ? 1 : (t - _split) / (1 - _split);
        if (_last == -1) {
            // The first child was skipped over: play it to its end first.
            _actions[0]->startWithTarget(_target);
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        } else if (_last == 0) {
            // Frames rarely land exactly on the split, so the first child is still short of its
            // end here. It must reach it before the second child reads the node.
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
    }

    // Keeps a finished child from being updated again. An instant reports done from the outset, so
    // a CallFunc in the second place runs on the frame that reaches it and not on later ones.
    // Interval children are driven through update, which leaves their elapsed time alone.
    if (found == _last && _actions[found]->isDone())
        return;
    // Starting is put off until the child's turn comes, so that a MoveBy, for example, measures
    // from where the previous child left the node.
    if (found != _last)
        _actions[found]->startWithTarget(_target);
    _actions[found]->update(newT);
    _last = found;
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    Spawn* spawn = new Spawn();
    spawn->initWithTwoActions(one, two);
    return autoreleased(spawn);
}

Spawn* Spawn::create(FiniteTimeAction* action1, ...)
{
    va_list params;
    va_start(params, action1);
    Spawn* ret = Spawn::createWithVariableList(action1, params);
    va_end(params);
    return ret;
}

Spawn* Spawn::createWithVariableList(FiniteTimeAction* action1, va_list args)
{
    // A null first action ends the list: nothing more may be read.
    if (action1 == nullptr)
        return nullptr;
    return foldActions<Spawn>(action1, readNullTerminated(args));
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    if (actions.empty())
        return nullptr;
    std::vector<FiniteTimeAction*> rest(actions.begin() + 1, actions.end());
    return foldActions<Spawn>(actions.at(0), rest);
}

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    E2D_ASSERT(one != nullptr && two != nullptr, "Spawn needs two actions");
    float d1 = one->getDuration();
    float d2 = two->getDuration();
    ActionInterval::initWithDuration(std::max(d1, d2));
    _one = one;
    _two = two;
    // Pads the shorter child with a delay so that one progress value suits both. For 2 and 5
    // seconds, the first becomes a sequence of itself and a delay of 3 seconds.
    if (d1 > d2)
        _two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    else if (d1 < d2)
        _one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    // Retained after the padding, since either pointer may now be the new sequence, which in turn
    // holds the original child.
    _one->retain();
    _two->retain();
    return true;
}

Spawn::~Spawn()
{
    E2D_SAFE_RELEASE(_one);
    E2D_SAFE_RELEASE(_two);
}

Spawn* Spawn::clone() const { return createWithTwoActions(_one->clone(), _two->clone()); }

// Reverses the padded children, so the delay moves to the front: a child that finished early going
// forwards starts late going backwards, as a true mirror requires.
Spawn* Spawn::reverse() const { return createWithTwoActions(_one->reverse(), _two->reverse()); }

// Both children start together, so each captures the node as it is before the other has changed
// it.
void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop()
{
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (_one)
        _one->update(t);
    if (_two)
        _two->update(t);
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    Repeat* repeat = new Repeat();
    repeat->initWithAction(action, times);
    return autoreleased(repeat);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    E2D_ASSERT(action != nullptr, "Repeat needs an action");
    // The total covers all repetitions; with zero times it falls back to the tiny non-zero
    // duration.
    ActionInterval::initWithDuration(action->getDuration() * times);
    _times = times;
    // Keeps the count as requested for clone and reverse, because _times may be lowered below.
    _createdTimes = times;
    _innerAction = action;
    _actionInstant = dynamic_cast<ActionInstant*>(action) != nullptr;
    if (_actionInstant && _times > 0)
        _times -= 1;
    _total = 0;
    return true;
}

Repeat::~Repeat() = default;

Repeat* Repeat::clone() const { return Repeat::create(_innerAction->clone(), _createdTimes); }

Repeat* Repeat::reverse() const { return Repeat::create(_innerAction->reverse(), _createdTimes); }

// Goes by completed repetitions rather than elapsed time, so the action ends when update has
// counted the last one. With zero times it is done at once.
bool Repeat::isDone() const { return _total == _times; }

void Repeat::startWithTarget(Node* target)
{
    _total = 0;
    // The progress at which the current repetition ends: for three repetitions it begins at about
    // 0.33.
    _nextDt = _innerAction->getDuration() / _duration;
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void Repeat::stop()
{
    _innerAction->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float share = _innerAction->getDuration() / _duration;
    if (t >= _nextDt) {
        // Finishes every repetition whose boundary was passed, so a long frame skips none: with
        // three repetitions, t = 0.8 passes 0.33 and 0.67 and completes two. Restarting after each
        // lets a relative inner action carry on from where the last one ended.
        while (t > _nextDt && _total < _times) {
            _innerAction->update(1.0f);
            _total++;
            _innerAction->stop();
            _innerAction->startWithTarget(_target);
            // Computed from the count instead of being added up, so rounding errors do not
            // accumulate.
            _nextDt = share * (_total + 1);
        }
        // The loop compares strictly, so a boundary at exactly 1 is not passed there; the last
        // repetition is counted here.
        if (t >= 1.0f && _total < _times)
            _total++;
        if (_actionInstant)
            return;
        if (_total == _times) {
            _innerAction->update(1.0f);
            _innerAction->stop();
        } else {
            _innerAction->update(t - (_nextDt - share));
        }
    } else {
        // Inside a repetition the fraction is the inner progress: three repetitions at t = 0.5
        // give 1.5, so the second one is at 0.5.
        _innerAction->update(fmodf(t * _times, 1.0f));
    }
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    E2D_ASSERT(action != nullptr, "RepeatForever needs an action");
    RepeatForever* repeat = new RepeatForever();
    repeat->_innerAction = action;
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_innerAction->clone()); }

RepeatForever* RepeatForever::reverse() const { return RepeatForever::create(_innerAction->reverse()); }

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

// Drives the inner action by frame time through its own step, without using the base class's
// clock. When a round ends, the inner action restarts within the same frame, so the loop shows no
// pause.
void RepeatForever::step(float dt)
{
    _innerAction->step(dt);
    if (_innerAction->isDone()) {
        // Read before the restart, which sets the elapsed time to zero. For a duration of 1 and
        // 1.05 elapsed, 0.05 is carried into the next round.
        float diff = _innerAction->getElapsed() - _innerAction->getDuration();
        // After a very long frame the whole rounds are dropped and not played: 2.3 left over from
        // a duration of 1 becomes 0.3.
        if (diff > _innerAction->getDuration())
            diff = fmodf(diff, _innerAction->getDuration());
        _innerAction->startWithTarget(_target);
        // Consumes the restarted action's first tick, then carries the overshoot.
        _innerAction->step(0.0f);
        _innerAction->step(diff);
    }
}

// Has no end of its own; it runs until it is removed.
bool RepeatForever::isDone() const { return false; }

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float d)
{
    DelayTime* delay = new DelayTime();
    delay->initWithDuration(d);
    return autoreleased(delay);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// Nothing to apply: the base class's clock does the waiting.
void DelayTime::update(float) {}

// ---------------------------------------------------------------- MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition)
{
    MoveBy* move = new MoveBy();
    move->initWithDuration(duration, deltaPosition);
    return autoreleased(move);
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition)
{
    ActionInterval::initWithDuration(duration);
    _positionDelta = deltaPosition;
    return true;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _positionDelta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, Vec2(-_positionDelta.x, -_positionDelta.y)); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both start out equal, so the first update sees no outside movement.
    _previousPosition = _startPosition = target->getPosition();
}

// Moves relative to wherever the node now is, so several movements can run on it together. Any
// change since this action's last write is added to the start position. From 0 with a delta of
// 100, t = 0.5 writes 50; if another action shifts the node to 60, the start becomes 10 and t =
// 0.6 writes 70.
void MoveBy::update(float t)
{
    if (_target == nullptr)
        return;
    Vec2 current = _target->getPosition();
    _startPosition = _startPosition + (current - _previousPosition);
    Vec2 newPosition = _startPosition + _positionDelta * t;
    _target->setPosition(newPosition);
    _previousPosition = newPosition;
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    MoveTo* move = new MoveTo();
    move->initWithDuration(duration, position);
    return autoreleased(move);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _endPosition); }

// Turns the absolute goal into a delta at start, after which the update of MoveBy does the rest.
// The goal is kept separately, so a restart from elsewhere still aims at it.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _positionDelta = _endPosition - target->getPosition();
}

// ---------------------------------------------------------------- JumpBy

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps)
{
    JumpBy* jump = new JumpBy();
    jump->initWithDuration(duration, position, height, jumps);
    return autoreleased(jump);
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    ActionInterval::initWithDuration(duration);
    if (jumps >= 0) {
        _delta = position;
        _height = height;
        _jumps = jumps;
    }
    return true;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

// The height keeps its sign, since the hops go the same way up in both directions.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, Vec2(-_delta.x, -_delta.y), _height, _jumps); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _previousPos = _startPosition = target->getPosition();
}

void JumpBy::update(float t)
{
    if (_target == nullptr)
        return;
    // The position within the current hop: three jumps at t = 0.5 give 1.5, the middle of the
    // second.
    float frac = fmodf(t * _jumps, 1.0f);
    // A parabola that is 0 at both ends of a hop and equals the height in the middle, where 4 *
    // 0.5 * 0.5 is 1. At t = 1 the fraction is 0, so the node lands exactly on the delta.
    float y = _height * 4 * frac * (1 - frac);
    y += _delta.y * t;
    float x = _delta.x * t;
    Vec2 current = _target->getPosition();
    // Takes in movement by others since the last write, as MoveBy does.
    _startPosition = _startPosition + (current - _previousPos);
    Vec2 newPosition = _startPosition + Vec2(x, y);
    _target->setPosition(newPosition);
    _previousPos = newPosition;
}

// ---------------------------------------------------------------- BezierBy, BezierTo

namespace {
// One coordinate of a cubic Bezier curve: a at t = 0, d at t = 1, with b and c pulling between
// them. At 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
float bezierAt(float a, float b, float c, float d, float t)
{
    return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d;
}
} // namespace

BezierBy* BezierBy::create(float t, const e2dBezierConfig& c)
{
    BezierBy* bezier = new BezierBy();
    bezier->initWithDuration(t, c);
    return autoreleased(bezier);
}

bool BezierBy::initWithDuration(float t, const e2dBezierConfig& c)
{
    ActionInterval::initWithDuration(t);
    _config = c;
    return true;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

// The points are offsets from the start, and the reversed curve starts at the old end, so the end
// is subtracted from each and the control points swap. End (100, 0) with controls (20, 50) and
// (80, 50) becomes end (-100, 0) with controls (-20, 50) and (-80, 50).
BezierBy* BezierBy::reverse() const
{
    e2dBezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 + (-_config.endPosition);
    r.controlPoint_2 = _config.controlPoint_1 + (-_config.endPosition);
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

void BezierBy::update(float t)
{
    if (_target == nullptr)
        return;
    // The first point is 0 because the configuration is relative to the start position, which is
    // added below.
    float x = bezierAt(0, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
    float y = bezierAt(0, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
    Vec2 current = _target->getPosition();
    _startPosition = _startPosition + (current - _previousPosition);
    Vec2 newPosition = _startPosition + Vec2(x, y);
    _target->setPosition(newPosition);
    _previousPosition = newPosition;
}

BezierTo* BezierTo::create(float t, const e2dBezierConfig& c)
{
    BezierTo* bezier = new BezierTo();
    bezier->initWithDuration(t, c);
    return autoreleased(bezier);
}

bool BezierTo::initWithDuration(float t, const e2dBezierConfig& c)
{
    ActionInterval::initWithDuration(t);
    // The absolute points stay apart from _config, which is worked out afresh at each start.
    _toConfig = c;
    return true;
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _toConfig); }

BezierTo* BezierTo::reverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* target)
{
    // Must come first: it captures the start position that the three subtractions use.
    BezierBy::startWithTarget(target);
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

// ---------------------------------------------------------------- RotateBy, RotateTo

RotateBy* RotateBy::create(float duration, float deltaAngle) { return create(duration, deltaAngle, deltaAngle); }

RotateBy* RotateBy::create(float duration, float deltaAngleZ_X, float deltaAngleZ_Y)
{
    RotateBy* rotate = new RotateBy();
    rotate->ActionInterval::initWithDuration(duration);
    rotate->_angleZ_X = deltaAngleZ_X;
    rotate->_angleZ_Y = deltaAngleZ_Y;
    return autoreleased(rotate);
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D)
{
    RotateBy* rotate = new RotateBy();
    rotate->ActionInterval::initWithDuration(duration);
    rotate->_angle3D = deltaAngle3D;
    rotate->_is3D = true;
    return autoreleased(rotate);
}

// The 3D and the two-angle forms use different fields, so the copy has to go through the matching
// factory.
RotateBy* RotateBy::clone() const
{
    if (_is3D)
        return RotateBy::create(_duration, _angle3D);
    return RotateBy::create(_duration, _angleZ_X, _angleZ_Y);
}

RotateBy* RotateBy::reverse() const
{
    if (_is3D)
        return RotateBy::create(_duration, Vec3(-_angle3D.x, -_angle3D.y, -_angle3D.z));
    return RotateBy::create(_duration, -_angleZ_X, -_angleZ_Y);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_is3D) {
        _startAngle3D = target->getRotation3D();
    } else {
        _startAngleZ_X = target->getRotationSkewX();
        _startAngleZ_Y = target->getRotationSkewY();
    }
}

void RotateBy::update(float t)
{
    if (_target == nullptr)
        return;
    if (_is3D) {
        Vec3 v(_startAngle3D.x + _angle3D.x * t, _startAngle3D.y + _angle3D.y * t, _startAngle3D.z + _angle3D.z * t);
        _target->setRotation3D(v);
    } else if (_startAngleZ_X == _startAngleZ_Y && _angleZ_X == _angleZ_Y) {
        // With equal starts and equal turns on both axes this is a plain rotation, set in one
        // call; otherwise each axis is set on its own.
        _target->setRotation(_startAngleZ_X + _angleZ_X * t);
    } else {
        _target->setRotationSkewX(_startAngleZ_X + _angleZ_X * t);
        _target->setRotationSkewY(_startAngleZ_Y + _angleZ_Y * t);
    }
}

RotateTo* RotateTo::create(float duration, float deltaAngle)
{
    RotateTo* rotate = new RotateTo();
    rotate->ActionInterval::initWithDuration(duration);
    rotate->_dstAngleX = deltaAngle;
    rotate->_dstAngleY = deltaAngle;
    return autoreleased(rotate);
}

RotateTo* RotateTo::clone() const
{
    RotateTo* rotate = RotateTo::create(_duration, _dstAngleX);
    // The factory gives both axes the X angle, so a differing Y angle has to be restored.
    rotate->_dstAngleY = _dstAngleY;
    return rotate;
}

RotateTo* RotateTo::reverse() const { return nullptr; }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Drops whole turns and keeps the sign: 370 gives 10 and -370 gives -10. From 10 to 350 the
    // difference of 340 then becomes -20, so the node turns back instead of going almost all the
    // way round.
    _startAngleX = fmodf(target->getRotationSkewX(), 360.0f);
    _diffAngleX = shortestTurn(_dstAngleX - _startAngleX);
    _startAngleY = fmodf(target->getRotationSkewY(), 360.0f);
    _diffAngleY = shortestTurn(_dstAngleY - _startAngleY);
}

void RotateTo::update(float t)
{
    if (_target == nullptr)
        return;
    if (_startAngleX == _startAngleY && _diffAngleX == _diffAngleY) {
        _target->setRotation(_startAngleX + _diffAngleX * t);
    } else {
        _target->setRotationSkewX(_startAngleX + _diffAngleX * t);
        _target->setRotationSkewY(_startAngleY + _diffAngleY * t);
    }
}

// ---------------------------------------------------------------- ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float s)
{
    ScaleTo* scale = new ScaleTo();
    scale->initWithDuration(duration, s, s, s);
    return autoreleased(scale);
}

// Without a Z value the depth scale is animated to 1, not left as it is.
ScaleTo* ScaleTo::create(float duration, float sx, float sy)
{
    ScaleTo* scale = new ScaleTo();
    scale->initWithDuration(duration, sx, sy, 1.0f);
    return autoreleased(scale);
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy, float sz)
{
    ActionInterval::initWithDuration(duration);
    // The same numbers are kept twice: the end values are absolute goals for ScaleTo, while the
    // others serve clone and are read as factors by ScaleBy.
    _scaleX = _endScaleX = sx;
    _scaleY = _endScaleY = sy;
    _scaleZ = _endScaleZ = sz;
    return true;
}

ScaleTo* ScaleTo::clone() const
{
    ScaleTo* scale = new ScaleTo();
    scale->initWithDuration(_duration, _scaleX, _scaleY, _scaleZ);
    return autoreleased(scale);
}

ScaleTo* ScaleTo::reverse() const { return nullptr; }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _startScaleZ = target->getScaleZ();
    // Measured at start, so the scale reaches the goal from whatever the node has by then.
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
    _deltaZ = _endScaleZ - _startScaleZ;
}

void ScaleTo::update(float t)
{
    if (_target == nullptr)
        return;
    _target->setScaleX(_startScaleX + _deltaX * t);
    _target->setScaleY(_startScaleY + _deltaY * t);
    _target->setScaleZ(_startScaleZ + _deltaZ * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s, s); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy, float sz)
{
    ScaleBy* scale = new ScaleBy();
    scale->initWithDuration(duration, sx, sy, sz);
    return autoreleased(scale);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _scaleX, _scaleY, _scaleZ); }

// Undoes each factor by its reciprocal: 2 becomes 0.5. This supposes that no factor is zero.
ScaleBy* ScaleBy::reverse() const { return ScaleBy::create(_duration, 1 / _scaleX, 1 / _scaleY, 1 / _scaleZ); }

// The base call captures the start scale but computes deltas towards an absolute goal, so they are
// replaced here. A start of 3 with factor 2 gives a delta of 3 and ends at 6.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _deltaX = _startScaleX * _scaleX - _startScaleX;
    _deltaY = _startScaleY * _scaleY - _startScaleY;
    _deltaZ = _startScaleZ * _scaleZ - _startScaleZ;
}

// ---------------------------------------------------------------- SkewTo

SkewTo* SkewTo::create(float t, float sx, float sy)
{
    SkewTo* skew = new SkewTo();
    skew->ActionInterval::initWithDuration(t);
    skew->_endSkewX = sx;
    skew->_endSkewY = sy;
    return autoreleased(skew);
}

SkewTo* SkewTo::clone() const { return SkewTo::create(_duration, _endSkewX, _endSkewY); }

SkewTo* SkewTo::reverse() const { return nullptr; }

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // X is reduced by 180 and Y by 360; the two differ on purpose.
    _startSkewX = fmodf(target->getSkewX(), 180.0f);
    // A node at 190 counts as 10 after the reduction, so a goal of 30 is a skew of 20 from there.
    _deltaX = shortestTurn(_endSkewX - _startSkewX);
    _startSkewY = fmodf(target->getSkewY(), 360.0f);
    _deltaY = shortestTurn(_endSkewY - _startSkewY);
}

void SkewTo::update(float t)
{
    _target->setSkewX(_startSkewX + _deltaX * t);
    _target->setSkewY(_startSkewY + _deltaY * t);
}

// ---------------------------------------------------------------- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, unsigned char opacity)
{
    FadeTo* fade = new FadeTo();
    fade->initWithDuration(duration, opacity);
    return autoreleased(fade);
}

bool FadeTo::initWithDuration(float duration, unsigned char opacity)
{
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _toOpacity); }

FadeTo* FadeTo::reverse() const { return nullptr; }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target != nullptr) {
        _fromOpacity = target->getOpacity();
        // Marks the captured opacity as usable, which a paired reverse action asks for through
        // getStartOpacity.
        _hasStartOpacity = true;
    }
}

// Writes the result only if this fade has been started with a target; otherwise the caller's
// default is left untouched.
bool FadeTo::getStartOpacity(unsigned char* opacity) const
{
    if (_hasStartOpacity)
        *opacity = _fromOpacity;
    return _hasStartOpacity;
}

void FadeTo::update(float t)
{
    if (_target == nullptr)
        return;
    _target->setOpacity(interpolateByte(_fromOpacity, _toOpacity, t));
}

FadeIn* FadeIn::create(float d)
{
    FadeIn* fade = new FadeIn();
    fade->initWithDuration(d, 255);
    return autoreleased(fade);
}

FadeIn::~FadeIn() = default;

// The copy does not take over the link to a reverse action, so it fades to full opacity.
FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

void FadeIn::setReverseAction(FadeTo* ac)
{
    if (ac != _reverseAction) {
        _reverseAction = ac;
    }
}

// Links the new fade back to this one, so that it can return to the opacity this one began with.
// The cast is needed because the setter takes a non-const pointer.
FadeTo* FadeIn::reverse() const
{
    FadeOut* out = FadeOut::create(_duration);
    out->setReverseAction(const_cast<FadeIn*>(this));
    return out;
}

// Chooses the goal before the base class captures the current opacity. It is reset to 255 each
// time, then replaced if the linked action has run: when a FadeOut began at 128, its reverse fades
// in to 128 and not to full.
void FadeIn::startWithTarget(Node* target)
{
    _toOpacity = 255;
    if (_reverseAction != nullptr)
        _reverseAction->getStartOpacity(&_toOpacity);
    FadeTo::startWithTarget(target);
}

FadeOut* FadeOut::create(float d)
{
    FadeOut* fade = new FadeOut();
    fade->initWithDuration(d, 0);
    return autoreleased(fade);
}

FadeOut::~FadeOut() = default;

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

void FadeOut::setReverseAction(FadeTo* ac)
{
    if (ac != _reverseAction) {
        _reverseAction = ac;
    }
}

FadeTo* FadeOut::reverse() const
{
    FadeIn* in = FadeIn::create(_duration);
    in->setReverseAction(const_cast<FadeOut*>(this));
    return in;
}

// The mirror of FadeIn: the goal is 0 unless the linked action has run. The reverse of a FadeIn
// that began at 40 ends at 40.
void FadeOut::startWithTarget(Node* target)
{
    _toOpacity = 0;
    if (_reverseAction != nullptr)
        _reverseAction->getStartOpacity(&_toOpacity);
    FadeTo::startWithTarget(target);
}

// ---------------------------------------------------------------- TintTo

TintTo* TintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    TintTo* tint = new TintTo();
    tint->initWithDuration(duration, red, green, blue);
    return autoreleased(tint);
}

bool TintTo::initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    ActionInterval::initWithDuration(duration);
    _to = Color3B(red, green, blue);
    return true;
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to.r, _to.g, _to.b); }

TintTo* TintTo::reverse() const { return nullptr; }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The start colour is read here and not at creation, so the tint begins from the node's colour
    // at that moment.
    if (target != nullptr)
        _from = target->getColor();
}

void TintTo::update(float t)
{
    if (_target == nullptr)
        return;
    // Each channel is blended and clamped by itself: red going from 100 to 200 is 125 at t = 0.25.
    _target->setColor(Color3B(interpolateByte(_from.r, _to.r, t), interpolateByte(_from.g, _to.g, t),
                              interpolateByte(_from.b, _to.b, t)));
}

} // namespace e2d
