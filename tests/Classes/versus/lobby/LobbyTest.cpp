// The online lobby from the main menu's entry: the session it connects, the card strip, the
// friend list and the inviter's card from the user-centre stand-in, taps against drags, the
// random invitation, the tick's reactions to the ready state, the first-use guide and the way
// back to the menu.
#include <chrono>
#include <cmath>
#include <thread>

#include "../../ScreenChecks.h"
#include "LobbyFixture.h"
#include "accounts/AccountAlert.h"
#include "accounts/PPSDKManager.h"
#include "accounts/UserCenterLoginLayer.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/WeChatSdk_Manager.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/StorePlatformClient.h"
#include "network/HttpClient.h"
#include "screens/Banner_Up.h"
#include "toolkit/GameRandom.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/LoadingMaskSprite.h"
#include "tutorials/HelpInfoLayer.h"
#include "versus/CombatReadinessLayer.h"
#include "versus/GameInviteLayer.h"
#include "versus/LostConnectLayer.h"
#include "versus/OnlineWaits.h"
#include "versus/PVP_InviteAgreeLayer.h"
#include "versus/SendFriendInviteLayer.h"

namespace {

using lobbytest::LobbyFixture;
using usercentreserver::Fault;

class LobbyTest : public LobbyFixture {
protected:
    // A touch that begins at one point and ends at another, with a frame between.
    void drag(e2d::Vec2 from, e2d::Vec2 to)
    {
        touch("begin", from.x, from.y);
        frame();
        touch("move", to.x, to.y);
        touch("end", to.x, to.y);
        frame();
    }
    static e2d::Vec2 centreOf(e2d::Node* node)
    {
        const e2d::Rect box = screens::worldBox(node);
        return e2d::Vec2(box.getMidX(), box.getMidY());
    }
};

TEST_F(LobbyTest, TheMenuEntryConnectsAnewAndTheBackButtonDisconnectsOntoTheMenu)
{
    config()->setGameReadyState(GameConfig::kAnswering);
    config()->setGameLostConnectState(GameConfig::kConnectionLost);
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(battleMenu->getParent(), menu);
    EXPECT_EQ(session()->calls(), std::vector<std::string>{"connect"});
    EXPECT_TRUE(session()->isConnected());
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
    EXPECT_FALSE(isRegistered(menu->openRankList)) << "the menu's buttons went to the lobby";

    tap(battleMenu->closeShopLayer);
    EXPECT_EQ(lobbyOf(menu), battleMenu) << "the fade-out runs first";
    frames(0.5f);
    EXPECT_EQ(lobbyOf(menu), nullptr);
    EXPECT_EQ(session()->calls(), (std::vector<std::string>{"connect", "disconnect"}));
    EXPECT_TRUE(isRegistered(menu->openRankList));
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(isRegistered(banner->taskBtn)) << "the banner's buttons are back too";

    // Entering again connects again.
    tap(menu->openRankList);
    ASSERT_NE(lobbyOf(menu), nullptr);
    EXPECT_EQ(session()->calls().back(), "connect");
}

TEST_F(LobbyTest, TheStripHoldsTheFriendsThenTheRandomAndTheAddCard)
{
    const struct {
        const char* name;
        bool signedIn;
        int friends;
    } table[] = {{"signed out", false, 0}, {"no friends", true, 0}, {"two friends", true, 2}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        config()->getFriendInfoDtoArray()->removeAllObjects();
        if (c.signedIn)
            signIn("111", "Ann");
        for (int i = 0; i < c.friends; ++i)
            addFriend("1380000000" + std::to_string(i), "Friend " + std::to_string(i));
        ASSERT_NE(openLobby(), nullptr);

        const std::vector<FriendItem*> strip = cards();
        const float w = strip.empty() ? 200.0f : strip[0]->getContentSize().width;
        EXPECT_FLOAT_EQ(battleMenu->getScrollView()->getContentSize().width, (c.friends + 2) * (w + 30) + 30);
        EXPECT_EQ(battleMenu->openRankList->getCardType(), FriendItem::kOwnUserCard);
        if (!c.signedIn) {
            EXPECT_TRUE(strip.empty());
            EXPECT_EQ(battleMenu->openRankList->nameLab->getString(), "使用帐号登陆");
            EXPECT_TRUE(battleMenu->prompt->isVisible());
            EXPECT_TRUE(isRegistered(battleMenu->openRankList)) << "the own card signs in";
            continue;
        }
        EXPECT_FALSE(battleMenu->prompt->isVisible());
        EXPECT_FALSE(isRegistered(battleMenu->openRankList));
        EXPECT_EQ(battleMenu->openRankList->nameLab->getString(), "VeltaID:111");
        ASSERT_EQ(strip.size(), static_cast<std::size_t>(c.friends + 2));
        for (int i = 0; i < c.friends + 2; ++i) {
            const int expected = i < c.friends ? FriendItem::kFriendCard
                : i == c.friends               ? FriendItem::kRandomOpponentCard
                                               : FriendItem::kAddFriendCard;
            EXPECT_EQ(strip[i]->getCardType(), expected) << i;
            EXPECT_FLOAT_EQ(strip[i]->getPositionX(), 30.0f * (i + 1) + (i + 0.5f) * strip[i]->getContentSize().width)
                << i;
            EXPECT_FLOAT_EQ(strip[i]->getPositionY(), 0.5f * battleMenu->getScrollView()->getContentSize().height);
        }
        FriendItem* random = strip[c.friends];
        EXPECT_FALSE(random->nameLab->isVisible());
        EXPECT_EQ(random->wechatName->getString(), "???");
        EXPECT_EQ(strip[0]->getItemDTO() != nullptr, c.friends > 0);
        if (c.friends > 0) {
            // The number is set at run time, out of the pack's own layout check: an 11-digit one
            // must stay on its plate.
            const e2d::Rect id = screens::worldBox(strip[0]->nameLab);
            const e2d::Rect plate = screens::worldBox(strip[0]->nameSpr);
            EXPECT_TRUE(id.getMinX() >= plate.getMinX() && id.getMaxX() <= plate.getMaxX() &&
                id.getMinY() >= plate.getMinY() && id.getMaxY() <= plate.getMaxY())
                << strip[0]->nameLab->getString();
        }
    }
}

TEST_F(LobbyTest, TheFriendListReplyAddsNewNumbersOnceAndRebuildsTheStrip)
{
    server->addUser("111", "a", "Ann");
    server->addUser("222", "b", "Bo");
    server->addUser("333", "c", "Cy");
    for (const char* other : {"222", "333"}) {
        usercentre::post(usercentre::kWeChatAddFriendPath, "t", usercentre::addFriendBody("111", other),
            [](e2d::network::HttpClient*, e2d::network::HttpResponse*) {});
    }
    settle();
    signIn("111", "Ann");
    addFriend("222", "Bo (known)");
    ASSERT_NE(openLobby(), nullptr);
    ASSERT_EQ(cards().size(), 3u);
    auto* overlay = LoadingMaskLayer::create();
    battleMenu->addChild(overlay, 12, Battle_MenuLayer::kSignInMaskTag);

    battleMenu->requestFriendList();
    settle();
    ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
    EXPECT_EQ(sent("WCGetFriends.ashx")[0].body, R"({"PhoneNum":"111"})");
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
    e2d::__Array* friends = config()->getFriendInfoDtoArray();
    ASSERT_EQ(friends->count(), 2);
    EXPECT_STREQ(
        static_cast<FriendInfoDTO*>(friends->getObjectAtIndex(0))->getFriendName()->getCString(), "Bo (known)");
    EXPECT_STREQ(static_cast<FriendInfoDTO*>(friends->getObjectAtIndex(1))->getFriendPhoneNum()->getCString(), "333");
    EXPECT_EQ(cards().size(), 4u);

    // Replies without a list change nothing but the overlay, and say so; a list that is no
    // array, or that repeats its friends, adds nobody and rebuilds the strip.
    const struct {
        Fault fault;
        bool rebuilt;
    } replies[] = {{Fault::CloseConnection, false}, {Fault::NotJson, false}, {Fault::EmptyObject, false},
        {Fault::FriendsNotArray, true}, {Fault::DuplicateFriends, true}};
    EXPECT_TRUE(alerts().empty());
    size_t said = 0;
    for (const auto& reply : replies) {
        battleMenu->addChild(LoadingMaskLayer::create(), 12, Battle_MenuLayer::kSignInMaskTag);
        FriendItem* before = cards().front();
        server->setFault("WCGetFriends.ashx", reply.fault);
        battleMenu->requestFriendList();
        settle();
        EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
        EXPECT_EQ(cards().front() != before, reply.rebuilt) << static_cast<int>(reply.fault);
        said += reply.rebuilt ? 0 : 1;
        ASSERT_EQ(alerts().size(), said) << static_cast<int>(reply.fault);
        if (!reply.rebuilt) {
            EXPECT_EQ(alerts().back(), Battle_MenuLayer::kFriendListFailedNotice);
        }
        EXPECT_EQ(friends->count(), 2);
        EXPECT_EQ(cards().size(), 4u);
    }
}

TEST_F(LobbyTest, ATapOpensTheCardsDialogAndADragOpensNothing)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    const std::vector<FriendItem*> strip = cards();
    ASSERT_EQ(strip.size(), 3u);

