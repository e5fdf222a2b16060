/*
 * Builds and clones the two touch listener kinds. Both give the base an empty event callback, so
 * getOnEvent() yields nothing to call and whoever delivers touches must use the public touch
 * callbacks directly. Those are assigned after create() and copied one by one in clone().
 */
#include "base/EventListenerTouch.h"

namespace e2d {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__e2d_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__e2d_touch_all_at_once";

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : _needSwallow(false) {}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {}

bool EventListenerTouchOneByOne::init()
{
    // The null callback is deliberate in effect: a touch callback takes a touch or a list besides
    // the event, which the generic signature cannot carry.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* ret = new EventListenerTouchOneByOne();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

// Only onTouchBegan is required, since a touch has to be claimed there; the other three may stay
// empty.
bool EventListenerTouchOneByOne::checkAvailable() { return static_cast<bool>(onTouchBegan); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    auto* ret = new EventListenerTouchOneByOne();
    if (!ret->init()) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    ret->onTouchBegan = onTouchBegan;
    ret->onTouchMoved = onTouchMoved;
    ret->onTouchEnded = onTouchEnded;
    ret->onTouchCancelled = onTouchCancelled;
    // Claims in progress are copied too, as plain pointers, so the clone adds no ownership of the
    // touches.
    ret->_claimedTouches = _claimedTouches;
    ret->_needSwallow = _needSwallow;
    return ret;
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce() {}

EventListenerTouchAllAtOnce::~EventListenerTouchAllAtOnce() {}

bool EventListenerTouchAllAtOnce::init()
{
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    auto* ret = new EventListenerTouchAllAtOnce();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool EventListenerTouchAllAtOnce::checkAvailable()
{
    // One callback of the four is enough, because there is no claiming step here.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone()
{
    auto* ret = new EventListenerTouchAllAtOnce();
    if (!ret->init()) {
        delete ret;
        return nullptr;
    }
    ret->autorelease();
    ret->onTouchesBegan = onTouchesBegan;
    ret->onTouchesMoved = onTouchesMoved;
    ret->onTouchesEnded = onTouchesEnded;
    ret->onTouchesCancelled = onTouchesCancelled;
    return ret;
}

} // namespace e2d
