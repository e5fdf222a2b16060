/*
 * Turns a layer's input switches into listeners registered with the event dispatcher at the
 * layer's place in the scene graph. Each listener holds small closures that call the layer's
 * virtual handlers, so a subclass gets input by overriding those and switching the input on.
 * Touch, keyboard and acceleration each keep a flag and a raw listener pointer, which is null
 * while nothing is registered. Touch mode and swallowing are read only while the touch listener is
 * built, so changing either on an enabled layer builds a new one.
 */
#include "2d/Layer.h"

#include "2d/EventDispatcher.h"
#include "2d/NodeServices.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"

#include <cstdio>

namespace e2d {

Layer::Layer()
    : _touchEnabled(false)
    , _accelerometerEnabled(false)
    , _keyboardEnabled(false)
    , _touchListener(nullptr)
    , _keyboardListener(nullptr)
    , _accelerationListener(nullptr)
    , _touchMode(Touch::DispatchMode::ALL_AT_ONCE)
    , _swallowsTouches(true)
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// The dispatcher removes the listeners with the node (Node's destructor).
Layer::~Layer() {}

// The layer comes back autoreleased, so a caller that neither retains it nor adds it to a parent
// loses it when the pool drains. On a failed init it is deleted directly, as it has not been
// handed to the pool yet.
Layer* Layer::create()
{
    Layer* ret = new Layer();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

// The size is taken once, here; a subclass that overrides this without calling it does not get the
// window's size.
bool Layer::init()
{
    setContentSize(nodeservices::directorWinSize());
    return true;
}

std::string Layer::getDescription() const
{
    // The longest text, with tag -2147483648, is 27 characters and the terminator, so 48 bytes
    // never truncate it.
    char buf[48];
    snprintf(buf, sizeof(buf), "<Layer | Tag = %d>", _tag);
    return buf;
}

// The listeners built in setTouchEnabled call the onTouch handlers further down, not these.
bool Layer::e2dTouchBegan(Touch*, Event*) { return false; }
void Layer::e2dTouchMoved(Touch*, Event*) {}
void Layer::e2dTouchEnded(Touch*, Event*) {}
void Layer::e2dTouchCancelled(Touch*, Event*) {}
void Layer::e2dTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::e2dTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::e2dTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::e2dTouchesCancelled(const std::vector<Touch*>&, Event*) {}

// Asked only in one-by-one mode. With swallowing on, as it is by default, the true answer also
// keeps the touch from listeners asked later.
bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

void Layer::didAccelerate(Acceleration*) {}
void Layer::onAcceleration(Acceleration*, Event*) {}
void Layer::registerWithTouchDispatcher() {}
void Layer::keyPressed(int) {}
void Layer::keyReleased(int) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

void Layer::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled) {
        // A listener still in place is kept, so one layer never registers two for touch.
        if (_touchListener != nullptr || _eventDispatcher == nullptr)
            return;
        if (_touchMode == Touch::DispatchMode::ALL_AT_ONCE) {
            EventListenerTouchAllAtOnce* listener = EventListenerTouchAllAtOnce::create();
            // The closures capture a bare this, which holds only because the dispatcher drops the
            // listener along with the node.
            listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
            listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
            listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
            listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
            _touchListener = listener;
        } else {
            EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(_swallowsTouches);
            listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
            listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
            listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
            listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
            _touchListener = listener;
        }
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        if (_eventDispatcher != nullptr && _touchListener != nullptr)
            _eventDispatcher->removeEventListener(_touchListener);
        // Cleared after the removal, since this pointer owns nothing and the listener may be gone
        // by then.
        _touchListener = nullptr;
    }
}

// The new mode is stored first, then touch goes off and on: a lone setTouchEnabled(true) would
// return early on the unchanged flag and leave the old kind of listener registered.
void Layer::setTouchMode(Touch::DispatchMode mode)
{
    if (_touchMode == mode)
        return;
    _touchMode = mode;
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallowsTouches)
{
    if (_swallowsTouches == swallowsTouches)
        return;
    _swallowsTouches = swallowsTouches;
    // In all-at-once mode the rebuilt listener behaves as before, because only the one-by-one
    // branch reads the swallowing flag.
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == _accelerometerEnabled)
        return;
    _accelerometerEnabled = enabled;
    nodeservices::setDeviceAccelerometerEnabled(enabled);
    // The old listener goes whichever way the switch turns, so enabling always starts from none.
    if (_eventDispatcher != nullptr && _accelerationListener != nullptr)
        _eventDispatcher->removeEventListener(_accelerationListener);
    _accelerationListener = nullptr;
    if (enabled && _eventDispatcher != nullptr) {
        _accelerationListener =
            EventListenerAcceleration::create([this](Acceleration* acc, Event* event) { onAcceleration(acc, event); });
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_accelerationListener, this);
    }
}

// The interval is not stored: a call made while the accelerometer is off or the layer is not
// running has no effect later and must be repeated.
void Layer::setAccelerometerInterval(double interval)
{
    if (_accelerometerEnabled && _running)
        nodeservices::setDeviceAccelerometerInterval(static_cast<float>(interval));
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == _keyboardEnabled)
        return;
    _keyboardEnabled = enabled;
    if (_eventDispatcher != nullptr && _keyboardListener != nullptr)
        _eventDispatcher->removeEventListener(_keyboardListener);
    _keyboardListener = nullptr;
    if (enabled && _eventDispatcher != nullptr) {
        EventListenerKeyboard* listener = EventListenerKeyboard::create();
        // Keys reach onKeyPressed and onKeyReleased only; keyPressed, keyReleased and the back and
        // menu hooks are not called from here.
        listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
        listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
        _keyboardListener = listener;
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
    }
}

// Keypad and keyboard share one flag and one listener, so switching either off silences both.
void Layer::setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }

} // namespace e2d