    // (20 points is the limit; the view's scaling rounds a touch by a fraction of a point.)
    for (float distance : {20.5f, 35.0f}) {
        const e2d::Vec2 from = centreOf(strip[0]);
        drag(from, from + e2d::Vec2(0, distance));
        EXPECT_EQ(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr) << distance;
    }
    drag(centreOf(strip[0]), centreOf(strip[0]) + e2d::Vec2(12, 0));
    auto* invite = nodes::firstChildOf<GameInviteLayer>(battleMenu);
    ASSERT_NE(invite, nullptr) << "a short slide is still a tap";
    EXPECT_EQ(battleMenu->getChooseItemDTO(), strip[0]->getItemDTO());
    EXPECT_EQ(invite->getPosition(), e2d::Vec2(568, 320));
    EXPECT_TRUE(isRegistered(invite->sendInviteBtn));
    tap(invite->closeBtn);
    EXPECT_EQ(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));

    tapCentre(strip[2]);
    auto* add = nodes::firstChildOf<SendFriendInviteLayer>(battleMenu);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(battleMenu->getChooseItemDTO(), nullptr);
    EXPECT_TRUE(session()->calls().size() == 1u) << "no card but the random one invites";
}

TEST_F(LobbyTest, TheRandomCardInvitesBetweenOneAndFourSecondsLaterUnderItsWaitingSprite)
{
    signIn("111", "Ann");
    ASSERT_NE(openLobby(), nullptr);
    GameRandom::getInstance()->script({0x40000000u}); // r = 0.5: 2.5 s
    tapCentre(cards()[0]);
    EXPECT_NEAR(battleMenu->getRandomInviteDelay(), 2.5f - 2.0f / 60, 1e-4) << "less the tap's two frames";
    EXPECT_TRUE(battleMenu->getIsRandomInvitePending());
    auto* chosen = dynamic_cast<FriendInfoDTO*>(battleMenu->getChooseItemDTO());
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->getFriendPhoneNum()->getCString(), "000000");
    auto* wait = nodes::firstChildOf<LoadingMaskSprite>(battleMenu);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getLocalZOrder(), 12);
    EXPECT_TRUE(shows(wait->wordSpr, "pvp_word_send_random.png"));
    EXPECT_EQ(registeredButtons(), 0);

    // Searching from the tap on, as its sprite says: an invitation that comes before the send
    // is not taken behind those words.
    EXPECT_EQ(readyState(), GameConfig::kInviteSent);
    EXPECT_FALSE(session()->receiveInvitation("222", "111"));
    EXPECT_EQ(session()->calls().back(), "answerBusy 222") << "its inviter hears that this player is busy";
    frames(2.3f);
    EXPECT_EQ(session()->calls().size(), 2u) << "not sent yet";
    frames(0.3f);
    EXPECT_EQ(session()->calls().back(), "sendSelfPhoneNum 111 000000");
    EXPECT_EQ(readyState(), GameConfig::kInviteSent);
    EXPECT_STREQ(config()->getOtherUserPhoneNum()->getCString(), "000000");
    EXPECT_FALSE(battleMenu->getIsRandomInvitePending());
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), wait) << "the waiting sprite stays its whole wait";

    frames(Battle_MenuLayer::kRandomSearchSeconds - 2.5f);
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
    EXPECT_EQ(session()->calls().size(), 3u) << "sent once";
}

