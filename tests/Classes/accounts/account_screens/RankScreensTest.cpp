// The ranking, add-friend and user-info screens, the entry and the exit to the game.
#include "AccountScreensFixture.h"
#include "accounts/AddFriendViewController.h"
#include "accounts/LoginViewController.h"
#include "accounts/RankViewController.h"
#include "accounts/UserInfoViewController.h"
#include "base/LegacyString.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "meta/MenuScene_1.h"
#include "rapidjson/document.h"
#include "shell/QLSDK_Manager.h"

namespace accountscreens {
namespace {

using usercentreserver::Fault;

// Drives the ranking screen and the screens opened from it, by taps and direct calls, against the
// test server, up to the exit that hands the sign-in state to the game. openRank must come first:
// it presents the screen through the bridge and stores it in rank, which signIn then uses. Sign-in
// state lives in QL_RankInfo, outside the screens, so it survives closing and reopening one.
// Answers arrive only while a test pumps the queue, so each request is followed by a waitFor
// before its results are checked.
class RankScreensTest : public AccountScreensFixture {
protected:
    RankViewController* openRank()
    {
        QLSDK_Linux::getInstance()->openRankView(nullptr);
        rank = dynamic_cast<RankViewController*>(PresentedScreen::front());
        return rank.get();
    }
    // Signs in through the sign-in screen and waits for the friend list.
    void signIn(const std::string& phone, const std::string& password)
    {
        tapOn("loginSelector");
        auto* login = dynamic_cast<LoginViewController*>(PresentedScreen::front());
        ASSERT_NE(login, nullptr);
        login->usernameField()->setText(phone);
        login->userpasswordField()->setText(password);
        // Both counts are taken before the tap that submits, so requests and reloads from earlier
        // in the test cannot satisfy the wait.
        const size_t before = requestsTo("GetFriends.ashx");
        const int reloads = rank->reloadCount();
        // The same name as the tap above, but now the sign-in screen is in front and receives it:
        // the first tap opened that screen, this one submits it.
        tapOn("loginSelector");
        ASSERT_TRUE(
            waitFor([&] { return requestsTo("GetFriends.ashx") > before && rank->reloadCount() >= reloads + 2; }));
    }
    // Holds a reference, so a test can still question the screen after it has been closed, as the
    // exit test does with isPresented.
    e2d::RefPtr<RankViewController> rank;
};

TEST_F(RankScreensTest, SignedOutAndSignedInLayouts)
{
    ASSERT_NE(openRank(), nullptr);
    EXPECT_EQ(rank->userNameText(), "PhotoShop");
    EXPECT_EQ(rank->highScoreText(), "最高分: 2310");
    EXPECT_EQ(rank->iconImage(), "user_default_icon.jpg");
    EXPECT_EQ(QL_RankInfo::getInstance()->logState(), "");
    // Signed out, the table has a single section with a single row, the sign-in cell.
    EXPECT_EQ(rank->numberOfSections(), 1);
    EXPECT_EQ(rank->numberOfRows(0), 1);
    EXPECT_EQ(rank->heightForRow(0, 0), 60);
    EXPECT_EQ(rank->headerText(0), "请登录用户中心");
    EXPECT_EQ(rank->cellIdentifier(0, 0), "loginCell");
    rank->didSelectRow(0, 0);
    EXPECT_EQ(PresentedScreen::front(), rank.get()) << "the sign-in row opens nothing";

    server->addUser("13800000000", "secret1", "Ann");
    server->addUser("13800000001", "x", "Bob");
    server->addUser("13800000002", "x", "Cat");
    server->addUser("13800000003", "x", "Dan");
    // Signed in with an empty list.
    signIn("13800000000", "secret1");
    EXPECT_EQ(rank->numberOfSections(), 3);
    EXPECT_EQ(rank->numberOfRows(2), 0);
    EXPECT_EQ(rank->headerText(2), "好友排名");
    EXPECT_EQ(rank->headerText(0), "");
    // Height and cell depend on the section and on the sign-in state: section 0 was 60 high with
    // "loginCell" before, and is now 80 with "infoCell".
    const struct {
        int section;
        float height;
        const char* cell;
    } rows[] = {{0, 80, "infoCell"}, {1, 40, "addfriendCell"}, {2, 60, "friendsCell"}};
    for (const auto& r : rows) {
        EXPECT_EQ(rank->heightForRow(r.section, 0), r.height);
        EXPECT_EQ(rank->cellIdentifier(r.section, 0), r.cell);
    }
    // Three friends in the service's order.
    for (const char* id : {"13800000003", "13800000001", "13800000002"}) {
        rank->didSelectRow(1, 0);
        auto* add = dynamic_cast<AddFriendViewController*>(PresentedScreen::front());
        ASSERT_NE(add, nullptr);
        add->friendsPhoneNumber()->setText(id);
        // Taken before the invitation goes out, so the wait below can ask for exactly one more
        // list request. That count rises when the request reaches the server; the empty
        // connectionArray shows that the answer has been handled as well.
        const size_t before = requestsTo("GetFriends.ashx");
        tapOn("sendFriendInviteSelector");
        ASSERT_TRUE(waitFor([&] { return !add->isPresented(); }));
        ASSERT_TRUE(
            waitFor([&] { return requestsTo("GetFriends.ashx") == before + 1 && rank->connectionArray().empty(); }));
    }
    ASSERT_EQ(rank->numberOfRows(2), 3);
    // The friends were added in this order, which is neither the order of their numbers nor the
    // one in which they were registered (Bob, Cat, Dan). A screen that sorted the list itself
    // would fail here.
    const char* names[] = {"Dan", "Bob", "Cat"};
    const char* phones[] = {"13800000003", "13800000001", "13800000002"};
    for (int r = 0; r < 3; ++r) {
        const auto row = rank->friendRow(r);
        EXPECT_EQ(row.name, names[r]);
        // The highScore text of a friend's row carries the phone number, not a score.
        EXPECT_EQ(row.highScore, phones[r]);
        // Ranks count from 1, so row 0 shows "1".
        EXPECT_EQ(row.rank, std::to_string(r + 1));
        EXPECT_EQ(row.icon, "user_default_icon.jpg");
    }

    // A refused list keeps the previous one; a list without "friendsInfo" empties it.
    server->setFault("GetFriends.ashx", Fault::FlagsTwo);
    rank->requestFriendList();
    ASSERT_TRUE(waitFor([&] { return rank->connectionArray().empty(); }));
    EXPECT_EQ(alertMessage(), "刷新好友列表失败");
    // The alert has to be closed, or its message would still be found by the check for no message
    // after the next request.
    closeAlert();
    EXPECT_EQ(rank->numberOfRows(2), 3);
    server->setFault("GetFriends.ashx", Fault::EmptyObject);
    rank->requestFriendList();
    ASSERT_TRUE(waitFor([&] { return rank->connectionArray().empty(); }));
    EXPECT_EQ(alertMessage(), "");
    EXPECT_EQ(rank->numberOfRows(2), 0);
    server->setFault("GetFriends.ashx", Fault::NotJson);
    rank->requestFriendList();
    ASSERT_TRUE(waitFor([&] { return !alertMessage().empty(); }));
    // A reply that is not JSON is reported with the message for a timed-out request, although an
    // answer did arrive.
    EXPECT_EQ(alertMessage(), "网络请求超时");
}

TEST_F(RankScreensTest, FriendListWhileSignedOutSendsTheEmptyObject)
{
    ASSERT_NE(openRank(), nullptr);
    rank->requestFriendList();
    ASSERT_TRUE(waitFor([&] { return rank->connectionArray().empty(); }));
    // Fatal, because the body of the first recorded request is read next.
    ASSERT_EQ(requestsTo("GetFriends.ashx"), 1u);
    rapidjson::Document doc;
    const std::string body = server->requestsTo("GetFriends.ashx")[0].body;
    doc.Parse(body.data(), body.size());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), 0u);
}

