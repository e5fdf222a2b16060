/*
 * Declares actions that replay an inner interval action with its progress bent by a curve.
 * ActionEase holds the inner action and forwards start, stop and update; below it, intermediate
 * bases add a rate or a period, and macros stamp out the concrete classes. Instances come from the
 * static create functions, since the constructors are protected. An ease has to be started before
 * it is updated, because starting it is also what starts the inner action.
 */
#pragma once
// Ease actions: wrap an interval action of the same duration and bend its progress through
// an easing curve. The ease keeps its own elapsed time; the inner action only gets updates.
#include "2d/ActionInterval.h"

namespace e2d {

class ActionEase : public ActionInterval {
public:
    virtual ActionInterval* getInnerAction();

    // The return type is narrowed at each level, so a clone or reverse can be passed straight to a
    // create function without a cast.
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    bool initWithAction(ActionInterval* action);

    ~ActionEase() override;

protected:
    ActionEase() = default;

    // Set by initWithAction and dereferenced without a check by start, stop and update, so an ease
    // must be initialised before use.
    RefPtr<ActionInterval> _inner;
};

// Base of the eases whose curve takes a rate.
class EaseRateAction : public ActionEase {
public:
    void setRate(float rate) { _rate = rate; }
    float getRate() const { return _rate; }

    // Hides the one-argument form of the base, so a rate has to be given when initialising through
    // this type.
    bool initWithAction(ActionInterval* action, float rate);

protected:
    EaseRateAction() : _rate(0) {}

    // Read again on each update, so setRate during a run bends the remaining progress at once.
    float _rate;
};

// Base of the elastic eases; it stores the period that their curves and reverses use.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

    bool initWithAction(ActionInterval* action, float period);

protected:
    EaseElastic() : _period(0) {}

    float _period;
};

// Adds no state; it gives the bounce eases a common type that reverse can return.
class EaseBounce : public ActionEase {
protected:
    EaseBounce() {}
};

// Declares one ease class: its base, its factory and its three overrides.
#define E2D_DECLARE_EASE(NAME, BASE, REVERSE_TYPE)                                             \
    class NAME : public BASE {                                                                 \
    public:                                                                                    \
        static NAME* create(ActionInterval* action);                                           \
        NAME* clone() const override;                                                          \
        REVERSE_TYPE* reverse() const override;                                                \
        void update(float time) override;                                                      \
                                                                                               \
    protected:                                                                                 \
        NAME() {}                                                                              \
    };

// REVERSE_TYPE must be a valid covariant return type: the class itself, or a base that is already
// complete. EaseElasticIn cannot name EaseElasticOut, which is declared after it, so it returns
// EaseElastic.
#define E2D_DECLARE_PARAM_EASE(NAME, BASE, REVERSE_TYPE)                                       \
    class NAME : public BASE {                                                                 \
    public:                                                                                    \
        static NAME* create(ActionInterval* action, float parameter);                          \
        NAME* clone() const override;                                                          \
        REVERSE_TYPE* reverse() const override;                                                \
        void update(float time) override;                                                      \
                                                                                               \
    protected:                                                                                 \
        NAME() {}                                                                              \
    };

// The classes whose reverse is of their own kind name themselves as the last argument; those that
// swap In and Out name a shared base.
E2D_DECLARE_PARAM_EASE(EaseIn, EaseRateAction, EaseIn)
E2D_DECLARE_PARAM_EASE(EaseOut, EaseRateAction, EaseOut)
E2D_DECLARE_PARAM_EASE(EaseInOut, EaseRateAction, EaseInOut)
E2D_DECLARE_EASE(EaseSineIn, ActionEase, ActionEase)
E2D_DECLARE_EASE(EaseSineOut, ActionEase, ActionEase)
E2D_DECLARE_EASE(EaseSineInOut, ActionEase, EaseSineInOut)
E2D_DECLARE_PARAM_EASE(EaseElasticIn, EaseElastic, EaseElastic)
E2D_DECLARE_PARAM_EASE(EaseElasticOut, EaseElastic, EaseElastic)
E2D_DECLARE_PARAM_EASE(EaseElasticInOut, EaseElastic, EaseElasticInOut)
E2D_DECLARE_EASE(EaseBounceIn, EaseBounce, EaseBounce)
E2D_DECLARE_EASE(EaseBounceOut, EaseBounce, EaseBounce)
E2D_DECLARE_EASE(EaseBounceInOut, EaseBounce, EaseBounceInOut)
E2D_DECLARE_EASE(EaseBackIn, ActionEase, ActionEase)
E2D_DECLARE_EASE(EaseBackOut, ActionEase, ActionEase)
E2D_DECLARE_EASE(EaseBackInOut, ActionEase, EaseBackInOut)

#undef E2D_DECLARE_EASE
#undef E2D_DECLARE_PARAM_EASE

} // namespace e2d
