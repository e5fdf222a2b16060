/*
 * Shows the signed-in user's details as a table built by hand in a scroll view. init loads the
 * scene and calls buildTable, which asks the section, row and height methods for the layout, keeps
 * the cells in _rows and gives each a button leading to didSelectRow. The texts come from the
 * shared QL_RankInfo and are copied into the cells when the table is built, so later changes there
 * do not show by themselves. Signing out clears that shared state, lets the parent screen redraw
 * and dismisses this one.
 */
#include "accounts/UserInfoViewController.h"

#include <utility>

#include "accounts/AccountCredentialStore.h"
#include "accounts/QL_RankInfo.h"
#include "accounts/RankViewController.h"
#include "accounts/StoryboardCells.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "label/Label.h"
#include "linux/QLSDK_Linux.h"

namespace {

constexpr float kInfoHeaderHeight = 30;

} // namespace

UserInfoViewController* UserInfoViewController::create()
{
    auto* screen = new UserInfoViewController();
    if (!screen->init()) {
        // Deleted directly, because the screen has not been handed to the autorelease pool yet;
        // after autorelease() that would destroy it twice.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool UserInfoViewController::init()
{
    if (!PresentedScreen::init() || !loadScene("rank_user_info.sbi", {"infoList", "backToMainSelector"}))
        return false;
    // A member of another type comes back null. The check matters because the code from here on,
    // buildTable included, uses _infoList without asking again.
    _infoList = sceneMember<e2d::extension::ScrollView>("infoList");
    if (!_infoList) {
        e2d::log("account screens: rank_user_info.sbi: infoList is not a scroll view");
        return false;
    }
    _infoList->setDirection(e2d::extension::ScrollView::Direction::VERTICAL);
    bindButton("backToMainSelector", [this] { backToMainSelector(); });
    buildTable();
    return true;
}

void UserInfoViewController::buildTable()
{
    // The buttons go before the cells they belong to are released, so none is left pointing to a
    // dropped row.
    unbindButtonsUnder(_infoList->getContainer());
    _rows.clear();
    const e2d::Size view = _infoList->getViewSize();
    std::vector<std::pair<e2d::Node*, float>> items;
    for (int section = 0; section < numberOfSections(); ++section) {
        e2d::Node* header = storyboard::sectionHeader(std::string(), view.width, kInfoHeaderHeight, 3, 24);
        items.emplace_back(header, kInfoHeaderHeight);
        for (int row = 0; row < numberOfRows(section); ++row) {
            StoryboardCell* cell = nullptr;
            // Section 1 is the sign-out row; in section 0 the rows are icon, name and phone
            // number. cellIdentifier repeats this choice and must be changed along with it.
            if (section == 1) {
                cell = StoryboardCell::createFromNib("UserInfo_LogOutCell.sbi", "userinfo_logout");
            } else if (row == 0) {
                cell = UserInfo_IconCell::create();
            } else if (row == 1) {
                auto* name = UserInfo_NameCell::create();
                if (name)
                    name->nameLabel()->setString(nameLabel());
                cell = name;
            } else {
                auto* phone = UserInfo_PhoneNumCell::create();
                if (phone)
                    phone->phoneNumberLabel()->setString(phoneNumberLabel());
                cell = phone;
            }
            // A cell that does not load leaves no gap, and the others keep their numbers: without
            // the name cell, the phone number is still row 2 and follows the icon directly.
            if (!cell)
                continue;
            const float height = heightForRow(section, row);
            cell->setContentSize(e2d::Size(view.width, height));
            _rows.push_back(Row{section, row, cell});
            items.emplace_back(cell, height);
        }
    }
    storyboard::stackRows(_infoList.get(), items);
    for (const Row& r : _rows) {
        // Copied so that the button's function holds the numbers themselves; the loop's reference
        // is gone by the time it is pressed.
        const int section = r.section, row = r.row;
        bindButton(
            r.cell.get(), [this, section, row] { didSelectRow(section, row); }, _infoList.get());
    }
}

// Null also for a row that belongs to the table but whose cell did not load.
StoryboardCell* UserInfoViewController::cellAt(int section, int row) const
{
    for (const Row& r : _rows)
        if (r.section == section && r.row == row)
            return r.cell.get();
    return nullptr;
}

// Signed out there are no sections, so buildTable adds neither headers nor rows.
int UserInfoViewController::numberOfSections() const { return QL_RankInfo::getInstance()->isSignedIn() ? 2 : 0; }

int UserInfoViewController::numberOfRows(int section) const { return section == 0 ? 3 : section == 1 ? 1 : 0; }

// With the 30 high headers the full table comes to 30 + 80 + 40 + 40 in section 0 and 30 + 60 in
// section 1, 280 in all.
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

std::vector<std::string> UserInfoViewController::actionSheetButtons() const
{
    // _sheet keeps its reference after the sheet has closed, so being set does not mean that it
    // shows.
    return _sheet && _sheet->isPresented() ? _sheet->buttonTitles() : std::vector<std::string>();
}

// The name and phone rows have buttons as well, but pressing them changes nothing.
void UserInfoViewController::didSelectRow(int section, int row)
{
    if (section == 0 && row == 0) {
        _sheet = AccountActionSheet::show("取消", {"拍照", "从手机相册选择"});
        return;
    }
    if (section != 1)
        return;
    QL_RankInfo* info = QL_RankInfo::getInstance();
    // Everything stored is cleared before the parent reloads, so that its table is drawn from the
    // signed-out state.
    info->setLogState("0");
    // The name stays as a key with an empty text, while the password's entry is removed from the
    // credential store.
    e2d::UserDefault::getInstance()->setStringForKey("USERNAME", std::string());
    QLSDK_Linux::credentialStore().remove("USERPASSWORD");
    info->setUserInfoDic({});
    info->setGameFriendsArray({});
    // The parent is held weakly and may be gone by now; then, or if it is no RankViewController,
    // only the redraw is skipped and the sign-out stands.
    auto held = _parentController.lock();
    if (auto* rank = held ? dynamic_cast<RankViewController*>(*held) : nullptr)
        rank->reloadData();
    dismiss();
}
