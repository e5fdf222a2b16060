// The add-friend dialog, the friend cards with their head icons, the failure notice, the
// WeChat-style sign-in and the store-platform bridge, against the user-centre stand-in.
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "AccountsFixture.h"
#include "accounts/PPSDKManager.h"
#include "accounts/UserCentreProtocol.h"
#include "base/LogLevel.h"
#include "extension/ScrollView.h"
#include "harness/CapturedOutput.h"
#include "label/Label.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/StorePlatformClient.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "versus/LostConnectLayer.h"
#include "versus/SendFriendInviteLayer.h"

namespace {

using usercentreserver::Fault;

// Drives friend requests, friend cards, the lost-connection notice and two platform sign-ins
// through requests to the local server. A test prepares users, tokens and faults, presses a button
// or calls a manager, and lets the answers run with settle or runUntil before it looks at the
// screen, at GameConfig and at what the server recorded. GameConfig, the platform managers, the
// log level and the environment's token are shared by the whole process, so they are reset or put
// back. The last test adds the clock and holds replies past their wait.
class FriendsAndPlatformTest : public accountstest::AccountsFixture {
protected:
    void TearDown() override
    {
        // The platform is reset while the HTTP client still exists, as the base's TearDown
        // destroys it. The token has to leave the environment too, or a later launch in this
        // process would sign in with it.
        PPSDKManager_Linux::getInstance()->reset();
        StorePlatformClient::getInstance()->reset();
        unsetenv("E2D_STORE_SIGNIN_TOKEN");
        AccountsFixture::TearDown();
    }
    // The lobby becomes the card's parent and keeps it alive for the test. The result is null, and
    // nothing is added, when the file's root is not a FriendItem.
    FriendItem* card(const char* file = "pvp_card.sbi")
    {
        auto* item = dynamic_cast<FriendItem*>(screens::openScreenFile(file));
        if (item)
            lobby->addChild(item);
        return item;
    }
    // Builds by hand what a card shows of a user: number, name and icon address. The callers keep
    // the record in a RefPtr, since no parent or array holds it while the answer is awaited.
    static FriendInfoDTO* record(const std::string& id, const std::string& name, const std::string& icon)
    {
        FriendInfoDTO* r = FriendInfoDTO::create();
        r->setFriendPhoneNum(e2d::__String::create(id));
        r->setFriendName(e2d::__String::create(name));
        r->setFriendIcon(e2d::__String::create(icon));
        return r;
    }
};

TEST_F(FriendsAndPlatformTest, EveryAddFriendPressSendsAndCounts)
{
    server->addUser("111", "a", "Ann");
    server->addUser("222", "b", "Bo");
    GameConfig::getInstance()->setSelfUserPhoneNum(e2d::__String::create("111"));
    auto* dialog = openOverLobby<SendFriendInviteLayer>("PVP_send.sbi");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getPhoneEditBox(), nullptr);
    // Progress is saved and need not start at zero, so the test compares the difference.
    const int before = MainTaskManager::getSavedProgress(10031);
    server->setFault("WCAddFriend.ashx", Fault::FlagsTwo);
    // Nothing is typed yet, so this press and the direct call below both carry an empty friend
    // number.
    tap(dialog->inviteBtn);
    server->clearFaults();
    dialog->sendFriendInviteSelector(); // empty id: refused
    type(dialog->getPhoneEditBox(), "222");
    // The number typed just before does not reach the two requests already made: the body is built
    // at the press, as the empty FriendsPhoneNum in the first recorded body shows.
    settle();
    EXPECT_EQ(dialog->getParent(), lobby); // neither answer was a success
    tap(dialog->inviteBtn);
    settle();
    const auto adds = sent("WCAddFriend.ashx");
    // The screen does not stop an empty number: all three tries reach the server, and the refusal
    // lies in its answer.
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(adds[0].body, R"({"PhoneNum":"111","FriendsPhoneNum":""})");
    EXPECT_EQ(adds[2].body, R"({"PhoneNum":"111","FriendsPhoneNum":"222"})");
    EXPECT_EQ(server->friendsOf("222"), std::vector<std::string>{"111"}); // both ways
    // Counts tries, not friends made: three tries give 3, though only the last one succeeded.
    EXPECT_EQ(MainTaskManager::getSavedProgress(10031) - before, 3);
    // Only the success asks the lobby for a new friend list; the two refusals leave it alone.
    EXPECT_EQ(lobby->friendListRequests, 1);
    // The fixture's kept list still holds the dialog, so it can be asked for its parent after it
    // has left the lobby.
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(FriendsAndPlatformTest, ACardShowsItsUserAndDownloadsTheIconOncePerRecord)
{
    const struct {
        int w, h;
    } pictures[] = {{200, 100}, {100, 300}}; // wide: the height fills; tall: the width fills
    for (const auto& p : pictures) {
        FriendInfoDTO* user = record("111", "Ann", server.service().iconAddress(p.w, p.h));
        // The record must outlive the download, whose answer writes the state and the icon into
        // it.
        e2d::RefPtr<FriendInfoDTO> held(user);
        FriendItem* first = card();
        ASSERT_NE(first, nullptr);
        first->initFriendItem(user);
        EXPECT_EQ(first->wechatName->getString(), "Ann");
        EXPECT_EQ(first->nameLab->getString(), "VeltaID:111");
        EXPECT_FALSE(first->choosedSpr->isVisible());
        settle();
        ASSERT_EQ(user->getFriendState(), FriendInfoDTO::kIconLoaded);
        ASSERT_NE(user->getWeChatIcon(), nullptr);
        ASSERT_NE(first->getIconScrollView(), nullptr);
        EXPECT_EQ(first->getIconScrollView()->getParent(), static_cast<e2d::Node*>(first->headFrame));
        // The placeholder is hidden by its opacity and stays in the card, so its size can still
        // serve as the area to fill.
        EXPECT_EQ(first->iconSpr->getOpacity(), 0);
        ASSERT_EQ(first->getIconContainer()->getChildrenCount(), 1);
        e2d::Node* picture = first->getIconContainer()->getChildren().at(0);
        const e2d::Size placeholder = first->iconSpr->getContentSize();
        // The larger ratio makes the picture cover the placeholder on both sides. For a
        // placeholder of 50 x 50, the 200 x 100 picture gets max(0.25, 0.5) = 0.5 and becomes 100
        // x 50; the 100 x 300 one gets max(0.5, 0.17) = 0.5 and becomes 50 x 150. The smaller
        // ratio would leave a gap.
        const float scale = std::max(placeholder.width / p.w, placeholder.height / p.h);
        EXPECT_FLOAT_EQ(picture->getScale(), scale);
        // One side should equal the placeholder's exactly, so 0.01 is allowed for rounding.
        EXPECT_GE(p.w * scale, placeholder.width - 0.01f);
        EXPECT_GE(p.h * scale, placeholder.height - 0.01f);

        FriendItem* second = card();
        // A new card for a record already loaded. The settle after it gives a second download time
        // to reach the server before the requests are counted. Each picture size has its own
        // address, so the expected count is 1 in both rounds.
        second->initFriendItem(user);
        settle();
        EXPECT_EQ(server->requestsTo("icons/" + std::to_string(p.w) + "x" + std::to_string(p.h) + ".png").size(), 1u);
        EXPECT_NE(second->getIconScrollView(), nullptr); // shown from the record
    }
}

TEST_F(FriendsAndPlatformTest, AnIconThatIsNoPictureLeavesThePlaceholderAndTriesAgainLater)
{
    // Each fault gets a fresh record and card, so no state carries over. The address itself is
    // good, which leaves the fault as the only cause of the failure.
    for (Fault fault : {Fault::NotAnImage, Fault::OversizedBody, Fault::CloseConnection}) {
        server->setFault("icons", fault);
        FriendInfoDTO* user = record("111", "Ann", server.service().iconAddress(50, 50));
        e2d::RefPtr<FriendInfoDTO> held(user);
        FriendItem* item = card();
        item->initFriendItem(user);
        settle();
        // The record must end as not loaded rather than stay in some loading state, and the card
        // keeps its placeholder at full opacity with no scroll view over it.
        EXPECT_EQ(user->getFriendState(), FriendInfoDTO::kIconNotLoaded) << static_cast<int>(fault);
        EXPECT_EQ(item->getIconScrollView(), nullptr);
        EXPECT_EQ(item->iconSpr->getOpacity(), 255);
    }
    // Not an address of the web: nothing is fetched.
    FriendInfoDTO* local = record("111", "Ann", "file:///etc/hostname");
    e2d::RefPtr<FriendInfoDTO> held(local);
    card()->initFriendItem(local);
    // Nothing should be under way, but settle is run all the same: an answer, had one been asked
    // for, would have changed the state before the check.
    settle();
    EXPECT_EQ(local->getFriendState(), FriendInfoDTO::kIconNotLoaded);
}

TEST_F(FriendsAndPlatformTest, TheOwnCardsIconBecomesTheOwnUsersIcon)
{
    FriendItem* own = card("pvp_card_add.sbi");
    ASSERT_NE(own, nullptr);
    // Set before initFriendItem starts the download, so the card already counts as the own user's
    // when the answer comes.
    own->setCardType(FriendItem::kOwnUserCard);
    FriendInfoDTO* user = record("111", "Ann", server.service().iconAddress(64, 64));
    e2d::RefPtr<FriendInfoDTO> held(user);
    own->initFriendItem(user);
    settle();
    EXPECT_NE(GameConfig::getInstance()->getUserSelfDto()->getWeChatIcon(), nullptr);
    // Compares pointers: the own user's record shares the icon object of the card's record and
    // holds no copy.
    EXPECT_EQ(GameConfig::getInstance()->getUserSelfDto()->getWeChatIcon(), user->getWeChatIcon());
}

TEST_F(FriendsAndPlatformTest, AnIconsReplyIsToldOnlyInTheDebugListing)
{
    const struct {
        e2d::LogLevel level;
        bool told;
    } cases[] = {{e2d::LogLevel::Info, false}, {e2d::LogLevel::Debug, true}};
    // The level holds for the whole process. It is saved here and restored after the loop, whose
    // checks are EXPECTs, so a failed one does not skip the restoring.
    const e2d::LogLevel before = e2d::getLogLevel();
    for (const auto& c : cases) {
        e2d::setLogLevel(c.level);
        // A new record in each round, since one already loaded would not be downloaded again and
        // there would be no reply to tell of.
        FriendInfoDTO* user = record("111", "Ann", server.service().iconAddress(40, 40));
        e2d::RefPtr<FriendInfoDTO> held(user);
        FriendItem* item = card();
        // The capture starts after the card is built, so loading its file adds nothing to the
        // text. gtest allows one capture of stdout at a time, so each round has to end its own
        // before the next begins.
        testing::internal::CaptureStdout();
        item->initFriendItem(user);
        settle();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(user->getFriendState(), FriendInfoDTO::kIconLoaded);
        EXPECT_EQ(out.find(" completed") != std::string::npos, c.told) << out;
    }
    e2d::setLogLevel(before);
}

TEST_F(FriendsAndPlatformTest, TheNoticeClaimsEveryTouchAndALostConnectionReturnsToTheMenu)
{
    for (int boxType : {0, 7}) {
        // Both states start away from kInLobby and kConnected, the values the button must leave
        // behind, so the checks after the tap cannot pass by default.
        GameConfig::getInstance()->setGameReadyState(GameConfig::kReadinessOpen);
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnectionLost);
        auto* notice = dynamic_cast<LostConnectLayer*>(screens::openScreenFile("lostConnectLayer.sbi"));
        ASSERT_NE(notice, nullptr);
        notice->setBoxType(boxType);
        buttons()->removeAllbutton(); // the lobby's own are not under test here
        // There is no former layer to take buttons from, so only the notice's own are registered;
        // the count of 1 below relies on it.
        buttons()->changeLayer(nullptr, notice);
        scene->addChild(notice, 10);
        frame();
        EXPECT_TRUE(shows(notice->wordSpr, "user_flame_3_word_3.png"));
        // A touch anywhere is the notice's: the lobby's own listener never hears it.
        bool heard = false;
        auto* behind = e2d::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [&heard](e2d::Touch*, e2d::Event*) { return heard = true; };
        // The listener hangs on the lobby, which lies under the notice added at order 10, so it
        // would hear the touch only if the notice let it through. It refers to the local variable
        // heard and has to be removed before the round ends.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind, lobby);
        tapAt(20, 20);
        EXPECT_FALSE(heard);
        director->getEventDispatcher()->removeEventListener(behind);

        EXPECT_TRUE(isRegistered(notice->btn2));
        EXPECT_EQ(registeredButtons(), 1);
        tap(notice->btn2);
        EXPECT_EQ(GameConfig::getInstance()->getGameReadyState(), GameConfig::kInLobby);
        EXPECT_EQ(GameConfig::getInstance()->getGameLostConnectState(), GameConfig::kConnected);
        // The scene asked for by the button takes over with the next frame, so the running scene
        // is read only after it.
        frame();
        e2d::Scene* running = director->getRunningScene();
        ASSERT_NE(running, scene);
        ASSERT_EQ(running->getChildrenCount(), 1);
        EXPECT_NE(dynamic_cast<MenuScene_1*>(running->getChildren().at(0)), nullptr);
        // The menu has taken the place of the fixture's scene and lobby. Both members are made
        // anew so that the next round and TearDown work on live nodes, and the frame after
        // replaceScene makes the new scene the running one.
        scene = e2d::Scene::create();
        lobby = accountstest::FixtureLobby::make();
        scene->addChild(lobby);
        director->replaceScene(scene);
        frame();
    }
}

