#pragma once
// Receives the store platform's account-client callbacks: when the client is ready it begins
// the platform sign-in; a sign-in's token is confirmed with the account bridge, asked on the
// HTTP client's worker and awaited for at most 10 s of frames, and only a confirmed token
// completes the sign-in and hands the platform user's name and id to the delegate; a sign-out
// tells the delegate. The newest sign-in is the one confirmed: an earlier one's answer, and
// any answer after its wait, acts on nothing. The token, the name and the id are never
// written to the log.
#include <memory>
#include <string>

#include "accounts/CountedReplyWait.h"
#include "linux/StorePlatformClient.h"

namespace e2d::network {
class HttpResponse;
}

class PPCallBackManagerDelegate {
public:
    virtual ~PPCallBackManagerDelegate() = default;
    virtual void SDKLoginSuccess() { }
    virtual void SDKLogOut() { }
    virtual void GetUserNameSel(const std::string& name, const std::string& id)
    {
        (void)name;
        (void)id;
    }
};

class PPCallBackManager : public StorePlatformClientDelegate {
public:
    ~PPCallBackManager() override;

    void storeClientDidBecomeReady() override;
    void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) override;
    void storeClientDidSignOut() override;

    // Whether a confirmation is awaited.
    bool isConfirming() const { return _bridgeWait.isWaiting(); }

    // Not retained.
    PPCallBackManagerDelegate* delegate = nullptr;

private:
    void bridgeAnswered(e2d::network::HttpResponse* response, const std::function<void(int)>& completion);

    CountedReplyWait _bridgeWait;
};
