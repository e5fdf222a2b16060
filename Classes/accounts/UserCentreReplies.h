#pragma once
// Reads the replies of the user centre and of the account bridge. Every reply is outside
// data: the body's size and nesting are bounded before parsing, only a JSON object is read,
// and every member is taken by its type (a member of another type counts as absent, it is
// never coerced). A reply that cannot be read answers the "ignored" result, with a log line
// that names no account value.
#include <cstddef>
#include <string>
#include <vector>

namespace usercentre {

// Larger bodies are not read.
constexpr std::size_t kMaxReplyBytes = 256u * 1024u;
// Friends beyond this many in one list are dropped.
constexpr std::size_t kMaxFriends = 200;

// What "Flags" says, compared as text.
enum class Flags {
    Ignored, // not an object, no "Flags" string, or a text other than "0" and "1"
    Success, // "0"
    Refused, // "1"
};

Flags readFlags(const char* body, std::size_t size);

// "WCID" of a "LoginWeChat.ashx" reply whose "Flags" is "0"; false when there is none (or
// it is empty).
bool readWeChatId(const char* body, std::size_t size, std::string* wcid);

// One user of a friend list or a user card; a member that was missing or not a string is
// empty.
struct UserRecord {
    std::string name;
    std::string phoneNum;
    std::string icon;
};

// "friendsInfo" of a "WCGetFriends.ashx" or "GetFriends.ashx" reply, whatever "Flags" says,
// in the service's order: entries that are not objects or carry no "PhoneNum" string are
// skipped, a "PhoneNum" seen before is dropped, the list is cut at kMaxFriends. Not an array
// (or no reply object): no friends. `listed`, when given, tells whether the reply object
// had a "friendsInfo" member at all.
std::vector<UserRecord> readFriends(const char* body, std::size_t size, bool* listed = nullptr);

// The user card of a "WCGetUserInfo.ashx" reply whose "Flags" is "0" and which carries a
// "PhoneNum" string; false otherwise.
bool readUserInfo(const char* body, std::size_t size, UserRecord* user);

// The account bridge's answer to a token.
struct BridgeVerdict {
    bool confirmed = false; // "status" is kBridgeStatusConfirmed and both values are there
    int status = 0;         // 0 when missing or not an integer
    std::string userName;   // "username"
    std::string userId;     // "userid": decimal digits only
};

// Fragments are allowed by the bridge, but only an object carries a verdict.
BridgeVerdict readBridgeVerdict(const char* body, std::size_t size);

} // namespace usercentre
