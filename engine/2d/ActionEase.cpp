/*
 * Runs an inner interval action along a bent time line: the ease keeps its own clock, and each
 * update passes the progress through a curve before giving it to the inner action's update. The
 * base class ties duration, start and stop to the inner action, while two macros generate the
 * factory, clone and update of each concrete ease. The inner action is never stepped here, so its
 * own elapsed time stays where startWithTarget put it. Clones and reverses wrap a fresh copy of
 * the inner action, so they share no running state.
 */
#include "2d/ActionEase.h"

#include "2d/TweenFunction.h"
#include "base/Macros.h"

namespace e2d {

// Copies the duration once, so a later setDuration on the inner action does not reach the ease.
// The inner action must not be null, as its duration is read at once.
bool ActionEase::initWithAction(ActionInterval* action)
{
    E2D_ASSERT(action != nullptr, "an ease needs an inner action");
    ActionInterval::initWithDuration(action->getDuration());
    _inner = action;
    return true;
}

ActionEase::~ActionEase() = default;

ActionInterval* ActionEase::getInnerAction() { return _inner.get(); }

// The base call comes first because it binds _target, which is then handed on to the inner action.
// Starting the inner action here lets it capture its start values before the first update.
void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(_target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

// Passes progress on unbent; each concrete ease overrides this with its curve.
void ActionEase::update(float time) { _inner->update(time); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    ActionEase::initWithAction(action);
    _rate = rate;
    return true;
}

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    ActionEase::initWithAction(action);
    _period = period;
    return true;
}

// Defines the factory, clone and update of one ease class; CURVE is an expression of `time`
// and PARAM the stored rate or period. The reverses follow, spelled out.
#define E2D_DEFINE_EASE(NAME, CURVE)                                                 \
    NAME* NAME::create(ActionInterval* action)                                                 \
    {                                                                                          \
        NAME* ease = new NAME();                                                               \
        ease->initWithAction(action);                                                          \
        ease->autorelease();                                                                   \
        return ease;                                                                           \
    }                                                                                          \
    NAME* NAME::clone() const { return NAME::create(_inner->clone()); }                        \
    void NAME::update(float time) { _inner->update(CURVE); }

// PARAM is a member name, read when clone runs, so a copy takes over a rate or period changed by a
// setter. CURVE relies on the parameter of update being called time.
#define E2D_DEFINE_PARAM_EASE(NAME, PARAM, CURVE)                                              \
    NAME* NAME::create(ActionInterval* action, float parameter)                                \
    {                                                                                          \
        NAME* ease = new NAME();                                                               \
        ease->initWithAction(action, parameter);                                               \
        ease->autorelease();                                                                   \
        return ease;                                                                           \
    }                                                                                          \
    NAME* NAME::clone() const { return NAME::create(_inner->clone(), PARAM); }                 \
    void NAME::update(float time) { _inner->update(CURVE); }

E2D_DEFINE_PARAM_EASE(EaseIn, _rate, tweenfunc::easeIn(time, _rate))
E2D_DEFINE_PARAM_EASE(EaseOut, _rate, tweenfunc::easeOut(time, _rate))
E2D_DEFINE_PARAM_EASE(EaseInOut, _rate, tweenfunc::easeInOut(time, _rate))
E2D_DEFINE_EASE(EaseSineIn, tweenfunc::sineEaseIn(time))
E2D_DEFINE_EASE(EaseSineOut, tweenfunc::sineEaseOut(time))
E2D_DEFINE_EASE(EaseSineInOut, tweenfunc::sineEaseInOut(time))
E2D_DEFINE_PARAM_EASE(EaseElasticIn, _period, tweenfunc::elasticEaseIn(time, _period))
E2D_DEFINE_PARAM_EASE(EaseElasticOut, _period, tweenfunc::elasticEaseOut(time, _period))
E2D_DEFINE_PARAM_EASE(EaseElasticInOut, _period, tweenfunc::elasticEaseInOut(time, _period))
E2D_DEFINE_EASE(EaseBounceIn, tweenfunc::bounceEaseIn(time))
E2D_DEFINE_EASE(EaseBounceOut, tweenfunc::bounceEaseOut(time))
E2D_DEFINE_EASE(EaseBounceInOut, tweenfunc::bounceEaseInOut(time))
E2D_DEFINE_EASE(EaseBackIn, tweenfunc::backEaseIn(time))
E2D_DEFINE_EASE(EaseBackOut, tweenfunc::backEaseOut(time))
E2D_DEFINE_EASE(EaseBackInOut, tweenfunc::backEaseInOut(time))

#undef E2D_DEFINE_EASE
#undef E2D_DEFINE_PARAM_EASE

EaseIn* EaseIn::reverse() const { return EaseIn::create(_inner->reverse(), 1 / _rate); }
// Keeps its class and inverts the rate instead: a rate of 2 reverses to 0.5.
EaseOut* EaseOut::reverse() const { return EaseOut::create(_inner->reverse(), 1 / _rate); }
EaseInOut* EaseInOut::reverse() const { return EaseInOut::create(_inner->reverse(), _rate); }
// Played backwards, a slow start becomes a slow end, so the In and Out forms swap classes. The
// inner action must have a reverse of its own: one that returns null, as ScaleTo does, breaks the
// precondition of initWithAction.
ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(_inner->reverse()); }
ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(_inner->reverse()); }
// An InOut curve is symmetric about its middle, so reversing the inner action is enough.
EaseSineInOut* EaseSineInOut::reverse() const { return EaseSineInOut::create(_inner->reverse()); }
// The period goes along unchanged, so the reversed wobble has the same spacing.
EaseElastic* EaseElasticIn::reverse() const { return EaseElasticOut::create(_inner->reverse(), _period); }
EaseElastic* EaseElasticOut::reverse() const { return EaseElasticIn::create(_inner->reverse(), _period); }
EaseElasticInOut* EaseElasticInOut::reverse() const { return EaseElasticInOut::create(_inner->reverse(), _period); }
EaseBounce* EaseBounceIn::reverse() const { return EaseBounceOut::create(_inner->reverse()); }
EaseBounce* EaseBounceOut::reverse() const { return EaseBounceIn::create(_inner->reverse()); }
EaseBounceInOut* EaseBounceInOut::reverse() const { return EaseBounceInOut::create(_inner->reverse()); }
ActionEase* EaseBackIn::reverse() const { return EaseBackOut::create(_inner->reverse()); }
ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(_inner->reverse()); }
EaseBackInOut* EaseBackInOut::reverse() const { return EaseBackInOut::create(_inner->reverse()); }

} // namespace e2d
