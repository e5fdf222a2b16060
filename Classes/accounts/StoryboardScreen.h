#pragma once
// What the account screens share: the pending-request list, the notices, the parent screen
// (held weakly) and the request of a screen whose reply is handled even after it closed.
#include <memory>
#include <string>
#include <vector>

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
    std::weak_ptr<PresentedScreen*> _parentController;
    unsigned _nextConnection = 1;
};
