/*
 * Signs the player in with a phone number and a password digest, and remembers both for the next
 * time. init prefills the fields from the stored name and digest; loginSelector checks them, locks
 * the screen and sends; onReply and onFailure unlock it. On success storyboard::signedIn records
 * the session before the screen closes. What is sent and stored is the result of passwordDigest:
 * the remembered digest, or the MD5 of what was typed.
 */
#include "accounts/LoginViewController.h"

#include "accounts/AccountAlert.h"
#include "accounts/AccountCredentialStore.h"
#include "accounts/QL_RankInfo.h"
#include "accounts/StoryboardChecks.h"
#include "accounts/StoryboardConnection.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCentreProtocol.h"
#include "base/UserDefault.h"
#include "linux/QLSDK_Linux.h"
#include "toolkit/MD5.h"

namespace storyboard {

// Shown in the password field in place of a remembered digest. It has to pass isUsablePassword,
// because loginSelector checks the field's text even when the remembered digest is what gets sent.
const char* const kRememberedMask = "********";

// An empty result means that nothing is remembered; an absent entry and an unreadable file look
// the same to the caller.
std::string rememberedDigest()
{
    std::string digest;
    if (!QLSDK_Linux::credentialStore().read("USERPASSWORD", &digest))
        return std::string();
    return digest;
}

// The digest is stored as given, so callers must pass a digest and not the typed password. The
// store's result is not checked: a failed write does not stop the sign-in, it only affects what is
// prefilled next time.
void signedIn(const std::string& phone, const std::string& digest, const Reply& reply)
{
    QL_RankInfo* info = QL_RankInfo::getInstance();
    info->setLogState("1");
    e2d::UserDefault::getInstance()->setStringForKey("USERNAME", phone);
    QLSDK_Linux::credentialStore().write("USERPASSWORD", digest);
    info->setUserInfoDic({{"UserName", reply.name}, {"UserIcon", reply.icon}, {"UserPhoneNum", phone}});
}

} // namespace storyboard

LoginViewController* LoginViewController::create()
{
    auto* screen = new LoginViewController();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool LoginViewController::init()
{
    if (!PresentedScreen::init() ||
        !loadScene("rank_login.sbi",
            {"usernameField", "userpasswordField", "ActivityIndicator", "loginSelector", "backToMainSelector"}))
        return false;
    _usernameField = bindField("usernameField", false);
    _userpasswordField = bindField("userpasswordField", true);
    if (!_usernameField || !_userpasswordField)
        return false;
    _activityIndicator = sceneMember<e2d::Node>("ActivityIndicator");
    bindButton("loginSelector", [this] { loginSelector(); });
    bindButton("backToMainSelector", [this] { backToMainSelector(); });
    _isLock = false;
    stopSpinner(_activityIndicator.get());
    const std::string name = e2d::UserDefault::getInstance()->getStringForKey("USERNAME");
    if (!name.empty())
        _usernameField->setText(name);
    _rememberedDigest = storyboard::rememberedDigest();
    if (!_rememberedDigest.empty()) {
        _userpasswordField->setText(storyboard::kRememberedMask);
        // This flag, not the field's text, tells the mask from a typed password.
        _showsRemembered = true;
    }
    _connectionArray.reserve(10);
    return true;
}

bool LoginViewController::shouldChangeText(ScreenTextField* field, size_t, size_t, const std::string& text)
{
    if (field == _usernameField.get() && !storyboard::onlyDigitsAndLineFeeds(text)) {
        AccountAlert::notice("请输入数字");
        return false;
    }
    // The first edit clears the whole mask, and passwordDigest then hashes the new text. Otherwise
    // typing "a" after the mask would leave "********a" in the field, and the old digest would
    // still be sent.
    if (field == _userpasswordField.get() && _showsRemembered) {
        // Typing replaces the remembered password.
        _showsRemembered = false;
        field->setText(std::string());
    }
    return true;
}

bool LoginViewController::isPasswordCanUse() const { return storyboard::isUsablePassword(_userpasswordField->text()); }

bool LoginViewController::isValidateEmailAndTel() const { return storyboard::isValidPhone(_usernameField->text()); }

std::string LoginViewController::passwordDigest() const
{
    return _showsRemembered ? _rememberedDigest : md5(_userpasswordField->text());
}

void LoginViewController::loginSelector()
{
    // One login at a time: further presses are ignored until onReply or onFailure clears the lock.
    if (_isLock)
        return;
    _usernameField->resignFirstResponder();
    _userpasswordField->resignFirstResponder();
    // Checked before the lock and the spinner are set, so refused input leaves the screen ready
    // for another try. No notice is shown here.
    if (!isPasswordCanUse() || !isValidateEmailAndTel())
        return;
    startSpinner(_activityIndicator.get());
    _isLock = true;
    const std::string body =
        storyboard::prettyBody({{"PhoneNum", _usernameField->text()}, {"Pword", passwordDigest()}});
    send(usercentre::kLoginPath, body, "login");
}

void LoginViewController::backToMainSelector()
{
    backgroundTap();
    dismiss();
}

void LoginViewController::backgroundTap()
{
    _usernameField->resignFirstResponder();
    _userpasswordField->resignFirstResponder();
}

bool LoginViewController::onReply(const std::string& type, const storyboard::Reply& reply)
{
    // Undone before the reply is judged, so that each of the outcomes below leaves the screen
    // usable.
    stopSpinner(_activityIndicator.get());
    _isLock = false;
    if (reply.kind == storyboard::Reply::Kind::NotJson || type != "login") {
        AccountAlert::notice(accountwaits::kScreenRequest.words);
        return false;
    }
    if (reply.kind == storyboard::Reply::Kind::NotObject)
        return false;
    // Zero means success. Any other value leaves the screen open with its fields as they are.
    if (reply.flags != 0) {
        AccountAlert::notice("登录失败");
        return true;
    }
    // The session is recorded first, so that the parent finds the player signed in when it is
    // asked for the friend list.
    storyboard::signedIn(_usernameField->text(), passwordDigest(), reply);
    askParentForFriendList();
    dismiss();
    return true;
}

// Login is the only request this screen sends, so the type need not be looked at. The lock must be
// cleared here too, or the login button would stay dead after a failed transfer.
void LoginViewController::onFailure(const std::string&)
{
    AccountAlert::notice(accountwaits::kScreenRequest.words);
    stopSpinner(_activityIndicator.get());
    _isLock = false;
}
