#pragma once
// What the account screens share: the pending-request list, the notices, the parent screen
// (held weakly) and the request of a screen whose reply is handled even after it closed. Each
// request is awaited for the account screens' request limit of frames; one unanswered by then
// fails as a transfer does, and its reply, should it come, is dropped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/CountedReplyWait.h"
#include "accounts/StoryboardReplies.h"
#include "toolkit/PresentedScreen.h"

class RankViewController;

class StoryboardScreen : public PresentedScreen {
public:
    struct PendingRequest {
        unsigned connection = 0;
        std::string data;
        std::string type;
    };
    const std::vector<PendingRequest>& connectionArray() const { return _connectionArray; }
    // How many of its requests are still awaited.
    size_t requestsAwaited() const { return _waits.size(); }

    void setParentController(PresentedScreen* parent)
    {
        _parentController = parent ? parent->weakSelf() : std::weak_ptr<PresentedScreen*>();
    }
    // Null once the parent is released.
    PresentedScreen* parentController() const;

protected:
    // Sends the body; the reply (or failure) reaches onReply/onFailure of this screen, which
    // is held until then.
    void send(const char* path, const std::string& body, const std::string& type);
    // The reply of a pending entry; return whether the entry leaves the list.
    virtual bool onReply(const std::string& type, const storyboard::Reply& reply) = 0;
    virtual void onFailure(const std::string& type) = 0;
    // Tells the ranking screen to fetch the friend list (nothing when it is gone).
    void askParentForFriendList();

    std::vector<PendingRequest> _connectionArray;

private:
    void requestEnded(unsigned connection, bool ok, const std::string& bytes);

    std::map<unsigned, std::unique_ptr<CountedReplyWait>> _waits;
    std::weak_ptr<PresentedScreen*> _parentController;
    unsigned _nextConnection = 1;
};
