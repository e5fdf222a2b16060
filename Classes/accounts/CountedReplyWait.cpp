/*
 * Times a reply in scheduler frames: start opens the handle and registers count, which at the
 * limit closes the handle and runs the expiry.
 */
#include "accounts/CountedReplyWait.h"

#include "2d/Director.h"
#include "base/Log.h"

ReplyWaitRef CountedReplyWait::start(const TimedWait& wait, std::function<void()> expired)
{
    stop();
    _reply = ReplyWait::open();
    _countdown.start(wait);
    _expired = std::move(expired);
    _scheduler = e2d::Director::getInstance()->getScheduler();
    _scheduler->schedulePerFrame([this](float dt) { count(dt); }, this, 0, false);
    return _reply;
}

void CountedReplyWait::stop()
{
    // The request shares this handle, so it must be closed, not just dropped, for a late reply to
    // be refused.
    if (_reply)
        _reply->close();
    _reply = nullptr;
    _expired = nullptr;
    if (_scheduler)
        _scheduler->unscheduleUpdate(this);
    _scheduler = nullptr;
}

void CountedReplyWait::count(float dt)
{
    _countdown.advance(dt);
    if (!_countdown.ranOut())
        return;
    // The expiry may end the owner, and this with it: nothing of this is touched after it.
    std::function<void()> expired = std::move(_expired);
    const TimedWait& wait = *_countdown.wait();
    e2d::log("%s: no answer within %g s", wait.name, static_cast<double>(wait.seconds));
    _countdown.stop();
    // This clears _expired, which is why the callback was moved to a local first.
    stop();
    if (expired)
        expired();
}
