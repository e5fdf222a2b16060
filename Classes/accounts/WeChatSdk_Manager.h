#pragma once
// The game's side of the user centre's sign-in from a messaging-service user record
// ("LoginWeChat.ashx"): the "WCID" the service answers becomes the player's own id and the
// lobby is refreshed. It also signs the player out.
#include "accounts/ReplyWait.h"
#include "base/Ref.h"

namespace e2d {
class Layer;
class Texture2D;
}

class WeChatSdk_Manager : public e2d::Ref {
public:
    // The one manager, made by create on first use and kept for the process.
    static WeChatSdk_Manager* getInstance();
    // A new, autoreleased manager.
    static WeChatSdk_Manager* create();
    virtual ~WeChatSdk_Manager() = default;
    virtual bool init() { return true; }

    // Sends the user-info object's text as it stands. On "Flags" "0" with a "WCID" text the
    // player is signed in under that id (own id and own record's id) and the lobby refreshed;
    // any other answer (none, refused, unreadable) is logged and told to the lobby, and
    // changes nothing else. An answer after the wait is closed does nothing at all.
    void weChatGetUDIDSelector(const char* userInfoJson, ReplyWaitRef wait = nullptr);
    // Refreshes the lobby of lobbyLayer after a sign-in: the own card shows the name and the
    // new id (and the icon, when one is given), the sign-in hint hides, the friend list is
    // asked for and the own card stops being a button. Nothing without a lobby.
    void changeIconSelector(e2d::Texture2D* icon);
    // Signs the player out: a new empty own record, signed-out state, no own id and no
    // friends, so that the next account never sees the last one's.
    void weChatLogOutSelector();

    // The lobby the next sign-in refreshes, set by the lobby; not retained, and cleared by
    // the lobby when it goes. A layer that is no lobby counts as none.
    e2d::Layer* lobbyLayer = nullptr;

protected:
    WeChatSdk_Manager() = default;
};
