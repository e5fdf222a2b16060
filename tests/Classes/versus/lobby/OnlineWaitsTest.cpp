// Every wait of the lobby and its dialogs, run out by its time-out over the real lobby: each
// ends with its own words, and the lobby is open to the player again. The waits come from the
// code's one list; a second check holds every timer those folders arm to that list. And the
// captions that claim a state agree with the state, frame by frame, through every wait.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../ScreenChecks.h"
#include "LobbyFixture.h"
#include "accounts/AccountAlert.h"
#include "accounts/UserCentreProtocol.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/StorePlatformClient.h"
#include "network/HttpClient.h"
#include "screens/LoadingView.h"
#include "toolkit/GameRandom.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/PresentedScreen.h"
#include "versus/GameInviteLayer.h"
#include "versus/LostConnectLayer.h"
#include "versus/OnlineWaits.h"
#include "versus/PVP_InviteAgreeLayer.h"

namespace {

using lobbytest::LobbyFixture;
using screenchecks::shows;
using usercentreserver::Fault;

class OnlineWaitsTest : public LobbyFixture {
protected:
    // Whether any node of the running scene shows the picture.
    static bool pictureShown(e2d::Node* node, const char* picture)
    {
        if (!node || !node->isVisible())
            return false;
        if (shows(dynamic_cast<e2d::Sprite*>(node), picture))
            return true;
        for (e2d::Node* child : node->getChildren())
            if (pictureShown(child, picture))
                return true;
        return false;
    }
    bool said(const TimedWait& wait) const
    {
        if (wait.picture)
            return pictureShown(director->getRunningScene(), wait.picture);
        const std::vector<std::string> shown = alerts();
        return std::find(shown.begin(), shown.end(), wait.words) != shown.end();
    }
    FriendItem* randomCard() const
    {
        for (FriendItem* card : cards())
            if (card->getCardType() == FriendItem::kRandomOpponentCard)
                return card;
        return nullptr;
    }
    void inviteBo()
    {
        tapCentre(cards()[0]);
        auto* dialog = nodes::firstChildOf<GameInviteLayer>(battleMenu);
        ASSERT_NE(dialog, nullptr);
        tap(dialog->sendInviteBtn);
        ASSERT_EQ(readyState(), GameConfig::kInviteSent);
    }
    PVP_InviteAgreeLayer* invitationFromBo()
    {
        EXPECT_TRUE(session()->receiveInvitation("222", "111"));
        frame();
        return nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    }
    // The lobby of the running scene, over its main menu.
    Battle_MenuLayer* lobbyShown() const
    {
        e2d::Scene* running = director->getRunningScene();
        if (!running)
            return nullptr;
        for (e2d::Node* child : running->getChildren())
            if (Battle_MenuLayer* found = lobbyOf(child))
                return found;
        return nullptr;
    }
    // The match's loading screen, as the readiness screen's end opens it, up to its wait for
    // the opponent; the lobby it replaced is gone.
    LoadingView* loadTheMatch()
    {
        config()->setGameReadyState(GameConfig::kReadinessOpen);
        config()->setOtherUserPhoneNum(e2d::__String::create("222"));
        e2d::Scene* loader = LoadingView::scene();
        auto* view = dynamic_cast<LoadingView*>(loader->getChildren().front());
        loading = view;
        view->setGameType(2);
        director->replaceScene(loader);
        battleMenu = nullptr;
        menu = nullptr;
        for (int n = 0; n < 600 && view->getLoadState() != LoadingView::kLoadAwaitingOpponent; ++n)
            frame();
        EXPECT_EQ(view->getLoadState(), LoadingView::kLoadAwaitingOpponent);
        return view;
    }
    e2d::RefPtr<LoadingView> loading;
    // The sign-in from the own card, its store account confirmed at launch.
    void signInFromTheOwnCard(const char* heldPath)
    {
        config()->setSelfUserPhoneNum(nullptr);
        config()->setUserCenterLoginState(GameConfig::kSignedOut);
        config()->getFriendInfoDtoArray()->removeAllObjects();
        server->addWeChatUser("pp_123", "555", "Ann");
        server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
        setenv("E2D_STORE_SIGNIN_TOKEN", "tok-1", 1);
        PPSDKManager_Linux::getInstance()->initSDK();
        settle();
        e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 60000);
        ASSERT_NE(openLobby(), nullptr);
        server->setFault(heldPath, Fault::HoldReply);
        tap(battleMenu->openRankList);
        if (std::string(heldPath) != "LoginWeChat.ashx")
            settle(); // the sign-in; the friend list it asks for goes after
        const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (sent(heldPath).empty() && std::chrono::steady_clock::now() < givenUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(sent(heldPath).size(), 1u);
    }
};

// Each wait, armed as the player arms it; the table below must have a row for every wait of
// the code's list.
TEST_F(OnlineWaitsTest, EveryWaitEndsByItsTimeOutWithItsWordsAndTheLobbyIsOpenAgain)
{
    const std::map<std::string, std::function<void()>> arm = {
        {onlinewaits::kSignIn.name, [this] { signInFromTheOwnCard("LoginWeChat.ashx"); }},
        {onlinewaits::kFriendList.name,
            [this] {
                server->addUser("777", "b", "Bo");
                ASSERT_TRUE(server->makeFriends("555", "777"));
                signInFromTheOwnCard("WCGetFriends.ashx");
                ASSERT_EQ(config()->getUserCenterLoginState(), GameConfig::kSignedIn);
            }},
        {onlinewaits::kInvitation.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                inviteBo();
            }},
        {onlinewaits::kRandomSearch.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                tapCentre(randomCard());
                ASSERT_EQ(readyState(), GameConfig::kInviteSent);
            }},
        {onlinewaits::kInviterCard.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                server->addUser("333", "c", "Cy");
                server->setFault("WCGetUserInfo.ashx", Fault::HoldReply);
                ASSERT_TRUE(session()->receiveInvitation("333", "111"));
                frame();
                ASSERT_EQ(readyState(), GameConfig::kAnswering);
            }},
        {onlinewaits::kAnswer.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                ASSERT_NE(invitationFromBo(), nullptr);
            }},
        {onlinewaits::kMatchRoom.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                PVP_InviteAgreeLayer* dialog = invitationFromBo();
                ASSERT_NE(dialog, nullptr);
                tap(dialog->agreeBtn);
                ASSERT_EQ(readyState(), GameConfig::kAccepted);
                session()->receiveRoomJoin(1); // alone in the room: the inviter never comes
            }},
        {onlinewaits::kOpponentLoading.name,
            [this] {
                ASSERT_NE(openLobby(), nullptr);
                loadTheMatch(); // the opponent's levels never come
            }},
    };
    // The waits, and the other ends each at the limit of the wait that counts it.
    std::vector<TimedWait> ends;
    for (const TimedWait* wait : onlinewaits::kAll)
        ends.push_back(*wait);
    for (const WaitEnd* end : onlinewaits::kOtherEnds)
        ends.push_back(TimedWait{end->name, end->of->seconds, end->words, nullptr});
    for (const TimedWait& one : ends) {
        const TimedWait* wait = &one;
        SCOPED_TRACE(wait->name);
        auto row = arm.find(wait->name);
        ASSERT_NE(row, arm.end()) << "a wait of the list without its case here";
        PresentedScreen::dismissAll();
        server->clearFaults();
        resetMatchState();
        session()->reset();
        signIn("111", "Ann");
        config()->getFriendInfoDtoArray()->removeAllObjects();
        addFriend("222", "Bo");
        row->second();
        if (HasFatalFailure())
            return;
        frames(wait->seconds - 0.3f);
        EXPECT_FALSE(said(*wait)) << "not before its time";
        frames(0.5f);
        EXPECT_TRUE(said(*wait)) << "its words: " << wait->words;
        battleMenu = lobbyShown();
        ASSERT_NE(battleMenu, nullptr) << "the lobby is shown";
        EXPECT_NE(readyState(), GameConfig::kInviteSent) << "no invitation left behind the words";
        EXPECT_NE(readyState(), GameConfig::kAnswering) << "no invitation left unanswered";
        EXPECT_NE(readyState(), GameConfig::kAccepted);
        EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr) << "no waiting sprite left";
        EXPECT_TRUE(childrenTagged(battleMenu, Battle_MenuLayer::kSignInMaskTag).empty());
        server->clearFaults();
        server->releaseHeldReplies();
        settle();
    }
}

