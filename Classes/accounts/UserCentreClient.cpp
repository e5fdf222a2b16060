/*
 * Builds the user centre's addresses and JSON bodies and sends them as POST requests, or as a GET
 * for the account bridge. The body builders return finished texts that a caller passes to post
 * together with a path, a tag and a callback. Both senders wrap the callback in whileWaiting, so
 * an answer that arrives after its wait has closed is logged and dropped. The functions share no
 * state of their own; the base addresses are read from GameSettings at each call.
 */
#include "accounts/UserCentreClient.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "base/Log.h"
#include "data/GameSettings.h"
#include "network/HttpClient.h"
#include "toolkit/MD5.h"

using e2d::network::HttpClient;
using e2d::network::HttpRequest;

namespace usercentre {

namespace {

typedef rapidjson::Writer<rapidjson::StringBuffer> JsonWriter;

void member(JsonWriter& writer, const char* name, const std::string& value)
{
    // The name must be a null-terminated text, while the value is written by its length and may
    // hold any byte count that fits SizeType.
    writer.Key(name);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string bufferText(const rapidjson::StringBuffer& buffer)
{
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string escapedComponent(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that bytes from 0x80 up give table indexes 0 to 15; a signed char could
    // be negative. A space, 0x20, becomes "%20", and the two bytes C3 A9 become "%C3%A9".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The base address with the bytes that may not stand in an address escaped; the characters
// that give it its form (":", "/", "?" and the like) stay.
std::string escapedAddress(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        // "%" is not in the set, so an address that already contains "%20" is not escaped a second
        // time. A raw space, being at most 0x20, does become "%20".
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

std::string userCentreUrl(const char* path)
{
    // Plain joining with no separator added: any slash needed between the two must already be in
    // the setting or the path.
    return GameSettings::getInstance().text(GameSettings::Key::UserCentreUrl) + path;
}

e2d::network::HttpRequestCallback whileWaiting(
    const char* path, const e2d::network::HttpRequestCallback& callback, ReplyWaitRef wait)
{
    // Without a wait the callback goes through unchanged, and no answer is dropped for lateness.
    if (!wait)
        return callback;
    // Copied into a string because the callback runs later, when the caller's path pointer may no
    // longer be valid.
    const std::string what = path;
    return [callback, wait, what](e2d::network::HttpClient* client, e2d::network::HttpResponse* response) {
        // Checked when the answer arrives, not when the request is sent, so a wait closed in
        // between silences the callback.
        if (!wait->isOpen()) {
            e2d::log("user centre: the answer to \"%s\" came after its wait ended; ignored", what.c_str());
            return;
        }
        if (callback)
            callback(client, response);
    };
}

void post(const char* path, const char* tag, const std::string& body, const e2d::network::HttpRequestCallback& callback,
    ReplyWaitRef wait)
{
    auto* request = new HttpRequest();
    request->setUrl(userCentreUrl(path).c_str());
    request->setRequestType(HttpRequest::Type::POST);
    request->setTag(tag);
    request->setRequestData(body.data(), body.size());
    // The size limit is set here but no time limit, unlike askBridge; a caller that needs one must
    // bring it in the wait.
    request->setMaxReplyBytes(kMaxReplyBytes);
    request->setResponseCallback(whileWaiting(path, callback, std::move(wait)));
    HttpClient::getInstance()->send(request);
    request->release();
}

void askBridge(const std::string& token, const e2d::network::HttpRequestCallback& callback, ReplyWaitRef wait)
{
    auto* request = new HttpRequest();
    request->setUrl(bridgeUrl(token).c_str());
    request->setRequestType(HttpRequest::Type::GET);
    request->setTimeoutMs(kBridgeTimeoutMs);
    request->setMaxReplyBytes(kMaxReplyBytes);
    // Only the fixed path is passed for the log, so a late answer's message does not contain the
    // token.
    request->setResponseCallback(whileWaiting(kBridgeLoginPath, callback, std::move(wait)));
    HttpClient::getInstance()->send(request);
    request->release();
}

std::string credentialsBody(const std::string& phone, const std::string& password)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "PhoneNum", phone);
    member(writer, "Pword", md5(password));
    writer.EndObject();
    return bufferText(buffer);
}

std::string addFriendBody(const std::string& ownId, const std::string& friendId)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "PhoneNum", ownId);
    member(writer, "FriendsPhoneNum", friendId);
    writer.EndObject();
    return bufferText(buffer);
}

std::string phoneBody(const std::string& id)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "PhoneNum", id);
    writer.EndObject();
    return bufferText(buffer);
}

std::string storeUserInfoBody(const std::string& userId, const std::string& userName)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    // The id gets a fixed prefix: user "42" is sent as "pp_42".
    member(writer, "openid", "pp_" + userId);
    member(writer, "nickname", userName);
    // These eight members are written as empty texts rather than left out, so the object has the
    // same ten names for every user.
    for (const char* name : {"sex", "language", "city", "province", "country", "headimgurl", "privilege", "unionid"})
        member(writer, name, std::string());
    writer.EndObject();
    return bufferText(buffer);
}

std::string bridgeUrl(const std::string& token)
{
    // The two parts need different escaping. The address keeps characters such as ":" and "/",
    // while the token has them escaped so that it cannot add a parameter of its own: "a&b=c"
    // becomes "a%26b%3Dc".
    return escapedAddress(GameSettings::getInstance().text(GameSettings::Key::AccountBridgeUrl) + kBridgeLoginPath) +
        "?sid=" + escapedComponent(token);
}

bool hasBody(e2d::network::HttpResponse* response)
{
    // The order matters: the null test guards both calls after it, and the data is looked at only
    // for a successful response. A success with no bytes gives false.
    return response && response->isSucceed() && !response->getResponseData()->empty();
}

} // namespace usercentre
