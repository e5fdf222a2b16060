#pragma once
// Actions that take no time: they act on their first step and are then done.
#include "2d/Action.h"
#include "base/RefPtr.h"

#include <functional>

namespace e2d {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;
    bool isDone() const override;
    void step(float dt) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float time) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float time) override;
};

// Calls a member function of a selector target (held with one reference while the action
// exists, so a node calling back into itself stays alive until the action is released) or a
// function object.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);

    virtual void execute();

    Ref* getTargetCallback() const { return _selectorTarget.get(); }
    void setTargetCallback(Ref* target) { initWithTarget(target); }

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float time) override;

    bool initWithTarget(Ref* target);

    ~CallFunc() override;

protected:
    CallFunc() : _selectorTarget(nullptr), _callFunc(nullptr), _callFuncN(nullptr) {}

    RefPtr<Ref> _selectorTarget;
    // One member-function slot for each form; only the one of the action's class is used.
    SEL_CallFunc _callFunc;
    SEL_CallFuncN _callFuncN;
    std::function<void()> _function;
};

// Like CallFunc, with the action's target node as the argument.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() {}

    std::function<void(Node*)> _functionN;
};

} // namespace e2d