TEST_F(FriendsAndPlatformTest, AWeChatStyleSignInAdoptsTheIdAndRefreshesTheLobby)
{
    FriendItem* own = card();
    lobby->ownCard = own;
    // Registers the own card as a button, so that the isRegistered check below can see a
    // successful sign-in take it away.
    buttons()->addButton(own, nullptr, nullptr, nullptr, nullptr, nullptr);
    WeChatSdk_Manager* manager = WeChatSdk_Manager::getInstance();
    manager->lobbyLayer = lobby;
    GameConfig::getInstance()->getUserSelfDto()->setFriendName(e2d::__String::create("Ann"));
    const std::string body = R"({"openid":"o-1","nickname":"Ann","sex":"1"})";

    // Answers that sign nobody in.
    for (Fault fault : {Fault::WeChatIdNotText, Fault::FlagsTwo, Fault::NotJson, Fault::CloseConnection}) {
        server->setFault("LoginWeChat.ashx", fault);
        manager->weChatGetUDIDSelector(body.c_str());
        // Brings each answer in while its own fault is set and before the next request goes out.
        // Four rounds make the four failures counted below, one for each.
        settle();
        EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedOut)
            << static_cast<int>(fault);
    }
    server->clearFaults();
    EXPECT_EQ(lobby->friendListRequests, 0);
    EXPECT_EQ(lobby->signInFailures, 4) << "each told to the lobby";

    manager->weChatGetUDIDSelector(body.c_str());
    settle();
    // The failed tries were sent to the same endpoint, so the successful request is the last one
    // recorded.
    EXPECT_EQ(sent("LoginWeChat.ashx").back().body, body); // as handed over
    const std::string wcid = server->weChatIdOf("o-1");
    ASSERT_FALSE(wcid.empty());
    // The own number becomes the id the server gave, not the openid that was sent; the same id
    // goes into the own user's record and onto the card.
    EXPECT_EQ(ownId(), wcid);
    EXPECT_EQ(GameConfig::getInstance()->getUserSelfDto()->getFriendPhoneNum()->getCString(), wcid);
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    EXPECT_EQ(own->nameLab->getString(), "VeltaID:" + wcid);
    EXPECT_EQ(own->wechatName->getString(), "Ann");
    EXPECT_FALSE(lobby->prompt->isVisible());
    EXPECT_EQ(lobby->friendListRequests, 1);
    EXPECT_EQ(lobby->signInFailures, 4);
    EXPECT_FALSE(isRegistered(own));

    // Sign-out forgets the account's friends with it.
    GameConfig::getInstance()->getFriendInfoDtoArray()->addObject(FriendInfoDTO::create());
    // A record was put in the list just before, so a count of 0 proves that it was cleared. The
    // own number goes back to null as well.
    manager->weChatLogOutSelector();
    EXPECT_EQ(GameConfig::getInstance()->getFriendInfoDtoArray()->count(), 0);
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedOut);
    EXPECT_EQ(GameConfig::getInstance()->getSelfUserPhoneNum(), nullptr);

    // With no lobby the sign-in still happens.
    manager->lobbyLayer = nullptr;
    manager->weChatGetUDIDSelector(body.c_str());
    // The lobby's count stays at 1 because the manager no longer has a lobby to tell, while the
    // same openid brings back the same id.
    settle();
    EXPECT_EQ(ownId(), wcid); // the same account again
    EXPECT_EQ(lobby->friendListRequests, 1);
}

