// The session's connection, its rooms and the invitation handshake, between the game's session
// and a scripted second player on the realtime server stand-in.
#include "../realtime/peer/FloodServer.h"
#include "SessionFixture.h"
#include "realtime/peer/EventData.h"
#include "realtime/peer/OperationResponse.h"
#include "screens/LoadingView.h"
#include "versus/LostConnectLayer.h"

namespace {

using onlinetest::Hashtable;
using onlinetest::JString;
using onlinetest::SessionFixture;
using onlinetest::ValueObject;

// The inviter's number doubles as the name of the private room: after an agreement both players
// join a room called "13800000001". At eleven characters it passes the session's check for 1 to 64
// bytes.
const char kInviter[] = "13800000001";
const char kInvited[] = "13800000002";

// The operation message of a join of that room, from the message header on.
std::string joinOf(const std::string& room)
{
    // Has the form that hex() gives a received message: two upper-case digits a byte, one blank
    // between. The third byte, FF, is the operation code that operations() filters on. The text
    // ends in a blank because the length digits follow without one, so "138" gives "... 73 00 03
    // 31 33 38" and "publicRoom" has the length 0A.
    std::string text = "F3 02 FF 00 01 FF 73 00 ";
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(room.size()));
    text += digits;
    for (char c : room) {
        // The cast keeps a character above 0x7F at two digits; a negative char would be widened to
        // int and print as eight.
        std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(c));
        text += digits;
    }
    return text;
}

// Adds two ways to feed the session besides the wire: room events and game events handed straight
// to its listener. Such an event is dealt with when the call returns, so the state can be checked
// at once, without pump().
class SessionTest : public SessionFixture {
protected:
    // Looks at the fixture's scene, not at the running one, so a test that replaces the scene has
    // to search for itself. The dialogs of earlier steps stay in the scene and are counted again;
    // callers that loop therefore compare with a count taken before. The layer order and box type
    // are checked on the way, at each count.
    int lostDialogs()
    {
        int count = 0;
        for (e2d::Node* child : scene->getChildren())
            if (dynamic_cast<LostConnectLayer*>(child)) {
                ++count;
                EXPECT_EQ(child->getLocalZOrder(), 10);
                EXPECT_EQ(static_cast<LostConnectLayer*>(child)->getBoxType(), 0);
            }
        return count;
    }
    // Names actor 1 as the one that joined or left, whatever the list says, and sends a list each
    // time. Where the actor or a missing list matters, use roomEventOf.
    void roomEvent(int code, std::vector<int> actors)
    {
        Hashtable parameters;
        parameters.put(static_cast<unsigned char>(254), 1);
        parameters.put(Relay::Lite::EventKey::ACTORLIST,
            ValueObject<const int*>(actors.data(), static_cast<short>(actors.size())));
        session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }
    // A room event as the server sends it: the actor that joined or left (none when 0), and the
    // actor list when `listed`.
    void roomEventOf(int code, int actor, bool listed, std::vector<int> actors)
    {
        Hashtable parameters;
        // Actor 0 leaves the key out instead of sending a zero, which is how a test says that
        // nobody is named.
        if (actor != 0)
            parameters.put(static_cast<unsigned char>(254), actor);
        // An empty list that is sent differs from no list: with nobody named, the first ends a
        // match because the opponent is not in it, the second says nothing and ends none.
        if (listed)
            parameters.put(Relay::Lite::EventKey::ACTORLIST,
                ValueObject<const int*>(actors.data(), static_cast<short>(actors.size())));
        session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }
    // A game event that names `actor` as its sender.
    void eventFrom(int actor, int code, const Hashtable& data)
    {
        Hashtable parameters;
        parameters.put(Relay::Lite::EventKey::DATA, data);
        parameters.put(static_cast<unsigned char>(254), actor);
        session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }
    // The session is actor 1 of a room that the opponent, actor 2, joined: the match under way.
    void matchWithActorTwo()
    {
        // The order matters. The join response gives the session its own actor number, 1, so that
        // the list {1, 2} of the join event leaves 2 as the opponent; and the state must be
        // kAccepted before that event, as a join moves no other state on.
        Relay::Realtime::OperationResponse joined(Relay::Lite::OperationCode::JOIN, 0);
        joined.addParameter(254, ValueObject<int>(1));
        session->onOperationResponse(joined);
        config()->setGameReadyState(GameConfig::kAccepted);
        roomEventOf(Relay::Lite::EventCode::JOIN, 2, true, {1, 2});
        ASSERT_EQ(config()->getGameReadyState(), GameConfig::kBothInRoom);
        // Set by hand so that the levels that follow meet an open readiness; taking them is what
        // moves the state to kOpponentLevels.
        config()->setGameReadyState(GameConfig::kReadinessOpen);
        eventFrom(2, GameEventCode::SEND_USER_SKILL_INFO, levelsOf());
        ASSERT_EQ(config()->getGameReadyState(), GameConfig::kOpponentLevels);
        // A previous pass of a caller's loop may have left the match lost. The dialogs it opened
        // are not removed here.
        config()->setGameLostConnectState(GameConfig::kConnected);
    }
    // Weapon level 1, no skill bought, no face mask.
    static Hashtable levelsOf()
    {
        Hashtable data;
        // Puts all six keys, the zeros included: key 1 gets 1, keys 2 to 6 get 0.
        for (unsigned char key = 1; key <= 6; ++key)
            data.put(key, key == 1 ? 1 : 0);
        return data;
    }
    static Hashtable deathOf(int number)
    {
        Hashtable data;
        data.put(MonsterInfo::MONSTERUDID, number);
        return data;
    }
    static Hashtable resultOf(int result)
    {
        Hashtable data;
        data.put(GameStateInfo::RESULTSTATE, result);
        return data;
    }
    // Gives -1 when there is no queue at all, so a test that expects 0 also shows that the queue
    // exists and is empty.
    static int deaths()
    {
        e2d::__Array* queue = opponent()->getDeadMonsterArray();
        return queue ? static_cast<int>(queue->count()) : -1;
    }
    static Hashtable invitationOf(const char* inviting, const char* invited)
    {
        Hashtable data;
        data.put(MatchPersonSys::SERVER_PHONENUM, inviting);
        data.put(MatchPersonSys::CLIENT_PHONENUM, invited);
        return data;
    }
    static Hashtable answerOf(int reply, const char* inviting)
    {
        Hashtable data;
        data.put(MatchPersonSys::REPLAY_INVITE_STATE, reply);
        data.put(MatchPersonSys::SERVER_PHONENUM, inviting);
        return data;
    }
    // Skips the wire and comes from actor 2, as deliver() fixes it. It needs no connection and no
    // shared room.
    void invitation(const char* inviting, const char* invited)
    {
        deliver(GameEventCode::SEND_INVITE, invitationOf(inviting, invited));
    }
    void answer(int reply, const char* inviting) { deliver(GameEventCode::REPLY_INVITE, answerOf(reply, inviting)); }
    // Null clears the number, for the cases of a player who has none.
    static void own(const char* number)
    {
        config()->setSelfUserPhoneNum(number ? e2d::__String::create(number) : nullptr);
    }
    // A missing number becomes the text "<null>", so that the tables can hold it beside real
    // numbers and no string is built from a null pointer.
    static std::string otherNumber()
    {
        e2d::__String* number = config()->getOtherUserPhoneNum();
        return number ? number->getCString() : "<null>";
    }
};