// The early ends say what happened too: a refusal, and a match room that holds another match.
TEST_F(OnlineWaitsTest, ARefusalAndAFullMatchRoomEndTheirWaitsAtOnceWithTheirWords)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    inviteBo();
    frames(2.0f);
    session()->receiveAnswer("111", 2);
    frame();
    EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kRefusedWords});
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
    frames(onlinewaits::kInvitation.seconds);
    EXPECT_EQ(alerts().size(), 1u) << "said once";
    PresentedScreen::dismissAll();

    // Agreed, and the match room already holds two: this player is not of that match.
    PVP_InviteAgreeLayer* dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->agreeBtn);
    frame();
    session()->receiveRoomJoin(3);
    frame();
    EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kRoomFullWords});
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_EQ(session()->calls().back(), "connect") << "back in the public room";
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    // An invitation accepted on time reaches the readiness screen, with nothing said.
    PresentedScreen::dismissAll();
    dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->agreeBtn);
    frames(3.0f);
    session()->receiveRoomJoin(2);
    frames(onlinewaits::kMatchRoom.seconds);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(readyState(), GameConfig::kReadinessOpen);
}

// An agreement that comes after the invitation was withdrawn moves nobody on the inviter's
// side; the invitee's own wait for the match room says the rest (the table's row).
TEST_F(OnlineWaitsTest, AnAgreementAfterTheWithdrawalFindsTheInviterBackInTheLobby)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    inviteBo();
    frames(onlinewaits::kInvitation.seconds + 0.2f);
    ASSERT_EQ(readyState(), GameConfig::kInLobby);
    session()->receiveAnswer("111", 1);
    frame();
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_NE(session()->calls().back(), "joinRoom 111");
    EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kInvitation.words}) << "nothing more is said";
    PresentedScreen::dismissAll();
    EXPECT_NE(invitationFromBo(), nullptr) << "open to invitations again";
}