TEST_F(RankScreensTest, AddFriendChecksAndReplies)
{
    server->addUser("13800000000", "secret1", "Ann");
    server->addUser("13800000001", "x", "Bob");
    ASSERT_NE(openRank(), nullptr);
    signIn("13800000000", "secret1");
    rank->didSelectRow(1, 0);
    auto* add = dynamic_cast<AddFriendViewController*>(PresentedScreen::front());
    ASSERT_NE(add, nullptr);
    // The screen closes itself when a friend is added, and it is still read after that; this
    // reference keeps it alive until the end of the test.
    e2d::RefPtr<AddFriendViewController> held(add);
    EXPECT_FALSE(typeInto("friendsPhoneNumber", "138x"));
    EXPECT_EQ(alertMessage(), "请输入数字");
    closeAlert();
    // setText puts the text in without the check made on typing. These are ten digits, one fewer
    // than the numbers used elsewhere here, so the check made on sending has to catch them.
    add->friendsPhoneNumber()->setText("1380000000");
    tapOn("sendFriendInviteSelector");
    EXPECT_EQ(alertMessage(), "请输入正确的手机号码");
    closeAlert();
    // Both refusals happened on the screen itself, before anything was sent.
    EXPECT_EQ(requestsTo("AddFriend.ashx"), 0u);

    // No busy flag: two taps send two requests; the second is refused (already friends).
    add->friendsPhoneNumber()->setText("13800000001");
    tapOn("sendFriendInviteSelector");
    tapOn("sendFriendInviteSelector");
    // Both conditions are needed: the empty array means that both answers are in, and the message
    // means that the refusal has been shown.
    ASSERT_TRUE(waitFor([&] { return add->connectionArray().empty() && !alertMessage().empty(); }));
    EXPECT_EQ(requestsTo("AddFriend.ashx"), 2u);
    EXPECT_EQ(alertMessage(), "添加好友失败");
    // The first answer succeeded and closed the screen; the alert for the second one appears all
    // the same.
    EXPECT_FALSE(add->isPresented());
    const auto sent = server->requestsTo("AddFriend.ashx")[0].body;
    rapidjson::Document doc;
    doc.Parse(sent.data(), sent.size());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["FriendsPhoneNum"].GetString(), "13800000001");
    EXPECT_STREQ(doc["PhoneNum"].GetString(), "13800000000");
}