TEST_F(SessionTest, ServiceStartsAFifthOfASecondAfterConnectingAndJoinsThePublicRoom)
{
    session->connect();
    for (int n = 0; n < 11; ++n)
        frame();
    ASSERT_TRUE(pump([&] { return !operations(0, 0xFF).empty(); }));
    // Comparing the whole list, not just its last entry, also shows that the join was sent once.
    EXPECT_EQ(operations(0, 0xFF), std::vector<std::string>{joinOf("publicRoom")});
    // Reconnecting drops the connection first, then joins anew.
    session->connect();
    // Connections are numbered from 0 in the order they reach the server, so the reconnect is
    // number 1.
    ASSERT_TRUE(pump([&] { return server.connectionCount() == 2 && !operations(1, 0xFF).empty(); }));
    // The drop inside the second connect() happened in the lobby state, where it counts as no
    // loss.
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
    EXPECT_EQ(lostDialogs(), 0);
}

TEST_F(SessionTest, ADroppedConnectionOpensTheDialogOnlyOnceBothAreInTheRoom)
{
    // Listed in rising order, three on each side of the border: the expectation below rests on
    // kBothInRoom and the states after it comparing as greater or equal.
    const int states[] = {GameConfig::kInLobby, GameConfig::kAnswering, GameConfig::kAccepted, GameConfig::kBothInRoom,
        GameConfig::kReadinessOpen, GameConfig::kOpponentLevels};
    for (int state : states) {
        connectSession();
        config()->setGameReadyState(state);
        config()->setGameLostConnectState(GameConfig::kConnected);
        // Dialogs of earlier passes are still in the scene, so only the difference belongs to this
        // state.
        const int before = lostDialogs();
        // The drop's status arrives inside the call.
        session->disconnect();
        const bool inRoom = state >= GameConfig::kBothInRoom;
        EXPECT_EQ(config()->getGameLostConnectState(), inRoom ? GameConfig::kConnectionLost : GameConfig::kConnected)
            << state;
        EXPECT_EQ(lostDialogs() - before, inRoom ? 1 : 0) << state;
    }
    // A connect over a standing connection drops it while the state is still what it was.
    connectSession();
    config()->setGameReadyState(GameConfig::kBothInRoom);
    // The last pass ended with kConnectionLost; without this reset the check below would hold even
    // if connect() dropped nothing.
    config()->setGameLostConnectState(GameConfig::kConnected);
    const int before = lostDialogs();
    session->connect();
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
    EXPECT_EQ(lostDialogs() - before, 1);
}

