/*
 * Stands between the store platform's client and the game's delegate. A token from the client is
 * sent to the account bridge under a frame-counted wait; the answer, or the end of the wait, goes
 * back to the client as confirmed or not, and a confirmed user is passed on to the delegate.
 */
#include "linux/PPCallBackManager.h"

#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreReplies.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "network/HttpClient.h"

PPCallBackManager::~PPCallBackManager() = default;

void PPCallBackManager::storeClientDidBecomeReady() { StorePlatformClient::getInstance()->beginSignIn(); }

void PPCallBackManager::storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion)
{
    e2d::logDebug("登录成功回调");
    // The wait is counted in frames, from the send: a request queued behind others waits too.
    ReplyWaitRef wait = _bridgeWait.start(accountwaits::kBridge, [] {
        e2d::log("store platform: the account bridge gave no answer; the sign-in stops");
        StorePlatformClient::getInstance()->signInNotConfirmed();
    });
    // A closed wait drops the answer before it reaches this receiver, which may be gone by then.
    usercentre::askBridge(
        token,
        [this, completion](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
            // Ends the wait before the answer is acted on, so that its timeout cannot report the
            // same sign-in as failed afterwards.
            _bridgeWait.stop();
            bridgeAnswered(response, completion);
        },
        std::move(wait));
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
        // Each way out without a confirmation must tell the client, which otherwise goes on
        // waiting for this delivery and does not run its next step.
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
    // 1 is the one result the client takes as confirmed. It is told first, so its own state is
    // settled before the delegate hears of the sign-in.
    if (completion)
        completion(1);
    if (delegate) {
        // SDKLoginSuccess comes before the name and id, so a delegate cannot rely on them yet
        // inside that call.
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
