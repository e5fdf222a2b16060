#pragma once
// A reply wait counted in the director's frames from the send and ended by its limit: at the
// limit the wait closes, so a reply after it is dropped, and the expiry runs once. Counted in
// frames, not by the transfer's own clock, so that a request queued behind others waits its
// whole limit too and the screen's end comes on the game's clock. Stopped early (the reply came,
// the owner went), nothing runs.
#include <functional>
#include <memory>

#include "accounts/ReplyWait.h"
#include "accounts/TimedWait.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"

class CountedReplyWait {
public:
    CountedReplyWait() = default;
    CountedReplyWait(const CountedReplyWait&) = delete;
    CountedReplyWait& operator=(const CountedReplyWait&) = delete;
    ~CountedReplyWait() { stop(); }

    // Ends any wait before and opens one for `wait`; the handle goes with the request.
    ReplyWaitRef start(const TimedWait& wait, std::function<void()> expired);
    void stop();
    bool isWaiting() const { return _reply && _reply->isOpen(); }
    // What is left of the limit; 0 once no wait is counted.
    float secondsLeft() const { return isWaiting() ? _countdown.secondsLeft() : 0.0f; }

private:
    void count(float dt);

    std::shared_ptr<ReplyWait> _reply;
    WaitCountdown _countdown;
    std::function<void()> _expired;
    // The scheduler that counts, kept while it does.
    e2d::RefPtr<e2d::Scheduler> _scheduler;
};
