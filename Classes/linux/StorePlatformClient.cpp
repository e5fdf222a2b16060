/*
 * Signs a player in from a settings token, a remembered one, or what is entered on the sign-in
 * sheet. Every token goes through deliver, which hands it to the delegate and waits for a verdict;
 * confirmationEnded then runs the step stored for that delivery. Sheet sign-ins end in
 * finishSheet, which alone stores a token, once it is confirmed. Two counters keep late answers
 * out: _delivery for verdicts, _generation for requests to the sign-in service. setUp must come
 * before start, and start before any sign-in by beginSignIn.
 */
#include "linux/StorePlatformClient.h"

#include <cstring>
#include <memory>
#include <utility>

#include "accounts/TimedWait.h"
#include "base/Log.h"
#include "data/GameSettings.h"
#include "linux/StorePlatformProtocol.h"
#include "linux/StoreSignInReplies.h"
#include "network/HttpClient.h"
#include "platform/linux/SealedFile.h"
#include "toolkit/DataFolder.h"

namespace {

using e2d::linuxplatform::SealedFile;

// Goes by wording, case included, so other texts count as an unreachable service; null counts as
// no timeout.
bool timedOut(const char* error)
{
    // The transport's words for a transfer that ran out of time.
    return error && (std::strstr(error, "timed out") || std::strstr(error, "Timeout"));
}

} // namespace

StorePlatformClient* StorePlatformClient::getInstance()
{
    static StorePlatformClient instance;
    return &instance;
}

void StorePlatformClient::setUp(StorePlatformClientDelegate* delegate, int appId, const std::string& appKey)
{
    // Held as a bare pointer: the delegate must live until reset or the next setUp.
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
    // Set before the callback, because a delegate may call beginSignIn from inside it, and that
    // refuses to run while this is false.
    _started = true;
    if (_delegate) _delegate->storeClientDidBecomeReady();
    return true;
}

std::string StorePlatformClient::sessionPath() { return datafolder::filePath(kSessionFileName); }

bool StorePlatformClient::rememberedToken(std::string* token) const
{
    const std::string path = sessionPath();
    if (path.empty())
        return false;
    const SealedFile::Result result = SealedFile(path).open(token);
    // A file that opens is not enough: its content must also have the form of a token.
    if (result == SealedFile::Result::Done && storeplatform::validToken(*token))
        return true;
    // No file is the ordinary case of a player who has not signed in yet, so it is not logged.
    if (result != SealedFile::Result::Absent)
        e2d::log("store platform: the remembered sign-in cannot be used: %s",
            result == SealedFile::Result::Done ? "it holds no token" : SealedFile::describe(result));
    // Drops whatever open may have left, so that a false result comes with an empty token.
    token->clear();
    return false;
}

void StorePlatformClient::remember(const std::string& token) const
{
    const std::string path = sessionPath();
    // A missing data folder is treated as a failed seal, so one log line covers both. The player
    // stays signed in; only the next launch has no token from this sign-in.
    const SealedFile::Result result = path.empty() ? SealedFile::Result::Failed : SealedFile(path).seal(token);
    if (result != SealedFile::Result::Done)
        e2d::log("store platform: the sign-in is not remembered: %s", SealedFile::describe(result));
}

void StorePlatformClient::deliver(const std::string& token, std::function<void(bool)> then)
{
    _lastCompletion = -1;
    // Numbers the delivery so that its answer can be told from a later one's: if 5 has begun, an
    // answer carrying 4 is dropped.
    const unsigned delivery = ++_delivery;
    _confirming = true;
    // All of this state is in place before the delegate is called, as it may answer before its
    // call returns. An earlier delivery's step still stored here is replaced and does not run.
    _afterConfirmation = std::move(then);
    if (!_delegate) {
        // With nobody to confirm the token, the delivery ends as refused by the usual path, so the
        // stored step still runs.
        confirmationEnded(delivery, false);
        return;
    }
    _delegate->storeClientDidSignIn(token, [this, delivery](int result) {
        // confirmationEnded checks the same, but without a check here an outdated answer would
        // overwrite _lastCompletion.
        if (!_confirming || delivery != _delivery)
            return;
        _lastCompletion = result;
        confirmationEnded(delivery, result == 1);
    });
}

// The receiver knows no delivery number, so this ends the current one; it does nothing when no
// confirmation is awaited.
void StorePlatformClient::signInNotConfirmed() { confirmationEnded(_delivery, false); }

void StorePlatformClient::confirmationEnded(unsigned delivery, bool confirmed)
{
    if (!_confirming || delivery != _delivery)
        return;
    _confirming = false;
    _signedIn = confirmed;
    // Taken out and cleared before it is called, so that a step which starts another delivery does
    // not have its new state wiped on return.
    std::function<void(bool)> then = std::move(_afterConfirmation);
    _afterConfirmation = nullptr;
    if (then)
        then(confirmed);
}

