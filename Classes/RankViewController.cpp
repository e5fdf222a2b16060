/*
 * Answers the ranking table's questions from the sign-in state in QL_RankInfo, which is asked
 * afresh instead of being cached. Signed out, the table is one section with one row; signed in, it
 * has three sections. requestFriendList() sends the request, onReply() stores the friends in
 * QL_RankInfo, and friendRow() reads that same list, so rows read before a reply may be out of
 * date after it. back() copies the sign-in result into GameConfig before the screen goes away.
 */
#include "RankViewController.h"

#include "AccountAlert.h"
#include "AddFriendViewController.h"
#include "GameConfig.h"
#include "LoginViewController.h"
#include "QLSDK_Manager.h"
#include "QL_RankInfo.h"
#include "RegistrationViewController.h"
#include "StoryboardConnection.h"
#include "UserCentreProtocol.h"
#include "UserInfoViewController.h"
#include "base/LegacyString.h"

RankViewController* RankViewController::create()
{
    // The new screen is autoreleased, so a caller that wants to keep it must retain it or hand it
    // to something that does.
    auto* screen = new RankViewController();
    screen->init();
    screen->autorelease();
    return screen;
}

bool RankViewController::init()
{
    if (!PresentedScreen::init())
        return false;
    _userNameText = "PhotoShop";
    _highScoreText = "最高分: 2310";
    _iconImage = "user_default_icon.jpg";
    _connectionArray.reserve(10);
    addButton("back", e2d::Vec2(20, 560), e2d::Size(100, 60), [this] { back(); });
    // The sign-in row's buttons, there while nobody is signed in.
    addButton("loginSelector", e2d::Vec2(300, 380), e2d::Size(200, 60), [this] {
        // The button is added whatever the state is, so the state is checked at the tap; without
        // this a signed-in user could still open the login screen from here.
        if (!QL_RankInfo::getInstance()->isSignedIn())
            loginSelector();
    });
    addButton("registrationSelector", e2d::Vec2(636, 380), e2d::Size(200, 60), [this] {
        if (!QL_RankInfo::getInstance()->isSignedIn())
            registrationSelector();
    });
    return true;
}

int RankViewController::numberOfSections() const { return QL_RankInfo::getInstance()->isSignedIn() ? 3 : 1; }

int RankViewController::numberOfRows(int section) const
{
    // Signed out, a section other than 0 has no rows, so a stale index from the signed-in table is
    // harmless.
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return section == 0 ? 1 : 0;
    if (section == 0 || section == 1)
        return 1;
    if (section == 2)
        return static_cast<int>(QL_RankInfo::getInstance()->gameFriendsArray().size());
    return 0;
}

float RankViewController::heightForRow(int section, int) const
{
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return 60;
    return section == 0 ? 80 : section == 1 ? 40 : 60;
}

std::string RankViewController::headerText(int section) const
{
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return section == 0 ? "请登录用户中心" : std::string();
    return section == 2 ? "好友排名" : std::string();
}

std::string RankViewController::cellIdentifier(int section, int) const
{
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return "loginCell";
    // Sections are not range-checked: whatever is neither 0 nor 1 counts as a friend row.
    return section == 0 ? "infoCell" : section == 1 ? "addfriendCell" : "friendsCell";
}

RankViewController::FriendRow RankViewController::friendRow(int row) const
{
    const auto& list = QL_RankInfo::getInstance()->gameFriendsArray();
    FriendRow out;
    // A row outside the list gives four empty strings. With 3 friends, row 2 is the last and gets
    // rank "3", while row 3 comes back empty.
    if (row < 0 || static_cast<size_t>(row) >= list.size())
        return out;
    out.name = list[row].name;
    out.highScore = list[row].phoneNum;
    out.rank = std::to_string(row + 1);
    out.icon = "user_default_icon.jpg";
    return out;
}

void RankViewController::didSelectRow(int section, int)
{
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return;
    if (section == 0) {
        auto* screen = UserInfoViewController::create();
        // The parent is set before present(), so it is in place when the new screen comes to the
        // front.
        screen->setParentController(this);
        screen->present();
    } else if (section == 1) {
        auto* screen = AddFriendViewController::create();
        screen->setParentController(this);
        screen->present();
    }
}

void RankViewController::loginSelector()
{
    auto* screen = LoginViewController::create();
    screen->setParentController(this);
    screen->present();
}

void RankViewController::registrationSelector()
{
    auto* screen = RegistrationViewController::create();
    screen->setParentController(this);
    screen->present();
}

void RankViewController::requestFriendList()
{
    // Counts a reload before sending, so the table can show the present list while the reply is on
    // its way.
    reloadData();
    bool found = false;
    const std::string phone = QL_RankInfo::getInstance()->userInfo("UserPhoneNum", &found);
    std::map<std::string, std::string> members;
    // Without a stored number the request still goes out, with no members in its body.
    if (found)
        members["PhoneNum"] = phone;
    send(usercentre::kGetFriendsPath, storyboard::prettyBody(members), "getfriends");
}

bool RankViewController::onReply(const std::string& type, const storyboard::Reply& reply)
{
    // The type must equal the tag given to send(). This test comes first because it shows a
    // notice, while a reply that is JSON but no object ends silently below.
    if (reply.kind == storyboard::Reply::Kind::NotJson || type != "getfriends") {
        AccountAlert::notice("网络请求超时");
        return false;
    }
    if (reply.kind == storyboard::Reply::Kind::NotObject)
        return false;
    // A refusal keeps the earlier friend list and still counts as handled, hence true.
    if (reply.flags != 0) {
        AccountAlert::notice("刷新好友列表失败");
        return true;
    }
    // Stored before the reload is counted, so a table refreshed by it reads the new list.
    QL_RankInfo::getInstance()->setGameFriendsArray(reply.friends);
    reloadData();
    return true;
}

void RankViewController::onFailure(const std::string&) { AccountAlert::notice("网络请求超时"); }

void RankViewController::back()
{
    QL_RankInfo* info = QL_RankInfo::getInstance();
    bool found = false;
    const std::string phone = info->userInfo("UserPhoneNum", &found);
    GameConfig* config = GameConfig::getInstance();
    config->setSelfUserPhoneNum(found ? e2d::__String::create(phone) : nullptr);
    config->setUserCenterLoginState(info->isSignedIn() ? 1 : 0);
    QLSDK_Manager::closeRankView();
    // Comes last: dismissing may release this screen, so no member may be used after it.
    dismiss();
}
