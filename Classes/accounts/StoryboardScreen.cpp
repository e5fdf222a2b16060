/*
 * Tracks each request by a connection number that links its list entry, its wait and its callback.
 * Both the wait's time limit and the network reply end in requestEnded, which closes the wait and
 * passes the outcome to the subclass through onFailure or onReply.
 */
#include "accounts/StoryboardScreen.h"

#include <algorithm>

#include "accounts/RankViewController.h"
#include "accounts/StoryboardConnection.h"
#include "base/Log.h"

PresentedScreen* StoryboardScreen::parentController() const
{
    auto held = _parentController.lock();
    return held ? *held : nullptr;
}

void StoryboardScreen::askParentForFriendList()
{
    // The cast gives null both for a missing parent and for a parent of another class, so either
    // case does nothing.
    if (auto* rank = dynamic_cast<RankViewController*>(parentController()))
        rank->requestFriendList();
}

void StoryboardScreen::send(const char* path, const std::string& body, const std::string& type)
{
    const unsigned connection = _nextConnection++;
    _connectionArray.push_back(PendingRequest{connection, std::string(), type});
    auto& wait = _waits[connection];
    wait = std::make_unique<CountedReplyWait>();
    ReplyWaitRef reply = wait->start(
        accountwaits::kScreenRequest, [this, connection] { requestEnded(connection, false, std::string()); });
    // The callback holds a reference to the screen, so it stays alive until the callback is
    // destroyed, even if it has left the display.
    e2d::RefPtr<StoryboardScreen> self(this);
    storyboard::post(path, body, std::move(reply),
        [self, connection](bool ok, const std::string& bytes) { self->requestEnded(connection, ok, bytes); });
}

void StoryboardScreen::requestEnded(unsigned connection, bool ok, const std::string& bytes)
{
    _waits.erase(connection);
    auto& list = _connectionArray;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const PendingRequest& p) { return p.connection == connection; });
    if (it == list.end())
        return;
    // Copied because the handlers may change the list, which would leave a reference into the
    // entry dangling.
    const std::string tag = it->type;
    if (!ok) {
        e2d::log("account screens: the %s request failed", tag.c_str());
        onFailure(tag);
        return;
    }
    it->data = bytes;
    e2d::log("account screens: the %s request finished", tag.c_str());
    const storyboard::Reply reply = storyboard::readReply(it->data.data(), it->data.size());
    if (onReply(tag, reply)) {
        // Searched afresh because onReply may have sent another request or removed entries; a
        // growing vector invalidates the earlier iterator.
        auto again =
            std::find_if(list.begin(), list.end(), [&](const PendingRequest& p) { return p.connection == connection; });
        if (again != list.end())
            list.erase(again);
    }
}