TEST_F(SessionTest, AServerThatNeverStopsSendingEndsInTheLostConnectionDialogWhileFramesGoOn)
{
    // Frames of the largest size without end, of a type the client drops.
    std::vector<uint8_t> largest = {0xFB, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01};
    // Makes the frame as long as its header says: bytes 1 to 4 read 0x00100000, which is 1048576
    // or 1 << 20, and that length counts the seven header bytes too.
    largest.resize(1u << 20, 0x00);
    rltest::FloodServer flood(largest);
    // Replaces the port that SetUp chose and must come before connect(), so that the session
    // reaches the flood instead of the loopback server. TearDown removes the variable.
    setenv("E2D_REALTIME_SERVER_PORT", std::to_string(flood.port()).c_str(), 1);
    session->connect();
    // No room is ever joined over this link, so the state is set by hand; below kBothInRoom a drop
    // would open no dialog and the loop would run to its limit.
    config()->setGameReadyState(GameConfig::kBothInRoom);
    config()->setGameLostConnectState(GameConfig::kConnected);
    int frames = 0;
    // The limit turns a dialog that never opens into a failed check instead of a test without end.
    while (lostDialogs() == 0 && frames < 20000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(lostDialogs(), 1);
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
    // A frame that read until the flood ran dry would not return at all; several frames before the
    // dialog show that the reading was spread over them.
    EXPECT_GT(frames, 2) << "each frame read a bounded part of the flood";
}

TEST_F(SessionTest, ALinkThatStopsDecodingLeavesTheOnlineLoadingScreenByTheLostConnectionDialog)
{
    // The loader stands in its wait for the opponent; it loads nothing in this test.
    struct NoCaches : LoadingView::Caches {
        void purge() override { }
        void addImage(const std::string&) override { }
        void addSpriteFrames(const std::string&) override { }
        void unloadEffect(const std::string&) override { }
        void preloadEffect(const std::string&) override { }
    } caches;
    // Must be in place before the loader runs its first frame, so that its loading steps reach
    // these empty methods.
    LoadingView::setCaches(&caches);
    // After the init response nine units that decode (events of the room), then 300 frames of
    // 40 bytes whose first byte is no message's, then silence (the realtime clock stands, so
    // only what came can end the link).
    std::vector<uint8_t> stream;
    // Each unit is 12 bytes, header included, which is the 0x0C in its length field; the message
    // itself starts at the eighth byte with 0xF3.
    for (int n = 0; n < 9; ++n)
        stream.insert(stream.end(), {0xFB, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x01, 0xF3, 0x04, 0x05, 0x00, 0x00});
    for (int frame = 0; frame < 300; ++frame) {
        // The length 0x2F is 47: seven header bytes and the 40 that the inner loop adds. The
        // framing thus stays intact, and it is the content that fails to decode.
        stream.insert(stream.end(), {0xFB, 0x00, 0x00, 0x00, 0x2F, 0x00, 0x01});
        for (int n = 0; n < 40; ++n)
            stream.push_back(static_cast<uint8_t>(0x11 * (n + 1) + frame));
        // Index size - 40 is the first byte after the header. The remainder keeps it between 0x00
        // and 0xEF, so it can't become the 0xF3 that starts a message: frame 243 would give 0xF3
        // and gives 0x03 instead.
        stream[stream.size() - 40] = static_cast<uint8_t>(frame % 0xF0);
    }
    rltest::FloodServer link({}, stream);
    setenv("E2D_REALTIME_SERVER_PORT", std::to_string(link.port()).c_str(), 1);
    // A state past kBothInRoom, so that losing the link opens the dialog.
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    config()->setGameLostConnectState(GameConfig::kConnected);
    e2d::Scene* loadingScene = LoadingView::scene();
    auto* loading = dynamic_cast<LoadingView*>(loadingScene->getChildren().front());
    ASSERT_NE(loading, nullptr);
    loading->setGameType(2);
    director->replaceScene(loadingScene);
    // The link is opened only after the loader has reached its wait, so that the loss meets it
    // there and not in the middle of its loading steps. The count bounds the loop, and the
    // assertion after it tells which way it ended.
    for (int n = 0; n < 600 && loading->getLoadState() != LoadingView::kLoadAwaitingOpponent; ++n)
        frame();
    ASSERT_EQ(loading->getLoadState(), LoadingView::kLoadAwaitingOpponent);
    session->connect();
    // Searches the running scene, since replaceScene() has put the loading scene in the place of
    // the one that lostDialogs() looks at.
    auto dialogs = [this] {
        std::vector<LostConnectLayer*> out;
        for (e2d::Node* child : director->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<LostConnectLayer*>(child))
                out.push_back(dialog);
        return out;
    };
    int frames = 0;
    while (dialogs().empty() && frames < 3000) {
        frame();
        ++frames;
    }
    // Has to stop the test when there is no dialog: the lines below call front() on the list,
    // which is undefined for an empty one.
    ASSERT_EQ(dialogs().size(), 1u) << "still on the loading screen after " << frames << " frames";
    EXPECT_EQ(director->getRunningScene(), loadingScene);
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
    EXPECT_EQ(dialogs().front()->getBoxType(), 0);
    EXPECT_EQ(dialogs().front()->getLocalZOrder(), 10);
    // The loader stays where it stood; the dialog's button leads to the main menu.
    for (int n = 0; n < 30; ++n)
        frame();
    EXPECT_EQ(loading->getLoadState(), LoadingView::kLoadAwaitingOpponent);
    EXPECT_EQ(director->getRunningScene(), loadingScene);
    // Calls the dialog's exit directly instead of touching its button. The new scene takes over in
    // the frames that follow, as in SetUp, so these have to run before the running scene is
    // compared.
    dialogs().front()->moveoutLayerAction();
    frame();
    frame();
    EXPECT_NE(director->getRunningScene(), loadingScene);
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kInLobby);
    LoadingView::setCaches(nullptr);
}