TEST_F(FriendsAndPlatformTest, TheStorePlatformUserSignsInThroughTheBridge)
{
    // Each row pairs a bridge status and a server fault with the log line it must produce. The
    // first token has an ampersand, a space and an accented letter, and the name below has quotes
    // and Chinese characters, so both must survive their encoding. Only the first row, with the
    // confirmed status and no fault, may sign in.
    const struct {
        const char* token;
        int status;
        Fault fault;
        bool confirmed;
        const char* line;
    } table[] = {
        {"tok&1 é", usercentre::kBridgeStatusConfirmed, Fault::None, true, "the account bridge answered status 1"},
        {"tok-2", usercentre::kBridgeStatusConfirmed + 1, Fault::None, false, "the account bridge answered status 2"},
        {"tok-3", usercentre::kBridgeStatusConfirmed, Fault::CloseConnection, false,
            "store platform: the account bridge gave no answer; the sign-in stops"},
        {"tok-4", usercentre::kBridgeStatusConfirmed, Fault::NotJson, false, "the account bridge answered status"},
        {"tok-5", usercentre::kBridgeStatusConfirmed, Fault::OversizedBody, false,
            "store platform: the account bridge's answer was refused as too large (over 262144 bytes); the sign-in "
            "stops"},
    };
    StorePlatformClient* client = StorePlatformClient::getInstance();
    for (const auto& c : table) {
        SCOPED_TRACE(c.token);
        // Each round starts signed out; a sign-in left from the round before would give a user id
        // before any answer.
        PPSDKManager_Linux::getInstance()->reset();
        server->addBridgeToken(c.token, c.status, "Ann \"A\" 玩家", "123");
        server->setFault("ppLogin.ashx", c.fault);
        setenv("E2D_STORE_SIGNIN_TOKEN", c.token, 1);
        e2dtest::CapturedOutput output;
        // Ready, sign-in and the bridge's request: the call returns before any answer.
        PPSDKManager_Linux::getInstance()->initSDK();
        EXPECT_TRUE(client->isConfirming());
        EXPECT_TRUE(PPSDKManager_Linux::getInstance()->getManager()->isConfirming());
        frame();
        // Answers are posted to the main queue and run in runUntil below, so however fast the
        // server is, the completion is still -1 here and there is no user id.
        EXPECT_EQ(client->lastCompletion(), -1);
        EXPECT_EQ(PPSDKManager_Linux::getInstance()->GetUserIDSel(), nullptr);
        ASSERT_TRUE(main.runUntil([client] { return !client->isConfirming(); }));
        const std::string lines = output.take();
        // A failure leaves the same -1 as an answer still awaited, so the end of a failed sign-in
        // shows only in isConfirming, which runUntil waited for.
        EXPECT_EQ(client->lastCompletion(), c.confirmed ? 1 : -1);
        EXPECT_EQ(client->isSignedIn(), c.confirmed);
        EXPECT_EQ(PPSDKManager_Linux::getInstance()->GetUserIDSel() != nullptr, c.confirmed);
        EXPECT_FALSE(PPSDKManager_Linux::getInstance()->getManager()->isConfirming());
        EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
        EXPECT_EQ(lines.find("tok-"), std::string::npos) << "no token in the log: " << lines;
        server->clearFaults();
    }
    // One request for each of the five rows: a failed confirmation is not tried again.
    EXPECT_EQ(sent("ppLogin.ashx").size(), std::size(table));

    // Unconfirmed: the lobby's card sends nothing and the game goes on.
    PPSDKManager::getInstance()->BattleLogIn();
    // Gives a request that should not exist time to arrive before the list is found empty.
    settle();
    EXPECT_TRUE(sent("LoginWeChat.ashx").empty());

    PPSDKManager_Linux::getInstance()->reset();
    // The server still knows the first row's token and the faults are cleared, so this launch is
    // confirmed.
    setenv("E2D_STORE_SIGNIN_TOKEN", table[0].token, 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle();
    WeChatSdk_Manager::getInstance()->lobbyLayer = lobby;
    PPSDKManager::getInstance()->BattleLogIn();
    // Checked before settle: the name is in the own user's record as soon as BattleLogIn returns,
    // without waiting for the server.
    EXPECT_STREQ(GameConfig::getInstance()->getUserSelfDto()->getFriendName()->getCString(), "Ann \"A\" 玩家");
    settle();
    ASSERT_EQ(sent("LoginWeChat.ashx").size(), 1u);
    // The openid is the platform's user id with pp_ before it, so 123 from the bridge goes out as
    // pp_123. The quotes in the name are escaped, and the other fields are sent as empty text.
    EXPECT_EQ(sent("LoginWeChat.ashx")[0].body,
        R"({"openid":"pp_123","nickname":"Ann \"A\" 玩家","sex":"","language":"","city":"","province":"",)"
        R"("country":"","headimgurl":"","privilege":"","unionid":""})");
    EXPECT_EQ(ownId(), server->weChatIdOf("pp_123"));
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    EXPECT_EQ(lobby->friendListRequests, 1);

    // A sign-out on the platform opens its account centre and leaves the game's sign-in.
    const int shows = StorePlatformClient::getInstance()->accountCentreShows();
    // Calls the manager's own handler directly. The shows are compared with the count taken
    // before, so exactly one more is required.
    PPSDKManager_Linux::getInstance()->getManager()->storeClientDidSignOut();
    EXPECT_EQ(StorePlatformClient::getInstance()->accountCentreShows(), shows + 1);
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
}

