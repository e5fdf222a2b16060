#pragma once
// Full-window nodes that receive input (Layer), fill their rectangle with one colour
// (LayerColor) or blend four corners along a direction (LayerGradient).
#include "2d/Node.h"
#include "base/EventKeyboard.h"
#include "base/Touch.h"

#include <vector>

namespace e2d {

class Acceleration;
class Event;
class EventListener;

// A layer builds its touch listener on request: all-at-once by default, one-by-one with
// swallowing on; changing the mode or the swallowing rebuilds an enabled listener. The
// listeners follow the layer's pause and resume and die with it.
class Layer : public Node {
public:
    static Layer* create();

    ~Layer() override;
    std::string getDescription() const override;
    bool init() override;

    // Legacy hooks that do nothing.
    virtual bool e2dTouchBegan(Touch* touch, Event* event);
    virtual void e2dTouchMoved(Touch* touch, Event* event);
    virtual void e2dTouchEnded(Touch* touch, Event* event);
    virtual void e2dTouchCancelled(Touch* touch, Event* event);
    virtual void e2dTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void e2dTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void e2dTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void e2dTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    // Claims every touch offered unless a screen overrides it.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    virtual void didAccelerate(Acceleration* accelerationValue);
    virtual void onAcceleration(Acceleration* acc, Event* event);
    virtual void registerWithTouchDispatcher();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchMode(Touch::DispatchMode mode);
    virtual Touch::DispatchMode getTouchMode() const { return _touchMode; }
    virtual void setSwallowsTouches(bool swallowsTouches);
    virtual bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual void setAccelerometerInterval(double interval);

    virtual bool isKeyboardEnabled() const { return _keyboardEnabled; }
    virtual void setKeyboardEnabled(bool enabled);
    virtual void keyPressed(int keyCode);
    virtual void keyReleased(int keyCode);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);
    virtual bool isKeypadEnabled() const { return _keyboardEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

protected:
    Layer();

    bool _touchEnabled;
    bool _accelerometerEnabled;
    bool _keyboardEnabled;
    EventListener* _touchListener;
    EventListener* _keyboardListener;
    EventListener* _accelerationListener;
    Touch::DispatchMode _touchMode;
    bool _swallowsTouches;
};

} // namespace e2d
