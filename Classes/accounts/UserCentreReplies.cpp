/*
 * Turns the bytes of a reply into typed results. Each public reader parses into a document of its
 * own through parseObject, which refuses unsuitable input before any member is looked up, and
 * takes texts through textMember. Sign-in replies and user cards must also pass flagsOf, while
 * friend lists and bridge verdicts are read without it. The readers that return a bool work on a
 * local value and write the caller's only on success, so after false the caller still has what it
 * had.
 */
#include "accounts/UserCentreReplies.h"

#include <set>

#include "accounts/UserCentreProtocol.h"
#include "base/JsonDepth.h"
#include "base/Log.h"
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace usercentre {

namespace {

// Replies are flat objects with at most one array of flat objects.
constexpr int kMaxReplyNesting = 4;
// Longer ids, names or addresses are not the service's.
constexpr std::size_t kMaxTextBytes = 2048;

// Parses a reply into `document`; false (logged) unless it is a JSON object.
bool parseObject(const char* body, std::size_t size, rapidjson::Document& document)
{
    if (!body || size == 0) {
        e2d::log("user centre: empty reply ignored");
        return false;
    }
    // A body of exactly 262144 bytes still passes; one byte more is refused.
    if (size > kMaxReplyBytes) {
        e2d::log("user centre: reply of %u bytes is larger than %u; ignored", static_cast<unsigned>(size),
            static_cast<unsigned>(kMaxReplyBytes));
        return false;
    }
    // Checked on the raw bytes because the parser recurses with each level, so deep nesting would
    // use up the stack. A friend list needs three levels: the object, its array and the entries.
    if (!e2d::jsonNestingWithin(body, size, kMaxReplyNesting)) {
        e2d::log("user centre: reply nests deeper than %d levels; ignored", kMaxReplyNesting);
        return false;
    }
    // The length is passed along, so the body needs no terminating zero.
    document.Parse(body, size);
    if (document.HasParseError()) {
        e2d::log("user centre: reply is not JSON (%s at byte %u); ignored",
            rapidjson::GetParseError_En(document.GetParseError()), static_cast<unsigned>(document.GetErrorOffset()));
        return false;
    }
    // Member lookup is only defined for objects; the callers rely on this check and look members
    // up without another.
    if (!document.IsObject()) {
        e2d::log("user centre: reply is not a JSON object; ignored");
        return false;
    }
    return true;
}

// The member as text when it is a string of bounded length; false otherwise.
bool textMember(const rapidjson::Value& object, const char* name, std::string* out)
{
    auto it = object.FindMember(name);
    // The order matters: the end iterator must not be dereferenced, and the length may only be
    // asked of a string. On failure `out` keeps its old value.
    if (it == object.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() > kMaxTextBytes)
        return false;
    out->assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// The comparison is on the exact text: "0" is success, while the number 0 counts as a missing text
// and "00" as an unknown one, both Ignored.
Flags flagsOf(const rapidjson::Value& object)
{
    std::string flags;
    if (!textMember(object, "Flags", &flags)) {
        e2d::log("user centre: reply without a \"Flags\" text; ignored");
        return Flags::Ignored;
    }
    if (flags == "0")
        return Flags::Success;
    if (flags == "1")
        return Flags::Refused;
    return Flags::Ignored;
}

// The results of textMember are dropped on purpose: a member that cannot be read leaves its field
// as it was, which is empty for the fresh records passed in here.
void readUser(const rapidjson::Value& object, UserRecord* user)
{
    textMember(object, "Name", &user->name);
    textMember(object, "PhoneNum", &user->phoneNum);
    textMember(object, "Icon", &user->icon);
}

// Accepts 1 to 20 ASCII digits: "0042" passes; "", "-5" and "12 " do not.
bool allDigits(const std::string& text)
{
    if (text.empty() || text.size() > 20)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

Flags readFlags(const char* body, std::size_t size)
{
    rapidjson::Document document;
    if (!parseObject(body, size, document))
        return Flags::Ignored;
    return flagsOf(document);
}

bool readWeChatId(const char* body, std::size_t size, std::string* wcid)
{
    rapidjson::Document document;
    if (!parseObject(body, size, document) || flagsOf(document) != Flags::Success)
        return false;
    std::string id;
    // An empty id is refused too, as the caller would otherwise sign in a player without one.
    if (!textMember(document, "WCID", &id) || id.empty()) {
        e2d::log("user centre: sign-in reply without a \"WCID\" text; ignored");
        return false;
    }
    *wcid = id;
    return true;
}

std::vector<UserRecord> readFriends(const char* body, std::size_t size, bool* listed)
{
    std::vector<UserRecord> friends;
    rapidjson::Document document;
    // Set before parsing, so an unreadable reply also reports false.
    if (listed)
        *listed = false;
    if (!parseObject(body, size, document))
        return friends;
    auto list = document.FindMember("friendsInfo");
    // Presence alone counts: {"friendsInfo":null} sets true and yields no friends, {} sets false.
    if (listed)
        *listed = list != document.MemberEnd();
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        e2d::log("user centre: \"friendsInfo\" is not an array; no friends read");
        return friends;
    }
    std::set<std::string> seen;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        // The bound counts friends kept, not entries seen: skipped and repeated entries do not use
        // up places.
        if (friends.size() >= kMaxFriends) {
            e2d::log("user centre: friend list cut at %u entries", static_cast<unsigned>(kMaxFriends));
            break;
        }
        if (!entry.IsObject())
            continue;
        UserRecord user;
        readUser(entry, &user);
        // The empty test comes first, so an empty number never enters the set. insert reports
        // false for a number already there, which keeps the first record of a repeated one.
        if (user.phoneNum.empty() || !seen.insert(user.phoneNum).second)
            continue;
        friends.push_back(user);
    }
    return friends;
}

bool readUserInfo(const char* body, std::size_t size, UserRecord* user)
{
    rapidjson::Document document;
    if (!parseObject(body, size, document) || flagsOf(document) != Flags::Success)
        return false;
    UserRecord read;
    readUser(document, &read);
    if (read.phoneNum.empty()) {
        e2d::log("user centre: user card without a \"PhoneNum\" text; ignored");
        return false;
    }
    *user = read;
    return true;
}

// Fills in whatever can be read even if the token is not confirmed, so callers must go by
// `confirmed` and not by the single values.
BridgeVerdict readBridgeVerdict(const char* body, std::size_t size)
{
    BridgeVerdict verdict;
    rapidjson::Document document;
    if (!parseObject(body, size, document))
        return verdict;
    auto status = document.FindMember("status");
    // The text "1" or the number 1.0 is not an int, so status stays 0 and cannot confirm.
    if (status != document.MemberEnd() && status->value.IsInt())
        verdict.status = status->value.GetInt();
    const bool named = textMember(document, "username", &verdict.userName);
    std::string id;
    if (textMember(document, "userid", &id) && allDigits(id))
        verdict.userId = id;
    // All three parts are needed: status 1 with a "username" text but "userid" "12x" leaves userId
    // empty and the verdict unconfirmed.
    verdict.confirmed = verdict.status == kBridgeStatusConfirmed && named && !verdict.userId.empty();
    return verdict;
}

} // namespace usercentre