TEST_F(RankScreensTest, SignOutAndTheExitToTheGame)
{
    server->addUser("13800000000", "secret1", "Ann");
    GameConfig* config = GameConfig::getInstance();
    ASSERT_NE(openRank(), nullptr);
    signIn("13800000000", "secret1");
    // Leave signed in: the game gets the phone number and state 1.
    tapOn("backBtn");
    EXPECT_FALSE(rank->isPresented());
    ASSERT_NE(config->getSelfUserPhoneNum(), nullptr);
    EXPECT_STREQ(config->getSelfUserPhoneNum()->getCString(), "13800000000");
    EXPECT_EQ(config->getUserCenterLoginState(), GameConfig::kSignedIn);

    // Reopened: signed in at once; the user-info screen signs out.
    ASSERT_NE(openRank(), nullptr);
    // No sign-in is made this time: the new screen finds the state in QL_RankInfo.
    EXPECT_EQ(rank->numberOfSections(), 3);
    rank->didSelectRow(0, 0);
    auto* info = dynamic_cast<UserInfoViewController*>(PresentedScreen::front());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->numberOfSections(), 2);
    EXPECT_EQ(info->nameLabel(), "Ann");
    EXPECT_EQ(info->phoneNumberLabel(), "13800000000");
    info->didSelectRow(0, 0);
    EXPECT_EQ(info->actionSheetButtons(), (std::vector<std::string>{"取消", "拍照", "从手机相册选择"}));
    ASSERT_EQ(PresentedScreen::front(), info->actionSheet());
    // Drawn top to bottom: the two choices, then the cancel button.
    const char* drawnTexts[] = {"取消", "从手机相册选择", "拍照"};
    // Slot 0 holds the cancel button, as in the list above, but the two choices are in reverse:
    // the list's second entry, 拍照, is in slot 2 and its third in slot 1.
    for (int slot = 0; slot < 3; ++slot) {
        auto* label = dynamic_cast<e2d::Label*>(info->actionSheet()->member("buttonText" + std::to_string(slot)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), drawnTexts[slot]);
    }
    tapOn("button1");
    EXPECT_TRUE(info->actionSheetButtons().empty());
    EXPECT_EQ(PresentedScreen::front(), info);
    EXPECT_EQ(info->numberOfSections(), 2) << "the photo choice changes nothing";
    const int reloads = rank->reloadCount();
    // This row signs out at once, with no question asked. Nothing is waited for, so the screen's
    // closing and the single reload of the ranking screen must have happened by the time the call
    // returns.
    info->didSelectRow(1, 0);
    EXPECT_FALSE(info->isPresented());
    EXPECT_EQ(rank->reloadCount(), reloads + 1);
    EXPECT_EQ(QL_RankInfo::getInstance()->logState(), "0");
    EXPECT_TRUE(QL_RankInfo::getInstance()->userInfoDic().empty());
    // Signing out clears the remembered digest and the saved user name too, not just the state
    // held in memory.
    EXPECT_EQ(storyboard::rememberedDigest(), "");
    EXPECT_EQ(e2d::UserDefault::getInstance()->getStringForKey("USERNAME"), "");
    EXPECT_EQ(rank->numberOfSections(), 1);
    tapOn("backBtn");
    // The earlier exit left the phone number in the config, so this also shows that a signed-out
    // exit removes the old value.
    EXPECT_EQ(config->getSelfUserPhoneNum(), nullptr);
    EXPECT_EQ(config->getUserCenterLoginState(), GameConfig::kSignedOut);
}