TEST_F(SessionTest, TheSecondActorInTheRoomMovesAnAcceptedMatchOn)
{
    struct JoinCase {
        int state;
        std::vector<int> actors;
        int after;
    };
    // Each case is the state before, the actors listed and the state after. Just state 4 with
    // exactly two actors moves, to 5. One actor is too few and three are too many, while states 3
    // and 6 keep their value even with two.
    const JoinCase cases[] = {{4, {1}, 4}, {4, {1, 2}, 5}, {4, {1, 2, 3}, 4}, {3, {1, 2}, 3}, {6, {1, 2}, 6}};
    for (const JoinCase& c : cases) {
        // Set anew for each case, because the second one leaves the state at 5.
        config()->setGameReadyState(c.state);
        roomEvent(Relay::Lite::EventCode::JOIN, c.actors);
        EXPECT_EQ(config()->getGameReadyState(), c.after) << c.state << " with " << c.actors.size() << " actors";
    }
}

TEST_F(SessionTest, ALeaveSetsTheLostFlagWhileAnsweringAndInTheMatch)
{
    struct LeaveCase {
        int state;
        int lost;
        int dialogs;
    };
    // The columns are the state, the lost flag and the dialogs opened. State 3 sets the flag
    // without a dialog, state 4 ignores the leave, 5 and 8 do both. This test sends no join
    // response and no invitation, so nothing in it tells the session which actor the other player
    // is.
    const LeaveCase cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 1}, {8, 1, 1}};
    for (const LeaveCase& c : cases) {
        config()->setGameReadyState(c.state);
        config()->setGameLostConnectState(GameConfig::kConnected);
        const int before = lostDialogs();
        roomEvent(Relay::Lite::EventCode::LEAVE, {1});
        EXPECT_EQ(config()->getGameLostConnectState(), c.lost) << c.state;
        EXPECT_EQ(lostDialogs() - before, c.dialogs) << c.state;
    }
    // Each further leave opens one more dialog.
    roomEvent(Relay::Lite::EventCode::LEAVE, {1});
    // One dialog each from states 5 and 8 and one from the extra leave. The state is still 8 and
    // the flag already set then, so a set flag does not hold back another dialog.
    EXPECT_EQ(lostDialogs(), 3);
}

TEST_F(SessionTest, AnInvitationIsTakenOnlyByTheInvitedPlayerInTheLobby)
{
    struct InviteCase {
        const char* own;
        int state;
        const char* invited;
        int after;
        const char* other;
    };
    // The columns are own number, state, invited number, state after and the other player's number
    // after. An invitation that is taken moves 0 to 2 and stores the inviter; one that is not must
    // leave both values alone.
    const InviteCase cases[] = {
        {kInvited, 0, kInvited, 2, kInviter},
        {kInvited, 1, kInvited, 1, "<null>"},
        {kInvited, 3, kInvited, 3, "<null>"},
        {kInvited, 0, "13800000003", 0, "<null>"},
        {nullptr, 0, kInvited, 0, "<null>"},
        // The random invitation reaches only a player whose number is "000000".
        {kInvited, 0, "000000", 0, "<null>"},
        {"000000", 0, "000000", 2, kInviter},
    };
    for (const InviteCase& c : cases) {
        own(c.own);
        // The first case stores the inviter's number, which would otherwise still be there when
        // the next one expects none.
        config()->setOtherUserPhoneNum(nullptr);
        config()->setGameReadyState(c.state);
        invitation(kInviter, c.invited);
        EXPECT_EQ(config()->getGameReadyState(), c.after) << (c.own ? c.own : "null") << " in " << c.state;
        EXPECT_EQ(otherNumber(), c.other) << (c.own ? c.own : "null") << " in " << c.state;
    }
}