// Nobody holds the random number, so nobody answers: the search ends as its waiting sprite goes,
// with a word, and the lobby takes a friend's invitation again (state 1 refuses every one).
TEST_F(LobbyTest, ARandomSearchThatFindsNobodyEndsWithAWordAndTheLobbyTakesInvitationsAgain)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    GameRandom::getInstance()->script({0x7fffffffu}); // r just below 1: the latest send, 4 s
    tapCentre(cards()[1]);
    ASSERT_TRUE(battleMenu->getIsRandomInvitePending());
    const auto noOpponentWord = [this]() -> e2d::Node* {
        for (e2d::Node* child : battleMenu->getChildren())
            if (shows(dynamic_cast<e2d::Sprite*>(child), Battle_MenuLayer::kNoOpponentWord))
                return child;
        return nullptr;
    };

    frames(5.0f);
    EXPECT_EQ(readyState(), GameConfig::kInviteSent);
    EXPECT_FALSE(session()->receiveInvitation("222", "111")) << "while it searches, an invitation is refused";
    frames(Battle_MenuLayer::kRandomSearchSeconds - 5.2f);
    EXPECT_EQ(readyState(), GameConfig::kInviteSent) << "still searching under its waiting sprite";
    EXPECT_EQ(noOpponentWord(), nullptr);

    frames(0.3f);
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_EQ(config()->getOtherUserPhoneNum(), nullptr);
    EXPECT_LT(battleMenu->getRandomSearchLeft(), 0.0f);
    e2d::Node* word = noOpponentWord();
    ASSERT_NE(word, nullptr) << "the search says it found nobody";
    EXPECT_EQ(word->getLocalZOrder(), 12);
    EXPECT_EQ(word->getPosition(), e2d::Vec2(568, 320));
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
    EXPECT_EQ(session()->calls().size(), 3u) << "the connect, the busy answer and the one random invitation";

    ASSERT_TRUE(session()->receiveInvitation("222", "111")) << "back in state 0";
    frame();
    EXPECT_NE(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
    frames(2.1f);
    EXPECT_EQ(noOpponentWord(), nullptr) << "the word goes by itself";
}

