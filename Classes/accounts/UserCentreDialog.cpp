/*
 * Runs one request of a dialog that sends a phone number and a password to the user centre.
 * Entering the scene places the two edit boxes on their marker sprites, so the scene's members
 * have to be bound before that. loginSelector then marks the dialog as sending, raises the
 * overlay, starts the counted wait and posts. Both the response and the time-out end in onReply,
 * which undoes these steps before it looks at the answer. The subclass supplies the endpoint, the
 * tag, the notice's type and the touch rule.
 */
#include "accounts/UserCentreDialog.h"

#include <functional>
#include <string>

#include "accounts/AccountAlert.h"
#include "accounts/AccountScreens.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreLobby.h"
#include "accounts/UserCentreReplies.h"
#include "base/LegacyString.h"
#include "data/GameConfig.h"
#include "extension/Scale9Sprite.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/ScreenSupport.h"
#include "versus/LostConnectLayer.h"

using e2d::extension::EditBox;

namespace {

// The wait overlay's handle.
constexpr int kWaitTag = 98;
constexpr int kWaitZOrder = 12;

// The box becomes a sibling of the marker, so the marker's position serves without conversion.
// Null when the marker was not bound, has no parent or the box cannot be made; loginSelector then
// sends an empty text for that field.
EditBox* makeField(e2d::Sprite* marker, const char* placeholder, int maxLength, EditBox::InputMode mode, bool password,
    e2d::extension::EditBoxDelegate* delegate)
{
    if (!marker || !marker->getParent())
        return nullptr;
    EditBox* box = EditBox::create(e2d::Size(300, 50), e2d::extension::Scale9Sprite::create());
    if (!box)
        return nullptr;
    // With the anchor at the centre, a marker at x 200 puts the 300 wide box's middle at 180, so
    // it reaches from 30 to 330.
    box->setPosition(marker->getPosition() - e2d::Vec2(20, 0));
    box->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    box->setFontColor(e2d::Color3B::WHITE);
    box->setPlaceholderFontColor(e2d::Color3B::WHITE);
    box->setPlaceHolder(placeholder);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    if (password)
        box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setDelegate(delegate);
    marker->getParent()->addChild(box);
    return box;
}

} // namespace

UserCentreDialog::~UserCentreDialog()
{
    // The fields outlive nothing of the dialog's: they report to it while they exist.
    if (_phoneEditBox)
        _phoneEditBox->setDelegate(nullptr);
    if (_passwordEditBox)
        _passwordEditBox->setDelegate(nullptr);
}

bool UserCentreDialog::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    _isSending = false;
    return true;
}

void UserCentreDialog::onEnter()
{
    e2d::Sprite::onEnter();
    listenToPanelTouches(true);
    // A dialog can enter the scene more than once: a field that exists keeps its text, and one
    // that could not be made is tried again.
    if (!_phoneEditBox)
        _phoneEditBox = makeField(namePosSpr, "输入Quillon账号", 11, EditBox::InputMode::PHONE_NUMBER, false, this);
    if (!_passwordEditBox)
        _passwordEditBox = makeField(pwdPosSpr, "输入密码", 20, EditBox::InputMode::EMAIL_ADDRESS, true, this);
}

void UserCentreDialog::onExit() { e2d::Sprite::onExit(); }

bool UserCentreDialog::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Names meant for another target are left to that target.
    if (target != this || !name)
        return false;
    const char* screen = screenName();
    return accounts::bindMember(screen, name, "backBtn", node, &backBtn) ||
        accounts::bindMember(screen, name, "namePosSpr", node, &namePosSpr) ||
        accounts::bindMember(screen, name, "pwdPosSpr", node, &pwdPosSpr) ||
        accounts::bindMember(screen, name, "registerBtn", node, &registerBtn);
}