// Every caption of the lobby that claims a state, against the state the lobby is in, on every
// frame of each wait above: a caption shown in another state is the fault.
TEST_F(OnlineWaitsTest, EveryCaptionThatClaimsAStateIsShownOnlyInThatState)
{
    const auto other = [] {
        e2d::__String* number = config()->getOtherUserPhoneNum();
        return std::string(number ? number->getCString() : "");
    };
    const struct {
        const char* picture;
        const char* claim;
        std::function<bool()> holds;
    } captions[] = {
        {"pvp_word_send_random.png", "searching for a random opponent",
            [&] { return readyState() == GameConfig::kInviteSent && other() == OnlineSession::kRandomOpponentNumber; }},
        {"pvp_word_send_game.png", "an invitation sent to a friend",
            [&] {
                return readyState() == GameConfig::kInviteSent && !other().empty() &&
                    other() != OnlineSession::kRandomOpponentNumber;
            }},
        {Battle_MenuLayer::kEnteringRoomWord, "moving to the match room",
            [] { return readyState() == GameConfig::kAccepted; }},
        {"pvp_button_agree_friend_1.png", "an invitation being answered",
            [] { return readyState() == GameConfig::kAnswering; }},
    };
    const auto check = [&](const char* when) {
        for (const auto& c : captions) {
            if (pictureShown(battleMenu, c.picture)) {
                EXPECT_TRUE(c.holds()) << c.picture << " claims " << c.claim << " at " << when << "; ready state "
                                       << readyState() << ", other " << other();
            }
        }
    };
    const auto run = [&](float span, const char* when) {
        for (float t = 0; t < span; t += 1.0f / 60) {
            frame();
            check(when);
        }
    };

    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    // The random search, with an invitation arriving while it waits to send.
    GameRandom::getInstance()->script({0x7fffffffu});
    tapCentre(randomCard());
    check("the random card's tap");
    session()->receiveInvitation("222", "111");
    run(onlinewaits::kRandomSearch.seconds + 0.5f, "the random search");
    // A friend's invitation, refused.
    inviteBo();
    check("the invitation's send");
    run(2.0f, "a friend's invitation");
    session()->receiveAnswer("111", 2);
    run(0.5f, "the refusal");
    PresentedScreen::dismissAll();
    // An invitation received, agreed: the room is entered, and then the readiness screen.
    ASSERT_NE(invitationFromBo(), nullptr);
    run(1.0f, "the answer dialog");
    tap(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu)->agreeBtn);
    run(2.0f, "the agreement");
    EXPECT_TRUE(pictureShown(battleMenu, Battle_MenuLayer::kEnteringRoomWord)) << "the state it is in is said";
    EXPECT_FALSE(pictureShown(battleMenu, "pvp_word_send_random.png"));
    session()->receiveRoomJoin(2);
    run(0.5f, "the match room");
}