// The search ends only itself: a state the search did not leave stays.
TEST_F(LobbyTest, TheEndOfARandomSearchLeavesAStateItDidNotSet)
{
    signIn("111", "Ann");
    ASSERT_NE(openLobby(), nullptr);
    const struct {
        const char* what;
        int ready;
        const char* other;
    } cases[] = {{"a match under way", GameConfig::kAccepted, "000000"},
        {"an invitation to a friend", GameConfig::kInviteSent, "222"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetMatchState();
        frame();                                 // the lobby sees the state: a wait for the match room goes
        GameRandom::getInstance()->script({0u}); // 1 s
        tapCentre(cards()[0]);
        frames(1.2f);
        ASSERT_EQ(readyState(), GameConfig::kInviteSent);
        config()->setGameReadyState(c.ready);
        config()->setOtherUserPhoneNum(e2d::__String::create(c.other));
        frames(9.0f);
        EXPECT_LT(battleMenu->getRandomSearchLeft(), 0.0f) << "over";
        EXPECT_EQ(readyState(), c.ready);
        ASSERT_NE(config()->getOtherUserPhoneNum(), nullptr);
        EXPECT_STREQ(config()->getOtherUserPhoneNum()->getCString(), c.other);
    }
}

TEST_F(LobbyTest, AFriendsInvitationOpensTheAnswerAtOnceAStrangersAfterItsCard)
{
    server->addUser("333", "c", "Cy");
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);

    ASSERT_TRUE(session()->receiveInvitation("222", "111"));
    frame();
    EXPECT_EQ(readyState(), GameConfig::kAnswering);
    auto* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->getOtherInfo(), config()->getFriendInfoDtoArray()->getObjectAtIndex(0));
    EXPECT_EQ(answer->inviteName->getString(), "Bo(VeltaID:222)");
    tap(answer->refuseBtn);
    EXPECT_EQ(readyState(), GameConfig::kInLobby);

    ASSERT_TRUE(session()->receiveInvitation("333", "111"));
    frame();
    EXPECT_EQ(readyState(), GameConfig::kAnswering);
    EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
    EXPECT_FALSE(session()->receiveInvitation("222", "111")) << "state 3 takes no other invitation";
    settle();
    answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->inviteName->getString(), "Cy(VeltaID:333)");
    ASSERT_EQ(sent("WCGetUserInfo.ashx").size(), 1u);
    EXPECT_EQ(sent("WCGetUserInfo.ashx")[0].body, R"({"PhoneNum":"333"})");
    tap(answer->refuseBtn);

    // The same stranger again: the fetched card serves.
    ASSERT_TRUE(session()->receiveInvitation("333", "111"));
    frame();
    EXPECT_NE(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
    settle();
    EXPECT_EQ(sent("WCGetUserInfo.ashx").size(), 1u);
    EXPECT_EQ(screenchecks::countChildrenOf<PVP_InviteAgreeLayer>(battleMenu), 1);
}

// An inviter whose card is not to be had is refused, which the inviter hears at once, and the
// player reads why; the lobby is open to the player and to invitations again. Whether the card
// is refused by the user centre or never comes, and whatever comes after.
TEST_F(LobbyTest, AnInviterWhoseCardCannotBeHadIsRefusedWithWordsAndTheLobbyIsOpenAgain)
{
    const struct {
        const char* what;
        Fault fault;
        bool roomLeave; // a leave of the public room while the card is fetched: the lost flag
        bool atOnce;
    } cases[] = {
        {"no such player", Fault::None, false, true},
        {"a reply that is no card", Fault::NotJson, false, true},
        {"a refused reply, after a leave", Fault::FlagsTwo, true, true},
        {"no reply", Fault::HoldReply, false, false},
        {"no reply, after a leave", Fault::HoldReply, true, false},
    };
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PresentedScreen::dismissAll();
        session()->reset();
        server->setFault("WCGetUserInfo.ashx", c.fault);
        ASSERT_TRUE(session()->receiveInvitation("404", "111"));
        frame();
        ASSERT_EQ(readyState(), GameConfig::kAnswering);
        if (c.roomLeave) {
            session()->receiveRoomLeave();
            ASSERT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
        }
        if (c.atOnce) {
            settle();
        } else {
            frames(onlinewaits::kInviterCard.seconds - 0.3f);
            EXPECT_TRUE(alerts().empty()) << "not before its time";
            EXPECT_EQ(readyState(), GameConfig::kAnswering);
            frames(0.5f);
        }
        EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kInviterCard.words});
        EXPECT_EQ(session()->calls(), std::vector<std::string>{"letPVPInviteLapse"}) << "the inviter hears it";
        EXPECT_EQ(readyState(), GameConfig::kInLobby);
        EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
        EXPECT_EQ(config()->getOtherUserPhoneNum(), nullptr);
        EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer)) << "the lobby's buttons are the player's";
        // A reply that comes after the end opens nothing and says nothing more.
        server->clearFaults();
        server->releaseHeldReplies();
        settle();
        frame();
        EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
        EXPECT_EQ(config()->getPvpUserInfoDtoArray()->count(), 0);
        EXPECT_EQ(alerts().size(), 1u);
        EXPECT_EQ(session()->calls().size(), 1u);

        PresentedScreen::dismissAll();
        ASSERT_TRUE(session()->receiveInvitation("222", "111")) << "open to invitations again";
        frame();
        PVP_InviteAgreeLayer* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
        ASSERT_NE(answer, nullptr);
        tap(answer->refuseBtn);
        ASSERT_EQ(readyState(), GameConfig::kInLobby);
    }
}

