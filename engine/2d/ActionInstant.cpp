/*
 * Implements actions that do their work in a single update: toggling a node's visibility or
 * calling back into user code. Stepping one forwards straight to update, and from there CallFunc
 * goes through the virtual execute, which CallFuncN replaces in order to pass the node.
 */
#include "2d/ActionInstant.h"

#include "2d/Node.h"

namespace e2d {

// True even before the first step, so whoever runs the action must step it before asking.
bool ActionInstant::isDone() const { return true; }

// The frame time is ignored; progress jumps straight to the end.
void ActionInstant::step(float) { update(1); }

Show* Show::create()
{
    Show* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const { return Show::create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) { _target->setVisible(true); }

Hide* Hide::create()
{
    Hide* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const { return Hide::create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) { _target->setVisible(false); }

CallFunc* CallFunc::create(const std::function<void()>& func)
{
    CallFunc* action = new CallFunc();
    action->_function = func;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector)
{
    CallFunc* action = new CallFunc();
    action->initWithTarget(target);
    action->_callFunc = selector;
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() = default;

bool CallFunc::initWithTarget(Ref* target)
{
    _selectorTarget = target;
    return true;
}

void CallFunc::update(float) { execute(); }

// A member function takes precedence over a function object; with neither set, nothing happens.
void CallFunc::execute()
{
    if (_callFunc != nullptr)
        (_selectorTarget.get()->*_callFunc)();
    else if (_function)
        _function();
}

// Copies one form of callback: the selector with its target if there is a target, otherwise the
// function object.
CallFunc* CallFunc::clone() const
{
    CallFunc* copy = new CallFunc();
    if (_selectorTarget != nullptr) {
        copy->initWithTarget(_selectorTarget.get());
        copy->_callFunc = _callFunc;
    } else if (_function) {
        copy->_function = _function;
    }
    copy->autorelease();
    return copy;
}

// A call has no opposite, so the reverse calls again. clone is virtual, so a CallFuncN yields a
// CallFuncN.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func)
{
    CallFuncN* action = new CallFuncN();
    action->_functionN = func;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector)
{
    CallFuncN* action = new CallFuncN();
    action->initWithTarget(target);
    action->_callFuncN = selector;
    action->autorelease();
    return action;
}

void CallFuncN::execute()
{
    if (_callFuncN != nullptr)
        (_selectorTarget.get()->*_callFuncN)(_target);
    else if (_functionN)
        _functionN(_target);
}

CallFuncN* CallFuncN::clone() const
{
    CallFuncN* copy = new CallFuncN();
    if (_selectorTarget != nullptr) {
        copy->initWithTarget(_selectorTarget.get());
        copy->_callFuncN = _callFuncN;
    } else if (_functionN) {
        copy->_functionN = _functionN;
    }
    copy->autorelease();
    return copy;
}

} // namespace e2d
