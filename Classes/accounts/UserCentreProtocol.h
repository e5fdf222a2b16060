#pragma once
// What the game and the maker's services say to each other and both sides must agree on:
// the endpoints' paths and the account bridge's verdict on a store-platform token. The
// user-centre test server reads this header too.

namespace usercentre {

// Below the user-centre base address.
constexpr const char* kLoginPath = "Login.ashx";
constexpr const char* kRegisterPath = "Reg.ashx";
constexpr const char* kSendSmsPath = "SendSms.ashx";
constexpr const char* kWeChatAddFriendPath = "WCAddFriend.ashx";
constexpr const char* kAddFriendPath = "AddFriend.ashx";
constexpr const char* kWeChatGetFriendsPath = "WCGetFriends.ashx";
constexpr const char* kGetFriendsPath = "GetFriends.ashx";
constexpr const char* kWeChatGetUserInfoPath = "WCGetUserInfo.ashx";
constexpr const char* kLoginWeChatPath = "LoginWeChat.ashx";
// Below the account-bridge base address.
constexpr const char* kBridgeLoginPath = "ppLogin.ashx";
// Below the activation-report base address.
constexpr const char* kActivationPath = "adact.ashx";

// The bridge's "status" for a confirmed token; every other value, and a missing one,
// refuses it. Zero is not chosen, so that no default reading of a lost member confirms.
constexpr int kBridgeStatusConfirmed = 1;

} // namespace usercentre