TEST_F(SessionTest, AnAnswerIsTakenOnlyByTheWaitingInviter)
{
    struct AnswerCase {
        const char* own;
        int state;
        int reply;
        const char* inviting;
        int after;
        int lost;
    };
    // The lost flag starts at 1 in every case, so a 0 in the last column shows an answer that was
    // taken. Replies 2, 3 and 4 to a waiting inviter lead back to state 0. Unknown replies,
    // another state, another inviter's number or no own number change nothing.
    const AnswerCase cases[] = {
        {kInviter, 1, 2, kInviter, 0, 0},
        // The invitation left unanswered, or its friend busy: no refusal, but no match either.
        {kInviter, 1, 3, kInviter, 0, 0},
        {kInviter, 1, 4, kInviter, 0, 0},
        {kInviter, 1, 5, kInviter, 1, 1},
        {kInviter, 1, 0, kInviter, 1, 1},
        {kInviter, 1, 7, kInviter, 1, 1},
        {kInviter, 0, 2, kInviter, 0, 1},
        {kInviter, 3, 1, kInviter, 3, 1},
        {kInviter, 1, 1, kInvited, 1, 1},
        {nullptr, 1, 1, kInviter, 1, 1},
    };
    for (const AnswerCase& c : cases) {
        own(c.own);
        config()->setGameReadyState(c.state);
        config()->setGameLostConnectState(GameConfig::kConnectionLost);
        // Throws away what an earlier case may have left, so that the next call reports this
        // case's answer alone.
        OnlineSession::takeDeclinedAnswer();
        answer(c.reply, c.inviting);
        EXPECT_EQ(config()->getGameReadyState(), c.after) << c.state << " answered " << c.reply;
        // What the inviter's lobby then says follows the answer taken.
        EXPECT_EQ(OnlineSession::takeDeclinedAnswer(), c.state == 1 && c.after == 0 ? c.reply : 0)
            << c.state << " answered " << c.reply;
        EXPECT_EQ(config()->getGameLostConnectState(), c.lost) << c.state << " answered " << c.reply;
    }
}

TEST_F(SessionTest, AcceptedInvitationMovesBothIntoTheInvitersRoom)
{
    // The session is invited; the scripted player invites it from the public room.
    own(kInvited);
    // Both are in the public room now, which is what lets the invitation and its answer reach the
    // other side over the wire.
    connectBoth();
    e2dtest::CapturedOutput output;
    raiseToSession(GameEventCode::SEND_INVITE, invitationOf(kInviter, kInvited));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kInviteReceived);
    EXPECT_EQ(otherNumber(), kInviter);

    config()->setGameReadyState(GameConfig::kAnswering);
    session->agreePVPInvite();
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kAccepted);
    // The scripted player is still in the public room, so the answer has to go out before the
    // session changes rooms.
    ASSERT_TRUE(pump([&] { return other.listener.count(21) == 1; }));
    Hashtable reply = other.listener.lastData(21);
    EXPECT_EQ(ValueObject<int>(reply.getValue(MatchPersonSys::REPLAY_INVITE_STATE)).getDataCopy(), 1);
    // The first join was that of the public room on connecting, the second is the private one. Its
    // name is the inviter's number, which both sides know, so no room name has to be sent.
    ASSERT_TRUE(pump([&] { return sessionOperations(0xFF).size() == 2; }));
    EXPECT_EQ(sessionOperations(0xFE).size(), 1u);
    EXPECT_EQ(sessionOperations(0xFF).back(), joinOf(kInviter));

    // The inviter follows: the join that shows two actors moves the session on.
    ASSERT_TRUE(other.peer.opLeave());
    ASSERT_TRUE(other.peer.opJoin(JString(kInviter)));
    // The join event is taken only because the session is already at kAccepted; the two actors it
    // lists are the session and the inviter.
    ASSERT_TRUE(pump([&] { return config()->getGameReadyState() == GameConfig::kBothInRoom; }));

    // Taken at the end so that it covers the whole handshake: neither phone number may show up in
    // the log at any step.
    const std::string log = output.take();
    EXPECT_EQ(log.find(kInviter), std::string::npos) << log;
    EXPECT_EQ(log.find(kInvited), std::string::npos) << log;
}

TEST_F(SessionTest, TheInviterJoinsItsOwnRoomOnAgreement)
{
    own(kInviter);
    connectBoth();
    // An answer is taken only by a player in this state whose own number is the one the answer
    // names, hence the own() above.
    config()->setGameReadyState(GameConfig::kInviteSent);
    raiseToSession(GameEventCode::REPLY_INVITE, answerOf(1, kInviter));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kAccepted);
    ASSERT_TRUE(pump([&] { return sessionOperations(0xFF).size() == 2; }));
    EXPECT_EQ(sessionOperations(0xFE).size(), 1u);
    EXPECT_EQ(sessionOperations(0xFF).back(), joinOf(kInviter));
}

