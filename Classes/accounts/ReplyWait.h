#pragma once
// A wait of the game's for a reply with a time limit of its own, shorter than the transfer's.
// The waiter closes it when the limit runs out or when it has told the player of a failure;
// a reply that comes after that is dropped, so nothing happens behind the notice the player
// was shown. The request's callback and the waiter share it.
#include <memory>

class ReplyWait {
public:
    static std::shared_ptr<ReplyWait> open() { return std::make_shared<ReplyWait>(); }

    void close() { _open = false; }
    bool isOpen() const { return _open; }

private:
    bool _open = true;
};

using ReplyWaitRef = std::shared_ptr<const ReplyWait>;