void StorePlatformClient::beginSignIn()
{
    if (!_started) {
        e2d::log("store platform: sign-in before start ignored");
        return;
    }
    std::string token = GameSettings::getInstance().text(GameSettings::Key::StoreSignInToken);
    // The settings token comes first; the session file is opened only when that is empty, and
    // fills the same variable.
    if (token.empty() && !rememberedToken(&token)) {
        askForPlayer();
        return;
    }
    // A refusal leads to the sheet but leaves the session file as it is, so the next launch can
    // try that token again.
    deliver(token, [this](bool confirmed) {
        if (confirmed)
            _awaitingSheet = false;
        else
            askForPlayer();
    });
}

void StorePlatformClient::askForPlayer()
{
    _signedIn = false;
    // A setting of 0 turns the sheet off: the player simply stays signed out.
    if (GameSettings::getInstance().number(GameSettings::Key::StoreSignInSheet) == 0) {
        e2d::log("store platform: not signed in");
        return;
    }
    _awaitingSheet = true;
    e2d::log("store platform: no player is signed in; the sign-in sheet asks for one");
}

void StorePlatformClient::finishSheet(SheetOutcome outcome, const std::string& token, const SheetCallback& done)
{
    if (outcome != SheetOutcome::SignedIn) {
        // Cleared before the callback, so the sheet can start another attempt from within it.
        _requesting = false;
        if (done)
            done(outcome);
        return;
    }
    // The sheet stays busy until the delegate has answered.
    _requesting = true;
    deliver(token, [this, token, done](bool confirmed) {
        _requesting = false;
        SheetOutcome ended = SheetOutcome::SignedIn;
        if (confirmed) {
            // Kept only now, after the verdict, so a refused token does not reach the session
            // file.
            remember(token);
            _awaitingSheet = false;
        } else {
            ended = SheetOutcome::NotConfirmed;
            e2d::log("store platform: the sign-in was not confirmed; nothing is kept");
        }
        if (done)
            done(ended);
    });
}

void StorePlatformClient::signInWithToken(const std::string& token, SheetCallback done)
{
    // The caller hears Busy and the attempt under way goes on untouched.
    if (_requesting) {
        if (done)
            done(SheetOutcome::Busy);
        return;
    }
    if (!storeplatform::validToken(token)) {
        e2d::log("store platform: the token typed on the sheet is malformed; nothing is kept");
        if (done)
            done(SheetOutcome::Unreadable);
        return;
    }
    finishSheet(SheetOutcome::SignedIn, token, done);
}