TEST_F(SessionTest, OnlyTheInvitedPlayerDropsQuotesFromTheRoomName)
{
    connectBoth();
    // Here the session is the invited player, and the inviter's number carries quotes: the room
    // becomes 138, three characters.
    config()->setOtherUserPhoneNum(e2d::__String::create("\"138\""));
    session->agreePVPInvite();
    ASSERT_TRUE(pump([&] { return sessionOperations(0xFF).size() == 2; }));
    EXPECT_EQ(sessionOperations(0xFF).back(), joinOf("138"));

    own("\"139\"");
    config()->setGameReadyState(GameConfig::kInviteSent);
    // Now the session is the inviter. The answer is delivered without the wire, as the session has
    // moved to room 138 while the scripted player stayed in the public one. The quotes stay this
    // time, so the room name has five characters.
    answer(1, "\"139\"");
    ASSERT_TRUE(pump([&] { return sessionOperations(0xFF).size() == 3; }));
    EXPECT_EQ(sessionOperations(0xFF).back(), joinOf("\"139\""));
}

TEST_F(SessionTest, AnInvitationNumberThatIsNoNumberIsDroppedUnlogged)
{
    own(kInvited);
    // One byte over the limit of 64.
    const std::string longNumber(65, '1');
    struct BadNumber {
        std::string inviting;
        const char* why;
    };
    // Each text is the part of the log line that follows the key's description. The third number
    // holds an escape character, which must not reach the log.
    const BadNumber cases[] = {{longNumber, "holds 65 bytes, not 1 to 64"}, {"", "holds 0 bytes"},
        {std::string("138\x1b[2J"), "holds a control character"}};
    for (const BadNumber& c : cases) {
        e2dtest::CapturedOutput output;
        invitation(c.inviting.c_str(), kInvited);
        const std::string log = output.take();
        EXPECT_NE(
            log.find("online: game event 20 dropped: key 1 (inviting number) " + std::string(c.why)), std::string::npos)
            << log;
        EXPECT_EQ(log.find(kInvited), std::string::npos) << log;
        // Searching for an empty string succeeds at position 0, so the check would fail for the
        // empty number.
        if (!c.inviting.empty()) {
            EXPECT_EQ(log.find(c.inviting), std::string::npos) << log;
        }
        EXPECT_EQ(config()->getGameReadyState(), GameConfig::kInLobby);
        // A kind of drop logs once in a second; without this step the next case's line would be
        // held back.
        quietSecond();
    }
}

