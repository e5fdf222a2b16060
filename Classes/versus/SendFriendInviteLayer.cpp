/*
 * Shows an edit box for another player's id and posts an add-friend request at each press of the
 * invite button. The box is made on the first entry, and its text is read only when the button is
 * pressed. The reply comes back through onReply, which closes the dialog on success alone. Because
 * the request holds a reference to the dialog, a reply can arrive after it has left its parent,
 * and onReply checks for that.
 */
#include "versus/SendFriendInviteLayer.h"

#include <string>

#include "accounts/AccountScreens.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreLobby.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "base/LegacyString.h"
#include "data/GameConfig.h"
#include "extension/Scale9Sprite.h"
#include "meta/MainTaskManager.h"
#include "toolkit/ScreenSupport.h"

using e2d::extension::EditBox;

namespace {
// The main task that counts add-friend presses.
constexpr int kAddFriendTask = 10031;
}

// The box may outlive the dialog if something else holds it, so its plain pointer back to this
// delegate is cleared first.
SendFriendInviteLayer::~SendFriendInviteLayer()
{
    if (_phoneEditBox)
        _phoneEditBox->setDelegate(nullptr);
}

bool SendFriendInviteLayer::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    return true;
}

void SendFriendInviteLayer::onEnter()
{
    e2d::Sprite::onEnter();
    listenToPanelTouches(true);
    // A second entry keeps the existing box, and with it the text typed so far.
    if (_phoneEditBox)
        return;
    EditBox* box = EditBox::create(e2d::Size(300, 50), e2d::extension::Scale9Sprite::create());
    if (!box)
        return;
    box->setPosition(e2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    box->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    box->setFontColor(e2d::Color3B::BLACK);
    box->setPlaceholderFontColor(e2d::Color3B::BLACK);
    box->setPlaceHolder("请输入VeltaID");
    box->setMaxLength(11);
    box->setInputMode(EditBox::InputMode::PHONE_NUMBER);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setDelegate(this);
    addChild(box);
    _phoneEditBox = box;
}

void SendFriendInviteLayer::onExit() { e2d::Sprite::onExit(); }

bool SendFriendInviteLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    return accounts::bindMember("SendFriendInviteLayer", name, "closeBtn", node, &closeBtn) ||
        accounts::bindMember("SendFriendInviteLayer", name, "inviteBtn", node, &inviteBtn);
}

void SendFriendInviteLayer::addButton()
{
    accounts::registerButton(
        closeBtn, [this] { closeLayerSelector(); }, "back_12.png", "back_11.png");
    accounts::registerButton(
        inviteBtn, [this] { sendFriendInviteSelector(); }, "pvp_button_add_friend_2.png",
        "pvp_button_add_friend_1.png");
}

void SendFriendInviteLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

// Does nothing once the dialog has no parent, so a second close is harmless. The local reference
// keeps the object alive through its own removal.
void SendFriendInviteLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    e2d::RefPtr<SendFriendInviteLayer> self(this);
    parent->removeChild(this, true);
}

void SendFriendInviteLayer::sendFriendInviteSelector()
{
    // Counted at every press, before and whatever the answer.
    MainTaskManager* tasks = MainTaskManager::getInstance();
    tasks->updateTaskProgressSelector(1.0f, kAddFriendTask);
    tasks->checkTaskProgressSelector();

    // A missing own number or a missing box becomes an empty string, and the request is still
    // sent.
    e2d::__String* own = GameConfig::getInstance()->getSelfUserPhoneNum();
    const std::string ownId = own ? own->getCString() : "";
    const std::string friendId = _phoneEditBox ? _phoneEditBox->getText() : "";
    // Captured by the callback, this reference keeps the dialog alive until the reply, even if the
    // player closes it first.
    e2d::RefPtr<SendFriendInviteLayer> self(this);
    usercentre::post(usercentre::kWeChatAddFriendPath, usercentre::kTagAddFriend,
        usercentre::addFriendBody(ownId, friendId),
        [self](e2d::network::HttpClient*, e2d::network::HttpResponse* response) { self->onReply(response); });
}

void SendFriendInviteLayer::onReply(e2d::network::HttpResponse* response)
{
    // A reply without a body, or with flags other than Success, ends here, leaving the dialog open
    // for another try.
    if (!usercentre::hasBody(response))
        return;
    const std::vector<char>& body = *response->getResponseData();
    if (usercentre::readFlags(body.data(), body.size()) != usercentre::Flags::Success)
        return;
    // A dialog closed meanwhile is left alone.
    e2d::Node* parent = getParent();
    // With two requests in flight, the first success closes the dialog; the second then finds no
    // parent and stops.
    if (!parent)
        return;
    // Under any other parent the dialog just closes, with no list to ask for.
    if (auto* lobby = dynamic_cast<UserCentreLobby*>(parent))
        lobby->requestFriendList();
    closeLayerSelector();
}

// The four edit box callbacks only log, as the text is fetched from the box at the press.
void SendFriendInviteLayer::editBoxEditingDidBegin(EditBox*) { e2d::log("**********Begin"); }

void SendFriendInviteLayer::editBoxEditingDidEnd(EditBox*) { e2d::log("**********ended"); }

void SendFriendInviteLayer::editBoxReturn(EditBox*) { e2d::log("**********Return"); }

void SendFriendInviteLayer::editBoxTextChanged(EditBox*, const std::string&) { e2d::log("**********Changed"); }
