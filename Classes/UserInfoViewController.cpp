/*
 * Shows the signed-in player's profile as a table of two sections: section 0 has the icon, the
 * name and one further row, section 1 the single sign-out row. Counts, heights and cell
 * identifiers are worked out from the section and row, and the labels are read from QL_RankInfo on
 * each call, so no account data is copied here. Selecting the sign-out row clears the session,
 * refreshes the parent and closes the screen.
 */
#include "UserInfoViewController.h"

#include "AccountCredentialStore.h"
#include "QL_RankInfo.h"
#include "RankViewController.h"
#include "base/UserDefault.h"
#include "linux/QLSDK_Linux.h"

UserInfoViewController* UserInfoViewController::create()
{
    auto* screen = new UserInfoViewController();
    screen->init();
    screen->autorelease();
    return screen;
}

bool UserInfoViewController::init()
{
    if (!PresentedScreen::init())
        return false;
    addButton("backToMainSelector", e2d::Vec2(20, 560), e2d::Size(100, 60), [this] { backToMainSelector(); });
    return true;
}

int UserInfoViewController::numberOfSections() const { return QL_RankInfo::getInstance()->isSignedIn() ? 2 : 0; }

int UserInfoViewController::numberOfRows(int section) const { return section == 0 ? 3 : section == 1 ? 1 : 0; }

float UserInfoViewController::heightForRow(int section, int row) const
{
    if (section == 1)
        return 60;
    return row == 0 ? 80 : 40;
}

std::string UserInfoViewController::cellIdentifier(int section, int row) const
{
    if (section == 1)
        return "userinfo_logout";
    return row == 0 ? "userinfo_icon" : row == 1 ? "userinfo_name" : "userinfo_item";
}

std::string UserInfoViewController::nameLabel() const { return QL_RankInfo::getInstance()->userInfo("UserName"); }

std::string UserInfoViewController::phoneNumberLabel() const
{
    return QL_RankInfo::getInstance()->userInfo("UserPhoneNum");
}

void UserInfoViewController::didSelectRow(int section, int row)
{
    if (section == 0 && row == 0) {
        _sheet = {"取消", "拍照", "从手机相册选择"};
        return;
    }
    if (section != 1)
        return;
    QL_RankInfo* info = QL_RankInfo::getInstance();
    info->setLogState("0");
    // The login screen prefills itself from these two entries; an empty name and an absent
    // password leave its fields blank.
    e2d::UserDefault::getInstance()->setStringForKey("USERNAME", std::string());
    QLSDK_Linux::credentialStore().remove("USERPASSWORD");
    info->setUserInfoDic({});
    info->setGameFriendsArray({});
    // The parent may be gone or of another class, so it is reloaded only when it is a living
    // RankViewController. The session is cleared before this, so the reload finds the player
    // signed out.
    auto held = _parentController.lock();
    if (auto* rank = held ? dynamic_cast<RankViewController*>(*held) : nullptr)
        rank->reloadData();
    dismiss();
}
