#pragma once
// The game's requests to the user centre and the account bridge. A request goes to a base
// address of the settings followed by the endpoint's path; a POST carries one JSON object
// written compactly, members in the order given, with no header of the caller's own. The
// answer comes back on the main thread to a function object that holds the sender.
#include <string>

#include "accounts/ReplyWait.h"
#include "accounts/TimedWait.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

namespace usercentre {

// The local tags of the requests (never sent).
constexpr const char* kTagAddFriend = "AddFriend";         // "Login.ashx", "WCAddFriend.ashx", "LoginWeChat.ashx"
constexpr const char* kTagRegister = "Register";           // "Reg.ashx"
constexpr const char* kTagRequestFriend = "RequestFriend"; // "WCGetFriends.ashx", "WCGetUserInfo.ashx"

// How long the account bridge is awaited.
constexpr long kBridgeTimeoutMs = static_cast<long>(accountwaits::kBridge.seconds * 1000);

// The user centre's base address (a setting) followed by the path.
std::string userCentreUrl(const char* path);

// The one rule for answers after their wait: the callback, held back with a line naming the
// endpoint once the wait has closed. No wait: the callback as it is.
e2d::network::HttpRequestCallback whileWaiting(
    const char* path, const e2d::network::HttpRequestCallback& callback, ReplyWaitRef wait);

// POSTs the body to the user centre; the callback gets the response on the main thread. With a
// wait, a response that comes once the wait is closed is logged and never reaches the callback.
void post(const char* path, const char* tag, const std::string& body, const e2d::network::HttpRequestCallback& callback,
    ReplyWaitRef wait = nullptr);

// GETs the bridge's address for the token, with the bridge's time-out and reply bound; the
// response reaches the callback on the main thread while the wait is open, as with post.
void askBridge(const std::string& token, const e2d::network::HttpRequestCallback& callback, ReplyWaitRef wait);

// The bodies, as the service reads them.
// {"PhoneNum": phone, "Pword": lower-case MD5 hex of the password's bytes}
std::string credentialsBody(const std::string& phone, const std::string& password);
// {"PhoneNum": own id, "FriendsPhoneNum": the friend's id}
std::string addFriendBody(const std::string& ownId, const std::string& friendId);
// {"PhoneNum": id}
std::string phoneBody(const std::string& id);
// The ten-member user-info object of a store-platform user: "openid" "pp_" + the user id,
// "nickname" the name, the other eight empty.
std::string storeUserInfoBody(const std::string& userId, const std::string& userName);

// The bridge's address for a token: the base address (a setting), "ppLogin.ashx?sid=" and
// the token percent-escaped as UTF-8 bytes, so that every byte of it reaches the bridge.
std::string bridgeUrl(const std::string& token);

// Whether the response carries a completed transfer's bytes.
bool hasBody(e2d::network::HttpResponse* response);

} // namespace usercentre
