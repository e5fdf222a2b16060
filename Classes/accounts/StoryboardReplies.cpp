/*
 * Turns reply bytes into a Reply in stages: size, parse, root type, then members. The kind starts
 * as NotJson and changes only after a successful parse, so an oversized, malformed or empty body
 * looks the same to the caller. Texts are copied out with their lengths, so the Reply does not
 * depend on the parsed document. A member of the wrong type falls back by itself and does not fail
 * the others.
 */
#include "accounts/StoryboardReplies.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/Log.h"
#include "rapidjson/document.h"

namespace storyboard {

namespace {

std::string storyTextMember(const rapidjson::Value& object, const char* name)
{
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

int readFlags(const rapidjson::Value& object)
{
    auto it = object.FindMember("Flags");
    if (it == object.MemberEnd())
        return 0;
    const rapidjson::Value& v = it->value;
    if (v.IsInt())
        return v.GetInt();
    if (v.IsString()) {
        const char* text = v.GetString();
        // The longest int in plain decimal, "-2147483648", has 11 characters, so 12 or more are
        // refused before conversion.
        if (v.GetStringLength() > 0 && v.GetStringLength() < 12) {
            // strtol reports overflow through errno but does not clear it on success, so an old
            // error would otherwise refuse a good number.
            errno = 0;
            char* end = nullptr;
            const long value = std::strtol(text, &end, 10);
            // The end check demands that the whole text was used: "12" gives 12, while "12a" stops
            // after two characters and falls through to 1. The range check matters where long is
            // wider than int.
            if (errno == 0 && end == text + v.GetStringLength() && value >= INT_MIN && value <= INT_MAX)
                return static_cast<int>(value);
        }
    }
    return 1;
}

} // namespace

Reply readReply(const char* body, std::size_t size)
{
    Reply reply;
    if (size > kMaxReplyBytes) {
        e2d::log("account screens: a reply of %zu bytes is larger than %zu and is not read", size, kMaxReplyBytes);
        return reply;
    }
    rapidjson::Document doc;
    // A null body is parsed as empty text, which is a parse error. The iterative flag keeps
    // nesting off the call stack, so a deeply nested reply cannot exhaust it during parsing.
    doc.Parse<rapidjson::kParseIterativeFlag>(body ? body : "", body ? size : 0);
    if (doc.HasParseError()) {
        e2d::log("account screens: a reply that is no JSON (offset %zu)", doc.GetErrorOffset());
        return reply;
    }
    if (!doc.IsObject()) {
        reply.kind = Reply::Kind::NotObject;
        return reply;
    }
    reply.kind = Reply::Kind::Object;
    reply.flags = readFlags(doc);
    reply.name = storyTextMember(doc, "Name");
    reply.icon = storyTextMember(doc, "Icon");
    auto code = doc.FindMember("SmsCode");
    if (code != doc.MemberEnd()) {
        // The limit is in bytes. Leading zeros survive only in a text: "0471" stays as it is. An
        // empty text still sets hasSmsCode.
        if (code->value.IsString() && code->value.GetStringLength() <= kMaxSmsCodeLength) {
            reply.hasSmsCode = true;
            reply.smsCode.assign(code->value.GetString(), code->value.GetStringLength());
        } else if (code->value.IsUint64()) {
            reply.hasSmsCode = true;
            reply.smsCode = std::to_string(code->value.GetUint64());
        } else {
            e2d::log("account screens: the text-message code is not a short text or number and is not taken");
        }
    }
    auto list = doc.FindMember("friendsInfo");
    if (list != doc.MemberEnd() && list->value.IsArray()) {
        for (const auto& element : list->value.GetArray()) {
            // Tested before adding, so a list of exactly 200 rows is taken without the log line
            // and the 201st element triggers the cut.
            if (reply.friends.size() == kMaxFriendRows) {
                e2d::log("account screens: the friend list is cut at %zu rows", kMaxFriendRows);
                break;
            }
            FriendEntry entry;
            if (element.IsObject()) {
                entry.name = storyTextMember(element, "Name");
                entry.phoneNum = storyTextMember(element, "PhoneNum");
                entry.icon = storyTextMember(element, "Icon");
            }
            reply.friends.push_back(std::move(entry));
        }
    }
    return reply;
}

} // namespace storyboard
