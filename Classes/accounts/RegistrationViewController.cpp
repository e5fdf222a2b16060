/*
 * Registers an account in two requests: one for a text-message code, then one with the phone
 * number and the MD5 of the password once the typed code matches. The code and the number it was
 * asked for are kept between the two. _isLock and the spinner are switched on just before each
 * request and off again by onReply or onFailure, so a second request cannot start from here while
 * one is running. A successful registration also signs the user in and closes the screen.
 */
#include "accounts/RegistrationViewController.h"

#include "accounts/AccountAlert.h"
#include "accounts/LoginViewController.h"
#include "accounts/StoryboardChecks.h"
#include "accounts/StoryboardConnection.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCentreProtocol.h"
#include "toolkit/MD5.h"

RegistrationViewController* RegistrationViewController::create()
{
    auto* screen = new RegistrationViewController();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool RegistrationViewController::init()
{
    if (!PresentedScreen::init() ||
        !loadScene("rank_registration.sbi",
            {"userNameTextField", "userPasswardTextField", "smsCheckTextField", "activityIndicator",
                "getCAPTCHASelector", "registrationSelector", "backToMainSelector"}))
        return false;
    _isLock = false;
    _activityIndicator = sceneMember<e2d::Node>("activityIndicator");
    stopSpinner(_activityIndicator.get());
    _userNameTextField = bindField("userNameTextField", false);
    _userPasswardTextField = bindField("userPasswardTextField", true);
    _smsCheckTextField = bindField("smsCheckTextField", false);
    // The other methods use the three fields without null checks, so the screen must not come into
    // being without them.
    if (!_userNameTextField || !_userPasswardTextField || !_smsCheckTextField)
        return false;
    bindButton("getCAPTCHASelector", [this] { getCAPTCHASelector(); });
    bindButton("registrationSelector", [this] { registrationSelector(); });
    bindButton("backToMainSelector", [this] { backToMainSelector(); });
    _connectionArray.reserve(10);
    _hasSmsStr = false;
    return true;
}

bool RegistrationViewController::shouldChangeText(ScreenTextField* field, size_t, size_t, const std::string& text)
{
    // Only the phone field is restricted, and the test looks at the text being put in, not at the
    // whole field. The other two fields take anything.
    if (field == _userNameTextField.get() && !storyboard::onlyDigitsAndLineFeeds(text)) {
        AccountAlert::notice("请输入数字");
        return false;
    }
    return true;
}

bool RegistrationViewController::isPasswordCanUse() const
{
    return storyboard::isUsablePassword(_userPasswardTextField->text());
}

bool RegistrationViewController::isValidateEmailAndTel() const
{
    return storyboard::isValidPhone(_userNameTextField->text());
}

void RegistrationViewController::getCAPTCHASelector()
{
    if (_isLock)
        return;
    if (!isValidateEmailAndTel()) {
        AccountAlert::notice("请输入正确的手机号码");
        return;
    }
    _isLock = true;
    startSpinner(_activityIndicator.get());
    // Remembered at sending time because the field can be edited while the reply is under way;
    // onReply then ties the code to this number.
    _requestedPhone = _userNameTextField->text();
    send(usercentre::kSendSmsPath, storyboard::prettyBody({{"PhoneNum", _requestedPhone}}), "getCAPTCHA");
}

void RegistrationViewController::registrationSelector()
{
    if (_isLock)
        return;
    backgroundTap();
    if (!isPasswordCanUse() || !isValidateEmailAndTel())
        return;
    // _hasSmsStr keeps an empty code field from matching the empty _smsStr before a code has come.
    // The last test ties the code to its number: if it was asked for a number ending in 1 and the
    // field now ends in 2, even the right code is refused.
    if (!_hasSmsStr || _smsCheckTextField->text() != _smsStr || _userNameTextField->text() != _smsPhone) {
        AccountAlert::notice("验证码错误");
        return;
    }
    _isLock = true;
    startSpinner(_activityIndicator.get());
    const std::string body = storyboard::prettyBody(
        {{"PhoneNum", _userNameTextField->text()}, {"Pword", md5(_userPasswardTextField->text())}});
    send(usercentre::kRegisterPath, body, "registration");
}

void RegistrationViewController::backToMainSelector()
{
    backgroundTap();
    dismiss();
}

void RegistrationViewController::backgroundTap()
{
    _userNameTextField->resignFirstResponder();
    _userPasswardTextField->resignFirstResponder();
    _smsCheckTextField->resignFirstResponder();
}

bool RegistrationViewController::onReply(const std::string& type, const storyboard::Reply& reply)
{
    // Unlocking comes before any check, so every return below leaves the buttons usable again.
    stopSpinner(_activityIndicator.get());
    _isLock = false;
    if (reply.kind == storyboard::Reply::Kind::NotJson || (type != "getCAPTCHA" && type != "registration")) {
        AccountAlert::notice(accountwaits::kScreenRequest.words);
        return false;
    }
    if (reply.kind == storyboard::Reply::Kind::NotObject)
        return false;
    if (type == "getCAPTCHA") {
        // Each answer replaces the previous code. A reply without one sets the flag to false, and
        // registration is then refused until a new code is requested.
        _hasSmsStr = reply.hasSmsCode;
        _smsStr = reply.smsCode;
        _smsPhone = _requestedPhone;
        return true;
    }
    // The code is kept after a refusal, so the user can try again without asking for another.
    if (reply.flags != 0) {
        AccountAlert::notice("注册失败");
        return true;
    }
    // The order matters: the sign-in state has to be filled first, because the ranking screen
    // takes the phone number for its friend request from that state.
    storyboard::signedIn(_userNameTextField->text(), md5(_userPasswardTextField->text()), reply);
    askParentForFriendList();
    dismiss();
    return true;
}

void RegistrationViewController::onFailure(const std::string&)
{
    AccountAlert::notice(accountwaits::kScreenRequest.words);
    stopSpinner(_activityIndicator.get());
    _isLock = false;
}
