/*
 * Owns the receiver of the account client's callbacks and is itself that receiver's delegate.
 * initSDK wires the two together and starts the client; a confirmed sign-in later arrives in the
 * two-argument GetUserNameSel, whose values the getters then hand out.
 */
#include "linux/PPSDKManager_Linux.h"

#include "data/GameSettings.h"

PPSDKManager_Linux* PPSDKManager_Linux::getInstance()
{
    static PPSDKManager_Linux instance;
    return &instance;
}

void PPSDKManager_Linux::initSDK()
{
    // A second call keeps the receiver it has, since the client may still hold a pointer to it.
    if (!_manager)
        _manager.reset(new PPCallBackManager());
    // Must be set before start, which calls the receiver back before it returns.
    _manager->delegate = this;
    const GameSettings& settings = GameSettings::getInstance();
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(
        _manager.get(), settings.number(GameSettings::Key::StoreAppId), settings.text(GameSettings::Key::StoreAppKey));
    client->start();
}

// The pointer belongs to the stored string and holds only until the next confirmed user or reset.
const char* PPSDKManager_Linux::GetUserIDSel() const { return _hasUser ? _userID.c_str() : nullptr; }

const char* PPSDKManager_Linux::GetUserNameSel() const { return _hasUser ? _userName.c_str() : nullptr; }

void PPSDKManager_Linux::showPPUserCenter() { StorePlatformClient::getInstance()->showAccountCentre(); }

void PPSDKManager_Linux::SDKLoginSuccess() { }

void PPSDKManager_Linux::SDKLogOut() { showPPUserCenter(); }

void PPSDKManager_Linux::GetUserNameSel(const std::string& name, const std::string& id)
{
    _userName = name;
    _userID = id;
    _hasUser = true;
}

void PPSDKManager_Linux::reset()
{
    // The client goes first: it holds a bare pointer to the receiver that is destroyed next.
    if (StorePlatformClient::getInstance()->isSetUp())
        StorePlatformClient::getInstance()->reset();
    _manager.reset();
    _hasUser = false;
    _userName.clear();
    _userID.clear();
}