// A card that comes during its wait opens the dialog with the rest of the answer time, so the
// dialog refuses by itself when a friend's would have, counted from the invitation; a card
// that comes after its wait opens nothing, nor ends the next stranger's fetch, whose card then
// opens its own dialog.
TEST_F(LobbyTest, AStrangersCardOpensTheDialogOnlyWithinItsWaitAndTheAnswerTimeCountsFromTheInvitation)
{
    server->addUser("333", "c", "Cy");
    server->addUser("555", "e", "Ed");
    signIn("111", "Ann");
    ASSERT_NE(openLobby(), nullptr);

    const float cardAfter = 3.0f;
    server->setFault("WCGetUserInfo.ashx", Fault::HoldReply);
    ASSERT_TRUE(session()->receiveInvitation("333", "111"));
    frame();
    frames(cardAfter);
    server->clearFaults();
    server->releaseHeldReplies();
    settle();
    PVP_InviteAgreeLayer* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->inviteName->getString(), "Cy(VeltaID:333)");
    EXPECT_NEAR(answer->getAnswerTimeLeft(), onlinewaits::kAnswer.seconds - cardAfter, 2.0f / 60);
    frames(onlinewaits::kAnswer.seconds - cardAfter - 0.3f);
    EXPECT_FALSE(sessionCalled("letPVPInviteLapse"));
    frames(0.5f);
    EXPECT_TRUE(sessionCalled("letPVPInviteLapse")) << "ten seconds after the invitation came";
    EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kAnswer.words});
    frames(1.0f); // past the shield of the dialog's own refusal
    PresentedScreen::dismissAll();
    session()->reset();

    // Dee's card does not come within its wait; Ed invites next, and Dee's card comes before Ed's.
    server->addUser("444", "d", "Dee");
    server->setFault("WCGetUserInfo.ashx", Fault::HoldReply);
    ASSERT_TRUE(session()->receiveInvitation("444", "111"));
    frame();
    frames(onlinewaits::kInviterCard.seconds + 0.2f);
    ASSERT_EQ(alerts(), std::vector<std::string>{onlinewaits::kInviterCard.words});
    PresentedScreen::dismissAll();
    ASSERT_TRUE(session()->receiveInvitation("555", "111"));
    frame();
    EXPECT_FALSE(session()->receiveInvitation("333", "111")) << "one invitation at a time";
    server->clearFaults();
    server->releaseHeldReplies();
    settle();
    answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->inviteName->getString(), "Ed(VeltaID:555)");
    EXPECT_EQ(screenchecks::countChildrenOf<PVP_InviteAgreeLayer>(battleMenu), 1);
    EXPECT_EQ(Battle_MenuLayer::findPlayer("444"), nullptr) << "Dee's late card is not kept";
    EXPECT_NE(Battle_MenuLayer::findPlayer("555"), nullptr);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(readyState(), GameConfig::kAnswering);
    tap(answer->agreeBtn);
    EXPECT_EQ(readyState(), GameConfig::kAccepted);
}

TEST_F(LobbyTest, BothPlayersInTheRoomOpenTheReadinessScreenOnce)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);

    // While the connection is lost the tick does nothing.
    config()->setGameLostConnectState(GameConfig::kConnectionLost);
    ASSERT_TRUE(session()->receiveInvitation("222", "111"));
    frames(0.2f);
    EXPECT_EQ(readyState(), GameConfig::kInviteReceived);
    config()->setGameLostConnectState(GameConfig::kConnected);
    frame();
    auto* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    ASSERT_NE(answer, nullptr);
    tap(answer->agreeBtn);
    EXPECT_EQ(readyState(), GameConfig::kAccepted);
    session()->receiveRoomJoin(1);
    frame();
    EXPECT_EQ(readyState(), GameConfig::kAccepted);
    session()->receiveRoomJoin(2);
    frame();
    EXPECT_EQ(readyState(), GameConfig::kReadinessOpen);
    auto* readiness = nodes::firstChildOf<CombatReadinessLayer>(battleMenu);
    ASSERT_NE(readiness, nullptr);
    EXPECT_EQ(readiness->getLocalZOrder(), 12);
    EXPECT_TRUE(isRegistered(readiness->chooseTheMask));
    config()->setGameReadyState(GameConfig::kBothInRoom);
    frames(0.2f);
    EXPECT_EQ(screenchecks::countChildrenOf<CombatReadinessLayer>(battleMenu), 1) << "the lobby's tick has stopped";
    EXPECT_EQ(readyState(), GameConfig::kBothInRoom);
}

TEST_F(LobbyTest, TheGuideShowsTheHelpButtonThenTheOwnCardThenEnds)
{
    data()->setPvpGuideState(1);
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_TRUE(isRegistered(battleMenu->pvpGuide));
    std::vector<e2d::Node*> hands = childrenTagged(battleMenu, Battle_MenuLayer::kGuideHandTag);
    ASSERT_EQ(hands.size(), 1u) << "placed when the fade-in ended";
    const e2d::Vec2 help = battleMenu->pvpGuide->getPosition();
    EXPECT_NEAR(hands[0]->getPositionX(), help.x - 0.4f * hands[0]->getContentSize().width, 0.01f);
    EXPECT_NEAR(hands[0]->getPositionY(), help.y - 0.4f * hands[0]->getContentSize().height, 0.01f);

    tap(battleMenu->pvpGuide);
    EXPECT_EQ(data()->getPvpGuideState(), 2);
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kGuideHandTag).empty());
    auto* page = nodes::firstChildOf<HelpInfoLayer>(battleMenu);
    ASSERT_NE(page, nullptr) << "the question button opens the versus page";
    EXPECT_EQ(page->guideIndex, HelpInfoLayer::kVersusIndex);
    ASSERT_NE(page->closeShopLayer, nullptr);
    frames(0.5f);
    tap(page->closeShopLayer);
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<HelpInfoLayer>(battleMenu), nullptr);

    // Back on the lobby (as its addButton sees it): only the own card, with the hand on it.
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_TRUE(isRegistered(battleMenu->openRankList));
    EXPECT_EQ(childrenTagged(battleMenu, Battle_MenuLayer::kGuideHandTag).size(), 1u);

    tap(battleMenu->openRankList);
    EXPECT_EQ(data()->getPvpGuideState(), 3);
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kGuideHandTag).empty());
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer)) << "the guide's restriction is gone";
    std::vector<e2d::Node*> masks = childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag);
    ASSERT_EQ(masks.size(), 1u);
    auto* mask = dynamic_cast<LoadingMaskLayer*>(masks[0]);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->maskMode, 1);
    EXPECT_EQ(mask->getLocalZOrder(), 12);
    EXPECT_EQ(WeChatSdk_Manager::getInstance()->lobbyLayer, battleMenu);
    frames(9.8f);
    EXPECT_EQ(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).size(), 1u);
    frames(0.4f);
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty()) << "10 s at the latest";
}

