#pragma once
// The platform side of the store-platform bridge: sets the account client up at launch with
// the application id and key of the settings, keeps the platform user the account bridge
// confirmed, and opens the platform's account centre (also when the player signs out there).
#include <memory>
#include <string>

#include "linux/PPCallBackManager.h"

class PPSDKManager_Linux : public PPCallBackManagerDelegate {
public:
    static PPSDKManager_Linux* getInstance();

    // Once at launch: the callback receiver, then the client's set-up and start.
    void initSDK();
    // The confirmed user's id and name; null while none is known.
    const char* GetUserIDSel() const;
    const char* GetUserNameSel() const;
    void showPPUserCenter();

    void SDKLoginSuccess() override;
    void SDKLogOut() override;
    void GetUserNameSel(const std::string& name, const std::string& id) override;

    PPCallBackManager* getManager() const { return _manager.get(); }
    // Tests: no user known, no receiver.
    void reset();

private:
    std::unique_ptr<PPCallBackManager> _manager;
    bool _hasUser = false;
    std::string _userName;
    std::string _userID;
};
