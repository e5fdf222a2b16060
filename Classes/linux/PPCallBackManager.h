#pragma once
// Receives the store platform's account-client callbacks: when the client is ready it begins
// the platform sign-in; a sign-in's token is confirmed with the account bridge by a blocking
// GET of at most 10 s, and only a confirmed token completes the sign-in and hands the platform
// user's name and id to the delegate; a sign-out tells the delegate. The token, the name and
// the id are never written to the log.
#include <string>

#include "linux/StorePlatformClient.h"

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
    void storeClientDidBecomeReady() override;
    void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) override;
    void storeClientDidSignOut() override;

    // Not retained.
    PPCallBackManagerDelegate* delegate = nullptr;
};