// The opponent's levels that come in the loading's last frame open the match; none by then, the
// player is out of the match room and back in a lobby open to invitations, which says why.
TEST_F(OnlineWaitsTest, TheMatchsLoadingOpensTheFieldUpToItsLastFrameAndThenTheLobbySaysWhy)
{
    int fields = 0;
    LoadingView::setModeSceneMaker(2, [&fields] {
        ++fields;
        return e2d::Scene::create();
    });
    const float frameSeconds = 1.0f / 60;
    const struct {
        const char* name;
        float levelsAfter; // negative: never
        bool opened;
        // The opponent leaves the match room this long into the wait (its own wait ended first,
        // or it quit): the same end, with the same words, as this side's own time-out. Negative:
        // never.
        float leftAfter = -1.0f;
    } cases[] = {
        {"the levels in the wait's last frame", onlinewaits::kOpponentLoading.seconds - frameSeconds, true},
        {"no levels", -1.0f, false},
        {"the opponent gone early in the wait", -1.0f, false, 2.0f},
        {"the opponent gone in the wait's last frames", -1.0f, false, onlinewaits::kOpponentLoading.seconds - 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresentedScreen::dismissAll();
        resetMatchState();
        signIn("111", "Ann");
        config()->getFriendInfoDtoArray()->removeAllObjects();
        addFriend("222", "Bo");
        fields = 0;
        ASSERT_NE(openLobby(), nullptr);
        LoadingView* view = loadTheMatch();
        session()->reset();
        if (c.levelsAfter >= 0) {
            frames(c.levelsAfter);
            ASSERT_EQ(view->getLoadState(), LoadingView::kLoadAwaitingOpponent);
            config()->setGameReadyState(GameConfig::kOpponentLevels);
        }
        if (c.leftAfter >= 0) {
            frames(c.leftAfter);
            ASSERT_EQ(view->getLoadState(), LoadingView::kLoadAwaitingOpponent);
            session()->receiveRoomLeave();
            EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected)
                << "no loss: nobody lost a connection";
            frames(2.0f / 60);
            EXPECT_EQ(view->getLoadState(), LoadingView::kLoadBackInLobby) << "at once, not at the wait's end";
            EXPECT_EQ(screenchecks::countChildrenOf<LostConnectLayer>(director->getRunningScene()), 0);
        }
        frames(
            onlinewaits::kOpponentLoading.seconds + 1.0f - std::max(c.levelsAfter, 0.0f) - std::max(c.leftAfter, 0.0f));
        EXPECT_EQ(fields, c.opened ? 1 : 0);
        EXPECT_EQ(lobbyShown() != nullptr, !c.opened);
        if (c.opened) {
            EXPECT_TRUE(alerts().empty()) << "nothing said";
            EXPECT_EQ(readyState(), GameConfig::kOpponentLevels);
            continue;
        }
        EXPECT_EQ(view->getLoadState(), LoadingView::kLoadBackInLobby);
        EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kOpponentLoading.words}) << "said once";
        EXPECT_EQ(session()->calls(), (std::vector<std::string>{"disconnect", "connect"}))
            << "out of the match room, then into the public room";
        EXPECT_EQ(readyState(), GameConfig::kInLobby);
        EXPECT_EQ(config()->getOtherUserPhoneNum(), nullptr);
        // The opponent's leaving and a late handshake find the lobby: no dialog, no field.
        session()->receiveRoomLeave();
        frames(1.0f);
        EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
        EXPECT_EQ(fields, 0);
        battleMenu = lobbyShown();
        PresentedScreen::dismissAll();
        EXPECT_NE(invitationFromBo(), nullptr) << "open to invitations again";
    }
    LoadingView::setModeSceneMaker(2, nullptr);
}

