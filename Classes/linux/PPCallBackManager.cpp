#include "linux/PPCallBackManager.h"

#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreReplies.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "network/HttpClient.h"

void PPCallBackManager::storeClientDidBecomeReady() { StorePlatformClient::getInstance()->beginSignIn(); }

void PPCallBackManager::storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion)
{
    e2d::logDebug("登录成功回调");
    auto* request = new e2d::network::HttpRequest();
    request->setUrl(usercentre::bridgeUrl(token).c_str());
    request->setRequestType(e2d::network::HttpRequest::Type::GET);
    request->setMaxReplyBytes(usercentre::kMaxReplyBytes);
    e2d::RefPtr<e2d::network::HttpResponse> answer =
        e2d::network::HttpClient::getInstance()->sendSynchronously(request, usercentre::kBridgeTimeoutMs);
    request->release();
    if (!usercentre::hasBody(answer.get())) {
        if (answer && answer->isTooLarge())
            e2d::log("store platform: the account bridge's answer was refused as too large (over %zu bytes); the "
                     "sign-in stops",
                usercentre::kMaxReplyBytes);
        else
            e2d::log("store platform: the account bridge gave no answer; the sign-in stops");
        return;
    }
    const std::vector<char>& body = *answer->getResponseData();
    const usercentre::BridgeVerdict verdict = usercentre::readBridgeVerdict(body.data(), body.size());
    e2d::log("store platform: the account bridge answered status %d", verdict.status);
    if (!verdict.confirmed)
        return;
    if (completion)
        completion(1);
    if (delegate) {
        delegate->SDKLoginSuccess();
        delegate->GetUserNameSel(verdict.userName, verdict.userId);
    }
}

void PPCallBackManager::storeClientDidSignOut()
{
    e2d::log("注销回调");
    if (delegate)
        delegate->SDKLogOut();
}
