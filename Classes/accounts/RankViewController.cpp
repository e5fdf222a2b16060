/*
 * Draws a table whose shape follows the sign-in state: one sign-in row while signed out, three
 * sections while signed in. The section, row, height and header methods read that state from
 * QL_RankInfo at every call, and buildTable turns their answers into cells, so a changed state
 * shows only after a rebuild. requestFriendList asks the service for the friends, and onReply
 * stores the list and rebuilds. On the way out, back copies the result into GameConfig before the
 * screen closes.
 */
#include "accounts/RankViewController.h"

#include <utility>

#include "2d/Sprite.h"
#include "accounts/AccountAlert.h"
#include "accounts/AddFriendViewController.h"
#include "accounts/LoginViewController.h"
#include "accounts/QL_RankInfo.h"
#include "accounts/StoryboardCells.h"
#include "accounts/StoryboardConnection.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserInfoViewController.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "shell/QLSDK_Manager.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kHeaderHeight = 24;

} // namespace

RankViewController* RankViewController::create()
{
    auto* screen = new RankViewController();
    // A screen that fails here is deleted directly; it joins the autorelease pool only after init
    // has succeeded, so it is not released twice.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool RankViewController::init()
{
    if (!PresentedScreen::init() ||
        !loadScene("rank_list.sbi",
            {"segmentedControl", "logInOut", "sendMsg", "iconView", "userName", "highScoreText", "friendsList",
                "userInfoBg", "backBtn"}))
        return false;
    // loadScene was given only names to look for, so the type is checked here. The rest of the
    // class uses _friendsList without a null check and relies on this.
    _friendsList = sceneMember<e2d::extension::ScrollView>("friendsList");
    if (!_friendsList) {
        e2d::log("account screens: rank_list.sbi: friendsList is not a scroll view");
        return false;
    }
    _friendsList->setDirection(e2d::extension::ScrollView::Direction::VERTICAL);
    // The header starts with fixed texts. The signed-in user's name is shown in the table, by the
    // row of section 0.
    showText("userName", "PhotoShop");
    showText("highScoreText", "最高分: 2310");
    _iconImage = "user_default_icon.jpg";
    screens::showPicture(sceneMember<e2d::Sprite>("iconView"), _iconImage.c_str());
    _connectionArray.reserve(10);
    bindButton("backBtn", [this] { back(); });
    // segmentedControl, logInOut and sendMsg change nothing.
    buildTable();
    return true;
}

std::string RankViewController::userNameText() const
{
    auto* label = sceneMember<e2d::Label>("userName");
    return label ? label->getString() : std::string();
}

std::string RankViewController::highScoreText() const
{
    auto* label = sceneMember<e2d::Label>("highScoreText");
    return label ? label->getString() : std::string();
}

void RankViewController::reloadData()
{
    // Counts rebuilds asked for through this method; the first build, made by init, is not
    // included.
    ++_reloads;
    buildTable();
}

// Makes the cell for one row from the current state, or returns null when its nib fails to load,
// which buildTable tolerates. Signed out, section and row do not matter, since the table then has
// a single row.
StoryboardCell* RankViewController::makeCell(int section, int row)
{
    QL_RankInfo* info = QL_RankInfo::getInstance();
    if (!info->isSignedIn()) {
        auto* cell = UserLoginTableViewCell::create();
        if (cell)
            cell->setParentController(this);
        return cell;
    }
    if (section == 0) {
        auto* cell = UserInfoTableViewCell::create();
        if (cell) {
            cell->setParentController(this);
            cell->userName()->setString(info->userInfo("UserName"));
        }
        return cell;
    }
    // This row needs no class of its own: nothing in it is filled in, and a tap is handled by the
    // button that buildTable binds over the whole row.
    if (section == 1)
        return StoryboardCell::createFromNib("AddFriendCell.sbi", "addfriendCell");
    auto* cell = FriendsTableViewCell::create();
    if (cell) {
        const FriendRow shown = friendRow(row);
        cell->name()->setString(shown.name);
        cell->highScore()->setString(shown.highScore);
        cell->rank()->setString(shown.rank);
        screens::showPicture(cell->icon(), shown.icon.c_str());
    }
    return cell;
}

// Rebuilds the whole table in three steps: drop the old buttons and cells, make and stack the new
// ones, then bind their buttons. No cell is reused, so a pointer from cellAt should not be kept
// across a rebuild.
void RankViewController::buildTable()
{
    // Must come first, while the old rows still sit in the container: stackRows empties it, and
    // their buttons could then no longer be found under it.
    unbindButtonsUnder(_friendsList->getContainer());
    _rows.clear();
    _headers.clear();
    const e2d::Size view = _friendsList->getViewSize();
    std::vector<std::pair<e2d::Node*, float>> items;
    for (int section = 0; section < numberOfSections(); ++section) {
        e2d::Node* header = storyboard::sectionHeader(headerText(section), view.width, kHeaderHeight, 0, 18);
        _headers.emplace_back(header);
        items.emplace_back(header, kHeaderHeight);
        for (int row = 0; row < numberOfRows(section); ++row) {
            StoryboardCell* cell = makeCell(section, row);
            // A failed cell takes no space and leaves no gap. The other rows keep their numbers,
            // because Row stores section and row instead of relying on the position in _rows.
            if (!cell)
                continue;
            const float height = heightForRow(section, row);
            cell->setContentSize(e2d::Size(view.width, height));
            _rows.push_back(Row{section, row, cell});
            items.emplace_back(cell, height);
        }
    }
    // With three friends the heights add up to 3 headers of 24, then 80, 40 and 3 times 60, which
    // makes 372.
    storyboard::stackRows(_friendsList.get(), items);
    for (const Row& r : _rows) {
        // The callbacks hold the bare cell pointer. That works because _rows keeps the cell alive
        // until the next build, which unbinds the buttons before it clears _rows.
        if (auto* login = dynamic_cast<UserLoginTableViewCell*>(r.cell.get())) {
            bindButton(
                login->member("loginSelector"), [login] { login->loginSelector(); }, _friendsList.get());
            bindButton(
                login->member("registrationSelector"), [login] { login->registrationSelector(); }, _friendsList.get());
        }
        // Copied into locals so that the callback captures the numbers and not the loop's
        // reference, which is gone by the time of a tap.
        const int section = r.section, row = r.row;
        bindButton(
            r.cell.get(), [this, section, row] { didSelectRow(section, row); }, _friendsList.get());
    }
}

StoryboardCell* RankViewController::cellAt(int section, int row) const
{
    for (const Row& r : _rows)
        if (r.section == section && r.row == row)
            return r.cell.get();
    return nullptr;
}

e2d::Node* RankViewController::headerView(int section) const
{
    // The sign is tested before the cast, since a negative section would turn into a huge unsigned
    // number.
    return section >= 0 && static_cast<size_t>(section) < _headers.size() ? _headers[section].get() : nullptr;
}

int RankViewController::numberOfSections() const { return QL_RankInfo::getInstance()->isSignedIn() ? 3 : 1; }

int RankViewController::numberOfRows(int section) const
{
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return section == 0 ? 1 : 0;
    if (section == 0 || section == 1)
        return 1;
    // May be 0 for an empty list; the section's header is still drawn.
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
    return section == 0 ? "infoCell" : section == 1 ? "addfriendCell" : "friendsCell";
}

RankViewController::FriendRow RankViewController::friendRow(int row) const
{
    const auto& list = QL_RankInfo::getInstance()->gameFriendsArray();
    FriendRow out;
    // A row outside the list gives four empty texts. Otherwise the rank is just the position, so
    // row 0 shows "1" and the order of the stored list decides the ranking.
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
    // While signed out a tap on the row itself does nothing; only the two buttons inside the cell
    // act.
    if (!QL_RankInfo::getInstance()->isSignedIn())
        return;
    StoryboardScreen* screen = nullptr;
    if (section == 0) {
        if (auto* info = UserInfoViewController::create()) {
            info->setParentController(this);
            info->present();
        }
        return;
    }
    // A friend's row, in section 2, leaves screen null, so tapping it opens nothing.
    if (section == 1)
        screen = AddFriendViewController::create();
    if (screen) {
        screen->setParentController(this);
        screen->present();
    }
}

void RankViewController::requestFriendList()
{
    // Redraws before the request goes out, so the signed-in sections appear at once with the list
    // held so far; onReply draws again when the new one arrives.
    reloadData();
    bool found = false;
    const std::string phone = QL_RankInfo::getInstance()->userInfo("UserPhoneNum", &found);
    std::map<std::string, std::string> members;
    // Without a stored number the member is left out of the body, not sent as an empty text.
    if (found)
        members["PhoneNum"] = phone;
    send(usercentre::kGetFriendsPath, storyboard::prettyBody(members), "getfriends");
}

bool RankViewController::onReply(const std::string& type, const storyboard::Reply& reply)
{
    if (reply.kind == storyboard::Reply::Kind::NotJson || type != "getfriends") {
        AccountAlert::notice(accountwaits::kScreenRequest.words);
        return false;
    }
    if (reply.kind == storyboard::Reply::Kind::NotObject)
        return false;
    // A refusal by the service leaves the stored list and the drawn rows as they were.
    if (reply.flags != 0) {
        AccountAlert::notice("刷新好友列表失败");
        return true;
    }
    QL_RankInfo::getInstance()->setGameFriendsArray(reply.friends);
    reloadData();
    return true;
}

void RankViewController::onFailure(const std::string&) { AccountAlert::notice(accountwaits::kScreenRequest.words); }

void RankViewController::back()
{
    QL_RankInfo* info = QL_RankInfo::getInstance();
    bool found = false;
    const std::string phone = info->userInfo("UserPhoneNum", &found);
    GameConfig* config = GameConfig::getInstance();
    // With no stored number the game is given null, which stays distinct from an empty text.
    config->setSelfUserPhoneNum(found ? e2d::__String::create(phone) : nullptr);
    config->setUserCenterLoginState(info->isSignedIn() ? 1 : 0);
    QLSDK_Manager::closeRankView();
    dismiss();
}
