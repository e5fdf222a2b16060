/*
 * Builds the body of a sign-in request and turns the service's answer into an outcome. The reading
 * is a chain of checks, from the raw bytes through the result to the token, and the first one that
 * fails ends it with its own reason. A token reaches the caller only together with the outcome
 * Token, so the outcome is what to test first.
 */
#include "linux/StoreSignInReplies.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JsonDepth.h"
#include "linux/StorePlatformProtocol.h"

namespace storeplatform {

namespace {

constexpr int kMaxSignInNesting = 2;

// The outcome keeps its default, Unreadable, so only the reason has to be set.
SignInReply unreadable(const char* why)
{
    SignInReply reply;
    reply.why = why;
    return reply;
}

} // namespace

bool validToken(const std::string& token)
{
    if (token.empty() || token.size() > kMaxTokenBytes)
        return false;
    // A space (0x20), a control character, DEL (0x7f) or a byte of a multi-byte character fails
    // the whole token.
    for (unsigned char c : token)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

SignInReply readSignInReply(const char* body, std::size_t size)
{
    if (!body || size == 0)
        return unreadable("the answer is empty");
    if (size > kMaxSignInReplyBytes)
        return unreadable("the answer is too large");
    if (!e2d::jsonNestingWithin(body, size, kMaxSignInNesting))
        return unreadable("the answer nests too deep");
    rapidjson::Document document;
    document.Parse(body, size);
    if (document.HasParseError() || !document.IsObject())
        return unreadable("the answer is no JSON object");
    auto result = document.FindMember(kResultMember);
    if (result == document.MemberEnd() || !result->value.IsString())
        return unreadable("the answer has no result");
    // Copied by length, so text after an embedded null counts too and "refused" followed by one
    // does not match.
    const std::string said(result->value.GetString(), result->value.GetStringLength());
    if (said == kRefused) {
        SignInReply reply;
        reply.outcome = SignInReply::Outcome::Refused;
        return reply;
    }
    if (said != kSignedIn)
        return unreadable("the answer's result is unknown");
    auto token = document.FindMember(kTokenMember);
    if (token == document.MemberEnd() || !token->value.IsString())
        return unreadable("the answer has no token");
    SignInReply reply;
    reply.token.assign(token->value.GetString(), token->value.GetStringLength());
    // A malformed token is dropped with this reply, since unreadable() builds a new one.
    if (!validToken(reply.token))
        return unreadable("the answer's token is malformed");
    reply.outcome = SignInReply::Outcome::Token;
    return reply;
}

std::string signInBody(const std::string& account, const std::string& password)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kAccountMember);
    // The writer escapes quotes and backslashes, so typed text cannot end its JSON string early.
    writer.String(account.data(), static_cast<rapidjson::SizeType>(account.size()));
    writer.Key(kPasswordMember);
    writer.String(password.data(), static_cast<rapidjson::SizeType>(password.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace storeplatform