TEST_F(LobbyTest, TheOwnCardSignsInThroughTheBridgeAndRefreshesTheRealLobby)
{
    server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle(); // the bridge confirms the launch's sign-in between frames
    ASSERT_NE(openLobby(), nullptr);
    ASSERT_TRUE(cards().empty());

    tap(battleMenu->openRankList);
    EXPECT_EQ(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).size(), 1u);
    settle(); // the sign-in, then the friend list it asks for
    settle();
    const std::string id = server->weChatIdOf("pp_123");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(ownId(), id);
    EXPECT_FALSE(battleMenu->prompt->isVisible());
    EXPECT_EQ(battleMenu->openRankList->nameLab->getString(), "VeltaID:" + id);
    ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
    EXPECT_EQ(sent("WCGetFriends.ashx")[0].body, "{\"PhoneNum\":\"" + id + "\"}");
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty()) << "the reply took it";
    EXPECT_EQ(cards().size(), 2u) << "signed in now: the random and the add card";
    EXPECT_FALSE(isRegistered(battleMenu->openRankList));
}

// A sign-in that succeeds while the friend list it asks for is not answered: the wait's end
// takes the wait overlay all the same, says so (not with the sign-in's failure notice) and asks
// again. The late answer to the first request is dropped; the second's fills the strip.
TEST_F(LobbyTest, AFriendListLaterThanTheSignInsWaitIsSaidAndAskedForAgain)
{
    server->addWeChatUser("pp_123", "555", "Ann");
    server->addUser("777", "b", "Bo");
    ASSERT_TRUE(server->makeFriends("555", "777"));
    server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle(); // the bridge confirms the launch's sign-in between frames
    // The held reply waits for its release, not for the client's time-out of the tests.
    e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 60000);
    ASSERT_NE(openLobby(), nullptr);
    server->setFault("WCGetFriends.ashx", Fault::HoldReply);
    tap(battleMenu->openRankList);
    settle(); // the sign-in; the friend list it asks for goes after
    ASSERT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
    // The request reaches the service on the client's thread; the release below must find it.
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sent("WCGetFriends.ashx").empty() && std::chrono::steady_clock::now() < givenUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
    frames(9.8f);
    EXPECT_EQ(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).size(), 1u);
    EXPECT_TRUE(alerts().empty());
    frames(0.4f);
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty()) << "10 s at the latest";
    EXPECT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(battleMenu), 0) << "the sign-in did not fail";
    EXPECT_EQ(alerts(), std::vector<std::string>{Battle_MenuLayer::kFriendListLateNotice});
    EXPECT_TRUE(cards().empty());

    // The second request waits behind the held one on the client's thread.
    server->clearFaults();
    server->releaseHeldReplies();
    settle();
    EXPECT_EQ(sent("WCGetFriends.ashx").size(), 2u) << "asked once again, not more";
    ASSERT_EQ(cards().size(), 3u) << "Bo, the random and the add card";
    EXPECT_EQ(config()->getFriendInfoDtoArray()->count(), 1);
    EXPECT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
    // What the notice said no longer holds once the list is there: it goes with the list's
    // arrival, and nothing is said again.
    EXPECT_TRUE(alerts().empty()) << "the notice went when the list came";
    frames(10.5f);
    EXPECT_TRUE(alerts().empty());
    tapCentre(cards()[0]);
    EXPECT_NE(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr) << "Bo's card invites";
}

// A friend list answered within the sign-in's wait without a list says so at once; the wait's
// end adds nothing, and nothing is asked again. The lobby's later requests say it too.
TEST_F(LobbyTest, AFriendListAnsweredWithoutAListSaysSo)
{
    const struct {
        const char* what;
        Fault fault;
    } cases[] = {
        {"a connection closed before its reply", Fault::CloseConnection},
        {"a reply of text that is no JSON", Fault::NotJson},
        {"an object without \"friendsInfo\"", Fault::EmptyObject},
    };
    server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PresentedScreen::dismissAll();
        config()->setUserCenterLoginState(GameConfig::kSignedOut);
        config()->setSelfUserPhoneNum(nullptr);
        server->clearRequests();
        server->setFault("WCGetFriends.ashx", c.fault);
        ASSERT_NE(openLobby(), nullptr);
        tap(battleMenu->openRankList);
        settle();
        settle();
        ASSERT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
        ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
        EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
        EXPECT_EQ(alerts(), std::vector<std::string>{Battle_MenuLayer::kFriendListFailedNotice});
        frames(10.5f);
        settle();
        EXPECT_EQ(alerts().size(), 1u);
        EXPECT_EQ(sent("WCGetFriends.ashx").size(), 1u);
        EXPECT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(battleMenu), 0);

        battleMenu->requestFriendList();
        settle();
        EXPECT_EQ(alerts().size(), 2u) << "a request under no wait";
        server->clearFaults();
        battleMenu->requestFriendList();
        settle();
        EXPECT_EQ(alerts().size(), 2u) << "a list says nothing";
        EXPECT_EQ(cards().size(), 2u);
    }
}

