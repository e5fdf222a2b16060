#pragma once
// The store platform's account client on Linux. There is no store platform here: the client
// is set up and started like the platform's, becomes ready at once and, asked to sign in,
// delivers the token of the setting storeSignInToken, or else the one its last sheet sign-in
// remembered, as a successful platform sign-in. When that confirms no player, its sign-in
// sheet (StoreSignInSheet) asks for an account and password, which the platform's sign-in
// service (the setting storePlatformUrl) trades for a token, or for a token itself. A token
// the delegate confirms from the sheet is remembered sealed in the data folder
// ("store_session", owner-only, readable on this machine only); nothing else is kept and no
// token or password is logged. Its account centre has no screen. All callbacks run on the
// main thread.
#include <functional>
#include <memory>
#include <string>

#include "accounts/CountedReplyWait.h"
#include "accounts/TimedWait.h"

class StorePlatformClientDelegate {
public:
    virtual ~StorePlatformClientDelegate() = default;
    // The module is ready (the bridge then begins the sign-in).
    virtual void storeClientDidBecomeReady() = 0;
    // A platform sign-in succeeded; the receiver confirms the token, within the call or later
    // on the main thread, and calls the completion with 1 when it did; when it does not, it
    // says so with StorePlatformClient::signInNotConfirmed.
    virtual void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) = 0;
    virtual void storeClientDidSignOut() = 0;
};

class StorePlatformClient {
public:
    // How a sheet sign-in ended.
    enum class SheetOutcome {
        SignedIn,
        Refused,      // wrong account or password
        Unreachable,  // the sign-in service cannot be reached
        TooSlow,      // no answer within the time-out
        Unreadable,   // an answer that is no sign-in reply
        NotConfirmed, // the delegate did not confirm the token
        Busy,         // a sign-in is already under way
    };
    using SheetCallback = std::function<void(SheetOutcome)>;

    // How long the sign-in service is awaited: in frames, and by the transfer as a backstop.
    static constexpr long kSignInTimeoutMs = static_cast<long>(accountwaits::kStoreSignIn.seconds * 1000);
    static constexpr const char* kSessionFileName = "store_session";

    static StorePlatformClient* getInstance();

    // The delegate is not retained. The key is kept in memory only.
    void setUp(StorePlatformClientDelegate* delegate, int appId, const std::string& appKey);
    // Starts the client: the delegate hears that it is ready. False (logged) before setUp.
    bool start();
    // Signs in with the token of the settings or the remembered one; when neither confirms a
    // player the sheet is wanted (or, with the sheet turned off, the player stays signed out).
    void beginSignIn();
    void showAccountCentre();

    // The sheet's requests. An account sign-in asks the sign-in service and delivers the token
    // it answers; a token is delivered as it is. `done` runs once, on the main thread (at
    // once when no request is needed). A confirmed token is remembered and ends the sheet.
    void signInWithAccount(const std::string& account, const std::string& password, SheetCallback done);
    void signInWithToken(const std::string& token, SheetCallback done);
    // The delegate's word that the token it was handed last is not confirmed (its completion
    // is not called). Nothing while no confirmation is awaited.
    void signInNotConfirmed();
    // A token was handed to the delegate and it has not answered yet.
    bool isConfirming() const { return _confirming; }
    // The player closed the sheet: signed out for this run, said once in the log.
    void cancelSignIn();
    // The sheet is wanted: no player is confirmed and the player has not cancelled it.
    bool isAwaitingSignIn() const { return _awaitingSheet; }
    // The sheet's text for an outcome.
    static const char* describe(SheetOutcome outcome);

    bool isSetUp() const { return _setUp; }
    bool isStarted() const { return _started; }
    bool isSignedIn() const { return _signedIn; }
    // What the delegate passed to the last sign-in's completion; -1 before any.
    int lastCompletion() const { return _lastCompletion; }
    int appId() const { return _appId; }
    // How often the account centre was asked for.
    int accountCentreShows() const { return _accountCentreShows; }
    // The remembered sign-in's file in the data folder; empty without one.
    static std::string sessionPath();

    // Tests: back to the state before setUp (a reply still on its way is dropped).
    void reset();
    void setSignInTimeoutMsForTesting(long timeoutMs) { _signInTimeoutMs = timeoutMs; }

private:
    // Hands the token to the delegate; `then` runs once the delegate has answered, with whether
    // it confirmed the token. A later delivery takes the place of one not yet answered.
    void deliver(const std::string& token, std::function<void(bool)> then);
    void confirmationEnded(unsigned delivery, bool confirmed);
    // No player is confirmed: the sheet asks for one, unless it is turned off.
    void askForPlayer();
    void finishSheet(SheetOutcome outcome, const std::string& token, const SheetCallback& done);
    bool rememberedToken(std::string* token) const;
    void remember(const std::string& token) const;

    StorePlatformClientDelegate* _delegate = nullptr;
    int _appId = 0;
    std::string _appKey;
    bool _setUp = false;
    bool _started = false;
    bool _signedIn = false;
    bool _awaitingSheet = false;
    bool _requesting = false;
    // Counts resets, so that a reply sent before one is dropped.
    unsigned _generation = 0;
    // Counts deliveries, across resets, so that only the last one's answer counts.
    unsigned _delivery = 0;
    bool _confirming = false;
    std::function<void(bool)> _afterConfirmation;
    long _signInTimeoutMs = kSignInTimeoutMs;
    std::unique_ptr<CountedReplyWait> _signInWait = std::make_unique<CountedReplyWait>();
    int _lastCompletion = -1;
    int _accountCentreShows = 0;
};