// An agreement made in the answer dialog's last frame reaches an inviter who still waits, even
// when the invitation's trip and the agreement's trip each take nearly half of what the
// invitation's wait gives beyond the answer time.
TEST_F(OnlineWaitsTest, AnAgreementInTheAnswerDialogsLastFrameIsHonouredByTheInviter)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    ASSERT_NE(openLobby(), nullptr);
    // The frames the answer dialog takes answers for when nobody answers.
    ASSERT_NE(invitationFromBo(), nullptr);
    int shown = 0;
    while (!sessionCalled("letPVPInviteLapse") && shown < 6000) {
        frame();
        ++shown;
    }
    // The latest press on its agree button that agrees (a button acts a frame or two after its
    // press), and the frame its agreement leaves in, counted from the invitation's arrival.
    int agreedAt = -1;
    for (int early = 1; early <= 4 && agreedAt < 0; ++early) {
        frames(1.0f); // past the shield of the dialog's own refusal
        PresentedScreen::dismissAll();
        resetMatchState();
        session()->reset();
        PVP_InviteAgreeLayer* dialog = invitationFromBo();
        ASSERT_NE(dialog, nullptr);
        int n = 0;
        for (; n < shown - early; ++n)
            frame();
        const e2d::Vec2 at = dialog->agreeBtn->getParent()->convertToWorldSpace(dialog->agreeBtn->getPosition());
        touch("begin", at.x, at.y);
        touch("end", at.x, at.y);
        for (; n < shown + 4 && session()->calls().empty(); ++n)
            frame();
        if (!session()->calls().empty() && session()->calls().front() == "agreePVPInvite")
            agreedAt = n;
    }
    ASSERT_GE(agreedAt, 0) << "a press in the dialog's last frames agrees";
    EXPECT_TRUE(alerts().empty()) << "agreed, not timed out";
    EXPECT_GE(agreedAt, shown - 1) << "agreed in the dialog's last frame";

    // The same agreement on the inviter's side, with the trips it may take.
    // Each trip up to half the margin, less the few frames the two screens take to send and to
    // show.
    const float margin = onlinewaits::kInvitation.seconds - onlinewaits::kAnswer.seconds;
    for (float trip : {0.0f, margin / 2 - 0.1f}) {
        SCOPED_TRACE(trip);
        PresentedScreen::dismissAll();
        ASSERT_NE(openLobby(), nullptr);
        session()->reset();
        inviteBo();
        frames(trip);
        for (int n = 0; n < agreedAt; ++n)
            frame();
        frames(trip);
        ASSERT_EQ(readyState(), GameConfig::kInviteSent) << "the inviter still waits";
        session()->receiveAnswer("111", 1);
        frame();
        EXPECT_EQ(readyState(), GameConfig::kAccepted);
        EXPECT_EQ(session()->calls().back(), "joinRoom 111") << "both move to the match room";
        EXPECT_TRUE(alerts().empty()) << "nothing said of a withdrawal";
    }
}

