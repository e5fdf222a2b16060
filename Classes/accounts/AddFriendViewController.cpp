/*
 * Sends a friend's phone number together with the player's own to the user centre and acts on the
 * answer. Input is checked twice: shouldChangeText judges each edit, and sendFriendInviteSelector
 * tests the whole number before anything is sent. The request is tagged "addfriends", and onReply
 * compares that tag before it trusts the reply's fields. Success closes the screen, while failures
 * show a notice or end quietly and leave it open.
 */
#include "accounts/AddFriendViewController.h"

#include "accounts/AccountAlert.h"
#include "accounts/QL_RankInfo.h"
#include "accounts/StoryboardChecks.h"
#include "accounts/StoryboardConnection.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCentreProtocol.h"

AddFriendViewController* AddFriendViewController::create()
{
    auto* screen = new AddFriendViewController();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool AddFriendViewController::init()
{
    if (!PresentedScreen::init() ||
        !loadScene("rank_add_friend.sbi", {"friendsPhoneNumber", "sendFriendInviteSelector", "backToMenuSelector"}))
        return false;
    _friendsPhoneNumber = bindField("friendsPhoneNumber", false);
    if (!_friendsPhoneNumber)
        return false;
    bindButton("sendFriendInviteSelector", [this] { sendFriendInviteSelector(); });
    bindButton("backToMenuSelector", [this] { backToMenuSelector(); });
    _connectionArray.reserve(10);
    return true;
}

bool AddFriendViewController::shouldChangeText(ScreenTextField* field, size_t, size_t, const std::string& text)
{
    // Only the new piece of text is judged here; whether the whole number is valid is left to
    // isValidateEmailAndTel at sending.
    if (field == _friendsPhoneNumber.get() && !storyboard::onlyDigitsAndLineFeeds(text)) {
        AccountAlert::notice("请输入数字");
        return false;
    }
    return true;
}

bool AddFriendViewController::isValidateEmailAndTel() const
{
    return storyboard::isValidPhone(_friendsPhoneNumber->text());
}

void AddFriendViewController::sendFriendInviteSelector()
{
    _friendsPhoneNumber->resignFirstResponder();
    if (!isValidateEmailAndTel()) {
        AccountAlert::notice("请输入正确的手机号码");
        return;
    }
    // The player's own number comes from the session that signing in recorded, not from this
    // screen.
    const std::string own = QL_RankInfo::getInstance()->userInfo("UserPhoneNum");
    const std::string body =
        storyboard::prettyBody({{"FriendsPhoneNum", _friendsPhoneNumber->text()}, {"PhoneNum", own}});
    send(usercentre::kAddFriendPath, body, "addfriends");
}

void AddFriendViewController::backToMenuSelector()
{
    _friendsPhoneNumber->resignFirstResponder();
    dismiss();
}

void AddFriendViewController::backgroundTap() { _friendsPhoneNumber->resignFirstResponder(); }

bool AddFriendViewController::onReply(const std::string& type, const storyboard::Reply& reply)
{
    // Unreadable replies and foreign tags get the general notice. JSON that is not an object ends
    // without one, before flags is looked at. Both return false; once flags has been judged the
    // result is true, even when the friend was not added.
    if (reply.kind == storyboard::Reply::Kind::NotJson || type != "addfriends") {
        AccountAlert::notice(accountwaits::kScreenRequest.words);
        return false;
    }
    if (reply.kind == storyboard::Reply::Kind::NotObject)
        return false;
    // Zero means success. Any other value keeps the screen and the typed number, so the player can
    // correct it and send again.
    if (reply.flags != 0) {
        AccountAlert::notice("添加好友失败");
        return true;
    }
    askParentForFriendList();
    dismiss();
    return true;
}

// The type is ignored because this screen sends only one kind of request.
void AddFriendViewController::onFailure(const std::string&)
{
    AccountAlert::notice(accountwaits::kScreenRequest.words);
}
