#pragma once
// What the account screens need of the online lobby they are shown over: the friend list
// asked for again after a sign-in or a new friend, its own-user card, its sign-in hint and the
// word that its sign-in failed.
// The lobby derives from this; a parent that does not is no lobby, and nothing is asked of it.
// A lobby that goes away while it is WeChatSdk_Manager's lobbyLayer clears that field.
namespace e2d {
class Node;
}
class FriendItem;

class UserCentreLobby {
public:
    // Sends "WCGetFriends.ashx" for the signed-in player and rebuilds the card strip.
    virtual void requestFriendList() = 0;
    // The scene member "openRankList": the card that shows the player; may be null.
    virtual FriendItem* getOwnUserCard() = 0;
    // The scene member "prompt": the hint to sign in; may be null.
    virtual e2d::Node* getSignInPrompt() = 0;
    // The sign-in the lobby started got no answer that signs the player in (failed, refused or
    // unreadable): the player is told.
    virtual void signInFailed() = 0;

protected:
    virtual ~UserCentreLobby() = default;
};