// The document of the online waits holds each wait of the tables with its limit and its words,
// and no wait the tables do not hold; every early end's words are there too.
TEST_F(OnlineWaitsTest, TheDocumentOfTheWaitsSaysWhatTheTablesHold)
{
    std::ifstream in(std::filesystem::path(E2D_SOURCE_DIR) / "docs/online.md", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t section = text.find("\n## The waits\n");
    ASSERT_NE(section, std::string::npos);
    const size_t sectionEnd = text.find("\n## ", section + 1);
    const std::string waits = text.substr(section, sectionEnd - section);
    // The rows of the first table: wait, limit, words, what happens.
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(waits.substr(0, waits.find("\n\n", waits.find("| --- |"))));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| ", 0) != 0 || line.find("| --- |") == 0 || line.find("| wait |") == 0)
            continue;
        std::vector<std::string> cells;
        for (size_t at = 2; at < line.size();) {
            const size_t bar = line.find(" |", at);
            if (bar == std::string::npos)
                break;
            cells.push_back(line.substr(at, bar - at));
            at = bar + 3;
        }
        ASSERT_EQ(cells.size(), 4u) << line;
        EXPECT_TRUE(rows.emplace(cells[0], cells).second) << "twice: " << cells[0];
    }
    std::vector<TimedWait> tables;
    for (const TimedWait* wait : onlinewaits::kAll)
        tables.push_back(*wait);
    for (const TimedWait* wait : accountwaits::kAll)
        tables.push_back(*wait);
    // An other end's row gives the limit of the wait that counts it.
    for (const WaitEnd* end : onlinewaits::kOtherEnds)
        tables.push_back(TimedWait{end->name, end->of->seconds, end->words, nullptr});
    for (const TimedWait& one : tables) {
        const TimedWait* wait = &one;
        SCOPED_TRACE(wait->name);
        auto row = rows.find(wait->name);
        ASSERT_NE(row, rows.end()) << "a wait of the tables the document does not hold";
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g s", static_cast<double>(wait->seconds));
        EXPECT_EQ(row->second[1], limit);
        EXPECT_EQ(row->second[2], wait->words);
        if (wait->picture) {
            EXPECT_NE(row->second[3].find(std::string("`") + wait->picture + "`"), std::string::npos)
                << "its picture named";
        }
        rows.erase(row);
    }
    for (const auto& row : rows)
        ADD_FAILURE() << "the document holds a wait the tables do not: " << row.first;
    for (const char* words : {onlinewaits::kRefusedWords, onlinewaits::kBusyWords, onlinewaits::kNoConnectionWords,
             onlinewaits::kRoomFullWords, onlinewaits::kInvitation.words, onlinewaits::kOpponentLoading.words})
        EXPECT_NE(waits.find(std::string("| ") + words + " |"), std::string::npos) << "an early end's words: " << words;
}

