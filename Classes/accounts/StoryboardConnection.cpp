/*
 * Builds a JSON body and posts it, turning the network client's response object into a plain
 * success flag and a string of bytes. The caller's wait travels with the request, and whileWaiting
 * checks it when the response arrives, before the inner callback here runs.
 */
#include "accounts/StoryboardConnection.h"

#include "accounts/StoryboardReplies.h"
#include "accounts/UserCentreClient.h"
#include "network/HttpClient.h"
#include "rapidjson/prettywriter.h"
#include "rapidjson/stringbuffer.h"

namespace storyboard {

std::string prettyBody(const std::map<std::string, std::string>& members)
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // A std::map iterates in name order, so members are written sorted by name, not in the order
    // they were added.
    for (const auto& [name, value] : members) {
        writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void post(const char* path, const std::string& body, ReplyWaitRef wait,
    std::function<void(bool ok, const std::string& bytes)> done)
{
    auto* request = new e2d::network::HttpRequest();
    request->setUrl(usercentre::userCentreUrl(path).c_str());
    request->setRequestType(e2d::network::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setTimeoutMs(kRequestTimeoutSeconds * 1000L);
    request->setMaxReplyBytes(kMaxReplyBytes);
    request->setResponseCallback(usercentre::whileWaiting(
        path,
        [done](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
            // An empty body counts as a failure too, so done(true, ...) comes with at least one
            // byte.
            if (!usercentre::hasBody(response)) {
                done(false, std::string());
                return;
            }
            const auto* data = response->getResponseData();
            done(true, std::string(data->begin(), data->end()));
        },
        std::move(wait)));
    e2d::network::HttpClient::getInstance()->send(request);
    // Gives up the reference made by new; the request must not be touched after this.
    request->release();
}

} // namespace storyboard