// A sign-in that the user centre fails, refuses or leaves unanswered says so with the sign-in
// failure notice: at once for an answer, when the ten seconds' wait runs out for none. The
// notice shows once a try; closed, it leaves the own card to try again.
TEST_F(LobbyTest, ASignInThatFailsOrIsNotAnsweredShowsTheFailureNoticeOnce)
{
    const struct {
        const char* what;
        Fault fault;
        bool answered; // false: the reply is held past the wait
    } cases[] = {
        {"a reply of text that is no JSON", Fault::NotJson, true},
        {"a refusal", Fault::FlagsTwo, true},
        {"a connection closed before its reply", Fault::CloseConnection, true},
        {"no reply within the wait", Fault::HoldReply, false},
    };
    server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle(); // the bridge confirms the launch's sign-in between frames
    const auto notices = [this] {
        std::vector<LostConnectLayer*> found;
        for (e2d::Node* child : battleMenu->getChildren())
            if (auto* notice = dynamic_cast<LostConnectLayer*>(child))
                found.push_back(notice);
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server->setFault("LoginWeChat.ashx", c.fault);
        ASSERT_NE(openLobby(), nullptr);
        tap(battleMenu->openRankList);
        ASSERT_EQ(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).size(), 1u);
        if (c.answered) {
            settle();
            EXPECT_EQ(notices().size(), 1u) << "said as the answer comes";
        } else {
            frames(9.8f);
            EXPECT_TRUE(notices().empty());
            frames(0.4f);
            EXPECT_EQ(notices().size(), 1u) << "said when the wait runs out";
        }
        EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
        // Neither the wait's end nor a late answer says it again.
        frames(10.5f);
        settle();
        const std::vector<LostConnectLayer*> shown = notices();
        ASSERT_EQ(shown.size(), 1u);
        LostConnectLayer* notice = shown[0];
        EXPECT_EQ(notice->getBoxType(), LostConnectLayer::kSignInRefused);
        EXPECT_TRUE(shows(notice->wordSpr, "user_flame_3_word_1.png"));
        EXPECT_GT(notice->getLocalZOrder(), battleMenu->openRankList->getLocalZOrder());
        EXPECT_EQ(registeredButtons(), 1) << "only the notice's button";
        EXPECT_TRUE(isRegistered(notice->btn2));
        EXPECT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedOut);
        EXPECT_TRUE(battleMenu->prompt->isVisible());

        tap(notice->btn2);
        EXPECT_TRUE(notices().empty());
        EXPECT_TRUE(isRegistered(battleMenu->openRankList)) << "the own card tries again";
        server->clearFaults();
        server->releaseHeldReplies();
    }

    // A try after a failed one signs in, and its wait's end says nothing.
    server->setFault("LoginWeChat.ashx", Fault::NotJson);
    ASSERT_NE(openLobby(), nullptr);
    tap(battleMenu->openRankList);
    settle();
    ASSERT_EQ(notices().size(), 1u);
    tap(notices()[0]->btn2);
    server->clearFaults();
    frames(5.0f);
    tap(battleMenu->openRankList);
    settle();
    settle();
    EXPECT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
    frames(10.5f);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
}

// An answer that comes after the lobby's ten seconds acts on nothing: a sign-in's success
// signs nobody in behind the failure notice, and a friend list asked for under the wait
// rebuilds no strip. Released after the wait on the test's clock, the answers are late
// whenever they reach the service.
TEST_F(LobbyTest, AnswersThatComeAfterTheSignInsWaitActOnNothing)
{
    server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
    PPSDKManager_Linux::getInstance()->initSDK();
    settle(); // the bridge confirms the launch's sign-in between frames
    // The held replies wait for their release, not for the client's time-out of the tests.
    e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 60000);

    {
        SCOPED_TRACE("the sign-in answered late");
        ASSERT_NE(openLobby(), nullptr);
        server->setFault("LoginWeChat.ashx", Fault::HoldReply);
        tap(battleMenu->openRankList);
        frames(10.2f);
        ASSERT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(battleMenu), 1) << "the failure was said";
        server->clearFaults();
        server->releaseHeldReplies();
        settle();
        settle();
        ASSERT_EQ(sent("LoginWeChat.ashx").size(), 1u) << "the answer came";
        EXPECT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedOut);
        EXPECT_EQ(ownId(), "<none>");
        EXPECT_TRUE(sent("WCGetFriends.ashx").empty());
        EXPECT_TRUE(battleMenu->prompt->isVisible());
        EXPECT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(battleMenu), 1);
        EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
        // A try after it has a wait of its own, and signs in.
        for (e2d::Node* child : battleMenu->getChildren())
            if (auto* notice = dynamic_cast<LostConnectLayer*>(child)) {
                tap(notice->btn2);
                break;
            }
        tap(battleMenu->openRankList);
        settle();
        settle();
        EXPECT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
        EXPECT_EQ(cards().size(), 2u) << "its friend list came in time";
    }

    {
        SCOPED_TRACE("the friend list answered late");
        config()->setUserCenterLoginState(GameConfig::kSignedOut);
        config()->setSelfUserPhoneNum(nullptr);
        ASSERT_NE(openLobby(), nullptr);
        ASSERT_TRUE(cards().empty());
        server->setFault("WCGetFriends.ashx", Fault::HoldReply);
        tap(battleMenu->openRankList);
        settle(); // the sign-in; the friend list it asks for goes after
        ASSERT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
        frames(10.2f);
        // The wait's end asked again; its answer waits behind the held one.
        EXPECT_TRUE(cards().empty()) << "rebuilt by a late list";
        server->clearFaults();
        server->releaseHeldReplies();
        settle();
        ASSERT_EQ(sent("WCGetFriends.ashx").size(), 3u) << "the answers came";
        EXPECT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(battleMenu), 0);
        // Asked for again under no wait, the list is taken.
        EXPECT_EQ(cards().size(), 2u);
    }
}