// Every timer the online, realtime and account code arms, found in its sources read as code
// (comments and literals taken out, whitespace too, so that a timer over two lines or written
// without spaces is found): a countdown is a WaitCountdown, which starts only from an entry of
// the tables; what is left to find is a delay or a subtraction of a frame's time written by
// hand. Each takes its limit from an entry of the tables (directly or through a constant made
// from one), or is one of the few that time what is shown, never a wait.
TEST_F(OnlineWaitsTest, NoTimerOfTheOnlineAndAccountCodeIsArmedOutsideTheListOfWaits)
{
    // A timer written by hand, in code without whitespace.
    const std::regex timer(
        R"(DelayTime::create\(|scheduleOnce\(|setTimeoutMs\(|removeAfter\(|\b(\w+)-=(dt|delta)\b|\b(\w+)=\3-(dt|delta)\b)");
    const std::regex fromTheTables(R"(\b(onlinewaits|accountwaits)::)");
    const std::regex constant(R"(\bk[A-Z]\w*)");
    // The timers that are no wait, by file and a part of their statement, each with its reason.
    const std::map<std::string, std::vector<std::string>> shown = {
        // How long the no-opponent word stays; the random search's send comes 1 to 4 s in.
        {"Classes/versus/Battle_MenuLayer.cpp", {"kNoOpponentWordSeconds", "_randomInviteDelay-=dt"}},
        // The presses shielded for half a second after the answer dialog refused by itself.
        {"Classes/versus/PVP_InviteAgreeLayer.cpp", {"kLatePressSeconds"}},
        // The result panel's frame shows after its ribbon.
        {"Classes/versus/PVPResultLayer.cpp", {"kFrameHiddenSeconds"}},
        // The readiness countdown on the screen; its end is the match's loading.
        {"Classes/versus/CombatReadinessLayer.cpp", {"_countdownTime-=dt"}},
        // The field tells the opponent its cannon's angle at a pace.
        {"Classes/versus/GameScene_Battle_1P.cpp", {"moveCannonTimer-=dt"}},
        // The tables' countdown itself.
        {"Classes/accounts/TimedWait.h", {"_left-=dt"}},
        // How long the loading screen's tip or logo shows before it loads.
        {"Classes/screens/LoadingView.cpp", {"WaitTime-=dt"}},
        // The won battle's sparkles, one after the other.
        {"Classes/screens/BattleExit.cpp", {"randomFraction"}},
    };
    // The online, realtime and account folders whole, and the screens of other folders that an
    // online wait passes through: the match's loading and the way back to the menus it takes.
    std::vector<std::string> sources = {"Classes/screens/LoadingView.cpp", "Classes/screens/BattleExit.cpp"};
    for (const char* sourceFolder : {"Classes/versus", "Classes/accounts", "online", "realtime"})
        for (const auto& entry :
            std::filesystem::recursive_directory_iterator(std::string(E2D_SOURCE_DIR) + "/" + sourceFolder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                sources.push_back(std::filesystem::relative(entry.path(), E2D_SOURCE_DIR).string());
        }
    // Code without the whitespace that may stand anywhere: a space is kept only between two
    // parts of names, so that "constexpr float kX" stays three words.
    const auto squeeze = [](const std::string& text) {
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        std::string out;
        bool gap = false;
        for (char c : text) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                gap = true;
                continue;
            }
            if (gap && !out.empty() && word(out.back()) && word(c))
                out += ' ';
            gap = false;
            out += c;
        }
        return out;
    };
    // Each source as code: no comments, no literals' contents, whitespace squeezed.
    std::map<std::string, std::string> code;
    for (const std::string& relative : sources) {
        std::ifstream in(std::filesystem::path(E2D_SOURCE_DIR) / relative, std::ios::binary);
        ASSERT_TRUE(in) << relative;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                i = std::min(text.find('\n', i), text.size());
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                i = std::min(text.find("*/", i + 2) + 1, text.size());
            } else if (c == '"' || c == '\'') {
                out += c;
                for (++i; i < text.size() && text[i] != c; ++i)
                    if (text[i] == '\\')
                        ++i;
                out += c;
            } else {
                out += c;
            }
        }
        code[relative] = squeeze(out);
    }
    // Constants made from an entry of the tables, wherever they are defined.
    std::set<std::string> madeFromTheTables;
    for (const auto& [relative, text] : code)
        for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
            const size_t after = static_cast<size_t>(it->position() + it->length());
            if (after < text.size() && (text[after] == '=' || text[after] == '{') &&
                text.compare(after, 2, "==") != 0) {
                const std::string definition = text.substr(after, text.find(';', after) - after);
                if (std::regex_search(definition, fromTheTables))
                    madeFromTheTables.insert(it->str());
            }
        }
    // The forms the guard must see through, put back in a scratch source of its own.
    const std::vector<std::string> putBack = {"x->runAction(e2d::DelayTime::create(\n    3.0f));",
        "x->runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([] { f(onlinewaits::kAnswer); })));",
        "_left-=dt;", "_left = _left - dt;", "_left -=\n    delta;", "scheduleOnce(step, 2.0f);"};
    int timers = 0;
    const auto found = [&](const std::string& relative, const std::string& text, std::vector<std::string>* outside) {
        for (std::sregex_iterator it(text.begin(), text.end(), timer), end; it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position());
            ++timers;
            const bool countdown = it->str().find('-') != std::string::npos;
            // A call's own arguments; a countdown's statement.
            std::string statement;
            if (countdown) {
                const size_t from = text.find_last_of(";{}", at) + 1;
                statement = text.substr(from, text.find(';', at) - from);
            } else {
                const size_t open = at + it->length() - 1;
                size_t close = open;
                for (int depth = 0; close < text.size(); ++close) {
                    depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
                    if (depth == 0)
                        break;
                }
                statement = text.substr(open, close + 1 - open);
            }
            bool named = !countdown && std::regex_search(statement, fromTheTables);
            for (std::sregex_iterator c(statement.begin(), statement.end(), constant), e; c != e && !named; ++c)
                named = !countdown && madeFromTheTables.count(c->str()) > 0;
            bool listed = false;
            if (auto it2 = shown.find(relative); it2 != shown.end())
                for (const std::string& part : it2->second)
                    listed = listed || statement.find(part) != std::string::npos;
            if (!named && !listed)
                outside->push_back(statement);
        }
    };
    for (const auto& [relative, text] : code) {
        std::vector<std::string> outside;
        found(relative, text, &outside);
        for (const std::string& statement : outside)
            ADD_FAILURE() << relative << " arms a timer outside the list of waits: " << statement;
    }
    EXPECT_GE(timers, 8) << "the search found the timers it guards";
    for (const std::string& form : putBack) {
        std::vector<std::string> outside;
        found("scratch.cpp", squeeze(form), &outside);
        EXPECT_EQ(outside.size(), 1u) << "not found: " << form;
    }
    EXPECT_TRUE(madeFromTheTables.count("kWaitSeconds")) << "a constant made from an entry counts as the entry";
}

} // namespace