// The bridge is waited for ten seconds of frames from the send; an answer after that, or to a
// sign-in that a newer one took the place of, signs nobody in. Held until the wait has ended
// on the test's clock, the answers are late whenever they reach the service.
TEST_F(FriendsAndPlatformTest, ABridgeAnswerAfterItsWaitOrToAnOlderSignInActsOnNothing)
{
    StorePlatformClient* client = StorePlatformClient::getInstance();
    // The held replies wait for their release, not for the client's time-out of the tests.
    e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 60000);
    // Both parts look for this line, since it proves that an answer arrived and was dropped; an
    // unchanged state alone could also mean that none came.
    const char* late = "user centre: the answer to \"ppLogin.ashx\" came after its wait ended; ignored";
    {
        SCOPED_TRACE("no answer within the wait");
        server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
        server->setFault("ppLogin.ashx", Fault::HoldReply);
        setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
        e2dtest::CapturedOutput output;
        PPSDKManager_Linux::getInstance()->initSDK();
        // 9.9 seconds lie just inside the wait of ten, and the 0.2 after them make 10.1, just past
        // it.
        frames(9.9f);
        EXPECT_TRUE(client->isConfirming()) << "the frames went on while the bridge had not answered";
        frames(0.2f);
        EXPECT_FALSE(client->isConfirming());
        EXPECT_FALSE(PPSDKManager_Linux::getInstance()->getManager()->isConfirming());
        server->clearFaults();
        server->releaseHeldReplies();
        // The answer to settle's request comes behind the released one, so the late answer has run
        // before the log is taken.
        settle();
        const std::string lines = output.take();
        ASSERT_EQ(sent("ppLogin.ashx").size(), 1u) << "the answer came";
        // The server would have confirmed this token, so only the lateness can explain that nobody
        // is signed in.
        EXPECT_EQ(client->lastCompletion(), -1);
        EXPECT_FALSE(client->isSignedIn());
        EXPECT_EQ(PPSDKManager_Linux::getInstance()->GetUserIDSel(), nullptr);
        EXPECT_NE(lines.find("store platform: the account bridge gave no answer; the sign-in stops"), std::string::npos)
            << lines;
        EXPECT_NE(lines.find(late), std::string::npos) << lines;
        // Without a status line, the late answer's verdict was not even read.
        EXPECT_EQ(lines.find("answered status"), std::string::npos) << lines;
    }
    {
        SCOPED_TRACE("a newer sign-in while the first is awaited");
        // The second part starts signed out, and the first part's capture has ended with its
        // block. The server confirms both tokens, so only its age can be what rejects tok-old.
        PPSDKManager_Linux::getInstance()->reset();
        server->addBridgeToken("tok-old", usercentre::kBridgeStatusConfirmed, "Old", "1");
        server->addBridgeToken("tok-new", usercentre::kBridgeStatusConfirmed, "New", "2");
        server->setFault("ppLogin.ashx", Fault::HoldReply);
        setenv("E2D_STORE_SIGNIN_TOKEN", "tok-old", 1);
        e2dtest::CapturedOutput output;
        PPSDKManager_Linux::getInstance()->initSDK();
        std::vector<StorePlatformClient::SheetOutcome> outcomes;
        // Starts while the first sign-in is still awaited. The callback may not run inside the
        // call, as the empty list after it shows.
        client->signInWithToken("tok-new", [&outcomes](StorePlatformClient::SheetOutcome o) { outcomes.push_back(o); });
        EXPECT_TRUE(outcomes.empty());
        // The old answer comes first and is dropped; the new one, asked behind it, signs in.
        server->clearFaults();
        server->releaseHeldReplies();
        // isConfirming has to follow the newer sign-in: if dropping the old answer ended it, the
        // loop would stop too early and the checks below would find nobody signed in.
        ASSERT_TRUE(main.runUntil([client] { return !client->isConfirming(); }));
        settle();
        const std::string lines = output.take();
        // The server's record spans the whole test: one request from the first part and two from
        // this one.
        EXPECT_EQ(sent("ppLogin.ashx").size(), 3u);
        EXPECT_EQ(
            outcomes, std::vector<StorePlatformClient::SheetOutcome>{StorePlatformClient::SheetOutcome::SignedIn});
        EXPECT_EQ(client->lastCompletion(), 1);
        ASSERT_NE(PPSDKManager_Linux::getInstance()->GetUserIDSel(), nullptr);
        // User 2 belongs to tok-new; the old answer, had it been taken, would have left 1 and the
        // name Old.
        EXPECT_STREQ(PPSDKManager_Linux::getInstance()->GetUserIDSel(), "2");
        EXPECT_STREQ(PPSDKManager_Linux::getInstance()->GetUserNameSel(), "New");
        EXPECT_NE(lines.find(late), std::string::npos) << lines;
        // The first and the last position agree when the text occurs no more than once, so a
        // second status line would fail.
        EXPECT_EQ(lines.find("answered status"), lines.rfind("answered status")) << "one verdict read: " << lines;
        // The newer wait is over too: later frames change nothing.
        frames(10.2f);
        EXPECT_TRUE(client->isSignedIn());
        EXPECT_STREQ(PPSDKManager_Linux::getInstance()->GetUserIDSel(), "2");
    }
}

} // namespace
