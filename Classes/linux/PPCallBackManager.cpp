#include "linux/PPCallBackManager.h"

#include "2d/Director.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreReplies.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"

PPCallBackManager::~PPCallBackManager() { stopWaiting(); }

void PPCallBackManager::storeClientDidBecomeReady() { StorePlatformClient::getInstance()->beginSignIn(); }

void PPCallBackManager::storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion)
{
    e2d::logDebug("登录成功回调");
    stopWaiting();
    _bridgeWait = ReplyWait::open();
    _waitedSeconds = 0;
    // The wait is counted in frames, from the send: a request queued behind others waits too.
    _waitScheduler = e2d::Director::getInstance()->getScheduler();
    _waitScheduler->schedulePerFrame([this](float dt) { waitFor(dt); }, this, 0, false);
    // A closed wait drops the answer before it reaches this receiver, which may be gone by then.
    usercentre::askBridge(
        token,
        [this, completion](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
            stopWaiting();
            bridgeAnswered(response, completion);
        },
        _bridgeWait);
}

void PPCallBackManager::waitFor(float dt)
{
    _waitedSeconds += dt;
    if (_waitedSeconds * 1000 < usercentre::kBridgeTimeoutMs)
        return;
    stopWaiting();
    e2d::log("store platform: the account bridge gave no answer; the sign-in stops");
    StorePlatformClient::getInstance()->signInNotConfirmed();
}

void PPCallBackManager::stopWaiting()
{
    if (!_bridgeWait)
        return;
    _bridgeWait->close();
    _bridgeWait = nullptr;
    if (_waitScheduler)
        _waitScheduler->unscheduleUpdate(this);
    _waitScheduler = nullptr;
}

void PPCallBackManager::bridgeAnswered(e2d::network::HttpResponse* answer, const std::function<void(int)>& completion)
{
    if (!usercentre::hasBody(answer)) {
        if (answer && answer->isTooLarge())
            e2d::log("store platform: the account bridge's answer was refused as too large (over %zu bytes); the "
                     "sign-in stops",
                usercentre::kMaxReplyBytes);
        else
            e2d::log("store platform: the account bridge gave no answer; the sign-in stops");
        StorePlatformClient::getInstance()->signInNotConfirmed();
        return;
    }
    const std::vector<char>& body = *answer->getResponseData();
    const usercentre::BridgeVerdict verdict = usercentre::readBridgeVerdict(body.data(), body.size());
    e2d::log("store platform: the account bridge answered status %d", verdict.status);
    if (!verdict.confirmed) {
        StorePlatformClient::getInstance()->signInNotConfirmed();
        return;
    }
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