TEST_F(SessionTest, OnlyTheOpponentsLeaveEndsAMatchInALoopbackRoomWithAThirdPlayer)
{
    // The session joins first, the opponent second: the join that shows both names it.
    connectSession();
    // Has to be set before the opponent joins, as the join event finds the opponent only in an
    // accepted match.
    config()->setGameReadyState(GameConfig::kAccepted);
    connectPlayer(other, L"publicRoom");
    ASSERT_TRUE(pump([&] { return config()->getGameReadyState() == GameConfig::kBothInRoom; }));
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    raiseToSession(GameEventCode::SEND_USER_SKILL_INFO, levelsOf());
    ASSERT_EQ(config()->getGameReadyState(), GameConfig::kOpponentLevels);

    // A third player joins the room, raises battle events and leaves again.
    e2dtest::CapturedOutput output;
    connectPlayer(third, L"publicRoom");
    // The session must have seen the third player arrive before its events count as those of actor
    // 3.
    ASSERT_TRUE(pump([&] { return session->getRoomActorCount() == 3; }));
    // raiseFrom() waits for the session's count of received events, which also rises for events
    // that are then dropped; otherwise these two calls would time out.
    raiseFrom(third, GameEventCode::RESULT_INFO, resultOf(1));
    raiseFrom(third, GameEventCode::MONSTER_DIE, deathOf(9));
    ASSERT_TRUE(third.peer.opLeave());
    ASSERT_TRUE(pump([&] { return session->getRoomActorCount() == 2; }));
    const std::string log = output.take();
    EXPECT_EQ(config()->getGameResultState(), GameConfig::kResultUnderWay);
    EXPECT_EQ(deaths(), 0);
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
    EXPECT_EQ(lostDialogs(), 0);
    // Looks for the first drop only. The death that follows comes from the same stranger and is a
    // drop of the same kind, so its line may be held back within the second.
    EXPECT_NE(log.find("online: game event 19 dropped: it comes from actor 3, not from the opponent, actor 2"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("online: actor 3 left the room; the opponent, actor 2, is still in it"), std::string::npos)
        << log;

    // The opponent's events are the match's, and its leave ends it.
    raiseToSession(GameEventCode::MONSTER_DIE, deathOf(9));
    // The same monster number as the third player's event, and still the first death in the queue:
    // the dropped one left no trace.
    EXPECT_EQ(deaths(), 1);
    ASSERT_TRUE(other.peer.opLeave());
    ASSERT_TRUE(pump([&] { return lostDialogs() == 1; }));
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
}

TEST_F(SessionTest, ALeaveEndsTheMatchOnlyWhenItIsTheOpponents)
{
    struct LeaveCase {
        const char* name;
        int leaver;
        bool listed;
        std::vector<int> actors;
        bool ends;
    };
    // The match ends when the leaver is actor 2, or when a list was sent and 2 is not in it. So a
    // stranger's leave with the list {1} ends it, while the same leave with {1, 2} or with no list
    // does not.
    const LeaveCase cases[] = {
        {"an actor never in the room, both still listed", 99, true, {1, 2}, false},
        {"a third actor leaving", 3, true, {1, 2}, false},
        {"nobody named and no list", 0, false, {}, false},
        {"a stranger named and no list", 99, false, {}, false},
        {"the opponent", 2, true, {1}, true},
        {"the opponent, with no list", 2, false, {}, true},
        {"a stranger, but the list lost the opponent", 99, true, {1}, true},
        {"nobody named, the list empty", 0, true, {}, true},
    };
    for (const LeaveCase& c : cases) {
        // Builds the match again for each case, since a case that ends it leaves the lost state
        // behind.
        matchWithActorTwo();
        const int before = lostDialogs();
        roomEventOf(Relay::Lite::EventCode::LEAVE, c.leaver, c.listed, c.actors);
        EXPECT_EQ(config()->getGameLostConnectState(), c.ends ? GameConfig::kConnectionLost : GameConfig::kConnected)
            << c.name;
        EXPECT_EQ(lostDialogs() - before, c.ends ? 1 : 0) << c.name;
    }
}

// Once both are in the private room, whatever the state of the readiness, only the opponent's
// events are taken; before it no opponent is in the room and the sender is not asked (the
// states' own gate keeps the battle's events out there).
TEST_F(SessionTest, TheSenderDecidesFromTheMomentBothAreInTheRoom)
{
    const struct {
        int ready;
        bool senderAsked;
    } cases[] = {{GameConfig::kInLobby, false}, {GameConfig::kInviteSent, false}, {GameConfig::kInviteReceived, false},
        {GameConfig::kAnswering, false}, {GameConfig::kAccepted, false}, {GameConfig::kBothInRoom, true},
        {GameConfig::kReadinessOpen, true}, {GameConfig::kOpponentLevels, true}};
    const std::string strangerLine =
        "online: game event 2 dropped: it comes from actor 3, not from the opponent, actor 2";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ready);
        matchWithActorTwo();
        // Lets the line of this pass through even though the previous pass may have logged the
        // same kind of drop.
        quietSecond();
        // Comes after the match was set up, so the session knows actor 2 as the opponent in all
        // eight cases; what differs is the state alone.
        config()->setGameReadyState(c.ready);
        Hashtable strangers = levelsOf();
        // Level 3 against the opponent's 1 shows whose levels were stored.
        strangers.put(static_cast<unsigned char>(1), 3);
        e2dtest::CapturedOutput output;
        eventFrom(3, GameEventCode::SEND_USER_SKILL_INFO, strangers);
        const std::string log = output.take();
        EXPECT_EQ(log.find(strangerLine) != std::string::npos, c.senderAsked) << log;
        EXPECT_NE(opponent()->getSkill1Level(), 3) << "the stranger's levels are never the match's";
        EXPECT_EQ(config()->getGameReadyState(), c.ready);
        // Taken from kBothInRoom on, not just once the readiness is open: in each of the three
        // states the opponent's levels lead to kOpponentLevels.
        if (c.senderAsked) {
            eventFrom(2, GameEventCode::SEND_USER_SKILL_INFO, levelsOf());
            EXPECT_EQ(config()->getGameReadyState(), GameConfig::kOpponentLevels) << "the opponent's are";
            EXPECT_EQ(opponent()->getSkill1Level(), 1);
        }
    }
}

TEST_F(SessionTest, GameEventsOfAnyoneButTheOpponentAreDroppedAtABoundedPace)
{
    matchWithActorTwo();
    e2dtest::CapturedOutput output;
    // Ten seconds of frames of a 64th of a second (which add up exactly), each with events from
    // an actor not in the room and from none.
    for (int frame = 0; frame < 640; ++frame) {
        session->updateService(1.0f / 64.0f);
        eventFrom(99, GameEventCode::RESULT_INFO, resultOf(1));
        eventFrom(99, GameEventCode::MONSTER_DIE, deathOf(frame));
        // Without the sender's key the session reads the actor as 0, which is what the log line
        // below shows.
        Hashtable parameters;
        parameters.put(Relay::Lite::EventKey::DATA, deathOf(frame));
        session->onEvent(Relay::Realtime::EventData(GameEventCode::MONSTER_DIE, parameters));
    }
    const std::string log = output.take();
    EXPECT_EQ(config()->getGameResultState(), GameConfig::kResultUnderWay);
    EXPECT_EQ(deaths(), 0);
    const long lines = std::count(log.begin(), log.end(), '\n');
    // Two kinds, a line each a second at most.
    EXPECT_LE(lines, 2 * 11) << log;
    EXPECT_NE(log.find("online: game event 6 dropped: it comes from actor 0, not from the opponent"), std::string::npos)
        << log;
    // The kinds differ by sender, not by event code. Events from nobody come once a frame, 64 in a
    // second; actor 99 sends two a frame, a result and a death, which share one line and make 128.
    EXPECT_NE(log.find("actor 2 (the last of 64 such lines in a second)"), std::string::npos) << log;
    EXPECT_NE(log.find("actor 2 (the last of 128 such lines in a second)"), std::string::npos) << log;
    // The opponent's own still arrive.
    eventFrom(2, GameEventCode::MONSTER_DIE, deathOf(1));
    EXPECT_EQ(deaths(), 1);
}