TEST_F(RankScreensTest, TheExitForgetsOnlyTheMainMenu)
{
    e2d::RefPtr<e2d::Layer> other(e2d::Layer::create());
    QLSDK_Linux* bridge = QLSDK_Linux::getInstance();
    bridge->openRankView(other.get());
    EXPECT_EQ(bridge->menuLayer, other.get());
    QLSDK_Manager::closeRankView();
    // The layer passed to openRankView is still remembered, because it is not a MenuScene_1; the
    // exit clears the pointer only for that type.
    EXPECT_EQ(bridge->menuLayer, other.get());
    // A main menu layer as the run-time test sees it; its screen file is not needed here.
    struct MainMenu : MenuScene_1 { };
    e2d::RefPtr<MenuScene_1> menu(new MainMenu());
    // The object starts with one reference from new, and the RefPtr adds its own. Releasing the
    // first leaves menu as the owner, so the layer goes when the test ends.
    menu->release();
    bridge->openRankView(menu.get());
    QLSDK_Manager::closeRankView();
    EXPECT_EQ(bridge->menuLayer, nullptr);
}

TEST_F(RankScreensTest, LogStateStartsFromTheSavedKey)
{
    e2d::UserDefault::getInstance()->setStringForKey("LOG_STATE", "1");
    // The saved key is read when the instance is created, so the old instance has to be destroyed
    // after the key is set. A later setLogState changes only the value in memory, and the saved
    // key stays "1".
    QL_RankInfo::destroyInstance();
    EXPECT_TRUE(QL_RankInfo::getInstance()->isSignedIn());
    QL_RankInfo::getInstance()->setLogState("0");
    EXPECT_EQ(e2d::UserDefault::getInstance()->getStringForKey("LOG_STATE"), "1") << "never written";
}

} // namespace
} // namespace accountscreens
