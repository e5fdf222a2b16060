#pragma once
// The store platform's account client on Linux. There is no store platform here: the client
// is set up and started like the platform's, becomes ready at once and, asked to sign in,
// reports "not signed in" unless the setting storeSignInToken holds a sign-in token, which it
// then delivers as a successful platform sign-in. Its account centre has no screen. All
// callbacks run on the caller's (main) thread before the call returns.
#include <functional>
#include <string>

class StorePlatformClientDelegate {
public:
    virtual ~StorePlatformClientDelegate() = default;
    // The module is ready (the bridge then begins the sign-in).
    virtual void storeClientDidBecomeReady() = 0;
    // A platform sign-in succeeded; the receiver confirms the token and calls the completion
    // with 1 when it did.
    virtual void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) = 0;
    virtual void storeClientDidSignOut() = 0;
};

class StorePlatformClient {
public:
    static StorePlatformClient* getInstance();

    // The delegate is not retained. The key is kept in memory only.
    void setUp(StorePlatformClientDelegate* delegate, int appId, const std::string& appKey);
    // Starts the client: the delegate hears that it is ready. False (logged) before setUp.
    bool start();
    // Signs in with the token of the settings; without one, logs that no player is signed in.
    void beginSignIn();
    void showAccountCentre();

    bool isSetUp() const { return _setUp; }
    bool isStarted() const { return _started; }
    bool isSignedIn() const { return _signedIn; }
    // What the delegate passed to the last sign-in's completion; -1 before any.
    int lastCompletion() const { return _lastCompletion; }
    int appId() const { return _appId; }
    // How often the account centre was asked for.
    int accountCentreShows() const { return _accountCentreShows; }

    // Tests: back to the state before setUp.
    void reset();

private:
    StorePlatformClientDelegate* _delegate = nullptr;
    int _appId = 0;
    std::string _appKey;
    bool _setUp = false;
    bool _started = false;
    bool _signedIn = false;
    int _lastCompletion = -1;
    int _accountCentreShows = 0;
};