// Over the wire the inviter hears what became of the invitation: a lapse of the answer time and
// an invitation to a player busy with another are answers of their own, no refusal; a player
// dealing with this very inviter, or free in the lobby, sends no busy answer.
TEST_F(SessionTest, AnUnansweredOrBusyInvitationIsAnsweredAsWhatItWas)
{
    // The state and the other player's number together decide the answer: the session is busy when
    // it deals with a number that is not the inviter's.
    const struct {
        const char* name;
        int state;
        const char* other; // the player the session deals with; null for none
        bool lapse;        // the session lets the invitation lapse instead of receiving one
        int answer;        // what the inviter receives; 0 for nothing
    } cases[] = {
        {"the answer time ran out", GameConfig::kAnswering, kInviter, true, OnlineSession::kAnswerUnanswered},
        {"inviting another", GameConfig::kInviteSent, "13800000009", false, OnlineSession::kAnswerBusy},
        {"answering another", GameConfig::kAnswering, "13800000009", false, OnlineSession::kAnswerBusy},
        {"inviting this very inviter", GameConfig::kInviteSent, kInviter, false, 0},
        {"free in the lobby", GameConfig::kInLobby, nullptr, false, 0},
    };
    own(kInvited);
    connectBoth();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = other.listener.count(21);
        const long received = session->getReceivedEventCount();
        config()->setGameReadyState(c.state);
        config()->setOtherUserPhoneNum(c.other ? e2d::__String::create(c.other) : nullptr);
        if (c.lapse) {
            session->letPVPInviteLapse();
        } else {
            raiseToSession(GameEventCode::SEND_INVITE, invitationOf(kInviter, kInvited));
            // A failed assertion inside raiseToSession() returns from that helper only; this one
            // stops the test itself if the invitation did not arrive.
            ASSERT_TRUE(pump([&] { return session->getReceivedEventCount() > received; }));
        }
        // Where nothing is to come, a lapse sent after it marks the end of what came: events of
        // one connection keep their order.
        if (c.answer == 0)
            session->letPVPInviteLapse();
        ASSERT_TRUE(pump([&] { return other.listener.count(21) > before; }));
        // Exactly one more: in the cases without an answer it is the lapse sent as the end mark,
        // so a busy answer before it would make two.
        ASSERT_EQ(other.listener.count(21), before + 1);
        Hashtable reply = other.listener.lastData(21);
        EXPECT_EQ(ValueObject<int>(reply.getValue(MatchPersonSys::REPLAY_INVITE_STATE)).getDataCopy(),
            c.answer == 0 ? OnlineSession::kAnswerUnanswered : c.answer);
        // The answer names the inviter it is meant for. In the busy cases that is kInviter, not
        // the 13800000009 the session is dealing with.
        EXPECT_EQ(
            ValueObject<JString>(reply.getValue(MatchPersonSys::SERVER_PHONENUM)).getDataCopy(), JString(kInviter));
        if (c.answer == OnlineSession::kAnswerBusy) {
            EXPECT_EQ(config()->getGameReadyState(), c.state) << "a busy answer changes nothing of this player's";
        }
    }
}

TEST_F(SessionTest, WhileAnsweringOnlyTheInvitersLeaveVoidsTheInvitation)
{
    own(kInvited);
    // The invitation comes from actor 7, and that is how the session knows whose leave matters
    // later; no join has named an opponent here.
    eventFrom(7, GameEventCode::SEND_INVITE, invitationOf(kInviter, kInvited));
    ASSERT_EQ(config()->getGameReadyState(), GameConfig::kInviteReceived);
    config()->setGameReadyState(GameConfig::kAnswering);
    // Another player of the public room goes.
    roomEventOf(Relay::Lite::EventCode::LEAVE, 9, true, {1, 7, 12});
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
    // The inviter goes.
    roomEventOf(Relay::Lite::EventCode::LEAVE, 7, true, {1, 12});
    EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
    // The flag is set without a dialog, because the two are not yet in a room together.
    EXPECT_EQ(lostDialogs(), 0);
}

} // namespace