TEST_F(LobbyTest, TheSignInDialogOverTheRealLobbyAsksForItsFriends)
{
    server->addUser("13800000000", "secret", "Ann");
    ASSERT_NE(openLobby(), nullptr);
    auto* dialog = dynamic_cast<UserCenterLoginLayer*>(screens::openScreenFile("user_login.sbi"));
    ASSERT_NE(dialog, nullptr);
    dialog->setPosition(e2d::Vec2(568, 320));
    battleMenu->addChild(dialog);
    buttons()->changeLayer(battleMenu, dialog);
    frame();
    type(dialog->getPhoneEditBox(), "13800000000");
    type(dialog->getPasswordEditBox(), "secret");
    tap(dialog->loginBtn);
    settle();
    settle();
    EXPECT_EQ(ownId(), "13800000000");
    ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
    EXPECT_EQ(sent("WCGetFriends.ashx")[0].body, R"({"PhoneNum":"13800000000"})");
    EXPECT_EQ(nodes::firstChildOf<UserCenterLoginLayer>(battleMenu), nullptr);
    EXPECT_EQ(cards().size(), 2u);
}

TEST_F(LobbyTest, TheAddFriendDialogOverTheRealLobbyBringsTheNewFriendIntoTheStrip)
{
    server->addUser("111", "a", "Ann");
    server->addUser("222", "b", "Bo");
    signIn("111", "Ann");
    ASSERT_NE(openLobby(), nullptr);
    ASSERT_EQ(cards().size(), 2u);
    tapCentre(cards()[1]);
    auto* add = nodes::firstChildOf<SendFriendInviteLayer>(battleMenu);
    ASSERT_NE(add, nullptr);
    type(add->getPhoneEditBox(), "222");
    tap(add->inviteBtn);
    settle(); // the new friend, then the list the lobby asks for
    settle();
    EXPECT_EQ(nodes::firstChildOf<SendFriendInviteLayer>(battleMenu), nullptr);
    ASSERT_EQ(sent("WCGetFriends.ashx").size(), 1u);
    const std::vector<FriendItem*> strip = cards();
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[0]->getCardType(), FriendItem::kFriendCard);
    EXPECT_STREQ(strip[0]->getItemDTO()->getFriendPhoneNum()->getCString(), "222");
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer)) << "the buttons came back with the close";
}

TEST_F(LobbyTest, RepliesThatArriveAfterTheLobbyClosedLeaveItAlone)
{
    signIn("111", "Ann");
    ASSERT_NE(openLobby(), nullptr);
    server->setFault("WCGetFriends.ashx", Fault::HoldReply);
    battleMenu->requestFriendList();
    tap(battleMenu->closeShopLayer);
    frames(0.5f);
    ASSERT_EQ(lobbyOf(menu), nullptr);
    server->releaseHeldReplies();
    settle();
    EXPECT_EQ(lobbyOf(menu), nullptr);
    EXPECT_EQ(config()->getFriendInfoDtoArray()->count(), 0);
}

// A lobby whose scene ends while a wait or a dialog of its own shows goes with its scene: what
// shows holds nothing that holds the lobby.
TEST_F(LobbyTest, ALobbyEndedWhileItsAnswerDialogOrMatchRoomWaitShowsGoesWithItsScene)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    const struct {
        const char* what;
        bool agree; // the answer agreed to: the match room's waiting sprite shows
    } cases[] = {{"the answer dialog", false}, {"the match room's wait", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetMatchState();
        session()->reset();
        ASSERT_NE(openLobby(), nullptr);
        ASSERT_TRUE(session()->receiveInvitation("222", "111"));
        frame();
        auto* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
        ASSERT_NE(answer, nullptr);
        if (c.agree) {
            tap(answer->agreeBtn);
            ASSERT_EQ(readyState(), GameConfig::kAccepted);
            ASSERT_NE(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
        }
        e2d::RefPtr<Battle_MenuLayer> lobby(battleMenu);
        menu = nullptr;
        battleMenu = nullptr;
        director->replaceScene(e2d::Scene::create());
        frame();
        frame();
        EXPECT_EQ(lobby->getParent(), nullptr);
        EXPECT_EQ(lobby->getReferenceCount(), 1u) << "only this test holds the lobby";
    }
}

} // namespace
