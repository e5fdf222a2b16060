#pragma once
// Reads the replies of the user centre as the account screens take them: the body is
// parsed whole with top-level fragments allowed, its size bounded; only an object is read
// further, and each member by its type (another type counts as absent, never coerced).
#include <cstddef>
#include <string>
#include <vector>

namespace storyboard {

// Larger bodies count as unreadable.
constexpr std::size_t kMaxReplyBytes = 256u * 1024u;
// Rows beyond this many in one friend list are dropped.
constexpr std::size_t kMaxFriendRows = 200;
// A text-message code longer than this is no code.
constexpr std::size_t kMaxSmsCodeLength = 16;

struct FriendEntry {
    std::string name;     // "Name"
    std::string phoneNum; // "PhoneNum"
    std::string icon;     // "Icon" (never shown)
};

struct Reply {
    enum class Kind { NotJson, NotObject, Object };
    Kind kind = Kind::NotJson;
    // "Flags" as an integer: a JSON integer or decimal text; absent reads 0. Any other
    // value (a fraction, a text that is no number, true, null, ...) reads 1, a refusal.
    int flags = 0;
    std::string name;
    std::string icon;
    bool hasSmsCode = false;
    std::string smsCode;              // a text, or an integer's decimal digits
    std::vector<FriendEntry> friends; // "friendsInfo"; an element that is no object has empty texts
};

Reply readReply(const char* body, std::size_t size);

} // namespace storyboard
