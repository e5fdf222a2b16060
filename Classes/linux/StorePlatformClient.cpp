#include "linux/StorePlatformClient.h"

#include "GameSettings.h"
#include "base/Log.h"

StorePlatformClient* StorePlatformClient::getInstance()
{
    static StorePlatformClient instance;
    return &instance;
}

void StorePlatformClient::setUp(StorePlatformClientDelegate* delegate, int appId, const std::string& appKey)
{
    _delegate = delegate;
    _appId = appId;
    _appKey = appKey;
    _setUp = true;
}

bool StorePlatformClient::start()
{
    if (!_setUp) {
        e2d::log("store platform: start before set-up ignored");
        return false;
    }
    _started = true;
    if (_delegate) _delegate->storeClientDidBecomeReady();
    return true;
}

void StorePlatformClient::beginSignIn()
{
    if (!_started) {
        e2d::log("store platform: sign-in before start ignored");
        return;
    }
    const std::string token = GameSettings::getInstance().text(GameSettings::Key::StoreSignInToken);
    if (token.empty()) {
        _signedIn = false;
        e2d::log("store platform: not signed in");
        return;
    }
    _signedIn = true;
    if (_delegate) _delegate->storeClientDidSignIn(token, [this](int result) { _lastCompletion = result; });
}

void StorePlatformClient::showAccountCentre()
{
    ++_accountCentreShows;
    e2d::log("store platform: the account centre has no screen here");
}

void StorePlatformClient::reset() { *this = StorePlatformClient(); }