void StorePlatformClient::signInWithAccount(const std::string& account, const std::string& password, SheetCallback done)
{
    if (_requesting) {
        if (done)
            done(SheetOutcome::Busy);
        return;
    }
    // Marks the sheet busy until finishSheet or cancelSignIn clears it, so a second press sends no
    // second request.
    _requesting = true;
    using e2d::network::HttpRequest;
    using e2d::network::HttpResponse;
    const std::string body = storeplatform::signInBody(account, password);
    auto* request = new HttpRequest();
    request->setUrl(
        (GameSettings::getInstance().text(GameSettings::Key::StorePlatformUrl) + storeplatform::kSignInPath).c_str());
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setTimeoutMs(_signInTimeoutMs);
    request->setMaxReplyBytes(storeplatform::kMaxSignInReplyBytes);
    // The request remembers the generation it was sent in; cancelSignIn and reset raise the
    // counter. Sent in 3 and cancelled to 4, its answer no longer matches and is dropped.
    const unsigned generation = _generation;
    const long timeoutMs = _signInTimeoutMs;
    // Counted in frames from the send, so that the sheet says so on the game's clock.
    ReplyWaitRef wait = _signInWait->start(accountwaits::kStoreSignIn, [this, generation, done] {
        if (generation != _generation)
            return;
        e2d::log("store platform: the sign-in service did not answer within %ld ms; nothing is kept", kSignInTimeoutMs);
        finishSheet(SheetOutcome::TooSlow, std::string(), done);
    });
    request->setResponseCallback(
        [this, generation, timeoutMs, done, wait](e2d::network::HttpClient*, HttpResponse* response) {
            // The generation rules out a cancelled or reset sign-in, the closed wait one already
            // reported as too slow; so done is not called twice.
            if (generation != _generation || !wait->isOpen())
                return;
            // Stopped before the answer is judged, so that the frame count cannot add a TooSlow to
            // it.
            _signInWait->stop();
            // A negative code means the transfer itself failed and there is no HTTP status to look
            // at.
            if (!response || response->getResponseCode() < 0) {
                const char* error = response ? response->getErrorBuffer() : "";
                if (timedOut(error)) {
                    e2d::log(
                        "store platform: the sign-in service did not answer within %ld ms; nothing is kept", timeoutMs);
                    finishSheet(SheetOutcome::TooSlow, std::string(), done);
                } else {
                    e2d::log("store platform: the sign-in service cannot be reached (%s); nothing is kept", error);
                    finishSheet(SheetOutcome::Unreachable, std::string(), done);
                }
                return;
            }
            const long code = response->getResponseCode();
            // Has to stand before the general failure check, which would report this case as a
            // plain "HTTP 200".
            if (!response->isSucceed() && code >= 200 && code < 300) {
                // An answer larger than any sign-in reply, stopped by the client.
                e2d::log("store platform: the sign-in service's answer cannot be used: %s; nothing is kept",
                    response->getErrorBuffer());
                finishSheet(SheetOutcome::Unreadable, std::string(), done);
                return;
            }
            if (!response->isSucceed()) {
                e2d::log("store platform: the sign-in service answered HTTP %ld; nothing is kept",
                    response->getResponseCode());
                finishSheet(SheetOutcome::Unreadable, std::string(), done);
                return;
            }
            const std::vector<char>& bytes = *response->getResponseData();
            const storeplatform::SignInReply reply = storeplatform::readSignInReply(bytes.data(), bytes.size());
            switch (reply.outcome) {
            case storeplatform::SignInReply::Outcome::Token:
                // The service's token is not yet a sign-in: it still goes to the delegate for
                // confirmation, as a typed one does.
                finishSheet(SheetOutcome::SignedIn, reply.token, done);
                break;
            case storeplatform::SignInReply::Outcome::Refused:
                e2d::log("store platform: the account or password was refused; nothing is kept");
                finishSheet(SheetOutcome::Refused, std::string(), done);
                break;
            case storeplatform::SignInReply::Outcome::Unreadable:
                e2d::log("store platform: the sign-in service's answer cannot be used: %s; nothing is kept",
                    reply.why.c_str());
                finishSheet(SheetOutcome::Unreadable, std::string(), done);
                break;
            }
        });
    e2d::network::HttpClient::getInstance()->send(request);
    request->release();
}

void StorePlatformClient::cancelSignIn()
{
    // Does nothing when no sheet is asked for, so a sign-in that runs without one is not
    // disturbed.
    if (!_awaitingSheet)
        return;
    _awaitingSheet = false;
    // The request itself is not stopped; its answer merely stops counting. That is why the busy
    // flag must be cleared here and not left to the answer.
    ++_generation;
    _requesting = false;
    _signInWait->stop();
    // _signedIn is not changed, since the sheet may have been opened over a player who is signed
    // in.
    e2d::log(_signedIn ? "store platform: the account screen was closed; the player stays signed in"
                       : "store platform: the sign-in was cancelled; playing signed out");
}

const char* StorePlatformClient::describe(SheetOutcome outcome)
{
    // Without a default label a compiler can warn when a new outcome has no words; the return
    // below covers values outside the enumeration.
    switch (outcome) {
    case SheetOutcome::SignedIn: return "登录成功";
    case SheetOutcome::Refused: return "账号或密码错误";
    case SheetOutcome::Unreachable: return "无法连接商店平台，请稍后再试";
    case SheetOutcome::TooSlow: return "商店平台没有及时回答，请稍后再试";
    case SheetOutcome::Unreadable: return "商店平台的回答无法识别";
    case SheetOutcome::NotConfirmed: return accountwaits::kBridge.words;
    case SheetOutcome::Busy: return "正在登录，请稍候";
    }
    return "";
}

void StorePlatformClient::showAccountCentre()
{
    // Counts each request to show the screen, also one that is ignored because the client has not
    // started.
    ++_accountCentreShows;
    if (!_started) {
        e2d::log("store platform: the account screen before start ignored");
        return;
    }
    // Here the platform's account screen is its sign-in sheet: it asks for a player, or over a
    // signed-in one says so and lets another sign in.
    _awaitingSheet = true;
    e2d::log(_signedIn ? "store platform: the account screen opens the sign-in sheet over the signed-in player"
                       : "store platform: the account screen opens the sign-in sheet");
}

void StorePlatformClient::reset()
{
    // Both counters outlive the reset. The generation moves on, so requests still running are
    // dropped; the delivery number is carried over, so after 7 the next is 8 and a late answer for
    // 7 cannot pass for the new one.
    const unsigned next = _generation + 1;
    const unsigned delivery = _delivery;
    *this = StorePlatformClient();
    _generation = next;
    _delivery = delivery;
}