void UserCentreDialog::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void UserCentreDialog::loginSelector()
{
    // A second press while a request is out is dropped; onReply opens the way again.
    if (_isSending)
        return;
    _isSending = true;
    // The overlay is optional: if its scene does not open, the request still goes out and the wait
    // still runs.
    if (auto* wait = dynamic_cast<LoadingMaskLayer*>(screens::openScreenFile("shop_loading.sbi"))) {
        wait->setTag(kWaitTag);
        wait->maskMode = 1;
        wait->setLocalZOrder(kWaitZOrder);
        addChild(wait);
    }
    const std::string phone = _phoneEditBox ? _phoneEditBox->getText() : "";
    const std::string password = _passwordEditBox ? _passwordEditBox->getText() : "";
    // No reply within the limit ends the wait as a transfer without a reply does.
    ReplyWaitRef reply = _wait.start(accountwaits::kScreenRequest, [this] { onReply(nullptr); });
    // The callback's reference keeps the dialog alive until the answer, even if it has been closed
    // and its parent has let go of it.
    e2d::RefPtr<UserCentreDialog> self(this);
    // The wait goes along with the request: once the time-out has stopped it, a late response is
    // held back, so onReply does not run twice for one request.
    usercentre::post(
        endpoint(), requestTag(), usercentre::credentialsBody(phone, password),
        [self](e2d::network::HttpClient*, e2d::network::HttpResponse* response) { self->onReply(response); },
        std::move(reply));
}

// Ends the request for a response and, with null, for the time-out. The wait, the flag and the
// overlay are cleared first, so every early return below leaves a dialog that can send again.
void UserCentreDialog::onReply(e2d::network::HttpResponse* response)
{
    _wait.stop();
    _isSending = false;
    while (getChildByTag(kWaitTag))
        removeChildByTag(kWaitTag, true);
    // Null when the dialog was closed while the request was out; notices are then left out, as
    // there is no dialog on screen to explain.
    e2d::Node* parent = getParent();
    // No answer, or none that can be read: the overlay has gone, so the player is told why.
    if (!usercentre::hasBody(response)) {
        if (parent)
            AccountAlert::notice(accountwaits::kScreenRequest.words);
        return;
    }
    const std::vector<char>& body = *response->getResponseData();
    const usercentre::Flags flags = usercentre::readFlags(body.data(), body.size());
    if (flags == usercentre::Flags::Success) {
        GameConfig* config = GameConfig::getInstance();
        config->setSelfUserPhoneNum(e2d::__String::create(_phoneEditBox ? _phoneEditBox->getText() : ""));
        config->setUserCenterLoginState(GameConfig::kSignedIn);
        // A dialog closed meanwhile has handed its buttons on: only the sign-in stays.
        if (!parent)
            return;
        // A parent that is no lobby merely misses the friend list; the dialog closes either way.
        if (auto* lobby = dynamic_cast<UserCentreLobby*>(parent))
            lobby->requestFriendList();
        closeLayerSelector();
    } else if (flags == usercentre::Flags::Refused && parent) {
        auto* notice = dynamic_cast<LostConnectLayer*>(screens::openScreenFile("lostConnectLayer.sbi"));
        if (!notice)
            return;
        // The type is set and the buttons change over before the notice is added, so it appears
        // ready for use.
        notice->setBoxType(failureBoxType());
        ZBButton::getInstance()->changeLayer(this, notice);
        addChild(notice);
    }
}

// While idle the dialog claims the touch; while sending the subclass decides. With a request out
// and claimsTouchesWhileSending() false, the result is false.
bool UserCentreDialog::claimsTouch(const TouchAt&) { return !_isSending || claimsTouchesWhileSending(); }

void UserCentreDialog::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    // A repeated call finds no parent and does nothing.
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    // The parent may hold the last reference; without this one, removeChild could destroy the
    // dialog while its own method is still running.
    e2d::RefPtr<UserCentreDialog> self(this);
    parent->removeChild(this, true);
}
